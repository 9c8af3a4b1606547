#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Object.h"
#include "base/Ref.h"
#include "platform/Events.h"
#include "platform/Runtime.h"
#include "support/DeviceStage.h"
#include "tween/Juggler.h"
#include "velbric/core/Game.h"
#include "velbric/core/GpuWrapper.h"
#include "velbric/core/Viewport.h"

namespace testing_support {

/// A game of class `G` started on the simulated device, with its runtime and GL context, stepped
/// by the test one frame (1/60 s) at a time and touched at points of the 1024 x 768 design stage.
template <class G = velbric::core::Game>
class GameStage : public DeviceStage {
protected:
    /// Starts the game on a device made from `options`, in the given languages.
    void start(const platform::headless::HeadlessDevice::Options& options, std::vector<std::string> locales = {"en"})
    {
        makeDevice(options);
        runtime = std::make_unique<platform::Runtime>(*device);
        ASSERT_TRUE(device->display().requestContext("baseline").created);
        gpu = std::make_unique<velbric::core::GpuWrapper>(
            *runtime, velbric::core::Viewport::Rect{0, 0, options.width, options.height});
        gpu->setStageSize(options.width, options.height);
        game = base::make<G>();
        prepare(*game);
        viewport.emplace(1024, 768, options.width, options.height);
        ASSERT_TRUE(game->_init(*viewport, runtime->proxy(), *gpu, nullptr, std::move(locales)));
        step();
    }
    /// Starts the game on a device of `deviceOptions` with that screen and language.
    void start(int width = 1024, int height = 768, std::string language = "en")
    {
        platform::headless::HeadlessDevice::Options options = deviceOptions;
        options.width = width;
        options.height = height;
        options.language = std::move(language);
        start(options);
    }
    /// Called between the game's construction and its start-up.
    virtual void prepare(G& /*game*/) {}
    /// Ends the game and the device, so that a test may start another.
    void stop()
    {
        if (game) {
            game->dispose();
            game = nullptr;
        }
        tween::killAll();
        base::ReleasePool::drain();
        gpu = nullptr;
        runtime = nullptr;
        releaseDevice();
    }
    void TearDown() override
    {
        stop();
        DeviceStage::TearDown();
    }
    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            device->step(*runtime);
        }
    }
    /// Steps until `seconds` of frames have passed.
    void run(double seconds) { step(static_cast<int>(std::lround(seconds * 60))); }
    void touch(platform::TouchPhase phase, float x, float y, int id = 1)
    {
        device->post(platform::TouchEvent{.id = id, .phase = phase, .x = x, .y = y});
    }
    /// A tap: down in one frame, up in the next.
    void tap(float x, float y)
    {
        touch(platform::TouchPhase::Began, x, y);
        step();
        touch(platform::TouchPhase::Ended, x, y);
        step();
    }

    /// What the device is beyond its screen and language (its profile, its other applications).
    platform::headless::HeadlessDevice::Options deviceOptions;
    std::unique_ptr<platform::Runtime> runtime;
    std::unique_ptr<velbric::core::GpuWrapper> gpu;
    std::optional<velbric::core::Viewport> viewport;
    base::Ref<G> game;
};

}  // namespace testing_support
