#pragma once

#include "base/Ref.h"
#include "support/GameStage.h"
#include "velbric/core/Game.h"
#include "velbric/core/Scene.h"
#include "velbric/io/Folders.h"

namespace kit_testing {

/// A game on the simulated device with one scene on stage, reading the built content: the unit
/// folders of the content build stand in for the installed units.
class KitStage : public testing_support::GameStage<> {
protected:
    void SetUp() override
    {
        GameStage::SetUp();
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
        GameStage::TearDown();
    }
    [[nodiscard]] double now() const { return game->time(); }

    base::Ref<velbric::core::Scene> scene;
};

}  // namespace kit_testing
