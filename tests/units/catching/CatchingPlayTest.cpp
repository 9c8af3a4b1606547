/*
 * Plays unit 8's catching game from outside, by taps, held arrows and waits, and checks what is
 * seen and heard. Most tests run start and pick; playLevel then steps the clock, steers and
 * records into a Played until the payoff, and takeOff leads back to the menu. Steering goes
 * through steerOnce to hold and release, which share _held so that one arrow at most is pressed.
 * The run record decides whether a tutorial opens the level, so tests set its counter before
 * start. Changed tunables are static and are undone in TearDown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "kidora/Kidora.h"
#include "platform/Device.h"
#include "units/shared/RunMemory.h"
#include "units/shared/game/RunRecord.h"
#include "units/support/DriveStage.h"
#include "units/unit8/game2/Catcher.h"
#include "units/unit8/game2/Game_2.h"
#include "units/unit8/game2/PieceLayer.h"
#include "velbric/ui/Button.h"

namespace {

using units::unit8::game2::Game_2;
using units::unit8::game2::Spawner;

/// Unit 8's catching game played by touches on the simulated device, from the unit's menu, on the
/// unit's built content: a player who holds an arrow until the friend stands under the lowest
/// shape of the round, or one who never touches.
class CatchingPlay : public units_testing::DriveStage {
protected:
    // With the run memory cleared, a level start counts as the first of the run and opens with the
    // tutorial. Tests that want none set the record's counter to 2 after this.
    void SetUp() override
    {
        DriveStage::SetUp();
        units::shared::RunMemory::resetAll();
        ASSERT_TRUE(link(8));
    }
    void TearDown() override
    {
        // The tunables are static and outlive the game, so a test that shortens the play to one
        // catch would otherwise change the tests after it.
        Game_2::tunables = {};
        DriveStage::TearDown();
    }
    void start(const std::string& language = "en")
    {
        // The fixed seed makes the drawn shapes and columns repeat from run to run.
        startProgram({.seed = 5, .language = language, .drawFrames = false});
        run("open 8");
        ASSERT_TRUE(openFromMenu<Game_2>("extra")) << "the menu's extra button opens the catching game";
    }
    // The reference cast throws std::bad_cast when another scene is up. Where the game may have
    // been left, use maybeGame, which gives null instead.
    static Game_2& game() { return dynamic_cast<Game_2&>(*current()); }
    static Game_2* maybeGame() { return dynamic_cast<Game_2*>(current()); }

    void pick(int level)
    {
        // A tap before the flow is ready would come while the buttons are still asleep. The second
        // wait ends when the level is loaded, which is earlier than playing(): a tutorial or the
        // countdown may still lie ahead.
        ASSERT_TRUE(waitFor([&] { return game().flow().ready(); }, 20)) << "the level buttons wake";
        tapNode(*current()->getNodeByTag("button" + std::to_string(level)));
        ASSERT_TRUE(waitFor([&] { return game().inGame(); }, 30)) << "level " << level << " loads";
    }

    /// What a level's play brought, round by round.
    struct Played {
        std::vector<std::string> targets;  ///< the round's shape, at each round start
        std::vector<double> waits;         ///< seconds from each round start to the first fall
        std::vector<int> stars;            ///< stars lit when each round was won
        int roundsStarted = 0;
        // Ids of the voices and effects heard during the play, in order and with repeats, so that
        // they can be counted.
        std::vector<std::string> heard;
        bool reachedPayoff = false;
        /// Every piece that fell: its round, column and shape, in the order they came.
        struct Spawn {
            int round;
            float x;
            std::string tag;
        };
        std::vector<Spawn> spawns;
    };

    /// Plays until the rocket (or `seconds` have passed), steering when `steer`.
    Played playLevel(bool steer, double seconds, const std::string& shots = "")
    {
        // One test may play two levels, so the picture flags are cleared to let the second level
        // take its own.
        Played p;
        _shot.clear();
        _splashShot = false;
        int started = 0;
        double startedAt = 0;
        bool waiting = false;
        int lit = 0;
        // The last height of each falling group, by node. It tells a new piece from one already
        // counted, even when a node is used again.
        std::map<const velbric::core::NodeGroup*, float> lastY;
        const double end = now() + seconds;
        while (now() < end) {
            // Fetched anew on each pass, because running the clock may have replaced the scene
            // since the last one.
            auto* g = maybeGame();
            if (g == nullptr || !g->inGame()) {
                break;
            }
            if (g->inPayoff()) {
                p.reachedPayoff = true;
                break;
            }
            // A round's stars are stored when the next round starts, and the last round's after
            // the loop. Five rounds thus give four entries here and one at the end.
            if (g->roundsStarted() != started) {
                if (started > 0) {
                    p.stars.push_back(lit);
                }
                started = g->roundsStarted();
                // The start is noted at the first pass that sees the new round, so the waits are
                // only as fine as the polling step.
                startedAt = now();
                waiting = true;
                lit = 0;
                p.targets.push_back(g->pieces().spawner().goodPiece());
            }
            // Only rounds 1 and 2 get a picture, with two shapes or more in the air. The waits
            // hold one entry for each round whose first fall was seen, so equal counts mean that
            // this round's shapes are already falling.
            if (!shots.empty() && started <= 2 && g->playing() && g->pieces().spawner().falling().size() >= 2 &&
                std::ssize(p.waits) == started && !_shot[started]) {
                _shot[started] = true;
                shot(shots + "_round" + std::to_string(started));
            }
            if (!shots.empty() && !_splashShot && started == 1 && splashing(*g)) {
                _splashShot = true;
                shot(shots + "_splash");
            }
            // Before the first round the tutorial's squares may be falling; they must not count as
            // pieces of the level.
            if (started > 0) {
                // The highest count is kept, so stars already cleared when the next round is
                // noticed do not lower the result.
                lit = std::max(lit, g->stars().lit());
                for (const auto& group : g->pieces().spawner().falling()) {
                    const auto seen = lastY.find(group.get());
                    // y grows downwards, so a falling group's y only rises. One last seen at 400
                    // and now at 20 has started again from the top and counts as a new piece.
                    if (seen == lastY.end() || group->y() < seen->second) {
                        p.spawns.push_back({started, group->x(), Spawner::shownTag(*group)});
                    }
                    lastY[group.get()] = group->y();
                }
            }
            // Shapes left in the air while the spawner is paused do not end the wait; the round's
            // first fall needs play on, no pause and something falling.
            if (waiting && g->playing() && !g->pieces().spawner().paused() &&
                !g->pieces().spawner().falling().empty()) {
                waiting = false;
                p.waits.push_back(now() - startedAt);
            }
            if (steer) {
                steerOnce(*g);
            }
            // Each call hands over only what was heard since the call before, so the pieces are
            // joined here and no sound counts twice.
            const auto more = heard();
            p.heard.insert(p.heard.end(), more.begin(), more.end());
            // Steering needs short steps, or the friend would run past the shape between two
            // looks. Untouched play can be sampled more coarsely.
            run(steer ? "wait 0.05" : "wait 0.25");
        }
        // The loop may end with an arrow still held; the finger must be up before later taps.
        release();
        p.stars.push_back(lit);
        p.roundsStarted = started;
        return p;
    }

    /// Holds the arrow towards the lowest falling shape of the round (or, `wrong`, of the other
    /// shapes), and lets go under it.
    void steerOnce(Game_2& g, bool wrong = false)
    {
        // An arrow held into a pause, the tutorial or a time when the arrows are asleep would stay
        // pressed with nobody steering, so it is let go first.
        if (!g.playing() || g.tutorialRuns() || !g.gameLayout().btnleft()->touchable()) {
            release();
            return;
        }
        const auto& spawner = g.pieces().spawner();
        const velbric::core::NodeGroup* lowest = nullptr;
        for (const auto& group : spawner.falling()) {
            // Comparing with wrong turns the choice round: false keeps the round's targets, true
            // keeps the other shapes. Among those the largest y wins, as that shape lands first.
            if (spawner.isTarget(Spawner::shownTag(*group)) != wrong &&
                (lowest == nullptr || group->y() > lowest->y())) {
                lowest = group.get();
            }
        }
        const float at = g.gameLayout().character()->x();
        // The band of 30 keeps the friend from swinging to and fro under a shape. With the friend
        // at 300, a shape at 320 releases the arrow, while one at 200 holds the left one.
        if (lowest == nullptr || std::abs(lowest->x() - at) < 30) {
            release();
            return;
        }
        hold(lowest->x() < at ? -1 : 1);
    }
    void hold(int side)
    {
        // Asking for the side already held changes nothing, so steerOnce can call this on each
        // pass and the press stays unbroken. For the other side the finger goes up before it comes
        // down again.
        if (_held == side) {
            return;
        }
        release();
        auto& g = game();
        const auto& area = side < 0 ? *g.gameLayout().btnleft() : *g.gameLayout().btnright();
        const auto [x, y] = centre(area);
        run("down 1 " + std::to_string(x) + " " + std::to_string(y));
        _held = side;
    }
    void release()
    {
        // Does nothing when no arrow is held, so it may be called at any time without sending a
        // stray touch.
        if (_held != 0) {
            run("up 1");
            _held = 0;
        }
    }

    /// Whether a shape is bursting on the grass.
    static bool splashing(Game_2& g)
    {
        auto* layer = dynamic_cast<velbric::core::NodeGroup*>(&g.pieces());
        if (layer == nullptr) {
            return false;
        }
        for (const auto& splash : layer->getNodesByTag("splash")) {
            // A splash node can be in the layer without being shown, so it and its parent must
            // both be visible.
            if (splash->visible() && splash->parent() != nullptr && splash->parent()->visible()) {
                return true;
            }
        }
        return false;
    }

    void takeOff()
    {
        // The button grows into place, so the tap waits until its scale has almost reached 1. The
        // layout is tested for null and for a parent first, as it may not exist or be on stage
        // yet.
        ASSERT_TRUE(waitFor(
            [&] {
                auto* layout = game().endLayout();
                return layout != nullptr && layout->parent() != nullptr &&
                       layout->getNodeByTag("btndespegar")->scaleX() > 0.99;
            },
            30))
            << "the take-off button comes up";
        shot(_shots + "_rocket");
        tapNode(*game().endLayout()->getNodeByTag("btndespegar"));
        ASSERT_TRUE(waitFor([] { return maybeGame() == nullptr; }, 30)) << "the rocket leaves for the menu";
        // That the game has gone does not prove where the child is now, so the scene's name is
        // checked too.
        EXPECT_EQ(run("wait 0")["scene"], "units.unit8.menu::Menu");
    }

    static int count(const std::vector<std::string>& ids, const std::string& id)
    {
        return static_cast<int>(std::ranges::count(ids, id));
    }

    // The side held now: -1 for left, 1 for right, 0 for none.
    int _held = 0;
    // By round number, whether its picture was taken; a round not yet entered reads as false.
    std::map<int, bool> _shot;
    bool _splashShot = false;
    // The prefix for picture names. takeOff uses it as well, so a test sets it before it plays a
    // level.
    std::string _shots = "catching";
};

// The parameter is the language passed to start, so the whole level runs once in each.
class CatchingLanguages : public CatchingPlay, public ::testing::WithParamInterface<const char*> {};

TEST_P(CatchingLanguages, LevelOneWithItsTutorialPlaysFortyCatchesToTheRocketAndTheMenu)
{
    start(GetParam());
    _shots = std::string("catching_") + GetParam();
    shot(_shots + "_selection");
    pick(1);
    ASSERT_TRUE(game().tutorialRuns()) << "the first game start of a run opens with the tutorial";
    run("wait 14");
    shot(_shots + "_tutorial");
    // Nobody touches the tutorial: Drakko is walked under the squares and catches two.
    ASSERT_TRUE(waitFor([&] { return game().roundsStarted() == 1; }, 60)) << "the tutorial ends in the first round";
    EXPECT_FALSE(game().tutorialRuns());
    EXPECT_EQ(game().stars().lit(), 0) << "no star for the practice";

    const Played p = playLevel(true, 900, _shots);
    ASSERT_TRUE(p.reachedPayoff) << "the level reaches the rocket";
    EXPECT_EQ(p.targets,
              (std::vector<std::string>{"square", "circle", "triangle", "triangle_scaled", "square_scaled"}));
    EXPECT_EQ(p.roundsStarted, 5) << "one round start for each round, from the tutorial and the friends";
    ASSERT_EQ(p.waits.size(), 5U);
    // Later rounds wait 2.2 s for their first shape, and the first round waits 3 s more for its
    // countdown. The tolerance of 0.1 leaves room for the 0.05 s steps of a steered play.
    EXPECT_NEAR(p.waits[0], 5.2, 0.1) << "the countdown before the first round";
    for (std::size_t i = 1; i < p.waits.size(); ++i) {
        EXPECT_NEAR(p.waits[i], 2.2, 0.1) << "round " << i + 1;
    }
    // Five rounds of eight stars make the forty catches.
    EXPECT_EQ(p.stars, (std::vector<int>{8, 8, 8, 8, 8}));
    EXPECT_EQ(count(p.heard, "vo_sd4_onemore"), 5) << "one more at each seventh catch";
    // Guards front() and makes sure that enough pieces fell for the pattern below to show.
    ASSERT_GT(p.spawns.size(), 8U);
    EXPECT_NE(p.spawns.front().x, Spawner::kColumns[0]) << "the level's first piece never falls in the first column";
    for (std::size_t i = 0; i < p.spawns.size(); ++i) {
        if (i > 0) {
            EXPECT_NE(p.spawns[i].x, p.spawns[i - 1].x) << "no column twice running, piece " << i;
        }
        // Round 1 draws triangles and squares at random, and every fourth piece is its circle.
        if (p.spawns[i].round == 1) {
            // Pieces are counted from 0, so the circles are pieces 3, 7, 11 and so on. Round 1
            // opens the level, which makes the index in the list its own count too.
            EXPECT_EQ(p.spawns[i].tag == "circle", i % 4 == 3) << "piece " << i << ": " << p.spawns[i].tag;
        }
    }
    // Each round asks for its shape (a round's call may come again for a child who catches wrong ones).
    EXPECT_GE(count(p.heard, "vo_sd3_catchsq"), 2);
    // The circle is asked for in one round, while squares and triangles each have two, plain and
    // scaled, and so need at least two calls.
    EXPECT_GE(count(p.heard, "vo_sd3_catchcirc"), 1);
    EXPECT_GE(count(p.heard, "vo_sd3_catchtri"), 2);
    takeOff();
}

INSTANTIATE_TEST_SUITE_P(EnglishAndSpanish, CatchingLanguages, ::testing::Values("en", "es"));

TEST_F(CatchingPlay, LevelTwoByTouchesAndLevelThreeUntouchedReachTheirEndsWithoutTheTutorial)
{
    units::shared::game::RunRecord::of(8, "shapedrop").counter = 2;  // the tutorial's two starts are past
    start();
    pick(2);
    EXPECT_FALSE(game().tutorialRuns()) << "the third start has no tutorial";
    _shots = "catching_level2";
    Played p = playLevel(true, 900, _shots);
    ASSERT_TRUE(p.reachedPayoff);
    EXPECT_EQ(p.targets,
              (std::vector<std::string>{"rectangle", "triangle_irregular", "rectangle_rotation", "square", "circle"}));
    EXPECT_EQ(p.stars, (std::vector<int>{8, 8, 8, 8, 8}));
    takeOff();

    // A new visit, a child who never touches: idle prompts walk the friend under the shapes.
    run("open 8 extra");
    ASSERT_TRUE(waitFor([] { return maybeGame() != nullptr; }, 20));
    pick(3);
    _shots = "catching_level3";
    // Without steering the level depends on the idle prompts' help and takes longer, hence the
    // wider limit of 1500 s.
    p = playLevel(false, 1500, _shots);
    ASSERT_TRUE(p.reachedPayoff) << "an untouched level 3 is helped to its end";
    // The octagon is the target of two rounds running, so rounds are told apart by their count; a
    // change of shape would miss one.
    EXPECT_EQ(p.targets, (std::vector<std::string>{"pentagon", "hexagon", "octagon", "octagon", "triangle_2"}));
    EXPECT_GT(count(p.heard, "vo_sd5_idle1"), 0);
    EXPECT_GT(count(p.heard, "vo_sd6_help2"), 0) << "the idle prompts alternate";
    takeOff();
}

TEST_F(CatchingPlay, BackDuringTheLastCelebrationCancelsTheRocket)
{
    units::shared::game::RunRecord::of(8, "shapedrop").counter = 2;
    Game_2::tunables.round = 5;
    Game_2::tunables.pieceTotalRound = 1;  // the last round, won by one catch
    start();
    ASSERT_TRUE(waitFor([&] { return game().flow().ready(); }, 20));
    // The texture memory of the bare selection, to compare with after the game has been left.
    const auto selection = units_testing::settledStats(*driver);
    pick(1);
    // The condition also steers, once at each poll. A paused spawner while play is still on marks
    // the catch that won the round.
    ASSERT_TRUE(waitFor(
        [&] {
            steerOnce(game());
            return game().pieces().spawner().paused() && game().playing();
        },
        120))
        << "the one catch of the last round";
    release();
    // Back has to come inside the celebration, after the win and before the rocket; the 6 s wait
    // further down gives a rocket still on its way time to show itself.
    run("wait 1.5");
    tapNode(*game().overlay().back());
    ASSERT_TRUE(waitFor([] { return game().flow().selecting(); }, 10)) << "back leads to the selection";
    run("wait 6");
    const auto later = heard();
    EXPECT_FALSE(has(later, "vo_sd4_payoff1")) << "no rocket after a back";
    EXPECT_FALSE(game().inPayoff());
    EXPECT_TRUE(game().flow().selecting());
    EXPECT_TRUE(game().data().audio_music_shapedroploop()->playing()) << "the selection's music again";
    // The figures can be compared only when the selection is as settled as it was at the first
    // measurement.
    ASSERT_TRUE(waitFor([&] { return game().flow().ready(); }, 20));
    const auto again = units_testing::settledStats(*driver);
    EXPECT_EQ(again["texture_bytes"], selection["texture_bytes"]) << "the game's pictures went with it";

    // The next game starts over with Drakko and the countdown.
    heard();
    pick(1);
    ASSERT_TRUE(waitFor([&] { return game().playing(); }, 30));
    EXPECT_TRUE(game().drakkoPlays());
    EXPECT_EQ(game().roundsStarted(), 1);
    // What was heard before this pick has been dropped, so the countdown must belong to the new
    // game.
    EXPECT_TRUE(has(heard(), "vo_gm31_threetwoone"));
}

TEST_F(CatchingPlay, UntouchedPlayHearsTheIdlePromptsInTurnAndHelpAlternatesItsLines)
{
    units::shared::game::RunRecord::of(8, "shapedrop").counter = 2;
    start();
    pick(1);
    ASSERT_TRUE(waitFor([&] { return game().playing(); }, 30));
    heard();
    const double playAt = now();
    std::vector<std::string> ids;
    std::vector<double> times;
    ASSERT_TRUE(waitFor(
        [&] {
            std::vector<double> t;
            const auto more = heard(&t);
            // Ids and times grow side by side, so one index fits both.
            ids.insert(ids.end(), more.begin(), more.end());
            times.insert(times.end(), t.begin(), t.end());
            return has(ids, "vo_sd6_help2");
        },
        40));
    const auto at = [&](const std::string& id) {
        // The first time the id was heard. For an id that never came the index equals the size,
        // and at() throws rather than reading past the end.
        return times.at(static_cast<std::size_t>(std::ranges::find(ids, id) - ids.begin()));
    };
    EXPECT_NEAR(at("vo_sd5_idle1") - playAt, 7, 0.2) << "the first prompt 7 s after play starts";
    const double idleLine = game().data().audio_vo_sd5_idle1()->duration();
    // The pause runs from the end of the spoken line, so its length is taken off: a prompt at 7 s
    // that lasts 2 s puts the next one at 19 s.
    EXPECT_NEAR(at("vo_sd6_help2") - at("vo_sd5_idle1") - idleLine, 10, 0.3) << "the next 10 s after it ends";

    // The help button says its two lines in turn.
    run("wait 8");
    heard();
    // Each poll empties the list of sounds, so the second line cannot be met by something heard in
    // the first turn.
    for (const char* line : {"vo_sd6_help1", "vo_sd6_help2"}) {
        ASSERT_TRUE(waitFor([&] { return game().overlay().help()->touchable(); }, 15));
        tapNode(*game().overlay().help());
        ASSERT_TRUE(waitFor([&] { return has(heard(), line); }, 3)) << line;
    }
}

TEST_F(CatchingPlay, AChildWhoCatchesOnlyWrongShapesHearsTheRoundsShapeAgain)
{
    units::shared::game::RunRecord::of(8, "shapedrop").counter = 2;
    start();
    pick(1);
    ASSERT_TRUE(waitFor([&] { return game().playing(); }, 30));
    heard();
    std::vector<std::string> ids;
    ASSERT_TRUE(waitFor(
        [&] {
            steerOnce(game(), true);
            const auto more = heard();
            ids.insert(ids.end(), more.begin(), more.end());
            return count(ids, "sfx_wrongshape") >= 3;
        },
        120))
        << "three wrong shapes caught";
    release();
    // The repeated call follows the third wrong catch, so the clock runs a little further before
    // the sounds are collected for the last time.
    run("wait 0.1");
    const auto more = heard();
    ids.insert(ids.end(), more.begin(), more.end());
    // Sounds from before play were dropped above, so a call made by then does not count here.
    EXPECT_EQ(count(ids, "vo_sd3_catchsq"), 1) << "the third wrong catch in a row asks for the square again";
    EXPECT_EQ(game().stars().lit(), 0);
}

TEST_F(CatchingPlay, WithoutTheTutorialHomeLeadsHomeUntilPlayStartsThenBackAndHelpAreOffered)
{
    units::shared::game::RunRecord::of(8, "shapedrop").counter = 2;
    start();
    pick(1);
    const auto shows = [](const base::Ref<velbric::ui::Button>& button) { return button->visible(); };
    auto& overlay = game().overlay();
    EXPECT_TRUE(shows(overlay.home()));
    EXPECT_FALSE(shows(overlay.back()));
    ASSERT_TRUE(waitFor([&] { return game().playing(); }, 30));
    EXPECT_FALSE(shows(game().overlay().home()));
    EXPECT_TRUE(shows(game().overlay().back()));
    EXPECT_TRUE(shows(game().overlay().help()));

    tapNode(*game().overlay().back());
    ASSERT_TRUE(waitFor([] { return game().flow().selecting(); }, 10));
    pick(2);
    // Being in the game is not enough for a tap: the scene must take touches and the host, if
    // there is one, must have finished loading.
    ASSERT_TRUE(waitFor(
        [] {
            auto* host = kidora::Kidora::instance();
            return current()->touchable() && (host == nullptr || !host->loading());
        },
        5));
    run("wait 1");  // the loading screen's white goes
    // The home button gives way to back once play starts, so the tap below makes sense only before
    // that.
    ASSERT_FALSE(game().playing());
    tapNode(*game().overlay().home());
    ASSERT_TRUE(waitFor([] { return maybeGame() == nullptr; }, 10)) << "home before play leaves the game";
    EXPECT_EQ(run("wait 0")["scene"], "units.unit8.menu::Menu");
}

TEST_F(CatchingPlay, BackTappedAgainInItsFadeStillLeadsToTheSelection)
{
    units::shared::game::RunRecord::of(8, "shapedrop").counter = 2;
    start();
    pick(1);
    ASSERT_TRUE(waitFor([&] { return game().playing(); }, 30));
    // Kept in a variable so that the same button can be tapped and asked again while the game
    // fades.
    auto back = game().overlay().back();
    tapNode(*back);
    run("wait 0.3");
    tapNode(*back);  // a toddler taps on as the game fades
    run("key back");
    EXPECT_FALSE(back->touchable()) << "back answers once";
    ASSERT_TRUE(waitFor([] { return game().flow().selecting(); }, 10)) << "the selection comes back";
    ASSERT_TRUE(waitFor([&] { return game().flow().ready(); }, 20));
    EXPECT_FALSE(game().inGame());
}

TEST_F(CatchingPlay, AfterAToddlersMinuteInALevelBackLeadsToTheSelection)
{
    struct Toddler {
        std::uint64_t seed;
        const char* language;
        platform::Profile device;
    };
    using enum platform::Profile;
    // Each device profile comes twice and each language three times, with differing seeds to vary
    // the taps.
    for (const Toddler& t : {Toddler{1, "es", Ios}, Toddler{3, "en", Android}, Toddler{3, "es", Android},
                             Toddler{2, "en", Desktop}, Toddler{4, "es", Desktop}, Toddler{5, "en", Ios}}) {
        SCOPED_TRACE(std::to_string(t.seed) + " " + t.language);
        units::shared::RunMemory::resetAll();
        startProgram({.seed = t.seed, .device = t.device, .language = t.language, .drawFrames = false});
        run("open 8 extra");
        run("monkey 66");
        run("wait 30");  // past a tutorial that the toddler started
        // The null test comes first, as game() throws when another scene is up.
        if (maybeGame() == nullptr || !game().inGame()) {
            // Left by home, or at the selection, as the home button there answers at once: into a
            // level again, on what the toddler left behind, to go back from.
            if (maybeGame() == nullptr) {
                run("open 8 extra");
            }
            ASSERT_TRUE(waitFor([] { return maybeGame() != nullptr && game().flow().selecting(); }, 20));
            pick(1);
            run("wait 30");  // past the tutorial that the level may start with
        }
        // Whatever way the taps went, each case must be inside a level here, or the back key would
        // test something else.
        ASSERT_TRUE(game().inGame());
        run("key back");
        EXPECT_TRUE(waitFor([] { return maybeGame() != nullptr && game().flow().selecting(); }, 10))
            << "the level selection";
    }
}

TEST_F(CatchingPlay, AfterTheTutorialSkippedOrPlayedOutTheFirstIdlePromptComesSevenSecondsIntoPlay)
{
    // Both ways out of the tutorial must start the idle clock at the same moment, when play
    // begins.
    for (const bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "skipped" : "played out");
        units::shared::RunMemory::resetAll();
        start();
        pick(1);
        ASSERT_TRUE(game().tutorialRuns());
        if (skip) {
            run("wait 2");
            tapNode(*game().overlay().skip_top_left());
        }
        // Back is shown only once play has started, so its appearance marks the moment to measure
        // from.
        ASSERT_TRUE(waitFor([] { return game().overlay().visible() && game().overlay().back()->visible(); }, 60))
            << "play starts";
        heard();
        const double playAt = now();
        const std::vector<double> times = timesOf("vo_sd5_idle1", 1, 12);
        // front() needs an entry, so an absent prompt ends the test here.
        ASSERT_FALSE(times.empty()) << "an idle prompt without a touch";
        EXPECT_NEAR(times.front() - playAt, 7, 0.2);
    }
}

TEST_F(CatchingPlay, ASkippedTutorialStartsTheFirstRoundOnceWhereverItIsSkipped)
{
    // While Drakko walks in, while the hand shows the arrows, and while the squares fall.
    for (const double skipAt : {1.0, 9.0, 16.0}) {
        SCOPED_TRACE(skipAt);
        units::shared::RunMemory::resetAll();
        start();
        pick(1);
        ASSERT_TRUE(game().tutorialRuns());
        run("wait " + std::to_string(skipAt));
        ASSERT_TRUE(waitFor([] { return game().overlay().skip_top_left()->visible(); }, 5));
        tapNode(*game().overlay().skip_top_left());
        ASSERT_TRUE(waitFor([] { return game().roundsStarted() == 1; }, 20)) << "the skip starts the first round";
        ASSERT_TRUE(waitFor(
            [] {
                return game().overlay().visible() && game().overlay().back()->visible() &&
                       !game().pieces().spawner().falling().empty();
            },
            20))
            << "play starts, with back and help";
        run("wait 3");
        // A tutorial step that outlived the skip could start the round a second time; the 3 s
        // before this give it the chance to show.
        EXPECT_EQ(game().roundsStarted(), 1) << "and only once";
        EXPECT_EQ(game().pieces().spawner().goodPiece(), "square");
        EXPECT_EQ(game().gameLayout().tutorial(), nullptr) << "the tutorial's node has gone";
    }
}

}  // namespace
