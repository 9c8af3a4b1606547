#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "QuizPlay.h"
#include "tween/Juggler.h"
#include "units/shared/game/RunRecord.h"
#include "units/shared/quiz/QuizClock.h"
#include "units/shared/quiz/RoundFlow.h"
#include "units/shared/quiz/TallyScreen.h"
#include "units/shared/quiz/TileGrid.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/Scene.h"
#include "velbric/filters/GlowFilter.h"
#include "velbric/ui/Label.h"

namespace quiz_test {
namespace {

using units::shared::game::RunRecord;

bool tallyShown(units::shared::quiz::Quiz& quiz)
{
    auto tally = quiz.scene().getNodeByTag("tally");
    return tally && tally->visible();
}

int tallyCount(units::shared::quiz::Quiz& quiz)
{
    auto label = base::cast<velbric::ui::Label>(quiz.scene().getNodeByTag("tallyscore"));
    return label ? std::stoi(label->text().value_or("-1")) : -1;
}

class QuizLevels : public QuizPlay, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override
    {
        QuizPlay::SetUp();
        RunRecord::resetAll();
    }
};

TEST_F(QuizLevels, UnitZeroLevelOneRunsTheTutorialThenTwentyFiveFindsBuildAWallAndTheLevelsComeBack)
{
    open(0);
    wait(0.6);
    shot("u0_level_selection");
    pickLevel(1);
    ASSERT_TRUE(waitFor([&] { return quiz().grid() != nullptr && quiz().grid()->filled(); }, 10));
    EXPECT_EQ(quiz().tutorialStep, 1) << "the first level 1 of a run teaches";
    // The hand shows one firefighter; then the child finds the others.
    ASSERT_TRUE(waitFor([&] { return quiz().tutorialStep == 3 && !quiz().gridBlocked; }, 40));
    shot("u0_tutorial_your_turn");
    ASSERT_TRUE(tapTile(true));
    ASSERT_TRUE(waitFor([&] { return quiz().tutorialStep == 4; }, 5));
    ASSERT_TRUE(tapTile(true));
    // The closing lines end the tutorial and the level starts again without one.
    ASSERT_TRUE(waitFor([&] { return quiz().tutorialStep == 0 && quiz().grid() && quiz().grid()->filled(); }, 30));
    EXPECT_TRUE(RunRecord::of(0, "quiz").shown(1));
    shot("u0_level1_play");
    // A tap may meet a tile that a column drop is moving, which counts nothing: count the finds.
    for (int taps = 0; !quiz().levelEnded && taps < 60; ++taps) {
        ASSERT_TRUE(tapTile(true, 40)) << "no answer to tap after " << quiz().found.size() << " finds";
    }
    ASSERT_TRUE(quiz().levelEnded);
    EXPECT_EQ(quiz().found.size(), 25U) << "level 1 ends at the 25th find";
    wait(4.8);
    EXPECT_FALSE(tallyShown(quiz())) << "the tally comes 5 s after the last find";
    ASSERT_TRUE(waitFor([&] { return tallyShown(quiz()); }, 1));
    wait(7);
    EXPECT_EQ(tallyCount(quiz()), 25);
    auto wall = base::cast<velbric::core::NodeGroup>(quiz().scene().getNodeById("tally_wall", true));
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->nodeCount(), 25);
    shot("u0_level1_tally");
    const auto said = lines();
    EXPECT_NE(std::find(said.begin(), said.end(), "vo_ft_score_25"), said.end()) << "the tally says 25";
    ASSERT_TRUE(waitFor([&] { return quiz().scene().getNodeByTag("button1") != nullptr; }, 12));
}

// Timed levels and two players, with their tutorials already seen: played by finds until the clock
// runs out, then the tally counts them and the level selection comes back.
TEST_P(QuizLevels, ATimedLevelPlaysToItsTallyAndBack)
{
    const auto [unit, choice] = GetParam();
    for (int level = 1; level <= 4; ++level) {
        RunRecord::of(unit, "quiz").tutorialShown.at(static_cast<std::size_t>(level)) = true;
    }
    open(unit);
    pickLevel(choice);
    ASSERT_TRUE(waitFor([&] { return quiz().grid() != nullptr && quiz().grid()->filled(); }, 15));
    // At most 0.1 s into the grid. The tiles grow in over 0.4 s each after up to 0.5 s; the star
    // slots, 50 apart, fade in 0.1 s after one another.
    const auto smallestTile = [&] {
        float smallest = 1;
        for (int i = 0; i < quiz().grid()->tiles()->nodeCount(); ++i) {
            smallest = std::min(smallest, quiz().grid()->tiles()->getNodeAt(i).scaleX());
        }
        return smallest;
    };
    EXPECT_LT(smallestTile(), 0.1F);
    const auto* bar = quiz().grid()->starBar();
    ASSERT_GE(bar->nodeCount(), 3);
    EXPECT_FLOAT_EQ(bar->getNodeAt(1).x() - bar->getNodeAt(0).x(), 50);
    EXPECT_LT(bar->getNodeAt(bar->nodeCount() - 1).alpha(), 0.5F);
    // The clock starts 3 s into the grid; unit 6's grid takes taps only then, unit 0's at once
    // (unless its short tutorial holds it).
    const bool mini = quiz().miniTutorialStep > 0;
    EXPECT_FALSE(quiz().clock()->running());
    EXPECT_TRUE(quiz().gridBlocked == (unit == 6) || (unit == 0 && mini));
    wait(0.6);
    EXPECT_LT(smallestTile(), 1.0F) << "a tile still grows 0.6 s into the grid";
    wait(2.1);
    EXPECT_FALSE(quiz().clock()->running()) << "2.7 s into the grid";
    EXPECT_TRUE(quiz().gridBlocked == (unit == 6) || (unit == 0 && mini)) << "2.7 s into the grid";
    EXPECT_FLOAT_EQ(smallestTile(), 1.0F);
    wait(0.5);
    EXPECT_TRUE(quiz().clock()->running()) << "3.2 s into the grid";
    EXPECT_FALSE(quiz().gridBlocked) << "3.2 s into the grid";
    const std::string name = "u" + std::to_string(unit) + "_choice" + std::to_string(choice);
    bool shotTaken = false;
    int rounds = 0;
    int lastRound = quiz().round;
    // Unit 0's persons show in the variants that the level allows: level 2 only the first two.
    int persons = 0;
    const auto checkPersons = [&] {
        auto* tiles = quiz().grid() != nullptr ? quiz().grid()->tiles() : nullptr;
        for (int i = 0; unit == 0 && tiles != nullptr && i < tiles->nodeCount(); ++i) {
            const std::string& id = tiles->getNodeAt(i).tag();
            if (id.size() == 5 && id[2] == '0') {
                ++persons;
                EXPECT_LE(id[4] - '0', quiz().level - 1) << id << " on level " << quiz().level;
            }
        }
    };
    // Play until the round has moved on, then let the rest of the clock's time pass.
    for (int taps = 0; !quiz().levelEnded && rounds == 0 && taps < 60; ++taps) {
        checkPersons();
        if (!tapTile(true, 60)) {
            ADD_FAILURE() << "no answer to tap: blocked " << quiz().gridBlocked << ", round " << quiz().round
                          << ", part " << quiz().rounds()->part << ", question " << quiz().question().audioHalf1.index
                          << ", free answer " << (tile(true) != nullptr) << ", step " << quiz().tutorialStep << "/"
                          << quiz().miniTutorialStep;
            break;
        }
        if (!shotTaken && quiz().found.size() >= 2) {
            wait(0.6);
            shot(name + "_play");
            shotTaken = true;
        }
        if (quiz().round != lastRound) {
            ++rounds;
            lastRound = quiz().round;
            shot(name + "_round" + std::to_string(lastRound));
        }
    }
    EXPECT_TRUE(unit != 0 || persons > 0) << "no person showed on the grid";
    if (!quiz().levelEnded) {
        ASSERT_TRUE(quiz().clock()->timed());
        ASSERT_TRUE(waitFor([&] { return quiz().clock()->running(); }, 20)) << "the clock runs while a grid is played";
        // The last half second passes on the frame clock: the level ends, and its tally follows 1 s later.
        const auto& clock = quiz().clock()->clock();
        quiz().clock()->advance(clock.endsAt() - clock.elapsed() - 0.5);
        ASSERT_FALSE(quiz().levelEnded) << "a clock of " << clock.seconds() << " s ends a second after them";
        ASSERT_TRUE(waitFor([&] { return quiz().levelEnded; }, 10)) << "the clock never ran out";
        wait(0.8);
        EXPECT_FALSE(tallyShown(quiz())) << "the tally comes 1 s after the clock's end";
    }
    ASSERT_TRUE(quiz().levelEnded);
    EXPECT_GT(rounds, 0) << "the rounds move on as questions are completed; found " << quiz().found.size();
    ASSERT_TRUE(waitFor([&] { return tallyShown(quiz()); }, 10));
    wait(3);
    EXPECT_EQ(tallyCount(quiz()), static_cast<int>(quiz().found.size()));
    shot(name + "_tally");
    ASSERT_TRUE(waitFor([&] { return quiz().scene().getNodeByTag("button1") != nullptr; }, 12));
    EXPECT_EQ(quiz().scene().getNodeByTag("tally"), nullptr) << "back on the level selection";
}

// More finds than a 5 x 5 wall holds: 130 show as the first 121 on an 11 x 11 wall of small
// pictures, and the label counts them all. Unit 0's pictures fade in one after another, 0.05 s
// apart, unit 6's all at once.
TEST_F(QuizLevels, ATallyOf130FindsShowsTheFirst121ElevenWideAtScale045)
{
    for (const int unit : {0, 6}) {
        SCOPED_TRACE(unit);
        RunRecord::resetAll();
        RunRecord::of(unit, "quiz").tutorialShown.fill(true);
        open(unit);
        pickLevel(2);
        ASSERT_TRUE(waitFor([&] { return quiz().grid() != nullptr && quiz().grid()->filled(); }, 15));
        auto* answer = tile(true);
        ASSERT_NE(answer, nullptr);
        quiz().found.assign(130, answer->tag());
        quiz().endLevel(0);
        ASSERT_TRUE(waitFor([&] { return tallyShown(quiz()); }, 5));
        auto wall = base::cast<velbric::core::NodeGroup>(quiz().scene().getNodeById("tally_wall", true));
        ASSERT_TRUE(wall);
        ASSERT_EQ(wall->nodeCount(), 121);
        auto& last = wall->getNodeAt(120);
        wait(0.5);
        EXPECT_FLOAT_EQ(last.alpha(), unit == 0 ? 0 : 1);
        wait(6);
        EXPECT_FLOAT_EQ(last.alpha(), 1) << "the 121st picture is in by 6.2 s";
        EXPECT_EQ(tallyCount(quiz()), 130);
        std::set<float> xs;
        std::set<float> ys;
        for (int i = 0; i < wall->nodeCount(); ++i) {
            xs.insert(wall->getNodeAt(i).x());
            ys.insert(wall->getNodeAt(i).y());
        }
        EXPECT_EQ(xs.size(), 11U);
        EXPECT_EQ(ys.size(), 11U) << "no row piles onto another";
        EXPECT_FLOAT_EQ(wall->getNodeAt(0).scaleX(), 0.45F);
        shot("u" + std::to_string(unit) + "_tally_130");
    }
}

// The tally says its line at once and the count after it; the music comes back once, 4 s after the
// jingle, except at the third tally of the run in round 1, which invites the child to level 2.
TEST_F(QuizLevels, TheTallyBringsTheMusicBackOnceOrOnTheThirdTallyInRoundOneTheInvitation)
{
    const struct {
        int level;
        unsigned before;  // tallies in round 1 before this one
        bool invite;
    } cases[] = {{1, 2, true}, {1, 4, false}, {2, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " after " + std::to_string(c.before));
        RunRecord::resetAll();
        RunRecord::of(0, "quiz").tutorialShown.fill(true);
        RunRecord::of(0, "quiz").counter = c.before;
        open(0);
        pickLevel(c.level);
        ASSERT_TRUE(waitFor([&] { return quiz().grid() != nullptr && quiz().grid()->filled(); }, 15));
        ASSERT_EQ(quiz().round, 1);
        (void)lines();
        quiz().endLevel(0);
        ASSERT_TRUE(waitFor([&] { return tallyShown(quiz()); }, 5));
        const double jingle = quiz().audio("sfx_tallyscreen")->duration();
        ASSERT_LT(jingle + 4.5, 10) << "all this within the tally's 10 s";
        auto said = lines();
        const auto has = [&](const char* id) { return std::find(said.begin(), said.end(), id) != said.end(); };
        EXPECT_TRUE(has("vo_ft_tally_howmanyanswers")) << "the tally line comes with the screen";
        EXPECT_FALSE(has("music_game"));
        wait(jingle + 3.7);
        said = lines();
        EXPECT_FALSE(has("music_game"));
        EXPECT_EQ(has("vo_ft_youredoinggreatwanttotrylevel2"), c.invite);
        wait(0.6);
        said = lines();
        EXPECT_EQ(has("music_game"), !c.invite) << "the music comes back 4 s after the jingle";
    }
}

// In the last quarter the house pulses red: from the warning's second, four flashes in 2.5 s and
// then fully lit, and a new pulse from the first whole second after each one.
TEST_F(QuizLevels, TheHousePulsesFromTheWarningsSecondAndAgainFromTheFirstSecondAfterEachPulse)
{
    RunRecord::of(0, "quiz").tutorialShown.fill(true);
    open(0);
    pickLevel(2);
    ASSERT_TRUE(waitFor([&] { return quiz().clock() != nullptr && quiz().clock()->running(); }, 30));
    auto house = quiz().nodeGame().getNodeByTag("timer_house");
    ASSERT_TRUE(house);
    auto& clock = *quiz().clock();
    const auto at = [&](double second) {
        clock.advance(second - clock.clock().elapsed());
        return base::cast<velbric::filters::GlowFilter>(house->filter());
    };
    EXPECT_FALSE(at(90.9)) << "no glow before the 91st second";
    const auto first = at(91.05);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->color(), 0xFF0000U);
    EXPECT_DOUBLE_EQ(first->blurX(), 20);
    EXPECT_GT(first->alpha(), 0.9);
    EXPECT_LT(at(91.5)->alpha(), 0.05) << "the first flash is out at 0.5 s";
    EXPECT_EQ(at(93.9), first);
    EXPECT_DOUBLE_EQ(first->alpha(), 1) << "fully lit after its 2.5 s";
    const auto second = at(94.1);
    EXPECT_NE(second, first) << "a new pulse on the 94th second";
    EXPECT_LT(second->alpha(), 1);
    EXPECT_GT(second->alpha(), 0.5);
}

// The question's picture fades in on the easel: in unit 0 at once over 0.5 s, in unit 6 after
// 0.5 s over 1 s.
TEST_F(QuizLevels, TheEaselsPictureFadesInAsEachUnitFadesIt)
{
    for (const int unit : {0, 6}) {
        SCOPED_TRACE(unit);
        for (int level = 1; level <= 4; ++level) {
            RunRecord::of(unit, "quiz").tutorialShown.at(static_cast<std::size_t>(level)) = true;
        }
        open(unit);
        pickLevel(2);
        const auto picture = [&]() -> velbric::core::Node* {
            auto* easel = quiz().presenter().easel();
            return easel != nullptr && easel->nodeCount() > 0 ? &easel->getNodeAt(0) : nullptr;
        };
        ASSERT_TRUE(waitFor([&] { return picture() != nullptr; }, 20));
        // At most 0.1 s after the picture came.
        EXPECT_LT(picture()->alpha(), unit == 0 ? 0.5F : 0.01F);
        wait(0.35);
        if (unit == 0) {
            EXPECT_GT(picture()->alpha(), 0.4F);
            EXPECT_LT(picture()->alpha(), 1.0F);
        } else {
            EXPECT_LT(picture()->alpha(), 0.01F) << "unit 6's fade waits 0.5 s";
            wait(0.6);
            EXPECT_GT(picture()->alpha(), 0.2F);
            EXPECT_LT(picture()->alpha(), 0.9F);
        }
        wait(1.2);
        EXPECT_FLOAT_EQ(picture()->alpha(), 1.0F);
    }
}

// A find sounds its hit, in unit 6 at 0.4, and in round 3, where the presenter stands without
// his easel, the audience applauds it too.
TEST_F(QuizLevels, AFindInRoundThreeIsApplaudedAndUnitSixsHitSoundsSoftly)
{
    for (const int unit : {0, 6}) {
        SCOPED_TRACE(unit);
        for (int level = 1; level <= 4; ++level) {
            RunRecord::of(unit, "quiz").tutorialShown.at(static_cast<std::size_t>(level)) = true;
        }
        open(unit);
        pickLevel(2);
        const auto applauded = [&] {
            (void)lines();
            const std::size_t before = quiz().found.size();
            EXPECT_TRUE(tapTile(true, 20));
            EXPECT_TRUE(waitFor([&] { return quiz().found.size() > before; }, 1));
            const auto heard = lines();
            return std::find(heard.begin(), heard.end(), "sfx_clapping") != heard.end();
        };
        // The first find of a grid is never its last, so no praise claps with it.
        ASSERT_TRUE(waitFor([&] { return quiz().grid() != nullptr && quiz().grid()->filled(); }, 15));
        ASSERT_EQ(quiz().round, 1);
        EXPECT_FALSE(applauded()) << "round 1";
        EXPECT_DOUBLE_EQ(quiz().audio(quiz().unit.lines.found)->volume(), unit == 6 ? 0.4 : 1.0);
        for (int taps = 0; quiz().round != 3 && taps < 60; ++taps) {
            ASSERT_TRUE(tapTile(true, 30));
        }
        ASSERT_EQ(quiz().round, 3);
        ASSERT_TRUE(waitFor([&] { return quiz().grid()->filled() && quiz().score == 0 && !quiz().gridBlocked; }, 15));
        EXPECT_TRUE(applauded()) << "round 3";
    }
}

// A found tile fades out in 0.1 s where it stands, at its own size. Its star flies to its slot in
// 0.5 s on a curve that bends a third of the flight's width to the left of the straight line at
// half height, shrinking to half size on the way.
TEST_F(QuizLevels, AFoundTileFadesWhereItStandsAndItsStarCurvesLeftOnItsWayAndLandsAtHalfSize)
{
    for (int level = 1; level <= 4; ++level) {
        RunRecord::of(0, "quiz").tutorialShown.at(static_cast<std::size_t>(level)) = true;
    }
    open(0);
    pickLevel(2);
    // The rightmost answer, so that the flight to the first slot is wide.
    velbric::core::Node* found = nullptr;
    ASSERT_TRUE(waitFor(
        [&] {
            found = nullptr;
            auto* tiles = quiz().grid() != nullptr ? quiz().grid()->tiles() : nullptr;
            for (int i = 0; tiles != nullptr && !quiz().gridBlocked && i < tiles->nodeCount(); ++i) {
                auto& t = tiles->getNodeAt(i);
                if (tween::isTweening(&t) || t.scaleX() < 0.99F) {
                    return false;
                }
                if (t.touchable() && quiz().question().corrects.contains(t.tag()) &&
                    (found == nullptr || t.x() > found->x())) {
                    found = &t;
                }
            }
            return found != nullptr;
        },
        15));
    const auto* bar = quiz().grid()->starBar();
    const tween::Point to{bar->getNodeAt(0).x() + bar->x(), bar->getNodeAt(0).y() + bar->y()};
    const base::Ref<velbric::core::Node> tile = base::ref(found);
    tapNode(*found);
    struct Sample {
        double x, y, scale;
    };
    std::vector<Sample> flight;
    int fading = 0;  // frames in which the found tile still stood on the grid
    for (int step = 0; step < 60; ++step) {
        if (tile->parent() != nullptr) {
            ++fading;
            EXPECT_FLOAT_EQ(tile->scaleX(), 1) << "the found tile fades where it stands, at its size";
            EXPECT_LT(tile->alpha(), step == 0 ? 1.01 : 0.95);
        }
        velbric::core::Node* star = nullptr;
        for (int i = 0; i < quiz().nodeGame().nodeCount(); ++i) {
            auto& n = quiz().nodeGame().getNodeAt(i);
            star = n.tag() == "star" && n.visible() ? &n : star;
        }
        if (star == nullptr) {
            break;
        }
        flight.push_back({star->x(), star->y(), star->scaleX()});
        if (step == 15) {
            shot("u0_star_in_flight");
        }
        wait(1.0 / 60);  // a frame
    }
    ASSERT_GE(flight.size(), 28U) << "the star flies for 0.5 s, 30 frames";
    EXPECT_LE(flight.size(), 32U) << "the star flies for 0.5 s, 30 frames";
    const double d = std::abs(to.x - flight.front().x);
    ASSERT_GT(d, 60) << "a flight wide enough to tell a curve from a line";
    const tween::Point bend{((flight.front().x + to.x) / 2) - (d / 3), (flight.front().y + to.y) / 2};
    bool crossed = false;
    for (std::size_t i = 1; i < flight.size(); ++i) {
        const auto& a = flight[i - 1];
        const auto& b = flight[i];
        if ((a.y - bend.y) * (b.y - bend.y) <= 0 && a.y != b.y) {
            const double x = a.x + ((b.x - a.x) * (bend.y - a.y) / (b.y - a.y));
            EXPECT_NEAR(x, bend.x, 6) << "at half height the star stands a third of the width left of the line";
            crossed = true;
            break;
        }
    }
    EXPECT_TRUE(crossed);
    EXPECT_NEAR(flight.back().scale, 0.5, 0.05) << "the star lands at half size";
    EXPECT_NEAR(flight.back().x, to.x, 8);
    EXPECT_NEAR(flight.back().y, to.y, 8);
    EXPECT_GE(fading, 5) << "the found tile fades for 0.1 s";
    EXPECT_LE(fading, 8) << "the found tile fades for 0.1 s";
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(QuizLevels, TheLevelSelectionPlaysItsMusicAtEachUnitsVolume)
{
    for (const auto& [unit, volume] : {std::pair{0, 0.3}, std::pair{6, 0.2}}) {
        open(unit);
        wait(0.6);
        EXPECT_DOUBLE_EQ(quiz().audio("music_game")->volume(), volume) << unit;
    }
}

TEST_F(QuizLevels, ALevelButtonTakesATapInEveryPhaseOfThePromptsBlink)
{
    // The prompt blinks its button dark 0.1 s, lit 0.1 s, four times. A tap in the middle of any of
    // the eight phases picks the level, and so does a press in a lit phase lifted in a dark one.
    constexpr double kFrame = 1.0 / 60;
    for (int phase = 0; phase <= 8; ++phase) {
        SCOPED_TRACE(phase < 8 ? "a tap in phase " + std::to_string(phase) : "pressed lit, lifted dark");
        open(0);
        const auto& lines = quiz().unit.lines;
        std::string tag;
        for (int frame = 0; frame < 20 * 60 && tag.empty(); ++frame) {
            run("wait " + std::to_string(kFrame));
            if (quiz().audio(lines.promptLevel1)->playing()) {
                tag = "button1";
            } else if (quiz().audio(lines.promptTwoPlayers)->playing()) {
                tag = "button4";
            }
        }
        ASSERT_FALSE(tag.empty()) << "no prompt came";
        auto button = current()->getNodeByTag(tag);
        ASSERT_TRUE(button);
        const auto [x, y] = centre(*button);
        if (phase < 8) {
            wait(0.1 * phase + 0.05 - kFrame);  // The press and the lift, a frame apart, mid-phase.
            tapAt(x, y);
        } else {
            wait(0.15);
            run("down 1 " + std::to_string(x) + " " + std::to_string(y));
            wait(0.1);
            EXPECT_FALSE(button->lit()) << "lifted in the second dark phase";
            run("up 1");
        }
        EXPECT_TRUE(waitFor([&] { return quiz().grid() != nullptr; }, 10)) << "the tap picked no level";
    }
}

INSTANTIATE_TEST_SUITE_P(BothUnits, QuizLevels,
                         ::testing::Values(std::pair{0, 2}, std::pair{0, 3}, std::pair{0, 4}, std::pair{6, 2},
                                           std::pair{6, 3}, std::pair{6, 4}));

TEST_F(QuizLevels, UnitSixLevelOneTeachesWithTheAppleAndEndsAtTwentyFive)
{
    open(6, "es");
    wait(0.6);
    shot("u6_level_selection");
    pickLevel(1);
    ASSERT_TRUE(waitFor([&] { return quiz().tutorialStep == 3 && !quiz().gridBlocked; }, 40));
    EXPECT_EQ(quiz().question().corrects[0], "11-0") << "the tutorial asks for the apple";
    shot("u6_tutorial_your_turn");
    ASSERT_TRUE(tapTile(true));
    ASSERT_TRUE(waitFor([&] { return quiz().tutorialStep == 4; }, 5));
    ASSERT_TRUE(tapTile(true));
    ASSERT_TRUE(waitFor([&] { return quiz().tutorialStep == 0 && quiz().grid() && quiz().grid()->filled(); }, 30));
    shot("u6_level1_play");
    for (int taps = 0; !quiz().levelEnded && taps < 60; ++taps) {
        ASSERT_TRUE(tapTile(true, 40));
    }
    EXPECT_EQ(quiz().found.size(), 25U);
    ASSERT_TRUE(waitFor([&] { return tallyShown(quiz()); }, 10));
    wait(4);
    EXPECT_EQ(tallyCount(quiz()), 25);
    shot("u6_level1_tally");
}

}  // namespace
}  // namespace quiz_test
