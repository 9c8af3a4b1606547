#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "units/shared/game/SoundsAside.h"
#include "units/support/KitStage.h"
#include "units/unit0/game/GameData.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"

namespace {

using velbric::assets::Audio;

class SoundsAsideTest : public kit_testing::KitStage {
protected:
    void SetUp() override
    {
        KitStage::SetUp();
        data = base::make<units::unit0::game::GameData>();
        data->loadResources();
    }
    void TearDown() override
    {
        velbric::assets::AudioManager::stop();
        data->dispose();
        data = nullptr;
        KitStage::TearDown();
    }
    base::Ref<units::unit0::game::GameData> data;
};

// Every sound but the music and those skipped goes to a worker, and a sound read ahead plays
// for its length as one decoded at its play does.
TEST_F(SoundsAsideTest, ReadsAheadAllButMusicAndSkippedSoundsWhichThenPlay)
{
    std::size_t music = 0;
    for (const auto& asset : data->getAudios()) {
        music += velbric::assets::AudioType::isMusic(dynamic_cast<const Audio&>(*asset).type()) ? 1 : 0;
    }
    ASSERT_GT(music, 0U);
    const std::size_t all = data->getAudios().size();
    const std::string skipped = "sfx_clapping";
    EXPECT_EQ(units::shared::game::decodeSoundsAside(*data, [&](const Audio& audio) { return audio.id() == skipped; }),
              all - music - 1);
    EXPECT_EQ(units::shared::game::decodeSoundsAside(*data), all - music);

    auto right = data->audio_sfx_acierto();
    right->play();
    EXPECT_TRUE(right->playing());
    run(right->duration() + 0.1);
    EXPECT_FALSE(right->playing());
}

// A line handed aside before its scene's sounds are loaded (a pick line said before its level's
// file loads) plays for its length from the samples decoded aside, and is not taken for one that
// nobody loaded.
TEST_F(SoundsAsideTest, ALineDecodedAsideNeedsNoLoadBeforeItPlays)
{
    auto unloaded = base::make<units::unit0::game::GameData>();
    auto line = unloaded->audio_vo_ft_goodjob();
    units::shared::game::decodeLinesAside({line});
    testing::internal::CaptureStderr();
    line->play();
    EXPECT_TRUE(line->playing());
    EXPECT_GT(line->duration(), 0);
    run(line->duration() + 0.1);
    EXPECT_FALSE(line->playing());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("not loaded"), std::string::npos) << said;
    unloaded->dispose();
}

}  // namespace
