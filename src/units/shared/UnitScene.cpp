#include "units/shared/UnitScene.h"

#include <string>

#include "base/Error.h"
#include "base/Log.h"
#include "kidora/Kidora.h"
#include "kidora/UnitShell.h"
#include "kidora/menu/Menu.h"
#include "tween/Juggler.h"
#include "velbric/animator/AnimatorManager.h"
#include "velbric/assets/AnimationManager.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/VideoManager.h"

namespace units::shared {

namespace {

/// A new menu of `scene`'s unit, or the catalogue when the menu's files cannot be read (lost, cut
/// short, garbled), the grown-up told (`tell`) that the unit has to be downloaded again.
base::Ref<kidora::KidoraScene> menuOrCatalogue(const UnitScene& scene, bool tell)
{
    auto* host = kidora::Kidora::instance();
    if (host == nullptr) {
        throw base::NullReference("UnitScene.leaveToMenu()", "No unit menu", "no launcher runs the unit");
    }
    base::Ref<velbric::core::Scene> made = host->makeUnitMenu(scene.unit(), false, tell);
    if (!made) {
        // As from the catalogue's PLAY, the unit cannot be opened: the child goes on to the
        // catalogue, where it can be removed and downloaded again.
        return base::make<kidora::menu::Menu>(false);
    }
    auto menu = base::cast<kidora::KidoraScene>(made);
    if (!menu) {
        throw base::NullReference("UnitScene.leaveToMenu()", "No unit menu",
                                  "unit " + std::to_string(scene.unit()) + "'s menu is not a launcher scene");
    }
    return menu;
}

}  // namespace

void stopMedia(unsigned what)
{
    if ((what & media::kTweens) != 0) {
        tween::killAll(false);
    }
    if ((what & media::kSounds) != 0) {
        velbric::assets::AudioManager::stop(static_cast<std::int32_t>(what & media::kSounds));
    }
    if ((what & media::kAnimations) != 0) {
        velbric::assets::AnimationManager::stop();
    }
    if ((what & media::kAnimators) != 0) {
        velbric::animator::AnimatorManager::stop();
    }
    if ((what & media::kVideos) != 0) {
        velbric::assets::VideoManager::stop();
    }
}

UnitScene::UnitScene(int unit, CommonFactory makeCommon, base::Ref<velbric::core::SceneData> sceneData,
                     bool nativeRender, int onRemoveAction)
    : kidora::KidoraScene(std::move(sceneData), nativeRender, onRemoveAction), _unit(unit), _commonData(makeCommon())
{
    setTouchable(false);
}

velbric::core::SceneData& UnitScene::commonKit() const
{
    if (!_commonData) {
        throw base::NullReference("UnitScene.commonData()", "No common kit", "the scene was disposed");
    }
    return *_commonData;
}

base::Ref<kidora::KidoraScene> UnitScene::tryToMake(std::string_view what, const ScreenMaker& make, bool& failed) const
{
    failed = false;
    try {
        return make();
    } catch (const std::exception& e) {
        failed = true;
        base::log::caught(std::string(className()) + ": " + std::string(what), e);
        if (kidora::Kidora* kidora = kidora::Kidora::instance()) {
            kidora->showOpenFailed();
        }
        return nullptr;
    }
}

base::Ref<kidora::KidoraScene> UnitScene::makeScreen(std::string_view what, const ScreenMaker& make) const
{
    bool failed = false;
    return tryToMake(what, make, failed);
}

UnitScene::Opened UnitScene::open(std::string_view what, const ScreenMaker& make)
{
    if (!mayLeave()) {
        return Opened::NothingToOpen;
    }
    bool failed = false;
    auto next = tryToMake(what, make, failed);
    if (failed) {
        return Opened::CannotBeRead;
    }
    if (!next || !mayLeave()) {
        // Made nothing, or the making itself sent the child elsewhere (to the catalogue).
        if (next && next.get() != this) {
            next->dispose();
        }
        return Opened::NothingToOpen;
    }
    leaveFor(std::move(next));
    return Opened::Leaves;
}

void UnitScene::openOrMenu(std::string_view what, const ScreenMaker& make)
{
    if (open(what, make) == Opened::CannotBeRead && mayLeave()) {
        leaveFor(menuOrCatalogue(*this, false));  // The grown-up has been told already.
    }
}

void UnitScene::leaveToMenu()
{
    if (!mayLeave()) {
        return;  // No menu is made that would not be shown.
    }
    leaveFor(menuOrCatalogue(*this, true));
}

void UnitScene::leaveFor(base::Ref<kidora::KidoraScene> next)
{
    // Still fading in, the white fade would not start and the switch would never come: marked as
    // leaving, with its media stopped, the scene would refuse every later leave.
    if (!mayLeave()) {
        if (next && next.get() != this) {
            next->dispose();  // Never shown: released now rather than with the pool.
        }
        return;
    }
    _leaving = true;
    beforeLeaving();
    stopMedia(_leavingStops);
    gotoScene(std::move(next));
}

void UnitScene::loadBehindPicture(int unit, std::string_view kind, LoadBehind behind)
{
    _picture = std::make_unique<LoadingPicture>(unit, kind);
    _behind = std::move(behind);
    _loading = Loading::Waiting;
}

void UnitScene::loadBehind(base::Ref<velbric::assets::Animation> picture, LoadBehind behind)
{
    _ownPicture = std::move(picture);
    _behind = std::move(behind);
    _loading = Loading::Waiting;
}

void UnitScene::onAddedToStage()
{
    if (_loading == Loading::Shown) {
        kidora::KidoraScene::onAddedToStage();
        return;
    }
    if (_loading == Loading::Reading) {
        return;  // The loading screen has it; it calls onLoadComplete.
    }
    _loading = Loading::Reading;
    if (_behind.kitFirst) {
        commonKit().loadResources();
    }
    beforeLoading();
    auto* host = kidora::Kidora::instance();
    if (host != nullptr) {
        host->loadResourcesAsynchronously(*sceneData(), _picture ? _picture->take() : std::move(_ownPicture),
                                          _behind.dotsFade, _behind.later.empty() ? nullptr : &_behind.later, true);
    }
    if (_behind.fadeUnder) {
        kidora::KidoraScene::onAddedToStage();
    }
    if (host == nullptr) {
        sceneData()->loadResources();
        onLoadComplete();
    }
}

void UnitScene::onLoadComplete()
{
    if (_loading != Loading::Reading) {
        return;
    }
    _loading = Loading::Shown;
    _picture = nullptr;
    _ownPicture = nullptr;
    _behind.later.clear();
    onLoaded();
    if (!_behind.fadeUnder) {
        kidora::KidoraScene::onAddedToStage();
    }
}

void UnitScene::onDispose()
{
    _picture = nullptr;
    _ownPicture = nullptr;
    kidora::KidoraScene::onDispose();
    if (_commonData) {
        _commonData->dispose();
    }
}

}  // namespace units::shared
