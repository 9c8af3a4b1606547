#pragma once

#include "base/Ref.h"
#include "kidora/GameFixture.h"
#include "velbric/core/Game.h"
#include "velbric/core/Scene.h"
#include "velbric/io/Folders.h"

namespace kit_testing {

/// A game on the simulated device with one scene on stage, reading the built content: the unit
/// folders of the content build stand in for the installed units.
class KitStage : public launcher_testing::GameFixture<> {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        start();
        velbric::io::Folders::set(KIDORA_CONTENT_DIR, KIDORA_CONTENT_DIR);
        game->setLocale("en");
        scene = base::make<velbric::core::Scene>();
        game->setScene(scene);
        step();
    }
    void TearDown() override
    {
        scene = nullptr;
        GameFixture::TearDown();
    }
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

    base::Ref<velbric::core::Scene> scene;
};

}  // namespace kit_testing
