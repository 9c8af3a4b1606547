#pragma once

#include <functional>

#include "platform/Device.h"
#include "velbric/animator/AnimatorManager.h"
#include "velbric/assets/VideoManager.h"
#include "velbric/core/FrameStart.h"

namespace testing_support {

/// Stands in for the game's frame loop where a test runs the simulated device without a game:
/// every step advances the keyframe animators and then the videos by one frame of 1/60 s, as the
/// loop does, and runs `onStep` after them (what a scene's update would do). What runs between
/// its steps belongs to the next frame, as the device's events before a frame do in the game.
class FrameLoop : public platform::Application {
public:
    static constexpr double kFrame = 1.0 / 60;

    void onEvent(const platform::Event& /*event*/) override {}
    bool onFrame() override
    {
        const velbric::core::FrameStart::Frame frame;
        velbric::animator::AnimatorManager::update(kFrame);
        velbric::assets::VideoManager::update(kFrame);
        if (onStep) {
            onStep();
        }
        return false;
    }

    std::function<void()> onStep;
};

}  // namespace testing_support
