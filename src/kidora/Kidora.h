#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "base/Bound.h"
#include "base/Ref.h"
#include "kidora/KidoraConfig.h"
#include "kidora/UnitShell.h"
#include "velbric/core/Game.h"
#include "velbric/core/SceneData.h"
#include "velbric/core/SceneDataEvent.h"

namespace velbric::assets {
class Animation;
}
namespace kidora::menu {
class DevicePermissions;
class UnitInstaller;
}  // namespace kidora::menu

namespace kidora {

class AlertLayer;
class LoadingScreen;
class WorkSaver;

/// The application object: the engine's game for the whole run. It owns the settings
/// (`config`), applies them at start-up, opens the splash and after it the catalogue, draws
/// the shared loading screen above any scene, and shows alerts in the window. It also holds
/// what the program hands in: the unit installer and one row per unit, through which the
/// catalogue and the driver open a unit they cannot see. Scenes reach it as `Kidora::instance()`
/// (or their `game()`); the program makes the one instance.
class Kidora : public velbric::core::Game, public velbric::core::SceneDataListener {
public:
    static constexpr std::string_view VERSION = "0.1.6 (2017/04/18)";
    /// Seconds of the splash before the catalogue.
    static constexpr double SPLASH_TIME = 1.0;

    /// The settings object with its defaults; the file is read at `init`.
    Kidora();
    ~Kidora() override;

    /// The running application object, or none when the game is not a `Kidora`.
    [[nodiscard]] static Kidora* instance();

    [[nodiscard]] KidoraConfig& config() { return _config; }
    [[nodiscard]] const KidoraConfig& config() const { return _config; }

    /// The installer of the units' content; the program hands it in before start-up.
    [[nodiscard]] menu::UnitInstaller& installer() const;
    [[nodiscard]] bool hasInstaller() const { return static_cast<bool>(_installer); }
    void setInstaller(base::Ref<menu::UnitInstaller> installer);
    /// What saves the child's work, and keeps what storage refuses until it takes it.
    [[nodiscard]] WorkSaver& saver() const { return *_saver; }
    /// The rows of the units that are built, in catalogue order; the program hands them in.
    [[nodiscard]] std::span<const UnitShell> units() const { return _units; }
    void setUnits(std::span<const UnitShell> units) { _units = units; }
    /// The row of unit `number`, or none when the unit is not built.
    [[nodiscard]] const UnitShell* unit(int number) const;

    /// Start-up, once, from the engine: loads the settings, takes their locale, mutes music when
    /// audio is off, hands the launcher's texts and the alert layer to the engine, and shows the
    /// splash.
    void init(render::Texture* splash) override;

    /// Makes the catalogue the current scene at once, without a fade (the splash opens it so);
    /// `showSplashScreen` is true only at start-up.
    void showCatalogue(bool showSplashScreen);
    /// Tells the child's grown-up that a unit could not be opened and has to be downloaded again
    /// (alert 336), over the current scene.
    void showOpenFailed();
    /// Makes unit `number`'s menu, in its intro form for the catalogue, for every way into a unit:
    /// the catalogue's PLAY and each way home from one of its activities. When the unit's files
    /// cannot be read, the unit cannot be opened: standard error says why, the grown-up is told
    /// with `showOpenFailed` unless `tell` is false (told already), and none is made. Throws when
    /// the program has no menu for the unit.
    base::Ref<velbric::core::Scene> makeUnitMenu(int number, bool intro, bool tell = true);
    /// For a unit's scene that cannot be shown after all (a file of the unit lost or cut short):
    /// says why on standard error, and shows the catalogue with `showOpenFailed`.
    void leaveForCatalogue(std::string_view why);

    /// Shows the loading screen above the current scene and loads the resources of `data` (the
    /// current scene's), one asset per 10 ms tick behind five progress dots, sounds last; then
    /// the screen turns white, the current scene's `onLoadComplete` runs, and the white fades.
    /// `picture` is the caller's loading picture (the launcher's own when none). With
    /// `useFadeIn` the dots fade in over 0.5 s before loading starts; without, loading starts at
    /// once (a level starting on a scene already shown). `assets` names assets to skip
    /// (`ignore` true) or the only ones to load (false). One loading screen at a time: a call
    /// while one is up is refused with an error.
    void loadResourcesAsynchronously(velbric::core::SceneData& data,
                                     base::Ref<velbric::assets::Animation> picture = nullptr, bool useFadeIn = true,
                                     const std::vector<velbric::core::SceneData::AssetRef>* assets = nullptr,
                                     bool ignore = true);
    /// Whether the loading screen is up.
    [[nodiscard]] bool loading() const;
    /// The loading screen while it is up, else none.
    [[nodiscard]] LoadingScreen* loadingScreen() const { return _loading.get(); }
    /// Runs `task` once the loading screen has gone, at once when none is up.
    void afterLoading(base::Task task);
    /// The events of the scene data being loaded.
    void onSceneEvent(velbric::core::SceneDataEvent& event) override;

    /// Alerts drawn in the window above everything, answered by touch or by `answerAlert`.
    [[nodiscard]] AlertLayer& alerts() const { return *_alerts; }

protected:
    void onDispose() override;
    /// While an alert is up it has the keys: Back closes it with its first button (the cancel
    /// button of a question), as a dialog's own back key does, and Menu does nothing.
    void onKey(platform::Key key) override;
    /// A loading screen still up belongs to the scene that leaves: it goes with it, so the next
    /// scene can load behind a screen of its own.
    void onSceneLeaving(velbric::core::Scene& old) override;

private:
    KidoraConfig _config;
    base::Ref<menu::UnitInstaller> _installer;
    base::Ref<WorkSaver> _saver;
    std::span<const UnitShell> _units;
    base::Ref<LoadingScreen> _loading;
    std::vector<base::Task> _afterLoading;  // Run as the loading screen goes.
    base::Ref<AlertLayer> _alerts;
    base::Ref<menu::DevicePermissions> _permissions;
    bool _booted = false;
};

}  // namespace kidora
