#pragma once

#include "base/Ref.h"
#include "units/shared/game/LineEnds.h"
#include "units/support/KitStage.h"
#include "units/unit0/game/GameData.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioManager.h"

namespace kit_testing {

/// The kit's stage with unit 0's voice lines loaded and a waiter on their ends, which plays them
/// in simulated time.
class LineStage : public KitStage {
protected:
    void SetUp() override
    {
        KitStage::SetUp();
        data = base::make<units::unit0::game::GameData>();
        data->loadResources();
        ends = base::make<units::shared::game::LineEnds>();
    }
    void TearDown() override
    {
        velbric::assets::AudioManager::stop();
        ends->dispose();
        ends = nullptr;
        data->dispose();
        data = nullptr;
        KitStage::TearDown();
    }
    [[nodiscard]] units::shared::game::LineEnds::AudioRef line(const char* id) const
    {
        return base::cast<velbric::assets::Audio>(data->getAudioById(id));
    }

    base::Ref<units::unit0::game::GameData> data;
    base::Ref<units::shared::game::LineEnds> ends;
};

}  // namespace kit_testing
