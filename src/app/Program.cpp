#include "app/Program.h"

#include "app/Units.h"
#include "base/Log.h"
#include "kidora/Kidora.h"
#include "kidora/SplashScene.h"
#include "kidora/menu/UnitInstaller.h"
#include "platform/drawing/Libraries.h"
#include "platform/ffmpeg/Libraries.h"
#include "units/shared/menu/MenuMemory.h"
#include "velbric/assets/PagesAhead.h"
#include "velbric/core/Game.h"
#include "velbric/core/Scene.h"
#include "velbric/io/Folders.h"

namespace app {

Program::Program(platform::Device& device, Options options, std::optional<velbric::core::GameClass> game)
    : _options(std::move(options)),
      _runtime(device),
      _launcher(base::make<velbric::core::GameLauncher>(_runtime, kDesignWidth, kDesignHeight, std::nullopt,
                                                        game ? std::move(*game) : gameClass(_options),
                                                        std::vector<std::string>{"en"}))
{
    if (!game) {
        // The first picture's pages are read on workers while the context settles (half a
        // second), instead of after it. The folders are the ones the game will set.
        velbric::io::Folders::set(device.storage().applicationFolder(), device.storage().storageFolder());
        base::log::guarded("Program.readAhead()", [] { kidora::SplashScene::readAhead(); });
        // The sound and film libraries, and the drawing and text ones, are opened on first use.
        // A worker opens them beside the wait, so that the first sound or text does not wait for
        // them; not before the context is made, which their loading would slow.
        _launcher->duringWait([this, &device] {
            platform::drawing::preload();
            platform::ffmpeg::preload();
            // Halfway through the wait the first picture's pages are read: they become textures
            // then, not after the wait.
            device.timers().after(velbric::core::GameLauncher::kProxyDelay / 2,
                                  base::Task(_launcher.get(), [] { velbric::assets::uploadPagesReadAhead(); }));
        });
    }
}

Program::~Program()
{
    velbric::assets::forgetPagesReadAhead();
    _launcher->dispose();
    _launcher = nullptr;
    base::ReleasePool::drain();
}

bool Program::started() const
{
    return _launcher->state() == velbric::core::GameLauncher::State::HandedOver;
}

velbric::core::Game* Program::game() const
{
    return started() ? dynamic_cast<velbric::core::Game*>(_launcher->game()) : nullptr;
}

std::pair<float, float> Program::toScreen(float x, float y) const
{
    if (const auto* g = game()) {
        // Where the game has placed the current scene: letterboxed, or the whole width.
        const auto& layer = g->sceneLayerGpu();
        return {layer.x() + x * layer.scaleX(), layer.y() + y * layer.scaleY()};
    }
    const auto& viewport = _launcher->viewport();
    const auto& stage = viewport.getBoundsCenter();
    const auto scale = static_cast<float>(viewport.scale());
    return {static_cast<float>(stage.x) + x * scale, static_cast<float>(stage.y) + y * scale};
}

std::string Program::sceneName() const
{
    const auto* g = game();
    const auto* scene = g != nullptr ? g->scene() : nullptr;
    return scene != nullptr ? std::string(scene->className()) : std::string();
}

velbric::core::GameClass Program::gameClass(const Options& options)
{
    velbric::core::GameClass game = velbric::core::gameClass<kidora::Kidora>();
    // The application object gets the installer and the unit rows before its start-up.
    units::shared::menu::MenuMemory::setPartnerUrl(options.partnerUrl);
    game.create = [storage = options.storage, server = options.contentServer] {
        auto kidora = base::make<kidora::Kidora>();
        kidora->setInstaller(base::make<kidora::menu::UnitInstaller>(
            kidora::menu::UnitInstaller::Options{.storageFolder = storage, .contentServer = server}));
        kidora->setUnits(units());
        return base::Ref<base::Object>(kidora);
    };
    return game;
}

}  // namespace app
