/*
 * Shows one still picture under the common buttons and waits for back, which fades the scene out
 * and leaves for the menu.
 */
#include "units/unit9/augmentedreality/AugmentedReality.h"

#include "tween/Juggler.h"
#include "tween/Tween.h"
#include "velbric/ui/ActionEvent.h"

namespace units::unit9::augmentedreality {

AugmentedReality::AugmentedReality() : unit9::KidoraScene(base::make<AugmentedRealityData>())
{
    _data = base::cast<AugmentedRealityData>(base::Ref<velbric::core::SceneData>(sceneData()));
}

void AugmentedReality::onAddedToStage()
{
    // The picture doubles as the mark that the scene is built, so a second arrival adds nothing
    // twice.
    if (!_picture) {
        _data->loadResources();
        _picture = _data->layout_loading_ar_parental_control();
        addNode(_picture);
        commonData().loadResources();
        _commonLayout = commonData().layout_all();
        _commonLayout->setMode(common::CommonLayout::MODE_BACK_HELP);
        addNode(_commonLayout);
        setButtonsListener(this);
    }
    unit9::KidoraScene::onAddedToStage();
}

void AugmentedReality::onActionEvent(const velbric::ui::ActionEvent& event)
{
    // Help shows and says nothing here: the picture is for grown-ups.
    if (event.node() == nullptr || leaving() || event.node()->tag() != commonData().tag_common_back()) {
        return;
    }
    // Touch goes off before the fade, so that a second press can't start another one; the menu is
    // asked for only when the fade ends.
    setTouchable(false);
    tween::to(this, kBackFade, {.alpha = 0}).onComplete(this, [this] { leaveToMenu(); });
}

void AugmentedReality::onDispose()
{
    _picture = nullptr;
    _commonLayout = nullptr;
    unit9::KidoraScene::onDispose();
}

}  // namespace units::unit9::augmentedreality
