#pragma once

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/Log.h"
#include "base/Ref.h"
#include "kidora/Kidora.h"
#include "platform/Runtime.h"
#include "platform/headless/HeadlessDevice.h"
#include "render/Bitmap.h"
#include "support/Testing.h"
#include "tween/Juggler.h"
#include "units/shared/menu/Menu.h"
#include "units/shared/menu/MenuMemory.h"
#include "velbric/core/Capabilities.h"
#include "velbric/core/GpuWrapper.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/Viewport.h"
#include "velbric/ui/Button.h"

namespace menu_testing {

/// The application object on the simulated device, with the built content of some units
/// installed in a fresh private storage, so that a test can open a unit's menu and play it by
/// touches. `KIDORA_SHOTS=<folder>` keeps the screens a test takes.
class MenuStage : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        units::shared::menu::MenuMemory::reset();
        storage =
            std::filesystem::temp_directory_path() / ("kidora-menu-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(storage);
        std::filesystem::create_directories(storage);
    }
    /// Installs the built unit `n` into the storage.
    void install(int n)
    {
        const std::string unit = "unit" + std::to_string(n);
        std::filesystem::copy(std::filesystem::path(KIDORA_CONTENT_DIR) / unit, storage / unit,
                              std::filesystem::copy_options::recursive);
    }
    void start(std::string language = "en", platform::Profile profile = platform::Profile::Desktop)
    {
        device = std::make_unique<platform::headless::HeadlessDevice>(
            platform::headless::HeadlessDevice::Options{.profile = profile,
                                                        .language = std::move(language),
                                                        .storageFolder = storage.string(),
                                                        .applicationFolder = KIDORA_CONTENT_DIR});
        runtime = std::make_unique<platform::Runtime>(*device);
        // As the program's start does: a test before this one may have started on another device.
        velbric::core::Capabilities::init(device->manufacturer());
        ASSERT_TRUE(device->display().requestContext("baseline").created);
        gpu = std::make_unique<velbric::core::GpuWrapper>(*runtime, velbric::core::Viewport::Rect{0, 0, 1024, 768});
        gpu->setStageSize(1024, 768);
        game = base::make<kidora::Kidora>();
        viewport.emplace(1024, 768, 1024, 768);
        ASSERT_TRUE(game->_init(*viewport, runtime->proxy(), *gpu, nullptr, {"en", "es"}));
        step();
    }
    void TearDown() override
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
        std::filesystem::remove_all(storage);
        EngineTest::TearDown();
    }
    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            device->step(*runtime);
        }
    }
    void run(double seconds) { step(static_cast<int>(std::lround(seconds * 60))); }
    void touch(platform::TouchPhase phase, float x, float y)
    {
        device->post(platform::TouchEvent{.id = 1, .phase = phase, .x = x, .y = y});
    }
    void tap(float x, float y)
    {
        touch(platform::TouchPhase::Began, x, y);
        step();
        touch(platform::TouchPhase::Ended, x, y);
        step();
    }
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

    std::filesystem::path storage;
    std::unique_ptr<platform::headless::HeadlessDevice> device;
    std::unique_ptr<platform::Runtime> runtime;
    std::unique_ptr<velbric::core::GpuWrapper> gpu;
    std::optional<velbric::core::Viewport> viewport;
    base::Ref<kidora::Kidora> game;
};

}  // namespace menu_testing
