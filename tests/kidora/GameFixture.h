#pragma once

#include <cmath>
#include <memory>
#include <optional>

#include "base/Object.h"
#include "base/Ref.h"
#include "platform/Runtime.h"
#include "platform/headless/HeadlessDevice.h"
#include "support/Testing.h"
#include "tween/Juggler.h"
#include "velbric/core/Game.h"
#include "velbric/core/GpuWrapper.h"
#include "velbric/core/Viewport.h"

namespace launcher_testing {

/// A game of class `G` started on the simulated device at a given screen size, stepped by the
/// test one frame (1/60 s) at a time.
template <class G = velbric::core::Game>
class GameFixture : public testing_support::EngineTest {
protected:
    void start(int width = 1024, int height = 768, std::string language = "en")
    {
        platform::headless::HeadlessDevice::Options options = deviceOptions;
        options.width = width;
        options.height = height;
        options.language = std::move(language);
        device = std::make_unique<platform::headless::HeadlessDevice>(options);
        runtime = std::make_unique<platform::Runtime>(*device);
        ASSERT_TRUE(device->display().requestContext("baseline").created);
        gpu = std::make_unique<velbric::core::GpuWrapper>(*runtime, velbric::core::Viewport::Rect{0, 0, width, height});
        gpu->setStageSize(width, height);
        game = base::make<G>();
        prepare(*game);
        viewport.emplace(1024, 768, width, height);
        ASSERT_TRUE(game->_init(*viewport, runtime->proxy(), *gpu, nullptr, {"en"}));
        step();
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
        device = nullptr;
    }
    void TearDown() override
    {
        stop();
        testing_support::EngineTest::TearDown();
    }
    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            device->step(*runtime);
        }
    }
    /// Steps until `seconds` of frames have passed.
    void run(double seconds) { step(static_cast<int>(std::lround(seconds * 60))); }

    /// What the device is beyond its screen and language (its profile, its other applications).
    platform::headless::HeadlessDevice::Options deviceOptions;
    std::unique_ptr<platform::headless::HeadlessDevice> device;
    std::unique_ptr<platform::Runtime> runtime;
    std::unique_ptr<velbric::core::GpuWrapper> gpu;
    std::optional<velbric::core::Viewport> viewport;
    base::Ref<G> game;
};

}  // namespace launcher_testing
