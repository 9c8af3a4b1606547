#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/Ref.h"
#include "platform/Runtime.h"
#include "platform/headless/HeadlessDevice.h"
#include "support/Testing.h"
#include "tween/Juggler.h"
#include "velbric/core/Game.h"
#include "velbric/core/GpuWrapper.h"
#include "velbric/core/Scene.h"
#include "velbric/core/Viewport.h"

namespace kit_testing {

/// The running game of the tests: nothing but the engine's own start-up and frame.
class TestGame : public velbric::core::Game {};

/// A game on the simulated device with one scene on stage, reading the built content: the unit
/// folders of the content build stand in for the installed units.
class KitStage : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        device = std::make_unique<platform::headless::HeadlessDevice>(platform::headless::HeadlessDevice::Options{
            .storageFolder = KIDORA_CONTENT_DIR, .applicationFolder = KIDORA_CONTENT_DIR});
        runtime = std::make_unique<platform::Runtime>(*device);
        ASSERT_TRUE(device->display().requestContext("baseline").created);
        gpu = std::make_unique<velbric::core::GpuWrapper>(*runtime, velbric::core::Viewport::Rect{0, 0, 1024, 768});
        gpu->setStageSize(1024, 768);
        game = base::make<TestGame>();
        viewport.emplace(1024, 768, 1024, 768);
        ASSERT_TRUE(game->_init(*viewport, runtime->proxy(), *gpu, nullptr, {"en", "es"}));
        game->setLocale("en");
        scene = base::make<velbric::core::Scene>();
        game->setScene(scene);
        device->step(*runtime);
    }
    void TearDown() override
    {
        scene = nullptr;
        if (game) {
            game->dispose();
            game = nullptr;
        }
        tween::killAll();
        base::ReleasePool::drain();
        gpu = nullptr;
        runtime = nullptr;
        device = nullptr;
        EngineTest::TearDown();
    }
    /// Runs `frames` frames of 1/60 s.
    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            device->step(*runtime);
        }
    }
    /// Runs frames until `seconds` of game time have passed.
    void run(double seconds) { step(static_cast<int>(seconds * 60 + 0.5)); }
    [[nodiscard]] double now() const { return game->time(); }
    void touch(int id, platform::TouchPhase phase, float x, float y)
    {
        device->post(platform::TouchEvent{.id = id, .phase = phase, .x = x, .y = y});
    }
    /// A tap at a point of the design stage: down in one frame, up in the next.
    void tap(float x, float y)
    {
        touch(1, platform::TouchPhase::Began, x, y);
        step();
        touch(1, platform::TouchPhase::Ended, x, y);
        step();
    }

    std::unique_ptr<platform::headless::HeadlessDevice> device;
    std::unique_ptr<platform::Runtime> runtime;
    std::unique_ptr<velbric::core::GpuWrapper> gpu;
    std::optional<velbric::core::Viewport> viewport;
    base::Ref<TestGame> game;
    base::Ref<velbric::core::Scene> scene;
};

}  // namespace kit_testing
