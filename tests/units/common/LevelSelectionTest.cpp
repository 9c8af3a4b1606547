#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <future>
#include <latch>
#include <string>
#include <string_view>
#include <vector>

#include "base/Log.h"
#include "platform/WorkerPool.h"
#include "support/MediaFiles.h"
#include "units/shared/common/Script.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/IdleLadder.h"
#include "units/shared/game/LevelSelection.h"
#include "units/support/KitStage.h"
#include "units/unit0/game/GameData.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/core/NodeGroup.h"

namespace {

using units::shared::game::Delays;
using units::shared::game::IdleLadder;
using units::shared::game::LevelSelection;
using units::shared::game::VoiceRotation;

/// A level selection on the stage, on unit 0's quiz content, with the selection's timings the
/// other games use: one prompt, counted from the end of each line, a stopped line counting as ended.
class LevelSelectionTest : public kit_testing::KitStage {
protected:
    void SetUp() override
    {
        KitStage::SetUp();
        data = base::make<units::unit0::game::GameData>();
        data->loadResources();
        selector = base::cast<velbric::core::NodeGroup>(data->getLayoutById("levelselector"));
        scene->addNode(selector);
    }
    void TearDown() override
    {
        selection = nullptr;
        selector = nullptr;
        data->dispose();
        data = nullptr;
        KitStage::TearDown();
    }

    void start(bool stopCounts)
    {
        selection = base::make<LevelSelection>(*selector, levels(), delays, rotation,
                                               LevelSelection::Setup{.invitation = data->audio_vo_ft_wanttoplayagame(),
                                                                     .chooseLevel = data->audio_vo_ft_choosealevel(),
                                                                     .prompts = {{data->audio_vo_ft_chooselevel1(), 1}},
                                                                     .firstPrompt = 2,
                                                                     .everyPrompt = 2,
                                                                     .stopCountsAsEnd = stopCounts});
        selection->start();
    }
    [[nodiscard]] std::vector<base::Ref<velbric::core::Node>> levels() const
    {
        return {selector->getNodeByTag("button1"), selector->getNodeByTag("button2")};
    }
    /// Runs the stage and the delays for `seconds`.
    void play(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            step();
            delays.advance(1.0 / 60);
        }
    }
    [[nodiscard]] velbric::assets::Audio& line(const char* id) const
    {
        return *base::cast<velbric::assets::Audio>(data->getAudioById(id));
    }

    base::Ref<units::unit0::game::GameData> data;
    base::Ref<velbric::core::NodeGroup> selector;
    base::Ref<base::Object> owner = base::make<base::Object>();
    Delays delays{*owner};
    VoiceRotation rotation;
    base::Ref<LevelSelection> selection;
};

TEST_F(LevelSelectionTest, ThePromptComesAfterEachLineEndsAndAStoppedLineCountsOnlyWhenTheGameSaysSo)
{
    for (const bool stopCounts : {true, false}) {
        SCOPED_TRACE(stopCounts ? "a stop counts" : "only a finish counts");
        start(stopCounts);
        auto button = selector->getNodeByTag("button1");
        EXPECT_FALSE(button->touchable()) << "no pick while the invitation plays";
        line("vo_ft_wanttoplayagame").stop();  // Cut short.
        play(0.1);
        EXPECT_EQ(selection->ready(), stopCounts);
        if (!stopCounts) {
            play(line("vo_ft_wanttoplayagame").duration() + 1);  // It plays no more: it was stopped.
            EXPECT_FALSE(selection->ready()) << "a stopped invitation never ends here";
            selection->stop();
            continue;
        }
        EXPECT_TRUE(button->touchable());
        ASSERT_TRUE(line("vo_ft_choosealevel").playing());
        while (line("vo_ft_choosealevel").playing()) {
            play(1.0 / 60);
        }
        play(1.9);
        EXPECT_FALSE(line("vo_ft_chooselevel1").playing()) << "2 s after the line's end, not sooner";
        for (int frame = 0; frame < 12 && !line("vo_ft_chooselevel1").playing(); ++frame) {
            play(1.0 / 60);
        }
        ASSERT_TRUE(line("vo_ft_chooselevel1").playing());
        play(1.0 / 60);
        EXPECT_FALSE(button->lit()) << "the prompt's button blinks";
        EXPECT_TRUE(button->visible()) << "and takes touches while dark";
        play(1);
        EXPECT_TRUE(button->lit()) << "and ends shown";
        line("vo_ft_chooselevel1").stop();
        play(2.2);
        EXPECT_TRUE(line("vo_ft_chooselevel1").playing()) << "a stopped prompt arms the next one";
        selection->stop();
        line("vo_ft_chooselevel1").stop();
        play(3);
        EXPECT_FALSE(line("vo_ft_chooselevel1").playing()) << "no prompt after a pick";
    }
}

TEST_F(LevelSelectionTest, PromptsWithWaitsOfTheirOwnComeInTheirOrderAndAWaitingLineBlinksNothing)
{
    // A ladder: "choose level 1" with its button, 3 s after it the waiting line, 2 s after that
    // "choose level 1" again.
    selection = base::make<LevelSelection>(
        *selector, levels(), delays, rotation,
        LevelSelection::Setup{.invitation = data->audio_vo_ft_wanttoplayagame(),
                              .chooseLevel = data->audio_vo_ft_choosealevel(),
                              .prompts = {{.line = data->audio_vo_ft_chooselevel1(), .level = 1, .wait = 3},
                                          {.line = data->audio_vo_ft_goodjob(), .level = 0, .wait = 2}},
                              .firstPrompt = 1,
                              .everyPrompt = 20});
    selection->start();
    auto button = selector->getNodeByTag("button1");
    // Runs until the line starts, then checks how long that took, and lets it play out.
    const auto next = [&](const char* id, double after) {
        double waited = 0;
        while (!line(id).playing() && waited < 30) {
            play(1.0 / 60);
            waited += 1.0 / 60;
        }
        EXPECT_NEAR(waited, after, 0.1) << id;
        play(1.0 / 60);
        const bool blinked = !button->lit();
        while (line(id).playing()) {
            play(1.0 / 60);
        }
        return blinked;
    };
    line("vo_ft_wanttoplayagame").stop();
    play(1.0 / 60);
    while (line("vo_ft_choosealevel").playing()) {
        play(1.0 / 60);
    }
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(cycle);
        EXPECT_TRUE(next("vo_ft_chooselevel1", cycle == 0 ? 1 : 2)) << "the level prompt blinks its button";
        EXPECT_FALSE(next("vo_ft_goodjob", 3)) << "the waiting line blinks none";
    }
    selection->stop();
}

TEST_F(LevelSelectionTest, AnIdleLadderClimbsFromItsFirstWaitAndATouchStartsItOver)
{
    std::vector<int> rungs;
    bool quiet = false;
    IdleLadder ladder(delays, {.first = 5,
                               .later = 3,
                               .quiet = [&] { return quiet; },
                               .prompt =
                                   [&](int rung) {
                                       rungs.push_back(rung);
                                       return rung < 2;
                                   }});
    ladder.reset();
    delays.advance(4.9);
    EXPECT_TRUE(rungs.empty());
    delays.advance(0.1);
    delays.advance(3);
    EXPECT_EQ(rungs, (std::vector<int>{0, 1}));
    ladder.reset(false);  // A touch that keeps the rung: the later wait.
    delays.advance(3);
    EXPECT_EQ(rungs, (std::vector<int>{0, 1, 2}));
    delays.advance(30);
    EXPECT_EQ(rungs.size(), 3U) << "the last rung ends the climb";
    ladder.reset();
    delays.advance(5);
    EXPECT_EQ(rungs.back(), 0) << "a fresh touch starts from the bottom";
    quiet = true;
    ladder.reset();
    delays.advance(60);
    EXPECT_EQ(rungs.size(), 4U) << "quiet: no wait at all";
}

TEST_F(LevelSelectionTest, AHoldingLadderWaitsForThePromptsEndAndStartsOverAfterItsLastRung)
{
    std::vector<int> rungs;
    IdleLadder ladder(delays, {.first = 5,
                               .later = 3,
                               .prompt =
                                   [&](int rung) {
                                       rungs.push_back(rung);
                                       return true;
                                   },
                               .holdsAtPrompt = true,
                               .rungs = 2});
    ladder.reset();
    delays.advance(5);
    EXPECT_EQ(rungs, (std::vector<int>{0}));
    EXPECT_FALSE(ladder.running()) << "the prompt holds the ladder";
    delays.advance(30);
    EXPECT_EQ(rungs.size(), 1U) << "nothing counts while the prompt plays";
    ladder.reset(false);  // The prompt is over.
    EXPECT_DOUBLE_EQ(ladder.left(), 3);
    delays.advance(3);
    ladder.reset(false);
    EXPECT_DOUBLE_EQ(ladder.left(), 5) << "after the last rung, the first wait again";
    delays.advance(5);
    EXPECT_EQ(rungs, (std::vector<int>{0, 1, 0}));
}

// An introduction of timed steps opens the buttons by turns (and they answer throughout); then
// the prompts come in their written order, each a block of its own length with its own wait
// after it, and a later selection on the same place goes on with the next prompt and the rest
// of the wait.
TEST_F(LevelSelectionTest, AnIntroductionOpensTheButtonsByTurnsAndTimedPromptsGoOnWhereTheyStood)
{
    auto b1 = selector->getNodeByTag("button1");
    auto b2 = selector->getNodeByTag("button2");
    auto& one = line("vo_ft_chooselevel1");
    auto& other = line("vo_ft_choosealevel");
    LevelSelection::Setup setup{
        .prompts = {{.line = base::Ref<velbric::assets::Audio>(&one), .blinks = {0}, .seconds = 1, .then = 3},
                    {.line = base::Ref<velbric::assets::Audio>(&other), .blinks = {0, 1}, .seconds = 2, .then = 5}},
        .firstPrompt = 2,
        .clock = LevelSelection::PromptClock::FromPromptEnd,
        .introduction = {{.line = data->audio_vo_ft_wanttoplayagame(), .closed = {0}, .seconds = 1},
                         {.closed = {1}, .blinks = {0}, .seconds = 1}},
        .first = 0};
    LevelSelection::Place place;
    selection = base::make<LevelSelection>(*selector, levels(), delays, rotation, setup);
    selection->keepPlace(place);
    selection->start();
    EXPECT_TRUE(selection->ready()) << "the buttons answer during the introduction";
    play(0.5);
    EXPECT_FALSE(b1->touchable());
    EXPECT_TRUE(b2->touchable());
    play(0.6);  // The second step.
    EXPECT_TRUE(b1->touchable());
    EXPECT_FALSE(b2->touchable());
    play(1);
    EXPECT_TRUE(b1->touchable() && b2->touchable()) << "all open after the introduction";

    auto until = [&](velbric::assets::Audio& line) {
        for (int frame = 0; frame < 30 && !line.playing(); ++frame) {
            play(1.0 / 60);
        }
        return line.playing();
    };
    play(1.7);
    EXPECT_FALSE(one.playing()) << "the first wait: 2 s";
    ASSERT_TRUE(until(one)) << "prompt 1 first";
    play(0.05);
    EXPECT_FALSE(b1->lit());
    EXPECT_TRUE(b2->lit()) << "it blinks only its own button";
    play(1 + 2.7);  // Its second of block, then all but the end of its 3 s wait.
    EXPECT_FALSE(other.playing());
    ASSERT_TRUE(until(other)) << "prompt 2, 3 s after prompt 1 ended";
    play(0.05);
    EXPECT_FALSE(b1->lit() || b2->lit()) << "both blink";
    play(2 + 1 - 0.05);  // Its block, then 1 s of its 5 s wait.
    selection->stop();
    EXPECT_NEAR(place.wait, 4, 0.05);
    EXPECT_EQ(place.next, 0);

    selection = base::make<LevelSelection>(*selector, levels(), delays, rotation, setup);
    selection->keepPlace(place);
    selection->start();
    play(2 + 3.8);  // The introduction, then all but the end of the 4 s left.
    EXPECT_FALSE(one.playing());
    EXPECT_TRUE(until(one)) << "the wait went on where it stood, and prompt 1 comes round again";
    selection->stop();
}

// An introduction may last until its lines have ended, leaving them playing, so that the first
// prompt's wait counts from the end of its last line; its blinks may fade the buttons, a prompt
// may blink the home button, and the prompts may come once each.
TEST_F(LevelSelectionTest, AnIntroductionWaitsForItsLinesAndPromptsComeOnceFadingTheirButtonsAndHome)
{
    auto b1 = selector->getNodeByTag("button1");
    auto home = selector->getNodeByTag("button2");  // stands in for the home button
    auto& invitation = line("vo_ft_wanttoplayagame");
    auto& one = line("vo_ft_chooselevel1");
    auto& other = line("vo_ft_choosealevel");
    ASSERT_GT(invitation.duration(), 1.3);
    LevelSelection::Setup setup{
        .prompts = {{.line = base::Ref<velbric::assets::Audio>(&one), .blinks = {1}, .then = 1},
                    {.line = base::Ref<velbric::assets::Audio>(&other), .blinks = {LevelSelection::kHome}, .then = 1}},
        .firstPrompt = 2,
        .clock = LevelSelection::PromptClock::Once,
        .introduction = {{.line = base::Ref<velbric::assets::Audio>(&invitation), .seconds = 0.5},
                         {.blinks = {1}, .seconds = 0.5}},
        .stepFade = units::shared::common::FadeBlink{.leg = 0.1, .legs = 4},
        .linesPlayOut = true};
    selection = base::make<LevelSelection>(*selector, levels(), delays, rotation, setup);
    selection->setHome(home);
    selection->start();
    play(0.6);
    EXPECT_LT(b1->alpha(), 1) << "the step's blink fades the button";
    EXPECT_TRUE(b1->lit());
    play(0.6);
    EXPECT_FLOAT_EQ(b1->alpha(), 1) << "and ends where it began";
    EXPECT_TRUE(invitation.playing()) << "the steps are over, the line plays on";

    auto until = [&](velbric::assets::Audio& line, double seconds) {
        for (int frame = 0; frame < seconds * 60 && !line.playing(); ++frame) {
            play(1.0 / 60);
        }
        return line.playing();
    };
    while (invitation.playing()) {
        play(1.0 / 60);
    }
    play(1.9);
    EXPECT_FALSE(one.playing()) << "the first wait counts from the line's end";
    ASSERT_TRUE(until(one, 0.3));
    ASSERT_TRUE(until(other, one.duration() + 1.3)) << "the second, 1 s after the first";
    play(0.1);
    EXPECT_LT(home->alpha(), 1) << "the home button fades";
    while (other.playing()) {
        play(1.0 / 60);
    }
    play(10);
    EXPECT_FALSE(one.playing() || other.playing()) << "each prompt came once";
    selection->stop();
}

// A held ladder stands still and runs on from where it stood; a wait set while held starts when
// the hold ends.
TEST_F(LevelSelectionTest, AHeldLadderStandsStillAndRunsOnFromWhereItStood)
{
    int prompts = 0;
    IdleLadder ladder(delays, {.first = 5, .later = 5, .prompt = [&](int) {
                                   ++prompts;
                                   return true;
                               }});
    ladder.reset();
    delays.advance(3);
    ladder.hold(true);
    delays.advance(30);
    EXPECT_EQ(prompts, 0);
    EXPECT_TRUE(ladder.running());
    EXPECT_DOUBLE_EQ(ladder.left(), 2);
    ladder.hold(false);
    delays.advance(1.9);
    EXPECT_EQ(prompts, 0);
    delays.advance(0.1);
    EXPECT_EQ(prompts, 1);
    ladder.hold(true);
    ladder.reset();
    delays.advance(10);
    EXPECT_EQ(prompts, 1) << "a reset while held waits for the hold's end";
    ladder.hold(false);
    delays.advance(5);
    EXPECT_EQ(prompts, 2);
    ladder.hold(true);
    ladder.cancel();
    ladder.hold(false);
    delays.advance(30);
    EXPECT_EQ(prompts, 2) << "a cancelled ladder stays cancelled";
}

// A timeline of prompts runs through once from its first wait; a touch while it runs starts it
// over, cutting the line, and once it has run through a touch brings nothing back.
TEST_F(LevelSelectionTest, PromptsThatRunOnceStartOverAtATouchUntilTheyHaveRunThrough)
{
    auto& one = line("vo_ft_chooselevel1");
    auto& other = line("vo_ft_choosealevel");
    selection = base::make<LevelSelection>(
        *selector, levels(), delays, rotation,
        LevelSelection::Setup{.prompts = {{.line = base::Ref<velbric::assets::Audio>(&one), .blinks = {1}, .then = 2},
                                          {.line = base::Ref<velbric::assets::Audio>(&other), .blinks = {1, 2}}},
                              .firstPrompt = 3,
                              .clock = LevelSelection::PromptClock::Once});
    selection->start();
    EXPECT_TRUE(selection->ready());
    EXPECT_TRUE(selector->getNodeByTag("button1")->touchable()) << "no invitation: the buttons answer at once";
    ASSERT_TRUE(selection->prompts() && selection->prompts()->playing()) << "its first wait is under way";
    play(2);
    selection->touched();  // The wait starts over.
    play(2.9);
    EXPECT_FALSE(one.playing());
    play(0.2);
    ASSERT_TRUE(one.playing());
    selection->touched();  // Cuts the line and starts over.
    play(0.1);
    EXPECT_FALSE(one.playing());
    play(3);
    ASSERT_TRUE(one.playing());
    while (one.playing() || selector->getNodeByTag("button1")->alpha() < 1) {
        play(1.0 / 60);
    }
    play(1.9);
    EXPECT_FALSE(other.playing()) << "2 s after the first prompt's end";
    play(0.2);
    ASSERT_TRUE(other.playing());
    while (selection->prompts()->playing()) {
        play(1.0 / 60);
    }
    selection->touched();
    play(20);
    EXPECT_FALSE(one.playing() || other.playing()) << "run through: no prompt comes again";
}

}  // namespace

TEST_F(LevelSelectionTest, AQuietSelectionAnswersAtOnceAndNeverSpeaks)
{
    selection = base::make<LevelSelection>(*selector, levels(), delays, rotation, LevelSelection::Setup{});
    selection->start();
    EXPECT_TRUE(selection->ready());
    EXPECT_TRUE(selector->getNodeByTag("button1")->touchable());
    play(30);
    EXPECT_FALSE(line("vo_ft_wanttoplayagame").playing());
    EXPECT_FALSE(line("vo_ft_chooselevel1").playing());
    EXPECT_TRUE(selector->getNodeByTag("button1")->lit()) << "no prompt blinks it";
}

// Every line a selection may say is decoded on a worker as it starts, so that none is decoded in
// the frame it first plays: with the workers done and the files gone, each line still plays, on
// the samples decoded aside. Both ways a selection speaks: the invitation, "choose a level" and a
// prompt; an introduction's step and a timed prompt.
TEST_F(LevelSelectionTest, TheLinesItMaySayAreDecodedAsideAsItStarts)
{
    using velbric::assets::Audio;
    using Clock = LevelSelection::PromptClock;
    testing_support::MediaFolder media;
    std::vector<std::string> files;
    const auto tone = [&](const std::string& id) {
        files.push_back(media.tone(id + ".wav", 0.3));
        auto audio = base::make<Audio>(id, "", velbric::assets::AudioLocales{{"en", {files.back(), 0}}}, "en",
                                       velbric::assets::AudioType::VOICE);
        audio->loadResources();
        return audio;
    };
    // Once every worker holds one of these, each job queued before them has ended.
    const auto drainWorkers = [] {
        auto& pool = platform::WorkerPool::shared();
        std::latch all(static_cast<std::ptrdiff_t>(pool.threads()));
        std::vector<std::future<void>> held;
        for (std::size_t i = 0; i < pool.threads(); ++i) {
            held.push_back(pool.run([&all] { all.arrive_and_wait(); }));
        }
        for (auto& job : held) {
            job.get();
        }
    };
    for (const bool introduction : {false, true}) {
        SCOPED_TRACE(introduction ? "an introduction and timed prompts" : "an invitation and prompts");
        files.clear();
        LevelSelection::Setup setup{.firstPrompt = 0.5, .everyPrompt = 0.5};
        if (introduction) {
            setup.introduction = {{.line = tone("step")}};
            setup.prompts = {{.line = tone("timed"), .level = 1, .then = 5}};
            setup.clock = Clock::FromPromptEnd;
        } else {
            setup.invitation = tone("invitation");
            setup.chooseLevel = tone("choose");
            setup.prompts = {{tone("prompt"), 1}};
        }
        std::vector<base::Ref<Audio>> lines{setup.invitation, setup.chooseLevel, setup.prompts[0].line};
        if (introduction) {
            lines = {setup.introduction[0].line, setup.prompts[0].line};
        }
        selection = base::make<LevelSelection>(*selector, levels(), delays, rotation, setup);
        selection->start();
        drainWorkers();
        for (const auto& file : files) {
            std::filesystem::remove(file);
        }
        std::vector<std::string> errors;
        base::log::setErrorHook([&](std::string_view text) { errors.emplace_back(text); });
        std::vector<bool> played(lines.size(), false);
        for (int frame = 0; frame < 3 * 60; ++frame) {
            play(1.0 / 60);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                played[i] = played[i] || lines[i]->playing();
            }
        }
        selection->stop();
        velbric::assets::AudioManager::stop();
        base::log::setErrorHook([](std::string_view text) { ADD_FAILURE() << "caught error: " << text; });
        EXPECT_TRUE(errors.empty()) << "a line decoded at its play, from its file: " << errors.front();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(played[i]) << lines[i]->id();
        }
    }
}
