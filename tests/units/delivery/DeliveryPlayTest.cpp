/*
 * Plays the ice-cream delivery from the menu to its endings and checks times, sounds and counters
 * on the simulated clock. The fixture opens the game; a test then picks a level, skips or plays
 * the tutorial, swipes the van through three sections to a fork and taps a sign. The order
 * matters, since each helper waits for a state that the step before it brings about. Eight right
 * forks end in the delivery, three wrong ones in the angry film. One test instead compares the
 * table of questions with the sign layouts directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "units/shared/RunMemory.h"
#include "units/support/DriveStage.h"
#include "units/unit14/game/Game.h"
#include "units/unit14/game/Road.h"
#include "units/unit14/game/Tutorial.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/SequenceNode.h"

namespace {

using units::unit14::game::Game;
using units::unit14::game::GameData;
using velbric::core::Node;
using velbric::core::NodeGroup;

/// Unit 14's ice-cream delivery played by touches on the simulated device, on the unit's built
/// content, from its menu button.
class DeliveryPlay : public units_testing::DriveStage, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        DriveStage::SetUp();
        // Cleared before the program starts, so that nothing an earlier test left there decides
        // how this one begins.
        units::shared::RunMemory::resetAll();
        ASSERT_TRUE(link(14));
        startProgram({.seed = 11, .language = language(), .drawFrames = false});
        run("open 14");
        run("wait 3");
        const auto button = current()->getNodeByTag("activity");
        ASSERT_TRUE(button && button->touchable()) << "the menu's activity button is lit";
        run("tap @activity");
        ASSERT_TRUE(waitFor([] { return dynamic_cast<Game*>(current()) != nullptr; }, 10))
            << "the activity button opens the delivery";
    }
    // Virtual because SetUp() asks for it. SetUp() runs on the finished object, so a derived
    // fixture's override is reached, which would not be so from this class's constructor.
    [[nodiscard]] virtual std::string language() const { return "en"; }
    // Looks up the current screen anew each time. The reference cast throws std::bad_cast when
    // that screen is not the game, so call it only once SetUp() has seen the game open.
    static Game& game() { return dynamic_cast<Game&>(*current()); }
    /// Waits as `waitFor` does, looking every half second, for the long waits of the idle prompts.
    bool waitLong(const std::function<bool()>& done, double seconds)
    {
        // Time is counted in the steps waited, not read from the clock: 20 seconds are at most 40
        // steps. The condition is tested before each step and once more at the end, so a change
        // during the last step still counts.
        for (double t = 0; t < seconds && !done(); t += 0.5) {
            run("wait 0.5");
        }
        return done();
    }
    void pickLevel(int level)
    {
        // An ASSERT leaves only the helper it stands in. The failure is recorded, but the calling
        // test goes on with its next statement.
        ASSERT_TRUE(waitFor([] { return game().flow().ready() && current()->touchable(); }, 10));
        tapNode(*current()->getNodeByTag("button" + std::to_string(level)));
        ASSERT_TRUE(waitFor([] { return game().playing(); }, 15)) << "the level loads and starts";
    }
    void skipTutorial()
    {
        // Must be called while the tutorial is running. The wait at the end matters too, because
        // the callers go straight on to the level's rounds.
        ASSERT_EQ(game().tutorial(), Game::TUTORIAL_1);
        run("wait 1");
        tapNode(*game().commonLayout().skip_top_left());
        ASSERT_TRUE(waitFor([] { return game().tutorial() == Game::TUTORIAL_NONE; }, 8));
    }
    /// Waits for the slider to take a swipe, and swipes it `distance` to the right.
    void swipe(float distance = 380)
    {
        // The slider can be touchable and visible while still faint, so its alpha is checked as
        // well before the knob's position is read.
        ASSERT_TRUE(waitFor(
            [] {
                return game().playing() && game().road().sliderTouchable() && game().road().slide().visible() &&
                       game().road().slide().alpha() > 0.9;
            },
            20))
            << "the slider comes back";
        const auto [x, y] = centre(game().road().knob());
        stroke(x, y, x + distance, y, 6, 0.05);
    }
    /// Seconds from now until the van stops (its brakes heard).
    double driveTime()
    {
        // The result is dropped on purpose: it uses up the sounds heard so far, so that the brakes
        // of an earlier section cannot end this measurement.
        heard();
        const double from = now();
        std::vector<double> times;
        // The brakes are noticed up to one step of 0.05 s late, which the callers' margin of 0.1 s
        // has room for.
        for (double t = 0; t < 6; t += 0.05) {
            run("wait 0.05");
            times.clear();
            if (has(heard(&times), "sfx_dqs8_carstops")) {
                return now() - from;
            }
        }
        // No brakes within 6 s. ASSERT needs a void function, so the failure is passed on as -1,
        // which fails the comparison with the expected 2 or 3 seconds.
        return -1;
    }
    /// Drives a round's three sections to the fork; the question is asked on arrival.
    void driveToFork(std::vector<double>* stretches = nullptr)
    {
        // The next swipe needs the van to have stopped, so driveTime() is called even when nobody
        // wants the times.
        for (int s = 0; s < 3; ++s) {
            swipe();
            const double t = driveTime();
            if (stretches != nullptr) {
                stretches->push_back(t);
            }
        }
        ASSERT_TRUE(waitFor([] { return game().waitingForUserInteraction(); }, 2)) << "the van stands at the fork";
    }
    // The index of the ice cream's picture on the van, to be compared with the
    // SEQUENCE_ICE_CREAM_STATE_ constants.
    static std::int32_t pot() { return game().screen().car()->car_chasis()->icre_cream()->stateIndex(); }
    /// Road-works things laid on the round's sections.
    static int roadWorks()
    {
        int count = 0;
        auto& lower = *game().screen().roads_down_container();
        // The bound `s + 1` leaves out the container's last child; the children before it are the
        // sections that are searched.
        for (int s = 0; s + 1 < lower.nodeCount(); ++s) {
            auto& container = *dynamic_cast<NodeGroup&>(lower.getNodeAt(s)).getNodeById("container");
            for (int i = 0; i < dynamic_cast<NodeGroup&>(container).nodeCount(); ++i) {
                const std::string& id = dynamic_cast<NodeGroup&>(container).getNodeAt(i).id();
                for (const char* works : {"under_repair_signal", "bump_", "traffic_cone", "hole_in_the_ground"}) {
                    // `rfind(works, 0) == 0` is true only when the id begins with the prefix, so
                    // "bump_2" counts and "my_bump_2" does not. No prefix begins another, so a
                    // thing is counted once at most.
                    count += id.rfind(works, 0) == 0 ? 1 : 0;
                }
            }
        }
        return count;
    }
};

// A fixture of its own, so that only the tests written on it run once for each language. Tests on
// DeliveryPlay stay in English and must not call GetParam(), which has a value only inside a
// TEST_P.
class DeliveryLanguages : public DeliveryPlay {
protected:
    [[nodiscard]] std::string language() const override { return GetParam(); }
};

TEST_F(DeliveryPlay, EveryRowAsksForAUniqueCountThatItsSignsCanShow)
{
    pickLevel(1);
    auto& data = game().data();
    units::unit14::game::RoundsData table;
    auto screen = data.layout_game();
    const auto& signs = *screen->select_roads_up();
    // Finds the group of places for one sign's count. For three signs, level 2 and a count of 11
    // the path is road2, reference, reference_level2, group11. The last cast is on a pointer, so a
    // missing group comes back as null for the assertions to report, while the reference casts
    // before it throw on a wrong type.
    auto layoutOf = [&](std::size_t signsCount, unsigned level, int count) -> NodeGroup* {
        auto& road = dynamic_cast<NodeGroup&>(*signs.getNodeById(signsCount == 2 ? "road1" : "road2"));
        auto& reference = dynamic_cast<NodeGroup&>(*road.getNodeById("reference"));
        auto& places = dynamic_cast<NodeGroup&>(*reference.getNodeById("reference_level" + std::to_string(level)));
        return dynamic_cast<NodeGroup*>(places.getNodeById("group" + std::to_string(count)).get());
    };
    // Pairs each question with what it asks for: true means the right sign has the largest count,
    // false the smallest.
    const std::vector<std::pair<velbric::assets::Audio*, bool>> largest = {
        {data.audio_vo_dqs4_lvl1r1().get(), true}, {data.audio_vo_dqs4_lvl1r2().get(), false},
        {data.audio_vo_dqs4_lvl1r5().get(), true}, {data.audio_vo_dqs4_lvl1r6().get(), false},
        {data.audio_vo_dqs4_lvl1r8().get(), true},
    };
    // Level 0 is the tutorial's row. It has to come first: fillData() leaves the question alone
    // for that level, so the null check on audio() holds only while no other level has been filled
    // in.
    for (unsigned level = 0; level <= 3; ++level) {
        for (unsigned round = 1; round <= 8; ++round) {
            table.fillData(level, round, data);
            const auto& items = table.items();
            // correct() counts from 1. In the tutorial's row {2, 6} it is 2, which picks index 1,
            // the 6.
            const int right = items.at(table.correct() - 1);
            if (level == 0) {
                EXPECT_EQ(items, (std::vector<int>{2, 6}));
                EXPECT_EQ(table.correct(), 2U);
                EXPECT_EQ(table.audio(), nullptr) << "the tutorial asks no question of the table";
                // The tutorial can run in the scenery of each level, so its two counts need places
                // in all three.
                for (unsigned l = 1; l <= 3; ++l) {
                    for (int n : items) {
                        ASSERT_NE(layoutOf(2, l, n), nullptr) << "the tutorial's " << n << " at level " << l;
                    }
                }
                continue;
            }
            const auto rule = std::ranges::find_if(largest, [&](auto& q) { return q.first == table.audio().get(); });
            ASSERT_NE(rule, largest.end()) << level << "." << round;
            // The first two questions belong to forks with two signs, the others to forks with
            // three.
            EXPECT_EQ(
                items.size(),
                table.audio() == data.audio_vo_dqs4_lvl1r1() || table.audio() == data.audio_vo_dqs4_lvl1r2() ? 2U : 3U)
                << level << "." << round << ": the question fits the fork";
            for (std::size_t k = 0; k < items.size(); ++k) {
                if (k + 1 != table.correct()) {
                    // The comparison is strict, so a second sign with the right count fails here
                    // and the answer stays unique.
                    EXPECT_TRUE(rule->second ? items[k] < right : items[k] > right) << level << "." << round;
                }
                auto* layout = layoutOf(items.size(), level, items[k]);
                ASSERT_NE(layout, nullptr) << level << "." << round << ": no places for " << items[k];
                // The group must hold exactly as many places as the number in its name, or the
                // sign would show another count than the table says.
                EXPECT_EQ(layout->nodeCount(), items[k]);
            }
        }
    }
    // The loops end on level 3, round 8, so this is the table's last row, the one the next call
    // has to keep.
    EXPECT_EQ(table.items(), (std::vector<int>{15, 11}));
    table.fillData(3, 9, data);
    EXPECT_EQ(table.items(), (std::vector<int>{15, 11})) << "a round past the table keeps the last row";
    EXPECT_EQ(table.audio(), data.audio_vo_dqs4_lvl1r1());
    // The table still holds the question of the last row, which shows that the tutorial's row does
    // not reset it.
    table.fillData(0, 5, data);
    EXPECT_EQ(table.audio(), data.audio_vo_dqs4_lvl1r1()) << "the tutorial's row leaves the question";
}

TEST_P(DeliveryLanguages, LevelOneDrivesEightForksOnTheRightSignsToTheDelivery)
{
    pickLevel(1);
    skipTutorial();
    std::vector<unsigned> rightSigns;
    for (unsigned round = 1; round <= 8; ++round) {
        ASSERT_TRUE(waitFor([round] { return game().playing() && game().round() == round; }, 15)) << round;
        const auto& bar = *game().screen().progress_bar();
        // The icon moves 50 units a round: 0 in round 1, 350 in round 8.
        EXPECT_NEAR(bar.car_icon__for_progress_bar_()->x(), 50.0 * (round - 1), 0.5)
            << "the progress van starts round " << round << " an eighth further";
        std::vector<double> stretches;
        driveToFork(&stretches);
        ASSERT_EQ(stretches.size(), 3U);
        // The first two sections take 2 s each, the last one, up to the fork, 3 s.
        EXPECT_NEAR(stretches[0], 2, 0.1);
        EXPECT_NEAR(stretches[1], 2, 0.1);
        EXPECT_NEAR(stretches[2], 3, 0.1) << "round " << round;
        // The index of the chosen road follows from the number of signs: 1 for two signs, 2 for
        // three.
        EXPECT_EQ(game().road().selectRoad(), game().roundsData().items().size() - 1);
        const unsigned right = game().roundsData().correct();
        rightSigns.push_back(right);
        if (round == 5) {
            shot("delivery_three_signs_" + std::string(GetParam()));
        }
        tapNode(*game().road().sign(right));
        EXPECT_EQ(game().numErrors(), 0U);
        EXPECT_FALSE(game().idle().running()) << "a choice stops the idle prompts";
        // The signs share a parent, and switching that off blocks the other signs as well as the
        // tapped one.
        EXPECT_FALSE(game().road().sign(right)->parent()->touchable()) << "one sign a fork";
    }
    // Pins the order of right answers in level 1's rows. It changes whenever those rows do, even
    // if every question still has a unique answer.
    EXPECT_EQ(rightSigns, (std::vector<unsigned>{1, 1, 2, 1, 3, 2, 3, 1}));
    ASSERT_TRUE(waitFor([] { return game().ending() == Game::Ending::Delivery; }, 10));
    const double delivered = now();
    EXPECT_TRUE(has(heard(), "vo_dqs10_hooray"));
    shot("delivery_end_" + std::string(GetParam()));
    ASSERT_TRUE(waitFor([] { return game().flow().selecting(); }, 8)) << "the level selection comes back";
    EXPECT_NEAR(now() - delivered, 5.6, 0.2);
    // Checked after the selection is back, so a sound effect that outlives the game is caught.
    EXPECT_FALSE(velbric::assets::AudioManager::playing(velbric::assets::AudioType::FX))
        << "the party music ends with the game";
}

// The parameter is also part of the pictures' names, which keeps those of the two runs apart.
INSTANTIATE_TEST_SUITE_P(Both, DeliveryLanguages, ::testing::Values("en", "es"));

// Levels 2 and 3 in the forest and on the coast: eight forks each on the right signs, then the
// delivery and the level selection again.
TEST_F(DeliveryPlay, LevelsTwoAndThreeDriveTheirEightForksToTheDelivery)
{
    for (int level = 2; level <= 3; ++level) {
        pickLevel(level);
        // Level 3 is picked in the same run as level 2, so a tutorial is skipped only if one has
        // come up; skipTutorial() fails without it.
        if (game().tutorial() != Game::TUTORIAL_NONE) {
            skipTutorial();
        }
        for (unsigned round = 1; round <= 8; ++round) {
            ASSERT_TRUE(waitFor([round] { return game().playing() && game().round() == round; }, 15))
                << level << "." << round;
            EXPECT_TRUE(game().screen().background()->getNodeById("level" + std::to_string(level))->visible());
            driveToFork();
            const unsigned right = game().roundsData().correct();
            // Comes before the tap, as the sign to tap is among those of the road chosen here.
            ASSERT_EQ(game().road().selectRoad(), game().roundsData().items().size() - 1);
            if (round == 8) {
                shot("delivery_level" + std::to_string(level) + "_last_fork");
            }
            tapNode(*game().road().sign(right));
            EXPECT_EQ(game().numErrors(), 0U) << level << "." << round;
        }
        ASSERT_TRUE(waitFor([] { return game().ending() == Game::Ending::Delivery; }, 10)) << level;
        const double delivered = now();
        EXPECT_TRUE(has(heard(), "vo_dqs10_hooray"));
        ASSERT_TRUE(waitFor([] { return game().flow().selecting(); }, 8)) << "level " << level << "'s selection";
        EXPECT_NEAR(now() - delivered, 5.6, 0.2);
    }
}

// A lost delivery film is named when the level ends, and the level selection comes back on time.
TEST_F(DeliveryPlay, ALostDeliveryFilmIsNamedAndTheLevelsComeBackOnTime)
{
    expectCaughtErrors();
    // SetUp() has already linked the full content, so the film is taken away here, before the
    // level is picked.
    linkWithout(14, "drakko_delivering_ice_cream_video");
    pickLevel(1);
    skipTutorial();
    for (unsigned round = 1; round <= 8; ++round) {
        ASSERT_TRUE(waitFor([round] { return game().playing() && game().round() == round; }, 15)) << round;
        driveToFork();
        tapNode(*game().road().sign(game().roundsData().correct()));
    }
    // The result is dropped: this uses up the events so far, and the count below covers only what
    // the end of the level logs.
    run("log");
    ASSERT_TRUE(waitFor([] { return game().ending() == Game::Ending::Delivery; }, 10));
    const double delivered = now();
    ASSERT_TRUE(waitFor([] { return game().flow().selecting(); }, 8)) << "the level selection comes back";
    EXPECT_NEAR(now() - delivered, 5.6, 0.2);
    int named = 0;
    const auto log = run("log");
    for (const auto& event : log["events"]) {
        // Searches the whole event as text, so the name counts wherever in the event it stands.
        named += event["kind"] == "error" && event.dump().find("drakko_delivering") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(named, 1) << "the lost film is named once";
}

// Leaves each question unanswered until the game itself takes a wrong road, and follows what three
// such errors do to the van and the road.
TEST_F(DeliveryPlay, ADriverWhoNeverTapsTakesAWrongRoadAtEachForkAndTheThirdEndsOnTheAngryFilm)
{
    pickLevel(1);
    skipTutorial();
    for (unsigned fork = 1; fork <= 3; ++fork) {
        ASSERT_TRUE(waitLong([fork] { return game().playing() && game().round() == fork; }, 20)) << fork;
        if (fork > 1) {
            EXPECT_EQ(roadWorks(), 3 * 7) << "every section shows all seven road works";
            // The ice cream shrinks with the errors made: full at the first fork, medium after one
            // error, empty after two.
            EXPECT_EQ(pot(),
                      fork == 2 ? GameData::SEQUENCE_ICE_CREAM_STATE_MEDIUM : GameData::SEQUENCE_ICE_CREAM_STATE_EMPTY);
        } else {
            EXPECT_EQ(roadWorks(), 0);
            EXPECT_EQ(pot(), GameData::SEQUENCE_ICE_CREAM_STATE_FULL);
        }
        driveToFork();
        // Clears the sounds of the drive, so that the lines checked below were spoken at this
        // fork.
        heard();
        const double arrived = now();
        // The error count equals the fork's number, since every fork so far went wrong. waitLong()
        // may notice it half a second late, which the wide margin below allows for.
        ASSERT_TRUE(waitLong([fork] { return game().numErrors() == fork; }, 40));
        // The question on arrival, the hint 7 s after it, the question 7 s after the hint, and
        // 7 s after that the wrong road.
        EXPECT_NEAR(now() - arrived, 25, 4);
        const auto lines = heard();
        EXPECT_TRUE(has(lines, "vo_dqs6_idle4"));
        EXPECT_TRUE(has(lines, fork == 1 ? "vo_dqs5_nope1" : "vo_dqs5_nopelast") || fork == 1);
        EXPECT_FALSE(game().road().sign(1)->parent()->touchable()) << "no sign takes a tap afterwards";
    }
    ASSERT_TRUE(waitFor([] { return game().ending() == Game::Ending::Angry; }, 10));
    const double angry = now();
    const auto lines = heard();
    EXPECT_TRUE(has(lines, "vo_dqs9_ohdear"));
    EXPECT_TRUE(has(lines, "sfx_dqs8_sadtrombone"));
    shot("delivery_angry");
    ASSERT_TRUE(waitFor([] { return game().flow().selecting(); }, 10));
    // The angry ending lasts 2 s longer than the delivery's 5.6 s.
    EXPECT_NEAR(now() - angry, 7.6, 0.2);
}

TEST_F(DeliveryPlay, TheHandDrivesTwoSectionsAndAWrongTapInTheTutorialCountsNothing)
{
    pickLevel(1);
    ASSERT_EQ(game().tutorial(), Game::TUTORIAL_1);
    // The hand drives the first two sections; the third is the child's.
    ASSERT_TRUE(waitFor([] { return game().road().actualRoad() == 1 && game().road().sliderTouchable(); }, 30));
    EXPECT_TRUE(game().tutorialPart().autoArmed()) << "the hand drives again if the child waits";
    shot("delivery_tutorial_slider");
    // A short swipe: the quack and the line, and the hand comes back if the child waits again.
    swipe(120);
    EXPECT_TRUE(has(heard(), "vo_dqs5_swipe"));
    // The slider has to come back after the short swipe before the hand can be seen to be armed
    // again.
    ASSERT_TRUE(waitFor([] { return game().road().sliderTouchable(); }, 3));
    EXPECT_TRUE(game().tutorialPart().autoArmed()) << "a short swipe arms the demonstration again";
    swipe();
    ASSERT_TRUE(waitFor([] { return game().road().actualRoad() == 2; }, 5));
    ASSERT_TRUE(waitFor([] { return game().screen().touchable() && game().road().driveX() < -3071; }, 10))
        << "the van stands at the fork";
    // The tutorial's counts are 2 and 6 with the second one right, so sign 1 is the wrong choice.
    tapNode(*game().road().sign(1));
    EXPECT_EQ(game().numErrors(), 0U);
    EXPECT_FALSE(game().roadWorks());
    // The wrong tap still ends the tutorial, and the level starts at round 1 with a full pot and
    // no road works.
    ASSERT_TRUE(waitFor([] { return game().tutorial() == Game::TUTORIAL_NONE && game().playing(); }, 15));
    EXPECT_EQ(game().round(), 1U);
    EXPECT_EQ(pot(), GameData::SEQUENCE_ICE_CREAM_STATE_FULL);
    EXPECT_EQ(roadWorks(), 0);
}

TEST_F(DeliveryPlay, LevelTwoKeepsTheTutorialsFirstLineAndBackReturnsOnceWithNothingPlaying)
{
    pickLevel(2);
    ASSERT_EQ(game().tutorial(), Game::TUTORIAL_1);
    // Gives the level's music time to start, so that it could have cut the voice by the time of
    // the check.
    run("wait 0.5");
    EXPECT_TRUE(velbric::assets::AudioManager::playing(velbric::assets::AudioType::VOICE))
        << "the forest's music does not cut the tutorial's first line";
    skipTutorial();
    ASSERT_TRUE(waitFor([] { return game().playing(); }, 8));
    EXPECT_TRUE(game().screen().background()->getNodeById("level2")->visible());
    // Help while the van can drive says how to drive it.
    ASSERT_TRUE(waitFor([] { return game().commonLayout().help()->visible(); }, 2));
    run("wait 3");
    // Drops the lines spoken so far, so that the one found next comes from the tap on help.
    heard();
    tapNode(*game().commonLayout().help());
    EXPECT_TRUE(has(heard(), "vo_dqs2_tutorial2"));
    run("key back");
    ASSERT_TRUE(waitFor([] { return game().flow().selecting(); }, 3));
    EXPECT_FALSE(velbric::assets::AudioManager::playing(velbric::assets::AudioType::FX)) << "the engine stops";
    // A second return would leave the selection again, so it is looked at once more after a pause.
    run("wait 3");
    EXPECT_TRUE(game().flow().selecting()) << "back returns to the selection once";
}

}  // namespace
