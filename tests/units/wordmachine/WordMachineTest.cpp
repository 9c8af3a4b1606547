#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "units/shared/wordmachine/WordMachine.h"
#include "units/shared/wordmachine/WordMachineRow.h"
#include "units/support/DriveStage.h"
#include "units/unit0/wordmachine/WordMachine.h"
#include "units/unit1/wordmachine/WordMachine.h"
#include "units/unit2/wordmachine/WordMachine.h"
#include "units/unit3/wordmachine/WordMachine.h"
#include "units/unit4/wordmachine/WordMachine.h"
#include "units/unit5/wordmachine/WordMachine.h"
#include "units/unit6/wordmachine/WordMachine.h"
#include "units/unit7/wordmachine/WordMachine.h"
#include "velbric/animator/AnimatorManager.h"
#include "velbric/core/Game.h"
#include "velbric/core/GameLauncher.h"

namespace {

using units::shared::wordmachine::WordMachine;
using units::shared::wordmachine::WordMachineMemory;

/// The real engine on the simulated device with a unit's built content installed in its storage.
class WordMachineTest : public units_testing::DriveStage {
public:
    void SetUp() override
    {
        DriveStage::SetUp();
        WordMachineMemory::resetAll();
    }

    /// Installs unit `unit`'s built content and shows `scene`.
    template <class Machine>
    Machine& open(int unit)
    {
        install(unit);
        startProgram({.width = screen.first, .height = screen.second, .drawFrames = false},
                     velbric::core::gameClass<velbric::core::Game>());
        EXPECT_TRUE(driver->program().started());
        EXPECT_NE(velbric::core::Game::instance()->gpuStage(), nullptr);
        auto scene = base::make<Machine>();
        velbric::core::Game::instance()->setScene(scene);
        run("wait 0.1");
        return *scene;
    }

    /// A new visit of the same unit: a fresh scene of the machine, as the menu makes it.
    template <class Machine>
    Machine& visit()
    {
        auto scene = base::make<Machine>();
        velbric::core::Game::instance()->setScene(scene);
        run("wait 0.1");
        return *scene;
    }

    /// Moves every animator, the machine's timers among them, on by `seconds` in one frame step,
    /// so that minutes of rest cost no rendering; then one real step.
    void skip(double seconds)
    {
        velbric::animator::AnimatorManager::update(seconds);
        run("wait 0.02");
    }

    /// Waits until the current video is a word again (at most `seconds`).
    void waitForIdle(WordMachine& machine, double seconds = 30)
    {
        for (double t = 0; t < seconds; t += 0.5) {
            auto* video = machine.currentVideo();
            if (video != nullptr && (video->tag() == "video_idle_base" || video->tag() == "video_idle")) {
                return;
            }
            run("wait 0.5");
        }
        FAIL() << "no rest clip within " << seconds << " s";
    }

    /// The simulated screen, in pixels (the stage stays 1024 x 768 design units).
    std::pair<int, int> screen{1024, 768};
};

TEST_F(WordMachineTest, UnitFivePlaysAWordAtOnceRefusesNextAndWrapsAfterTheLastPick)
{
    auto& machine = open<units::unit5::wordmachine::WordMachine>(5);
    ASSERT_EQ(machine.words().size(), 14U);
    ASSERT_NE(machine.currentVideo(), nullptr);
    const std::string first = machine.currentVideo()->id();
    EXPECT_EQ(machine.currentVideo(), machine.words()[static_cast<std::size_t>(machine.lastWord())].get());
    run("wait 1");
    shot("wm_unit5_word");

    run("tap @next");  // Refused while a word plays.
    EXPECT_EQ(machine.currentVideo()->id(), first);

    // The first end of the first visit brings the tutorial: the index opens and closes by itself.
    waitForIdle(machine);
    run("wait 0.1");
    EXPECT_TRUE(machine.tutorialRunning());
    run("wait 2.2");
    EXPECT_TRUE(velbric::core::Game::instance()->scene()->getNodeByTag("menu")->visible());
    shot("wm_unit5_tutorial_index");
    run("wait 2.6");
    EXPECT_FALSE(velbric::core::Game::instance()->scene()->getNodeByTag("menu")->visible());
    EXPECT_FALSE(machine.tutorialRunning());
    EXPECT_EQ(WordMachineMemory::of(5).tutorials, 1);

    // Pick the last word from the index; next then wraps to the first.
    run("tap @button_menu");
    run("wait 0.8");
    shot("wm_unit5_index");
    run("tap main.menu.video14");
    run("wait 0.8");
    ASSERT_NE(machine.currentVideo(), nullptr);
    EXPECT_EQ(machine.currentVideo()->id(), "mkds_uni12_wmn01_sht22");
    waitForIdle(machine);
    run("wait 1.1");
    run("tap @next");
    ASSERT_NE(machine.currentVideo(), nullptr);
    EXPECT_EQ(machine.currentVideo()->id(), "mkds_uni12_wmn01_sht01");
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(WordMachineTest, UnitZeroShowsTheBackpackAndTheHandThenAPanelSaysAWordAndItsComment)
{
    auto& machine = open<units::unit0::wordmachine::WordMachine>(0);
    ASSERT_LT(machine.lastWord(), 11) << "a visit starts on a word with a panel";
    auto* scene = velbric::core::Game::instance()->scene();
    EXPECT_TRUE(scene->getNodeByTag("interactive_button")->visible());
    shot("wm_unit0_word");

    // The hand comes at the word's hint time, opens the word's panel and closes it again.
    // Seconds into each word's film at which the hand comes, in the films' order.
    constexpr std::array kHintTimes{9.5, 10.0, 11.0, 10.5, 9.0, 8.5, 12.0, 10.5, 9.0, 14.5, 14.5};
    const double hint = kHintTimes.at(static_cast<std::size_t>(machine.lastWord()));
    run("wait " + std::to_string(hint + 1.05));
    shot("wm_unit0_hand_tap");
    run("wait 0.55");
    EXPECT_TRUE(machine.instructionsRunning());
    ASSERT_NE(machine.interactiveMenu(), nullptr);
    shot("wm_unit0_hand");
    run("wait 4");
    EXPECT_FALSE(machine.instructionsRunning());
    EXPECT_EQ(machine.interactiveMenu(), nullptr);
    EXPECT_FALSE(machine.currentVideo()->paused()) << "the word goes on after the hand";

    // The child opens the panel: the first of a run helps, then an option says its word, then its comment.
    run("tap @interactive_button");
    run("wait 0.8");
    ASSERT_NE(machine.interactiveMenu(), nullptr);
    EXPECT_TRUE(machine.currentVideo()->paused());
    run("wait 6");  // The first panel of a run says how it works, its options blinking.
    shot("wm_unit0_panel");
    run("log");
    auto& option = *machine.interactiveMenu()->buttons().at(1);
    auto bounds = option.getBounds();
    const float x = bounds.x + bounds.width / 2, y = bounds.y + bounds.height / 2;
    tapAt(x / machine.scale(), y / machine.scale());
    run("wait 6");
    const std::vector<std::string> said = heard();
    auto* picked = machine.interactiveMenu()->option();
    ASSERT_NE(picked, nullptr);
    auto word = std::find(said.begin(), said.end(), picked->word().id());
    auto comment = std::find(said.begin(), said.end(), picked->comment().id());
    EXPECT_NE(word, said.end());
    EXPECT_NE(comment, said.end());
    EXPECT_LT(word, comment) << "the word comes before its comment";

    run("tap @interactive_button");
    run("wait 0.8");
    EXPECT_EQ(machine.interactiveMenu(), nullptr);
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(WordMachineTest, AVideoPausedUnderTheIndexStaysPausedInTheForegroundAndHomeLeavesCleanly)
{
    auto& machine = open<units::unit5::wordmachine::WordMachine>(5);
    run("wait 1");
    run("tap @button_menu");
    run("wait 0.8");
    ASSERT_TRUE(machine.currentVideo()->paused());
    run("background");
    run("wait 1");
    run("foreground");
    run("wait 0.5");
    EXPECT_TRUE(machine.currentVideo()->paused()) << "the index still covers it";
    run("tap @button_menu");
    run("wait 0.8");
    EXPECT_FALSE(machine.currentVideo()->paused());
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(WordMachineTest, TheRestPausesAfter180SecondsUntilATouchAndNeverComesBeforeAWordHasEnded)
{
    auto& machine = open<units::unit5::wordmachine::WordMachine>(5);
    run("wait 1");
    skip(200);  // A word still plays: the count has not begun.
    EXPECT_FALSE(machine.idlePaused());
    waitForIdle(machine);
    run("wait 5");  // The first visit's tutorial closes the index at 4 s: the 180 s count from then.
    ASSERT_FALSE(machine.tutorialRunning());
    skip(176);  // 177 s into the count
    EXPECT_FALSE(machine.idlePaused());
    EXPECT_FALSE(machine.currentVideo()->paused());
    run("wait 4");
    ASSERT_TRUE(machine.idlePaused());
    auto* resting = machine.currentVideo();
    EXPECT_TRUE(resting->paused());
    run("wait 12");
    EXPECT_EQ(machine.currentVideo(), resting) << "no rest clip comes while paused";
    EXPECT_TRUE(resting->paused());

    run("tap 512 300");  // Any touch lifts the pause, and a new 180 s begins.
    EXPECT_FALSE(machine.idlePaused());
    EXPECT_FALSE(machine.currentVideo()->paused());
    skip(178);
    EXPECT_FALSE(machine.idlePaused());
    run("wait 2.5");
    EXPECT_TRUE(machine.idlePaused());

    // The touch on next both lifts the pause and plays the next word.
    const int last = machine.lastWord();
    run("tap @next");
    EXPECT_FALSE(machine.idlePaused());
    EXPECT_NE(machine.lastWord(), last);
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(WordMachineTest, AnOpenPanelHoldsTheRestPauseAndItsCloseStartsTheCountAgain)
{
    auto& machine = open<units::unit0::wordmachine::WordMachine>(0);
    auto* scene = velbric::core::Game::instance()->scene();
    // Let the first word end (this arms the pause), then play a word that has a panel.
    waitForIdle(machine, 60);
    run("wait 12");  // past the index tutorial that follows the hand's demonstration
    for (int tries = 0;
         tries < 20 && !(machine.lastWord() < 11 && scene->getNodeByTag("interactive_button")->visible()); ++tries) {
        run("wait 1.1");
        run("tap @next");
        run("wait 0.5");
    }
    ASSERT_TRUE(scene->getNodeByTag("interactive_button")->visible());

    // Open and close the panel mid-word: the close starts the 180 s; opening it again holds them.
    run("tap @interactive_button");
    run("wait 1");
    ASSERT_NE(machine.interactiveMenu(), nullptr);
    run("tap @interactive_button");
    run("wait 1");
    ASSERT_EQ(machine.interactiveMenu(), nullptr);
    run("tap @interactive_button");
    run("wait 1");
    ASSERT_NE(machine.interactiveMenu(), nullptr);
    skip(200);
    run("wait 1");
    EXPECT_FALSE(machine.idlePaused()) << "the pause struck under the open panel";
    ASSERT_NE(machine.interactiveMenu(), nullptr);

    // Closed, the word goes on behind it and the pause comes 180 s later.
    run("tap @interactive_button");
    run("wait 1");
    ASSERT_EQ(machine.interactiveMenu(), nullptr);
    EXPECT_FALSE(machine.currentVideo()->paused());
    skip(177);
    EXPECT_FALSE(machine.idlePaused());
    run("wait 3");
    EXPECT_TRUE(machine.idlePaused());
    EXPECT_TRUE(machine.currentVideo()->paused());
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(WordMachineTest, TheTutorialComesOnTheFirstTwoVisitsThatEndAWordAndNotOnTheThird)
{
    // A visit left before any word ends does not count.
    open<units::unit5::wordmachine::WordMachine>(5);
    run("wait 2");
    EXPECT_EQ(WordMachineMemory::of(5).tutorials, 0);
    for (int visit = 1; visit <= 3; ++visit) {
        auto& machine = this->visit<units::unit5::wordmachine::WordMachine>();
        waitForIdle(machine);
        run("wait 0.1");
        EXPECT_EQ(machine.tutorialRunning(), visit <= 2) << "visit " << visit;
        run("wait 5");
        EXPECT_FALSE(machine.tutorialRunning());
        EXPECT_FALSE(velbric::core::Game::instance()->scene()->getNodeByTag("menu")->visible());
        EXPECT_EQ(WordMachineMemory::of(5).tutorials, std::min(visit, 2)) << "visit " << visit;
    }
    // Another unit keeps its own count.
    EXPECT_EQ(WordMachineMemory::of(4).tutorials, 0);
    EXPECT_EQ(driver->exitStatus(), 0);
}

/// Every word of a unit's table is reached from its index picture and plays to its end, after
/// which the machine rests on its idle clip. Each word runs for a moment and is then moved to just
/// before its end, so that a unit costs seconds and not the minutes of all its clips.
template <class Machine>
void playEveryWord(WordMachineTest& test, int unit, std::size_t words)
{
    // Unit 0's backpack instructions, which come at a time of its first words and hold them, have
    // a test of their own: here they are over already.
    auto& memory = WordMachineMemory::of(unit);
    memory.instructionsIndex = 2;
    memory.wm5 = true;
    auto& machine = test.template open<Machine>(unit);
    ASSERT_EQ(machine.words().size(), words);
    test.run("wait 0.6");
    for (std::size_t i = 0; i < words; ++i) {
        SCOPED_TRACE("unit " + std::to_string(unit) + " word " + std::to_string(i + 1));
        test.run("tap @button_menu");
        test.run("wait 0.7");
        char path[48];
        std::snprintf(path, sizeof path, "main.menu.video%02zu", i + 1);
        test.run(std::string("tap ") + path);
        auto* word = machine.words()[i].get();
        for (int k = 0; k < 20 && !(machine.currentVideo() == word && word->time() > 0.1); ++k) {
            test.run("wait 0.1");
        }
        ASSERT_EQ(machine.currentVideo(), word);
        EXPECT_GT(word->time(), 0.1);
        word->seek(word->duration() - 0.4);
        bool resting = false;
        for (int k = 0; k < 30 && !resting; ++k) {
            test.run("wait 0.1");
            auto* now = machine.currentVideo();
            resting = now != word && now != nullptr && now->tag() == "video_idle_base";
        }
        EXPECT_TRUE(resting) << word->id() << " did not play to its end";
    }
    EXPECT_EQ(test.driver->exitStatus(), 0);
}

/// Every idle clip of a unit's table is reached by resting: after a word the machine rests on its
/// idle base, the countdown runs out, a clip drawn at random plays, and at its end the rest begins
/// again. Each idle clip runs for a moment and is then moved to just before its end. The draws are
/// the simulated device's seeded ones, so a unit rests the same way on every run; a visit rests
/// a dozen times (the pause comes at 180 s), and a new visit goes on drawing where it stopped.
template <class Machine>
void restThroughEveryIdleClip(WordMachineTest& test, int unit, std::size_t clips)
{
    auto& memory = WordMachineMemory::of(unit);
    memory.instructionsIndex = 2;  // unit 0's backpack instructions: a test of their own
    memory.wm5 = true;
    memory.tutorials = 2;  // the index tutorial over the first rest: a test of its own
    auto* first = &test.template open<Machine>(unit);
    std::set<std::string> seen;
    std::string order;
    for (int visit = 1; visit <= 3 && seen.size() < clips; ++visit) {
        auto& machine = visit == 1 ? *first : test.template visit<Machine>();
        const auto& idle = machine.idleClips();
        ASSERT_EQ(idle.size(), clips);
        auto* word = machine.currentVideo();
        ASSERT_NE(word, nullptr);
        test.run("wait 0.3");
        word->seek(word->duration() - 0.4);
        for (int rest = 1; rest <= 12 && seen.size() < clips; ++rest) {
            SCOPED_TRACE("unit " + std::to_string(unit) + " visit " + std::to_string(visit) + " rest " +
                         std::to_string(rest));
            // The countdown: 5 to 10 s on the idle base.
            velbric::assets::Video* clip = nullptr;
            for (double t = 0; t < 11 && clip == nullptr; t += 0.25) {
                test.run("wait 0.25");
                auto* now = machine.currentVideo();
                clip = now != nullptr && now->tag() == "video_idle" ? now : nullptr;
            }
            ASSERT_NE(clip, nullptr) << "no idle clip after 11 s of rest";
            EXPECT_TRUE(std::any_of(idle.begin(), idle.end(), [&](const auto& v) { return v.get() == clip; }));
            for (int k = 0; k < 20 && clip->time() <= 0.1; ++k) {
                test.run("wait 0.1");
            }
            ASSERT_GT(clip->time(), 0.1) << clip->id() << " did not start";
            clip->seek(clip->duration() - 0.4);
            bool resting = false;
            for (int k = 0; k < 30 && !resting; ++k) {
                test.run("wait 0.1");
                auto* now = machine.currentVideo();
                resting = now != nullptr && now->tag() == "video_idle_base";
            }
            ASSERT_TRUE(resting) << clip->id() << " did not play to its end";
            seen.insert(clip->id());
            order += " " + clip->id().substr(clip->id().size() - 2);
        }
    }
    EXPECT_EQ(seen.size(), clips) << "clips played:" << order;
    EXPECT_EQ(test.driver->exitStatus(), 0);
}

struct EveryWordCase {
    void (*play)(WordMachineTest&, int, std::size_t);
    int unit;
    std::size_t words;
};

class WordMachineWords : public WordMachineTest, public testing::WithParamInterface<EveryWordCase> {
public:
    // A small screen: what is checked here is the clips' run, not their picture.
    WordMachineWords() { screen = {256, 192}; }
};

TEST_P(WordMachineWords, EveryWordIsReachedFromTheIndexAndPlaysToItsEnd)
{
    GetParam().play(*this, GetParam().unit, GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(EveryUnit, WordMachineWords,
                         testing::Values(EveryWordCase{playEveryWord<units::unit0::wordmachine::WordMachine>, 0, 20},
                                         EveryWordCase{playEveryWord<units::unit1::wordmachine::WordMachine>, 1, 19},
                                         EveryWordCase{playEveryWord<units::unit2::wordmachine::WordMachine>, 2, 17},
                                         EveryWordCase{playEveryWord<units::unit3::wordmachine::WordMachine>, 3, 18},
                                         EveryWordCase{playEveryWord<units::unit4::wordmachine::WordMachine>, 4, 15},
                                         EveryWordCase{playEveryWord<units::unit5::wordmachine::WordMachine>, 5, 14},
                                         EveryWordCase{playEveryWord<units::unit6::wordmachine::WordMachine>, 6, 20},
                                         EveryWordCase{playEveryWord<units::unit7::wordmachine::WordMachine>, 7, 20}),
                         [](const testing::TestParamInfo<EveryWordCase>& info) {
                             return "Unit" + std::to_string(info.param.unit);
                         });

class WordMachineIdleClips : public WordMachineTest, public testing::WithParamInterface<EveryWordCase> {
public:
    WordMachineIdleClips() { screen = {256, 192}; }
};

TEST_P(WordMachineIdleClips, EveryIdleClipIsReachedByRestingAndPlaysToItsEnd)
{
    GetParam().play(*this, GetParam().unit, GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    EveryUnit, WordMachineIdleClips,
    testing::Values(EveryWordCase{restThroughEveryIdleClip<units::unit0::wordmachine::WordMachine>, 0, 5},
                    EveryWordCase{restThroughEveryIdleClip<units::unit1::wordmachine::WordMachine>, 1, 5},
                    EveryWordCase{restThroughEveryIdleClip<units::unit2::wordmachine::WordMachine>, 2, 5},
                    EveryWordCase{restThroughEveryIdleClip<units::unit3::wordmachine::WordMachine>, 3, 5},
                    EveryWordCase{restThroughEveryIdleClip<units::unit4::wordmachine::WordMachine>, 4, 5},
                    EveryWordCase{restThroughEveryIdleClip<units::unit5::wordmachine::WordMachine>, 5, 5},
                    EveryWordCase{restThroughEveryIdleClip<units::unit6::wordmachine::WordMachine>, 6, 5},
                    EveryWordCase{restThroughEveryIdleClip<units::unit7::wordmachine::WordMachine>, 7, 5}),
    [](const testing::TestParamInfo<EveryWordCase>& info) { return "Unit" + std::to_string(info.param.unit); });

}  // namespace
