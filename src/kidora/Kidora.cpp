/*
 * Runs the application from start-up to disposal: applies the saved settings, routes the engine's
 * alerts into the window, opens scenes and lays one loading screen at a time over them. `_loading`
 * ties the parts together: while it is set, scene data events go to it and tasks wait for it, and
 * both its own end and the scene's leaving empty it. The alert layer exists only between `init`
 * and `onDispose`, and a unit's menu needs the rows the program hands in.
 */
#include "kidora/Kidora.h"

#include <utility>

#include "base/Error.h"
#include "base/Log.h"
#include "kidora/AlertLayer.h"
#include "kidora/KidoraScene.h"
#include "kidora/LoadingScreen.h"
#include "kidora/SplashScene.h"
#include "kidora/WorkSaver.h"
#include "kidora/common/CommonMainData.h"
#include "kidora/menu/DevicePermissions.h"
#include "kidora/menu/Menu.h"
#include "kidora/menu/Screen1.h"
#include "kidora/menu/Texts.h"
#include "kidora/menu/UnitInstaller.h"
#include "platform/Journal.h"
#include "velbric/Debug.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/tools/Alerts.h"

namespace kidora {

Kidora::Kidora() : _saver(base::make<WorkSaver>()) {}

Kidora::~Kidora() = default;

Kidora* Kidora::instance()
{
    return dynamic_cast<Kidora*>(velbric::core::Game::instance());
}

menu::UnitInstaller& Kidora::installer() const
{
    if (!_installer) {
        throw base::NullReference("Kidora.installer()", "no installer was handed in");
    }
    return *_installer;
}

void Kidora::setInstaller(base::Ref<menu::UnitInstaller> installer)
{
    _installer = std::move(installer);
}

const UnitShell* Kidora::unit(int number) const
{
    // Rows are matched by their number, not their position, and the first match wins. The pointer
    // leads into the array the program handed in, so it is good only as long as that array.
    for (const UnitShell& row : _units) {
        if (row.number == number) {
            return &row;
        }
    }
    return nullptr;
}

void Kidora::init(render::Texture* splash)
{
    velbric::Debug::init();
    // Loaded first, since the locale and the music switch below are read from it.
    _config.load();
    // The saved language wins over the device's; the device's only picks the launcher's texts.
    setLocale(_config.locale());
    velbric::assets::AudioManager::mute(!_config.audio(), velbric::assets::AudioType::MUSIC);
    menu::Texts::handToEngine();
    _alerts = base::make<AlertLayer>(*this);
    // The engine keeps this function, so it holds the layer weakly. Once the layer is gone or
    // disposed, the alert is answered with 0 at once, so whoever asked is not left waiting.
    velbric::tools::Alerts::setShow(
        [alerts = base::Weak<AlertLayer>(_alerts.get())](const velbric::tools::Alerts::Alert& alert,
                                                         velbric::tools::Alerts::Answer answer) {
            if (AlertLayer* layer = alerts.peek(); layer != nullptr && !layer->disposed()) {
                layer->show(alert, std::move(answer));
            } else {
                answer(0);
            }
        });
    _permissions = base::make<menu::DevicePermissions>();
    // Tells `onDispose` that the alert function was set here; an application that never started
    // leaves the engine's alone.
    _booted = true;
    setScene(base::make<SplashScene>(splash));
}

void Kidora::showCatalogue(bool showSplashScreen)
{
    setScene(base::make<menu::Menu>(showSplashScreen));
}

void Kidora::showOpenFailed()
{
    platform::journal::note("alert", std::to_string(menu::Screen1::kOpenFailedAlert));
    velbric::tools::Alerts::show({.id = menu::Screen1::kOpenFailedAlert,
                                  .title = "ERROR",
                                  .message = menu::Texts().open_error(),
                                  .button = "OK"},
                                 base::Task(this, [] {}));
}

base::Ref<velbric::core::Scene> Kidora::makeUnitMenu(int number, bool intro, bool tell)
{
    const UnitShell* row = unit(number);
    // A missing row is a mistake in the program and throws; an exception from `menu` below is only
    // logged and gives null, which callers must expect.
    if (row == nullptr || row->menu == nullptr) {
        throw base::NullReference("Kidora.makeUnitMenu()", "No unit menu",
                                  "the program has no row for unit " + std::to_string(number));
    }
    try {
        return row->menu(intro);
    } catch (const std::exception& e) {
        // Its files came from outside: they are not this program's fault, and a new download
        // mends them.
        base::log::warning("unit " + std::to_string(number) + " cannot be opened: " + e.what());
    }
    if (tell) {
        showOpenFailed();
    }
    return nullptr;
}

void Kidora::leaveForCatalogue(std::string_view why)
{
    base::log::warning(std::string(why) + " - back to the catalogue");
    // The catalogue comes first, so that the alert stands over it and not over the scene being
    // left.
    showCatalogue(false);
    showOpenFailed();
}

void Kidora::loadResourcesAsynchronously(velbric::core::SceneData& data, base::Ref<velbric::assets::Animation> picture,
                                         bool useFadeIn, const std::vector<velbric::core::SceneData::AssetRef>* assets,
                                         bool ignore)
{
    if (_loading) {
        throw base::Error("Kidora.loadResourcesAsynchronously()", "a loading screen is already up");
    }
    data.setListener(this);
    _loading = base::make<LoadingScreen>(*this, std::move(picture), base::Task(this, [this] {
        // Emptied before the tasks run, so a task that starts another load is not refused. The
        // exchange takes the list out first: a task added meanwhile goes into a fresh list and
        // cannot upset this loop.
        _loading = nullptr;
        for (base::Task& task : std::exchange(_afterLoading, {})) {
            task();
        }
    }));
    if (_alerts) {
        _alerts->raise();
    }
    // Started only once `_loading` is set, because `onSceneEvent` drops whatever arrives while it
    // is empty.
    _loading->start(data, useFadeIn, assets, ignore);
}

bool Kidora::loading() const
{
    return static_cast<bool>(_loading);
}

void Kidora::afterLoading(base::Task task)
{
    if (_loading) {
        _afterLoading.push_back(std::move(task));
        return;
    }
    task();
}

void Kidora::onSceneEvent(velbric::core::SceneDataEvent& event)
{
    if (_loading) {
        _loading->onSceneEvent(event);
    }
}

void Kidora::onSceneLeaving(velbric::core::Scene& /*old*/)
{
    // Moved out before disposal, so `loading()` is already false for anything that disposal calls.
    if (base::Ref<LoadingScreen> loading = std::move(_loading)) {
        loading->dispose();
    }
}

void Kidora::onKey(platform::Key key)
{
    if (_alerts && _alerts->showing()) {
        if (key == platform::Key::Back) {
            _alerts->answer(0);
        }
        return;
    }
    Game::onKey(key);
}

void Kidora::onDispose()
{
    // The engine is told to drop the layer's function before the layer itself is disposed.
    if (_booted) {
        velbric::tools::Alerts::setShow(nullptr);
    }
    if (base::Ref<LoadingScreen> loading = std::move(_loading)) {
        loading->dispose();
    }
    if (base::Ref<AlertLayer> alerts = std::move(_alerts)) {
        alerts->dispose();
    }
    if (base::Ref<menu::DevicePermissions> permissions = std::move(_permissions)) {
        permissions->dispose();
    }
    common::CommonMainData::release();
    if (_installer) {
        _installer->dispose();
        _installer = nullptr;
    }
    velbric::core::Game::onDispose();
    // After the scene, whose leaving may still save the child's work.
    _saver->dispose();
}

}  // namespace kidora
