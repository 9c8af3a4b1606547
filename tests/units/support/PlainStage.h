#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "render/Bitmap.h"
#include "render/Mesh.h"
#include "support/GameStage.h"
#include "velbric/core/Scene.h"
#include "velbric/ui/GpuDisplayObjectNode.h"

namespace units_testing {

/// A plain scene on the simulated device, without content, with a backdrop of `sky` behind what
/// a test puts on it; the test steps it frame by frame and may keep pictures of it.
class PlainStage : public testing_support::GameStage<> {
protected:
    void SetUp() override
    {
        GameStage::SetUp();
        start();
        scene = base::make<velbric::core::Scene>();
        game->setScene(scene);
        scene->addNode(base::make<velbric::ui::GpuDisplayObjectNode>(base::make<render::Quad>(1024, 768, sky)));
    }
    void TearDown() override
    {
        scene = nullptr;
        GameStage::TearDown();
    }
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

    render::Color sky = 0xFFF6E0;
    base::Ref<velbric::core::Scene> scene;
};

}  // namespace units_testing
