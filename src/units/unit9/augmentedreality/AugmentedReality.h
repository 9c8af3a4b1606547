#pragma once

#include "base/Ref.h"
#include "units/unit9/KidoraScene.h"
#include "units/unit9/augmentedreality/AugmentedRealityData.h"
#include "units/unit9/common/Kit.h"
#include "velbric/ui/ActionListener.h"

namespace units::unit9::augmentedreality {

/// The grown-ups' picture of unit 9's solids in the room, with back and help: the menu's hidden
/// "ar" button opens it, and back returns to the menu. The game owns it while it is current; it
/// owns its bindings.
class AugmentedReality : public unit9::KidoraScene, public velbric::ui::ActionListener {
    VELBRIC_NODE(AugmentedReality, "units.unit9.augmentedreality::AugmentedReality")
public:
    static constexpr double kBackFade = 0.3;

    AugmentedReality();

    void onActionEvent(const velbric::ui::ActionEvent& event) override;

    [[nodiscard]] const base::Ref<velbric::core::Node>& picture() const { return _picture; }
    [[nodiscard]] const base::Ref<common::CommonLayout>& commonLayout() const { return _commonLayout; }

protected:
    void onAddedToStage() override;
    void onDispose() override;

private:
    base::Ref<AugmentedRealityData> _data;
    base::Ref<velbric::core::Node> _picture;
    base::Ref<common::CommonLayout> _commonLayout;
};

}  // namespace units::unit9::augmentedreality
