#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "units/shared/RunMemory.h"
#include "units/shared/boardgame/Board.h"
#include "units/shared/boardgame/ConfigScreen.h"
#include "units/shared/boardgame/GameOverScene.h"
#include "units/support/DriveStage.h"
#include "units/unit1/game/BoardRow.h"
#include "units/unit1/game/CertificateScene.h"
#include "units/unit1/game/Game.h"
#include "units/unit1/game/identify/Identify.h"
#include "units/unit12/game/CertificateScene.h"
#include "units/unit12/game/Game.h"
#include "units/unit12/game/cannon/Cannon.h"

namespace {

using units::shared::boardgame::BoardGame;
using units::shared::boardgame::Challenge;
using units::shared::boardgame::ConfigScreen;
using units::shared::boardgame::GameOverScene;
using units::shared::boardgame::Podium;
using units::shared::boardgame::Winner;

/// What a player does with the challenge of a tile.
enum class Play {
    Touches,  ///< plays it to its best by touches: every question right at once, the right card
    Misses,   ///< plays it by touches and misses: a wrong picture first each time, a wrong card
    Win,      ///< reports the challenge's best through the board's link (its own test plays it)
    Lose,     ///< reports nothing won through the link
    Clock,    ///< does nothing until the clock runs out
    Skip,     ///< unit 1: asks to skip and answers; unit 12, which has no skip: leaves reporting nothing
};
using Plays = std::array<std::array<Play, 3>, 6>;  // By tile 1 to 6, then by player 1 to 3.

enum class Result { Won, Lost, Skipped };

/// The trophies `play` earns on a challenge whose best is `best`.
int trophiesOf(Play play, int best)
{
    return play == Play::Touches || play == Play::Win ? best : 0;
}
Result resultOf(Play play)
{
    if (play == Play::Touches || play == Play::Win) {
        return Result::Won;
    }
    return play == Play::Skip ? Result::Skipped : Result::Lost;
}

/// A board game of three players on level 3, set up by touches and played round the board to the
/// podium, the certificate and a fresh set-up, each challenge as `plays` says; then home.
class LevelThreePlay : public units_testing::DriveStage {
protected:
    void SetUp() override
    {
        DriveStage::SetUp();
        units::shared::RunMemory::resetAll();
    }
    /// Unit `unit`'s built content in the storage, and the program started.
    void startWith(int unit)
    {
        ASSERT_TRUE(link(unit));
        startProgram({.seed = 7, .drawFrames = false});
    }
    static bool onBoardScene() { return dynamic_cast<BoardGame*>(current()) != nullptr; }
    [[nodiscard]] ConfigScreen& setup() const { return *game->configScreen(); }

    /// Level 3, three players, and a colour for each, by touches.
    void setUpThreePlayers()
    {
        ASSERT_TRUE(waitFor([] { return onBoardScene() && current()->touchable(); }, 20));
        game = dynamic_cast<BoardGame*>(current());
        ASSERT_EQ(game->state(), BoardGame::State::Config);
        tapNode(*current()->getNodeById("level3", true));
        tapNode(setup().right());
        ASSERT_TRUE(
            waitFor([this] { return setup().screen() == ConfigScreen::Screen::Players && current()->touchable(); }, 3));
        tapNode(*current()->getNodeById("players3", true));
        tapNode(setup().right());
        ASSERT_TRUE(
            waitFor([this] { return setup().screen() == ConfigScreen::Screen::Colors && current()->touchable(); }, 3));
        if (game->commonLayout()->skip_top_center()->visible()) {
            tapNode(*game->commonLayout()->skip_top_center());  // The hand's first showing.
        }
        const std::array<std::size_t, 3> pots{3, 0, 2};  // Pink, blue, orange.
        for (int player = 1; player <= 3; ++player) {
            const auto [x1, y1] = centre(setup().bucket(pots.at(static_cast<std::size_t>(player - 1))));
            const auto [x2, y2] = centre(setup().piece(player));
            run("drag " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
                std::to_string(y2) + " 0.5");
            run("wait 0.2");
        }
        ASSERT_TRUE(setup().right().visible());
        tapNode(setup().right());
        ASSERT_TRUE(
            waitFor([this] { return game->state() == BoardGame::State::Board && game->configScreen() == nullptr; }, 3));
        EXPECT_EQ(game->config().level, 3);
        EXPECT_EQ(game->config().players, 3);
    }

    /// The visible button of the current scene with `tag`.
    static velbric::core::Node* visibleTagged(const std::string& tag)
    {
        for (const auto& node : current()->getNodesByTag(tag)) {
            if (node->visible() && node->parent()->visible() && node->alpha() > 0) {
                return node.get();
            }
        }
        return nullptr;
    }
    /// Reports `trophies` (none when negative) through the board's link and goes back to the board,
    /// as a challenge's trophy screen does, once the challenge shows.
    void throughTheLink(int trophies)
    {
        ASSERT_TRUE(waitFor([] { return current()->touchable(); }, 10));
        run("wait 0.5");
        if (trophies >= 0) {
            game->onChallengeFinished(trophies);
        }
        dynamic_cast<kidora::KidoraScene&>(*current()).gotoScene(game->boardScene());
    }
    /// Unit 1's skip button, asked and answered.
    void skipByTouches()
    {
        ASSERT_TRUE(waitFor([] { return visibleTagged("common_skip") != nullptr && current()->touchable(); }, 15));
        run("wait 1");
        tapNode(*visibleTagged("common_skip"));
        run("wait 0.5");
        ASSERT_TRUE(waitFor([] { return current()->touchable(); }, 8));  // The question is said first.
        tapNode(*visibleTagged("common_skip"));
    }
    /// Unit 1's identify questions by touches: the right picture at once, or a wrong one first.
    void identifyByTouches(bool right)
    {
        using units::unit1::game::identify::Identify;
        auto* identify = dynamic_cast<Identify*>(current());
        ASSERT_NE(identify, nullptr);
        ASSERT_TRUE(waitFor([identify] { return identify->outcome().clockRuns(); }, 20));
        for (int q = 0; q < Identify::kQuestions; ++q) {
            ASSERT_TRUE(waitFor([identify, q] { return identify->question() == q && !identify->cards().empty(); }, 5));
            run("wait 0.3");
            const auto answer = static_cast<std::size_t>(identify->answer());
            if (!right) {
                tapNode(*identify->cards().at((answer + 1) % identify->cards().size()));
                run("wait 1");
            }
            tapNode(*identify->cards().at(answer));
            run("wait 1.8");
        }
        EXPECT_TRUE(identify->outcome().decided());
        EXPECT_EQ(identify->outcome().trophies(), right ? 2 : 0);
    }
    /// Unit 12's cannon by touches: the right card, or a wrong one, dragged into the cannon.
    void cannonByTouches(bool right)
    {
        using units::unit12::game::cannon::Cannon;
        auto* cannon = dynamic_cast<Cannon*>(current());
        ASSERT_NE(cannon, nullptr);
        ASSERT_TRUE(waitFor([cannon] { return cannon->round().outcome().clockRuns(); }, 40));
        const int answer = cannon->round().question().answer();
        const auto& cards = cannon->cards();
        const auto card =
            std::ranges::find_if(cards, [&](const auto& c) { return (cannon->numberOf(*c) == answer) == right; });
        ASSERT_NE(card, cards.end());
        const auto [x, y] = centre(**card);
        run("drag " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(Cannon::kSensorX) + " " +
            std::to_string(Cannon::kSensorY) + " 0.4");
        run("wait 0.5");
        EXPECT_TRUE(cannon->round().outcome().decided());
        EXPECT_EQ(cannon->round().right(), right);
    }

    /// Plays the board to the podium, each challenge as `plays` says, and checks every return
    /// against what was played. `best` is the most a challenge of a kind can earn.
    void playToThePodium(const Plays& plays, int (*best)(Challenge))
    {
        std::set<std::pair<int, int>> handled;  // (tile, player) of the challenges played
        for (int step = 0; step < 20000 && dynamic_cast<GameOverScene*>(current()) == nullptr; ++step) {
            const int player = game->config().turn;
            const int tile = player > 0 ? game->config().at(player).tile : 0;
            if (onBoardScene() || !current()->touchable() || !handled.insert({tile, player}).second) {
                run("wait 0.1");
                continue;
            }
            ASSERT_TRUE(tile >= 1 && tile <= 6) << tile;
            const Challenge kind = game->board()->plan().at(static_cast<std::size_t>(tile - 1)).challenge;
            const Play play = plays.at(static_cast<std::size_t>(tile - 1)).at(static_cast<std::size_t>(player - 1));
            ASSERT_NO_FATAL_FAILURE(playOne(kind, play));
            ASSERT_TRUE(waitFor([] { return onBoardScene(); }, 90)) << "tile " << tile << ", player " << player;
            expected.at(static_cast<std::size_t>(player - 1)) += trophiesOf(play, best(kind));
            results[kind].insert(resultOf(play));
            ++played;
            EXPECT_EQ(game->config().at(player).trophies, expected.at(static_cast<std::size_t>(player - 1)))
                << "tile " << tile << ", player " << player;
        }
        ASSERT_NE(dynamic_cast<GameOverScene*>(current()), nullptr) << "the podium never came";
        EXPECT_EQ(played, 18) << "six challenges for each of three players";
        for (const auto& [kind, seen] : results) {
            EXPECT_EQ(seen.size(), 3U) << "challenge " << static_cast<int>(kind) << " won, lost and skipped";
        }
        for (int player = 1; player <= 3; ++player) {
            const int trophies = expected.at(static_cast<std::size_t>(player - 1));
            EXPECT_EQ(game->config().at(player).trophies, trophies) << "player " << player;
            const auto icons = game->board()->scorePanel(player).byId<velbric::core::NodeGroup>("trophies");
            ASSERT_TRUE(icons);
            int shown = 0;
            for (int i = 0; i < icons->nodeCount(); ++i) {
                shown += icons->getNodeAt(i).visible() ? 1 : 0;
            }
            EXPECT_EQ(shown, trophies) << "player " << player << "'s score panel";
        }
    }
    void playOne(Challenge kind, Play play)
    {
        switch (play) {
            case Play::Touches:
            case Play::Misses:
                if (kind == Challenge::Cannon) {
                    cannonByTouches(play == Play::Touches);
                } else {
                    identifyByTouches(play == Play::Touches);
                }
                return;
            case Play::Win:
                throughTheLink(kind == Challenge::Cannon ? 1 : 2);
                return;
            case Play::Lose:
                throughTheLink(0);
                return;
            case Play::Clock:
                return;  // The clock runs out and the trophy screen takes the child back.
            case Play::Skip:
                if (game->row().offersSkip) {
                    skipByTouches();
                } else {
                    throughTheLink(-1);
                }
                return;
        }
    }

    /// The podium ranks the players as `order` (player numbers) with their trophies.
    void expectPodium(Podium podium, Winner winner, const std::vector<std::vector<int>>& order)
    {
        auto* scene = dynamic_cast<GameOverScene*>(current());
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->choice().podium, podium);
        EXPECT_EQ(scene->choice().winner, winner);
        const auto& ranking = scene->ranking();
        ASSERT_EQ(ranking.size(), 3U);
        std::size_t at = 0;
        for (const auto& tied : order) {  // Players of equal trophies may stand in either order.
            std::set<int> want(tied.begin(), tied.end());
            std::set<int> got;
            for (std::size_t i = 0; i < tied.size(); ++i, ++at) {
                got.insert(ranking.at(at).index);
                EXPECT_EQ(ranking.at(at).trophies, expected.at(static_cast<std::size_t>(ranking.at(at).index - 1)));
            }
            EXPECT_EQ(got, want);
        }
    }
    /// From the certificate's arrow, a fresh set-up, then home to the unit's menu.
    void backToAFreshSetUpAndHome(velbric::core::Node& arrow)
    {
        tapNode(arrow);
        ASSERT_TRUE(waitFor(
            [this] { return onBoardScene() && game->state() == BoardGame::State::Config && current()->touchable(); },
            5));
        EXPECT_EQ(game->board(), nullptr);
        EXPECT_EQ(game->config().players, 1) << "a fresh set-up";
        EXPECT_EQ(game->config().at(2).trophies, 0);
        tapNode(*game->commonLayout()->home());
        ASSERT_TRUE(waitFor([] { return current() != nullptr && !onBoardScene() && current()->touchable(); }, 5));
        EXPECT_NE(std::string(current()->className()).find("menu"), std::string::npos) << current()->className();
    }

    BoardGame* game = nullptr;
    std::array<int, 3> expected{};
    std::map<Challenge, std::set<Result>> results;
    int played = 0;
};

// Unit 1: tiles 1, 3 and 5 ask the identify questions, 2, 4 and 6 the movements. Player 2 ends
// with 8 trophies, player 3 with 4 and player 1 with 2.
constexpr Plays kMovementPlays{{
    {Play::Touches, Play::Misses, Play::Skip},
    {Play::Clock, Play::Win, Play::Skip},
    {Play::Lose, Play::Win, Play::Win},
    {Play::Skip, Play::Win, Play::Clock},
    {Play::Skip, Play::Lose, Play::Win},
    {Play::Clock, Play::Win, Play::Skip},
}};

/// The numbers a level-3 board draws: the three question groups, then the three movements, each
/// taken from the front (0) or the back (0.99) of what is left.
template <int Back>
units::shared::boardgame::Plan fixedDraw(int level, const units::shared::boardgame::Draw& /*draw*/)
{
    std::vector<double> numbers{0.2, 0.7, 0.2, Back / 100.0, Back / 100.0, Back / 100.0};
    std::size_t next = 0;
    return units::shared::boardgame::movementPlan(level, [&] { return numbers.at(next++ % numbers.size()); });
}
template <int Back>
const units::shared::boardgame::BoardRow& drawnRow()
{
    static const auto row = [] {
        auto r = units::unit1::game::kBoardRow;
        r.plan = &fixedDraw<Back>;
        return r;
    }();
    return row;
}

int unitOnesBest(Challenge /*kind*/)
{
    return 2;
}

/// Which movements a run meets: climbing, crawling, hopping (0), or tossing, swimming, kicking (99).
class MovementLevelThreePlay : public LevelThreePlay, public testing::WithParamInterface<int> {};

TEST(MovementDraws, TheTwoRunsMeetEveryMovementOnce)
{
    std::set<Challenge> met;
    for (const auto* row : {&drawnRow<0>(), &drawnRow<99>()}) {
        const auto plan = row->plan(3, nullptr);
        for (std::size_t tile : {1U, 3U, 5U}) {
            EXPECT_TRUE(met.insert(plan.at(tile).challenge).second);
        }
    }
    EXPECT_EQ(met.size(), 6U);
}

TEST_P(MovementLevelThreePlay, ThreePlayersWinLoseAndSkipEveryChallengeToThePodiumAndTheDiploma)
{
    startWith(1);
    run("open 1");
    ASSERT_TRUE(waitFor([] { return current() != nullptr && current()->touchable(); }, 10));
    dynamic_cast<kidora::KidoraScene&>(*current())
        .gotoScene(GetParam() == 0 ? base::make<units::unit1::game::Game>(drawnRow<0>())
                                   : base::make<units::unit1::game::Game>(drawnRow<99>()));
    ASSERT_NO_FATAL_FAILURE(setUpThreePlayers());
    ASSERT_NO_FATAL_FAILURE(playToThePodium(kMovementPlays, &unitOnesBest));
    EXPECT_EQ(expected, (std::array{2, 8, 4}));
    EXPECT_EQ(results.size(), 4U) << "identify and three movements";
    ASSERT_NO_FATAL_FAILURE(expectPodium(Podium::ThreeNoTie, Winner::Player2, {{2}, {3}, {1}}));
    run("wait 2");
    shot("level3_podium_" + std::to_string(GetParam()));

    using units::unit1::game::CertificateScene;
    ASSERT_TRUE(
        waitFor([] { return dynamic_cast<CertificateScene*>(current()) != nullptr && current()->touchable(); }, 20));
    EXPECT_EQ(dynamic_cast<CertificateScene*>(current())->winners(), 1);
    shot("level3_diploma_" + std::to_string(GetParam()));
    ASSERT_NO_FATAL_FAILURE(backToAFreshSetUpAndHome(*current()->getNodeById("arrow", true)));
}

INSTANTIATE_TEST_SUITE_P(BothDraws, MovementLevelThreePlay, testing::Values(0, 99));

// Unit 12's level 3: the slide on tiles 1 and 4, the cannon on 2 and 5, the coaster on 3 and 6.
// Players 1 and 3 end tied with 5 tickets, player 2 with none.
constexpr Plays kFairPlays{{
    {Play::Win, Play::Lose, Play::Skip},
    {Play::Touches, Play::Misses, Play::Skip},
    {Play::Win, Play::Skip, Play::Lose},
    {Play::Lose, Play::Skip, Play::Win},
    {Play::Skip, Play::Clock, Play::Win},
    {Play::Lose, Play::Skip, Play::Win},
}};

int unitTwelvesBest(Challenge kind)
{
    return kind == Challenge::Cannon ? 1 : 2;  // The cannon asks one question.
}

TEST_F(LevelThreePlay, ThreePlayersAtTheFairWinLoseAndLeaveEveryRideToATieAndThePrizeMachine)
{
    startWith(12);
    run("open 12 game");
    ASSERT_NO_FATAL_FAILURE(setUpThreePlayers());
    ASSERT_NO_FATAL_FAILURE(playToThePodium(kFairPlays, &unitTwelvesBest));
    EXPECT_EQ(expected, (std::array{5, 0, 5}));
    EXPECT_EQ(results.size(), 3U) << "the cannon and both rides";
    ASSERT_NO_FATAL_FAILURE(expectPodium(Podium::ThreeTiedFirst, Winner::Players13, {{1, 3}, {2}}));
    run("wait 2");
    shot("level3_fair_podium");

    using units::unit12::game::CertificateScene;
    ASSERT_TRUE(
        waitFor([] { return dynamic_cast<CertificateScene*>(current()) != nullptr && current()->touchable(); }, 20));
    auto* machine = dynamic_cast<CertificateScene*>(current());
    for (int player = 1; player <= 3; ++player) {
        ASSERT_TRUE(waitFor([machine, player] { return machine->turn() == player; }, 15)) << player;
        run("wait 0.5");
        tapNode(machine->button());
    }
    ASSERT_TRUE(waitFor([machine] { return machine->arrow().visible(); }, 10));
    shot("level3_fair_machine");
    ASSERT_NO_FATAL_FAILURE(backToAFreshSetUpAndHome(machine->arrow()));
}

}  // namespace
