#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "units/shared/game/Delays.h"
#include "units/shared/game/IdleLadder.h"
#include "units/shared/game/LevelSelection.h"
#include "units/support/KitStage.h"
#include "units/unit0/game/GameData.h"
#include "velbric/assets/Audio.h"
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
