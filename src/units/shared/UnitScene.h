#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "kidora/KidoraScene.h"
#include "units/shared/LoadingPicture.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/AudioType.h"
#include "velbric/core/SceneData.h"
#include "velbric/ui/ImageNode.h"

namespace units::shared {

/// What `stopMedia` stops, as bits: the three kinds of sound (the `AudioType` bits themselves),
/// the engine's animations, animators and videos, and the running tweens.
namespace media {
inline constexpr unsigned kEffects = velbric::assets::AudioType::FX;
inline constexpr unsigned kMusic = velbric::assets::AudioType::MUSIC;
inline constexpr unsigned kVoices = velbric::assets::AudioType::VOICE;
inline constexpr unsigned kSounds = kEffects | kMusic | kVoices;
inline constexpr unsigned kAnimations = 8;
inline constexpr unsigned kAnimators = 16;
inline constexpr unsigned kVideos = 32;
inline constexpr unsigned kTweens = 64;
/// What an activity stops when it changes screens within itself: the moving pictures, the
/// effects and the voice; its music goes on.
inline constexpr unsigned kScreen = kAnimations | kAnimators | kEffects | kVoices;
inline constexpr unsigned kAll = kSounds | kAnimations | kAnimators | kVideos | kTweens;
}  // namespace media

/// Stops at once what `what` names, everywhere in the engine: the one way an activity silences
/// and stills its stage (tweens are killed without completing).
void stopMedia(unsigned what);

/// What an activity that loads behind a picture asks of the loading screen beyond its data
/// (`UnitScene::loadBehind`).
struct LoadBehind {
    /// What the screen leaves out, for the activity to load when it needs it.
    std::vector<velbric::core::SceneData::AssetRef> later;
    /// Whether the screen's dots fade in before the data starts to load.
    bool dotsFade = true;
    /// Whether the unit's kit loads as the scene comes on stage, before the screen shows.
    bool kitFirst = false;
    /// Whether the scene fades in at once, under the screen, rather than once its data is in.
    bool fadeUnder = false;
};

/// The root of every scene of a unit: a launcher scene that owns, from its construction to its
/// disposal, its own copy of the unit's common kit (the bindings of the unit's common scene
/// file, read at once in the game's locale; their pictures and sounds load when a scene asks).
/// Two scenes never share a kit, so an activity made while the menu still shows has its own.
/// The scene starts untouchable. Each unit gives it its kit's class through `UnitKidoraScene`.
///
/// It is also the base of every activity: an activity leaves through `leaveToMenu` (the unit's
/// menu, made by the unit's row that the program hands the launcher) or `leaveFor` (another scene
/// of its own), never through `gotoScene`. Leaving happens once: `beforeLeaving` runs, then what
/// `setLeavingStops` named stops, then the white fade hands over. A leave asked for while the
/// scene cannot leave (it is leaving already, or still fading in) does nothing at all: the scene
/// stays as it was, and a later one leaves. One asked for as the scene comes on stage, before its
/// arrival has shown anything (a screen whose files fail, from its `onAddedToStage`), happens.
class UnitScene : public kidora::KidoraScene {
public:
    /// Makes the unit's common kit; throws when the unit's common file cannot be read.
    using CommonFactory = base::Ref<velbric::core::SceneData> (*)();

    /// The remove action is checked first, so an invalid one fails before the kit is read.
    UnitScene(int unit, CommonFactory makeCommon, base::Ref<velbric::core::SceneData> sceneData, bool nativeRender,
              int onRemoveAction);

    /// The kit, the same object for the whole life of the scene.
    [[nodiscard]] velbric::core::SceneData& commonKit() const;
    /// The unit's number, 0 to 14.
    [[nodiscard]] int unit() const { return _unit; }

    /// Leaves for a new menu of the unit, without its introduction; throws when the program has no
    /// row for the unit. When the menu's files cannot be read (lost, cut short, garbled), the
    /// grown-up is told that the unit has to be downloaded again (alert 336), as the catalogue's
    /// PLAY tells it, and the scene leaves for the catalogue instead. Nothing happens while the
    /// scene cannot leave.
    void leaveToMenu();
    /// Leaves for `next`, made by the caller while the scene still shows. While the scene cannot
    /// leave, `next` is disposed at once and never shown.
    void leaveFor(base::Ref<kidora::KidoraScene> next);
    /// What `open` did.
    enum class Opened : std::uint8_t {
        Leaves,         ///< The screen is made and the scene leaves for it.
        NothingToOpen,  ///< The scene cannot leave now, or `make` made nothing.
        CannotBeRead,   ///< The screen's files cannot be read: the scene stays, and says so.
    };
    using ScreenMaker = std::function<base::Ref<kidora::KidoraScene>()>;
    /// Leaves for the screen that `make` makes, `what`, made through `makeScreen`: when its files
    /// cannot be read the grown-up is told and the scene neither leaves nor changes, so whatever
    /// the scene stopped on the way (its touches, its guide) the caller gives back on
    /// `Opened::CannotBeRead`.
    Opened open(std::string_view what, const ScreenMaker& make);
    /// As `open`, for a screen this scene cannot stay on after (it has faded out or ended): when
    /// the screen's files cannot be read, the grown-up is told and the child goes to the unit's
    /// menu instead (to the catalogue when the menu's cannot be read either, told once).
    void openOrMenu(std::string_view what, const ScreenMaker& make);
    /// From the first `leaveToMenu` or `leaveFor` that leaves on.
    [[nodiscard]] bool leaving() const { return _leaving; }
    /// Whether a leave asked for now happens: the scene is not leaving, and no fade of it runs
    /// (its arrival, once it shows the scene, would swallow the switch). A leave that a screen
    /// asks for from its own arrival, before anything has shown, happens. A screen that readies
    /// itself to go (its own flags, what it stops) asks this first.
    [[nodiscard]] bool mayLeave() const { return !_leaving && mayHandOver(); }
    /// A scene that lives on while another is current (a board game between its challenges) and
    /// is current again may leave once more.
    void backOnStage() { _leaving = false; }

protected:
    /// Makes the screen that one of this scene's buttons opens, `what` (its tag), while this scene
    /// still shows: its bindings read its files now. When they cannot be read (lost or cut short)
    /// the error is reported, the grown-up is told that the unit has to be downloaded again
    /// (alert 336) and nothing is made: this scene stays as it was, and the child goes on here.
    [[nodiscard]] base::Ref<kidora::KidoraScene> makeScreen(std::string_view what, const ScreenMaker& make) const;
    /// What stops as the scene leaves, after `beforeLeaving` (`media::kScreen` unless set).
    void setLeavingStops(unsigned what) { _leavingStops = what; }
    /// Runs once as the scene starts to leave, before its media stop: what the activity ends,
    /// fades or lets go of itself (its timers, its video's listener). `leaving()` is already true.
    virtual void beforeLeaving() {}

    /// For an activity that loads behind a picture of its own, called from its constructor: unit
    /// `unit`'s loading picture of kind `kind` is read on workers from now on, and the scene's own
    /// data loads behind it when the scene first comes on stage (at once where there is no
    /// program). Then the picture goes, `onLoaded` builds the activity, and the scene fades in as
    /// any other. Coming on stage again later only fades in.
    void loadBehindPicture(int unit, std::string_view kind, LoadBehind behind = {});
    /// The same behind `picture`, one of the scene's own; none: the launcher's own picture.
    void loadBehind(base::Ref<velbric::assets::Animation> picture, LoadBehind behind = {});
    /// What an activity that loads behind its picture starts once, as it first comes on stage,
    /// before the loading screen shows (its tune, a read on workers).
    virtual void beforeLoading() {}
    /// What an activity that loads behind its picture builds, once, when its data is in.
    virtual void onLoaded() {}
    void onAddedToStage() override;
    void onLoadComplete() override;

    /// The scene's own data and nodes go first, then the kit.
    void onDispose() override;

private:
    // An activity leaves through `leaveToMenu` or `leaveFor`, so that its hook always runs.
    using kidora::KidoraScene::gotoScene;

    /// `make`'s screen, or nothing with `failed` set when its files cannot be read (reported, and
    /// the grown-up told).
    base::Ref<kidora::KidoraScene> tryToMake(std::string_view what, const ScreenMaker& make, bool& failed) const;

    int _unit;
    base::Ref<velbric::core::SceneData> _commonData;
    unsigned _leavingStops = media::kScreen;
    bool _leaving = false;
    enum class Loading : std::uint8_t { Shown, Waiting, Reading };
    Loading _loading = Loading::Shown;
    std::unique_ptr<LoadingPicture> _picture;
    base::Ref<velbric::assets::Animation> _ownPicture;
    LoadBehind _behind;
};

/// The typed face of the root scene of one unit: `units::unit<N>::KidoraScene` names it with the
/// unit's `common::CommonData` and number.
template <class Common, int Unit>
class UnitKidoraScene : public UnitScene {
public:
    explicit UnitKidoraScene(base::Ref<velbric::core::SceneData> sceneData = nullptr, bool nativeRender = false,
                             int onRemoveAction = ONREMOVE_STOP_DISPOSE)
        : UnitScene(Unit, &makeCommon, std::move(sceneData), nativeRender, onRemoveAction)
    {
    }

    [[nodiscard]] Common& commonData() const { return static_cast<Common&>(commonKit()); }

private:
    static base::Ref<velbric::core::SceneData> makeCommon() { return base::make<Common>(); }
};

}  // namespace units::shared
