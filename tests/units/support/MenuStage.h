#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "base/Log.h"
#include "base/Ref.h"
#include "kidora/Kidora.h"
#include "render/Bitmap.h"
#include "support/GameStage.h"
#include "support/ScratchFolder.h"
#include "units/shared/menu/Menu.h"
#include "units/shared/menu/MenuMemory.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/Button.h"

namespace menu_testing {

/// The application object on the simulated device, with the built content of some units
/// installed in a fresh private storage, so that a test can open a unit's menu and play it by
/// touches. `KIDORA_SHOTS=<folder>` keeps the screens a test takes.
class MenuStage : public testing_support::GameStage<kidora::Kidora> {
protected:
    void SetUp() override
    {
        GameStage::SetUp();
        units::shared::menu::MenuMemory::reset();
    }
    /// Installs the built unit `n` into the storage.
    void install(int n)
    {
        const std::string unit = "unit" + std::to_string(n);
        std::filesystem::copy(std::filesystem::path(KIDORA_CONTENT_DIR) / unit, storage / unit,
                              std::filesystem::copy_options::recursive);
    }
    /// Starts the program on a device of that profile, in both languages, `language` first.
    void start(std::string language = "en", platform::Profile profile = platform::Profile::Desktop)
    {
        GameStage::start({.profile = profile,
                          .language = std::move(language),
                          .storageFolder = storage.path().string(),
                          .applicationFolder = KIDORA_CONTENT_DIR},
                         {"en", "es"});
    }
    void TearDown() override { GameStage::TearDown(); }
    /// Taps the middle of the first visible node with `tag`; fails when there is none.
    void tapTag(std::string_view tag)
    {
        auto node = visible(tag);
        ASSERT_TRUE(node) << "no visible node tagged " << tag;
        auto bounds = node->getBounds();
        tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    }
    /// The first node with `tag` in the current scene that is visible with all its groups.
    [[nodiscard]] base::Ref<velbric::core::Node> visible(std::string_view tag) const
    {
        auto* scene = game->scene();
        if (scene == nullptr) {
            return nullptr;
        }
        for (auto& node : scene->getNodesByTag(tag)) {
            bool shown = true;
            for (const velbric::core::Node* n = node.get(); n != nullptr; n = n->parent()) {
                shown = shown && n->visible();
            }
            if (shown) {
                return node;
            }
        }
        return nullptr;
    }
    template <class M = units::shared::menu::Menu>
    [[nodiscard]] M* menu() const
    {
        return dynamic_cast<M*>(game->scene());
    }
    /// Keeps the screen as `name`.png when KIDORA_SHOTS names a folder.
    void shot(const std::string& name)
    {
        const char* folder = std::getenv("KIDORA_SHOTS");
        if (folder == nullptr) {
            return;
        }
        game->drawNow();
        platform::Pixels pixels = device->display().readPixels();
        auto bitmap = base::make<render::Bitmap>(pixels.width, pixels.height, std::move(pixels.rgba));
        std::filesystem::create_directories(folder);
        bitmap->savePng((std::filesystem::path(folder) / (name + ".png")).string());
    }

    testing_support::ScratchFolder storage{"menu"};
};

}  // namespace menu_testing
