/*
 * Plays unit 1's board game through simulated touches on the running program and checks the live
 * scene objects along the way. The fixture links the content, starts the program with a fixed seed
 * and opens the game; its helpers then carry a test through the set-up screens, the challenges and
 * the podium. Tests move the game by tapping nodes and letting time pass, then read its state
 * through casts of the current scene. Those casts hold only while the right scene is up, so a wait
 * for that scene has to come before the reads that depend on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "render/FrameTrace.h"
#include "units/shared/RunMemory.h"
#include "units/shared/boardgame/Board.h"
#include "units/shared/boardgame/ConfigScreen.h"
#include "units/shared/boardgame/GameOverScene.h"
#include "units/support/DriveStage.h"
#include "units/unit1/game/CertificateScene.h"
#include "units/unit1/game/Game.h"
#include "units/unit1/game/identify/Identify.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/ui/Button.h"

namespace {

using units::shared::boardgame::Board;
using units::shared::boardgame::Challenge;
using units::shared::boardgame::ConfigScreen;
using units::shared::boardgame::GameOverScene;
using units::unit1::game::CertificateScene;
using units::unit1::game::Game;
using units::unit1::game::identify::Identify;

/// Unit 1's board game played by touches from its menu button on the unit's built content: the
/// set-up, the board with its real challenges, the podium and the diploma.
class BoardPlay : public units_testing::DriveStage {
protected:
    void SetUp() override
    {
        DriveStage::SetUp();
        // The run's memory is reached through a static call, not through the program, so it is
        // reset before the start; what an earlier test in the same process left there must not
        // shape this one.
        units::shared::RunMemory::resetAll();
        ASSERT_TRUE(link(1));
        startProgram({.seed = 11, .drawFrames = false});
        run("open 1 game");
        // The order inside the condition matters: game() may only be called once onBoardScene()
        // has said yes, and && stops at the first false.
        ASSERT_TRUE(waitFor(
            [] { return onBoardScene() && game().state() == Game::State::Config && current()->touchable(); }, 10));
    }
    // A pointer cast gives null for another scene and for no scene at all, so this can be asked at
    // any moment, even between two scenes.
    static bool onBoardScene() { return dynamic_cast<Game*>(current()) != nullptr; }
    // A reference cast throws std::bad_cast when another scene is current, and there must be a
    // current scene to dereference. Ask onBoardScene() first wherever the scene may have changed.
    static Game& game() { return dynamic_cast<Game&>(*current()); }
    // Valid only during the set-up: configScreen() is null once the board has taken over, and this
    // dereferences it unchecked.
    static ConfigScreen& setup() { return *game().configScreen(); }
    void tapWhenReady(const velbric::core::Node& node)
    {
        // A fatal assertion leaves only this helper, not the test that called it; callers that
        // must stop as well wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(waitFor([] { return current()->touchable(); }, 3));
        tapNode(node);
    }
    /// Level 1, one player, the second pot's colour, the colours' tutorial skipped: on to the board.
    void startAlone()
    {
        tapWhenReady(setup().right());
        ASSERT_TRUE(
            waitFor([] { return setup().screen() == ConfigScreen::Screen::Players && current()->touchable(); }, 3));
        tapNode(setup().right());
        ASSERT_TRUE(
            waitFor([] { return setup().screen() == ConfigScreen::Screen::Colors && current()->touchable(); }, 3));
        tapNode(*game().commonLayout()->skip_top_center());
        // The right button of the colours screen stays hidden until the players taking part have a
        // colour, so the painting has to come before the last tap.
        paint(1, 1);
        tapNode(setup().right());
    }
    /// Drags paint pot `color` onto player `player`'s martian.
    void paint(std::size_t color, int player)
    {
        // Pots count from 0 and players from 1: paint(3, 2) drags the fourth pot onto player 2.
        // Both centres are read before the drag, while the nodes still stand where the layout put
        // them.
        const auto [x1, y1] = centre(setup().bucket(color));
        const auto [x2, y2] = centre(setup().piece(player));
        run("drag " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
            std::to_string(y2) + " 0.5");
        // Gives the drop a moment to take effect before a caller reads the colour or looks for the
        // right button.
        run("wait 0.2");
    }
    /// The visible button of the current scene with `tag`.
    static velbric::core::Node* visibleTagged(const std::string& tag)
    {
        // Several nodes may carry the same tag, so the first one that really shows wins: it and
        // its direct parent are visible and it is not fully transparent. Ancestors further up are
        // not looked at. With no such node the result is null, which callers use as the condition
        // of a wait.
        for (const auto& node : current()->getNodesByTag(tag)) {
            if (node->visible() && node->parent()->visible() && node->alpha() > 0) {
                return node.get();
            }
        }
        return nullptr;
    }
    /// Plays the identify question the child sees: the right picture every time.
    void answerIdentify()
    {
        // The caller has already checked that an Identify scene is current; the pointer is used
        // unchecked from here on.
        auto* identify = dynamic_cast<Identify*>(current());
        // The clock runs only once answering has begun, so this sits out whatever the scene does
        // before the first question.
        ASSERT_TRUE(waitFor([identify] { return identify->outcome().clockRuns(); }, 20));
        for (int q = 0; q < Identify::kQuestions; ++q) {
            // Both halves are needed: the question number says that the previous round is over,
            // and the cards must be there because answer() is used as an index into them.
            ASSERT_TRUE(waitFor([identify, q] { return identify->question() == q && !identify->cards().empty(); }, 5));
            run("wait 0.3");
            if (q == 1) {
                shot("board_identify_" + std::to_string(game_level));
            }
            tapNode(*identify->cards().at(static_cast<std::size_t>(identify->answer())));
            // Time for the right answer to play out before the next question, or the end, is
            // looked for.
            run("wait 1.8");
        }
        EXPECT_TRUE(identify->outcome().decided());
        // The trophy picture costs 4.5 extra seconds, so it is taken after the first identify
        // challenge of a test and not after the later ones.
        if (!trophyShot) {
            trophyShot = true;
            run("wait 4.5");
            shot("board_trophy");
        }
    }
    /// Skips a movement challenge with the skip button, asked and answered.
    void skipChallenge()
    {
        // Looks for the button as well as for touches: a challenge may take touches before its
        // skip button shows.
        ASSERT_TRUE(waitFor([] { return visibleTagged("common_skip") != nullptr && current()->touchable(); }, 15));
        run("wait 1");
        tapNode(*visibleTagged("common_skip"));
        run("wait 0.5");
        // The question is asked first; the press that answers it comes once it has been said.
        ASSERT_TRUE(waitFor([] { return current()->touchable(); }, 8));
        // The button is looked up afresh instead of keeping the earlier pointer, so the press goes
        // to whichever tagged node shows now.
        tapNode(*visibleTagged("common_skip"));
    }
    /// Plays the board from its first turn to the podium: identify answered, movements skipped.
    void playToThePodium(std::set<std::string>& seen)
    {
        // Each pass looks at the current scene and handles it as podium, identify, movement or
        // anything else. An idle pass lasts 0.1 seconds, so 4000 passes allow about 400 seconds of
        // waiting, besides the time spent inside challenges, before the test gives up.
        for (int step = 0; step < 4000; ++step) {
            auto* scene = current();
            if (dynamic_cast<GameOverScene*>(scene) != nullptr) {
                return;
            }
            if (dynamic_cast<Identify*>(scene) != nullptr) {
                // The set keeps class names, so an identify challenge met many times counts once.
                seen.insert(std::string(scene->className()));
                ASSERT_NO_FATAL_FAILURE(answerIdentify());
                // Waits for the board to return; otherwise the next pass would find the same
                // decided challenge and try to play it again.
                ASSERT_TRUE(waitFor([] { return onBoardScene(); }, 20));
            } else if (!onBoardScene() && scene->className().find("unit1.game.") != std::string_view::npos) {
                seen.insert(std::string(scene->className()));
                // The first tile is identify, so the set reaches two names with the first movement
                // challenge. Identify adds no new name later and the next movement makes three, so
                // one picture is taken.
                if (seen.size() == 2) {
                    shot("board_movement");
                }
                ASSERT_NO_FATAL_FAILURE(skipChallenge());
                ASSERT_TRUE(waitFor([] { return onBoardScene(); }, 10));
            } else {
                // The board is null during the set-up, so it is checked before the banner is asked
                // about.
                if (onBoardScene() && game().board() != nullptr && game().board()->bannerShows() && !bannerShot) {
                    bannerShot = true;
                    run("wait 0.8");
                    shot("board_turn_banner");
                }
                run("wait 0.1");
            }
        }
        FAIL() << "the podium never came";
    }

    // Part of the name of the identify picture: board_identify_1.
    int game_level = 1;
    // GoogleTest builds a new fixture for each test, so this and the flag below start false again
    // every time.
    bool bannerShot = false;
    bool trophyShot = false;
};

// The tie follows from how the helpers play: both players answer every identify question right and
// skip every movement, so both end with the same number of trophies. That gives the two-player tie
// on the podium and two winners on the diploma.
TEST_F(BoardPlay, TwoPlayersSetUpWalkTheBoardThroughItsChallengesTieAndDrawOnTheDiploma)
{
    shot("board_config_level");
    tapWhenReady(setup().right());
    ASSERT_TRUE(waitFor([] { return setup().screen() == ConfigScreen::Screen::Players && current()->touchable(); }, 3));
    tapNode(*current()->getNodeById("players2", true));
    EXPECT_EQ(game().config().players, 2);
    run("wait 1");
    shot("board_config_players");
    tapNode(setup().right());
    ASSERT_TRUE(waitFor([] { return setup().screen() == ConfigScreen::Screen::Colors && current()->touchable(); }, 3));
    // Checked before the tutorial is skipped: it counts as shown from the moment it starts, not
    // from its end.
    EXPECT_TRUE(ConfigScreen::tutorialShown(1));
    run("wait 3");
    shot("board_config_tutorial");
    tapNode(*game().commonLayout()->skip_top_center());
    EXPECT_FALSE(setup().right().visible()) << "no board before every player has a colour";
    paint(0, 1);
    paint(3, 2);
    EXPECT_EQ(game().config().at(1).color, units::shared::boardgame::kColorBlue);
    EXPECT_EQ(game().config().at(2).color, units::shared::boardgame::kColorPink);
    ASSERT_TRUE(setup().right().visible());
    shot("board_config_colors");
    tapNode(setup().right());
    // From here on setup() must not be called, because the set-up screen is gone.
    ASSERT_TRUE(waitFor([] { return game().state() == Game::State::Board && game().configScreen() == nullptr; }, 3));

    auto* board = game().board();
    // The offsets are -45 for player 1 and 45 for player 2 from the same tile, so the distance is
    // 45 - (-45) = 90.
    EXPECT_FLOAT_EQ(board->piece(2)->x() - board->piece(1)->x(), 90) << "two pieces stand 45 either side";
    const auto& plan = board->plan();
    std::set<Challenge> movements;
    // The plan counts from 0 and the tiles from 1: even indices are the odd tiles 1, 3 and 5,
    // which ask identify. A set of three movements from the other three tiles means that none
    // repeats.
    for (std::size_t i = 0; i < 6; ++i) {
        if (i % 2 == 0) {
            EXPECT_EQ(plan.at(i).challenge, Challenge::Identify) << "tile " << i + 1;
        } else {
            movements.insert(plan.at(i).challenge);
        }
    }
    EXPECT_EQ(movements.size(), 3U) << "three different movement challenges between";
    EXPECT_EQ(plan.at(6).challenge, Challenge::Finish);
    run("wait 1");
    shot("board_start");

    std::set<std::string> seen;
    ASSERT_NO_FATAL_FAILURE(playToThePodium(seen));
    EXPECT_EQ(seen.size(), 4U) << "identify and three movement challenges";
    EXPECT_EQ(game_level, 1);
    // The cast cannot give null here: playToThePodium returns without a failure only when a
    // GameOverScene is current.
    auto* podium = dynamic_cast<GameOverScene*>(current());
    EXPECT_EQ(podium->choice().podium, units::shared::boardgame::Podium::TwoTie);
    EXPECT_EQ(podium->choice().winner, units::shared::boardgame::Winner::Everybody);
    run("wait 2");
    shot("board_podium");

    // Nothing is tapped: the podium moves on to the diploma by itself.
    ASSERT_TRUE(
        waitFor([] { return dynamic_cast<CertificateScene*>(current()) != nullptr && current()->touchable(); }, 20));
    auto* diploma = dynamic_cast<CertificateScene*>(current());
    EXPECT_EQ(diploma->winners(), 2);
    run("wait 2");
    const auto area = diploma->drawArea();
    // Both strokes are measured from the drawing area's own position, so they follow it if the
    // layout moves. They cross, one falling to the right and one to the left.
    run("drag " + std::to_string(area.x + 40) + " " + std::to_string(area.y + 60) + " " + std::to_string(area.x + 300) +
        " " + std::to_string(area.y + 180) + " 0.6");
    run("drag " + std::to_string(area.x + 300) + " " + std::to_string(area.y + 60) + " " + std::to_string(area.x + 60) +
        " " + std::to_string(area.y + 200) + " 0.6");
    // The ends of two strokes alone would make four points; more than four shows that the way
    // between them was recorded too.
    EXPECT_GT(diploma->drawing()->pointCount(), 4U);
    shot("board_diploma");
    run("log");
    tapNode(*current()->getNodeById("save", true));
    run("wait 0.5");
    EXPECT_EQ(diploma->saved(), 1);
    bool photo = false;
    // Read after the save; one photo event anywhere in the log is enough.
    const auto log = run("log");
    for (const auto& event : log["events"]) {
        photo = photo || event["kind"] == "photo";
    }
    EXPECT_TRUE(photo) << "the diploma went to the photo library";
    tapNode(*current()->getNodeById("arrow", true));
    ASSERT_TRUE(
        waitFor([] { return onBoardScene() && game().state() == Game::State::Config && current()->touchable(); }, 5));
    EXPECT_EQ(game().board(), nullptr);
    EXPECT_EQ(game().config().players, 1) << "a fresh set-up";
    EXPECT_EQ(game().config().at(1).trophies, 0);

    tapNode(*game().commonLayout()->home());
    // No scene at all also counts as not being on the board, so the null check has to come first
    // for the wait to mean that another scene has arrived.
    ASSERT_TRUE(waitFor([] { return current() != nullptr && !onBoardScene() && current()->touchable(); }, 5));
    EXPECT_NE(std::string(current()->className()).find("menu"), std::string::npos) << current()->className();
}

TEST_F(BoardPlay, OnePlayerWalksWithoutBannersAndBackAskedTwiceBringsAFreshSetUp)
{
    tapWhenReady(setup().right());
    ASSERT_TRUE(waitFor([] { return setup().screen() == ConfigScreen::Screen::Players && current()->touchable(); }, 3));
    tapNode(setup().right());
    ASSERT_TRUE(waitFor([] { return setup().screen() == ConfigScreen::Screen::Colors && current()->touchable(); }, 3));
    tapNode(*game().commonLayout()->skip_top_center());
    EXPECT_FALSE(setup().piece(2).visible());
    paint(1, 1);
    tapNode(setup().right());
    bool banner = false;
    // The flag gathers over the whole wait: a banner that came and went before the challenge
    // opened would still be caught, which a single look at the end would miss.
    ASSERT_TRUE(waitFor(
        [&banner] {
            banner = banner || (onBoardScene() && game().board() != nullptr && game().board()->bannerShows());
            return dynamic_cast<Identify*>(current()) != nullptr;
        },
        15));
    EXPECT_FALSE(banner) << "one player needs no turn banner";
    ASSERT_NO_FATAL_FAILURE(answerIdentify());
    ASSERT_TRUE(waitFor([] { return onBoardScene() && current()->touchable(); }, 20));
    // An identify challenge answered without a mistake is worth two trophies.
    EXPECT_EQ(game().config().at(1).trophies, 2);

    tapNode(*game().commonLayout()->back());
    run("wait 1");
    EXPECT_TRUE(game().asksToQuit());
    shot("board_quit_question");
    // The first press only asks; the second press, while the question stands, confirms and drops
    // the board.
    tapNode(*game().commonLayout()->back());
    ASSERT_TRUE(waitFor(
        [] { return game().state() == Game::State::Config && game().board() == nullptr && current()->touchable(); },
        3));
    EXPECT_EQ(game().config().at(1).trophies, 0);
    EXPECT_FALSE(game().config().at(1).hasColor()) << "a fresh set-up";
    // The bindings kept for the next visit to a challenge are let go together with the board.
    EXPECT_FALSE(game().challenges().holdsData());
}

// The program may end on the set-up while its tutorial moves the hand: the set-up, disposed after
// the overlay that holds the hand, stops its tutorial without touching the gone hand.
TEST_F(BoardPlay, TheProgramMayEndWhileTheSetUpsTutorialMovesTheHand)
{
    tapWhenReady(setup().right());
    ASSERT_TRUE(waitFor([] { return setup().screen() == ConfigScreen::Screen::Players && current()->touchable(); }, 3));
    tapNode(setup().right());
    // The visible hand marks the moment the tutorial is at work, which is when the program has to
    // be stopped for this test to mean anything.
    ASSERT_TRUE(waitFor([] { return game().commonLayout()->hand()->visible(); }, 10));
    stopProgram();
    // Asked after the stop, so that errors caught during the disposal count as well.
    EXPECT_TRUE(playFreeOfCaughtErrors());
}

TEST_F(BoardPlay, AChallengeWhoseFileIsCutShortSendsTheChildToTheUnitsMenuAndSaysSo)
{
    expectCaughtErrors();
    linkWithout(1, "\n");  // File by file, so that one can be cut short.
    // Cut while the set-up is still open, before the identify challenge is first needed.
    cutShort(storage / "unit1" / "data" / "game" / "identify" / "identify.dat");
    ASSERT_NO_FATAL_FAILURE(startAlone());
    // The board's first tile is the identify challenge: its turn cannot wait on the board.
    ASSERT_TRUE(waitFor([this] { return run("tree").contains("alert"); }, 15)) << "the grown-up is told";
    EXPECT_EQ(run("tree")["alert"]["id"], 336);
    // The menu is already the current scene while the alert still waits for its answer.
    ASSERT_TRUE(waitFor([] { return current()->className() == "units.unit1.menu::Menu"; }, 3));
    run("answer 0");
    ASSERT_TRUE(waitFor([] { return current()->touchable(); }, 3)) << "the menu answers";
}

// The unit's kit cut short while the podium shows: the certificate cannot be made, the grown-up is
// told, and the podium hands back to the board's fresh set-up, as the certificate would. Home from
// there cannot make the menu either: told again, the child goes on to the catalogue.
TEST_F(BoardPlay, ACertificateThatCannotBeMadeBringsBackTheSetUpAndSaysSo)
{
    expectCaughtErrors();
    linkWithout(1, "\n");  // File by file, so that one can be cut short.
    ASSERT_NO_FATAL_FAILURE(startAlone());
    std::set<std::string> seen;
    ASSERT_NO_FATAL_FAILURE(playToThePodium(seen));
    // Cut only once the podium shows, so the board and its challenges have played with the file
    // whole.
    cutShort(storage / "unit1" / "data" / "common" / "common.dat");
    ASSERT_TRUE(waitFor([this] { return run("tree").contains("alert"); }, 3)) << "the grown-up is told";
    EXPECT_EQ(run("tree")["alert"]["id"], 336);
    EXPECT_NE(dynamic_cast<GameOverScene*>(current()), nullptr) << "the podium plays on";
    run("answer 0");
    ASSERT_TRUE(
        waitFor([] { return onBoardScene() && game().state() == Game::State::Config && current()->touchable(); }, 15))
        << current()->className();
    EXPECT_EQ(game().board(), nullptr) << "a fresh set-up";

    tapNode(*game().commonLayout()->home());
    ASSERT_TRUE(waitFor([this] { return run("tree").contains("alert"); }, 3)) << "the grown-up is told";
    EXPECT_EQ(run("tree")["alert"]["id"], 336);
    ASSERT_TRUE(waitFor([] { return current()->className() == "kidora.menu::Menu"; }, 3)) << current()->className();
    run("answer 0");
    // The answer closes the second alert and no third one follows on the catalogue.
    EXPECT_FALSE(run("tree").contains("alert"));
}

TEST_F(BoardPlay, ThreePlayersOnLevelThreeStandInATriangleAndTheIdentifyTileAsksItsGroup)
{
    tapWhenReady(*current()->getNodeById("level3", true));
    EXPECT_EQ(game().config().level, 3);
    tapNode(setup().right());
    ASSERT_TRUE(waitFor([] { return setup().screen() == ConfigScreen::Screen::Players && current()->touchable(); }, 3));
    tapNode(*current()->getNodeById("players3", true));
    tapNode(setup().right());
    ASSERT_TRUE(waitFor([] { return setup().screen() == ConfigScreen::Screen::Colors && current()->touchable(); }, 3));
    tapNode(*game().commonLayout()->skip_top_center());
    paint(2, 1);
    paint(4, 2);
    paint(1, 3);
    ASSERT_TRUE(setup().right().visible());
    tapNode(setup().right());
    ASSERT_TRUE(waitFor([] { return game().state() == Game::State::Board && game().configScreen() == nullptr; }, 3));

    auto* board = game().board();
    // Tile 0 is the start, where the pieces stand before the first turn, while the plan's index 0
    // is the first tile after it.
    const auto& start = board->tile(0);
    const std::pair<float, float> offsets[] = {{0, 45}, {-45, -45}, {45, -45}};
    for (int p = 1; p <= 3; ++p) {
        EXPECT_FLOAT_EQ(board->piece(p)->x() - start.x(), offsets[p - 1].first) << "player " << p;
        EXPECT_FLOAT_EQ(board->piece(p)->y() - start.y(), offsets[p - 1].second) << "player " << p;
    }
    // Read while the board is current; the identify scene that replaces it is compared with this
    // number below.
    const unsigned group = board->plan().at(0).group;
    bool banner = false;
    ASSERT_TRUE(waitFor(
        [&banner] {
            banner = banner || (onBoardScene() && game().board() != nullptr && game().board()->bannerShows());
            return dynamic_cast<Identify*>(current()) != nullptr;
        },
        15));
    EXPECT_TRUE(banner) << "several players: the banner names whose turn it is";
    auto* identify = dynamic_cast<Identify*>(current());
    ASSERT_TRUE(waitFor([identify] { return identify->outcome().clockRuns() && !identify->cards().empty(); }, 20));
    EXPECT_EQ(identify->cards().size(), 4U);
    const auto& motions = Identify::group(group);
    EXPECT_TRUE(std::any_of(motions.begin(), motions.end(),
                            [identify](const Identify::Motion& m) { return m.card == identify->asked().card; }))
        << "the first identify tile asks its own group " << group;
    shot("board_identify_level3");
}

// Up to nine trophies fill one place each; from the tenth on, the places are doubled from the
// front. For 12, the 12 - 9 = 3 extra ones go to the first three places: 2, 2, 2, then six times
// 1. Six tiles at no more than two trophies each make 12 the most a player can bring.
TEST(Diploma, NinePlacesHoldEveryTrophyOfAGameTwoToAPlaceFromTheTenthOn)
{
    struct Case {
        int trophies;
        std::array<int, CertificateScene::kPlaces> places;
    };
    const Case cases[] = {
        {0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},  {4, {1, 1, 1, 1, 0, 0, 0, 0, 0}},  {9, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {10, {2, 1, 1, 1, 1, 1, 1, 1, 1}}, {12, {2, 2, 2, 1, 1, 1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CertificateScene::places(c.trophies), c.places) << c.trophies << " trophies";
    }
}

/// Unit 1's board game from the moment its scene is set: its loading screen and its entrance.
class BoardEntrance : public BoardPlay {
protected:
    // Goes past BoardPlay's own set-up on purpose: that one opens the game and waits until it is
    // ready, and this test has to watch exactly that stretch.
    void SetUp() override { DriveStage::SetUp(); }
};

TEST_F(BoardEntrance, TheSetUpsPicturesComeBehindTheLoadingScreenSoTheFrameThatBuildsItCopiesNone)
{
    units::shared::RunMemory::resetAll();
    ASSERT_TRUE(link(1));
    startProgram({.seed = 11, .drawFrames = false});
    // Frame by frame from the scene's coming to the set-up built at the loading screen's white:
    // its pictures loaded behind the loading screen, sent on the upload worker, so that frame
    // copies no pixels on the application's thread (it read and copied the set-up's 8.9 MB page
    // there, about 30 ms of CPU on the bench).
    render::FrameTrace trace;
    run("open 1 game");
    render::FrameTrace::Frame built;
    bool shown = false;
    // 60 * 30 steps of a sixtieth of a second give the set-up 30 seconds to appear.
    for (int step = 0; step < 60 * 30 && !shown; ++step) {
        (void)trace.take();
        // The trace is emptied just before the step, so what is taken after it belongs to this one
        // step. The loop ends on the first step with a set-up screen, which leaves its numbers in
        // built.
        run("wait " + std::to_string(1.0 / 60));
        built = trace.take();
        shown = onBoardScene() && game().configScreen() != nullptr;
    }
    ASSERT_TRUE(shown);
    // Shows that the pictures are really there; without this, zero copied bytes could simply mean
    // that nothing had been loaded.
    EXPECT_TRUE(game().assets().atlas("screen_config")->loaded());
    EXPECT_EQ(built.uploadBytes, 0) << built.uploads << " uploads";
}

}  // namespace
