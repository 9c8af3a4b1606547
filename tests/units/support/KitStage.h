#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/Ref.h"
#include "render/Bitmap.h"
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
    /// Keeps the screen as `name`.png when KIDORA_SHOTS names a folder, to be looked at.
    void shot(const std::string& name)
    {
        const char* folder = std::getenv("KIDORA_SHOTS");
        if (folder == nullptr) {
            return;
        }
        game->drawNow();
        platform::Pixels pixels = device->display().readPixels();
        std::filesystem::create_directories(folder);
        render::Bitmap(pixels.width, pixels.height, std::move(pixels.rgba))
            .savePng((std::filesystem::path(folder) / (name + ".png")).string());
    }

    base::Ref<velbric::core::Scene> scene;
};

}  // namespace kit_testing
