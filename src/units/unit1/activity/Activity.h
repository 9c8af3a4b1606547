#pragma once

#include "base/Ref.h"
#include "units/shared/game/FlowGame.h"
#include "units/shared/game/GameFlow.h"
#include "units/unit1/KidoraScene.h"
#include "units/unit1/activity/ActivityData.h"
#include "units/unit1/common/Kit.h"
#include "velbric/ui/ActionListener.h"

namespace kidora {
class KidoraScene;
}
namespace velbric::ui {
class WebcamNode;
}

namespace units::unit1::activity {

/// Unit 1's movement activity: the three levels of the copy-me game and the practice, over the
/// activity's music, with the invitation, the buttons' blinks and a chain of idle prompts that
/// runs once a visit. The selection is the kit's flow, whose levels are scenes of their own: a
/// pick leaves for the copy-me game (levels 1 to 3) or the practice (level 4) at once. Home
/// leaves for the unit's menu; the games come back to a new selector.
class Activity : public shared::game::FlowGame<KidoraScene, ActivityData>, public velbric::ui::ActionListener {
    VELBRIC_NODE(Activity, "units.unit1.activity::Activity")
public:
    // Seconds from the arrival of the selection.
    static constexpr double kBlinkLevel1 = 2;
    static constexpr double kBlinkLevel2 = 3;
    static constexpr double kBlinkLevel3 = 4;
    static constexpr double kPracticeLine = 5;
    static constexpr double kBlinkPractice = 6;
    // Waits of the idle chain, from the end of the line before.
    static constexpr double kIdlePractice = 7;
    static constexpr double kIdleFirstLevel = 3;
    static constexpr double kIdleHome = 1;
    /// The practice's number among the selection's levels.
    static constexpr int kPractice = 4;

    Activity();

    void onActionEvent(const velbric::ui::ActionEvent& event) override;

    [[nodiscard]] const base::Ref<activitydata_layouts::layout_S_level_selector>& levelSelector() const
    {
        return _levelSelectorNode;
    }
    [[nodiscard]] const base::Ref<common::CommonLayout>& commonLayout() const { return _commonLayout; }
    /// The camera the selector looked up, never started nor shown.
    [[nodiscard]] const base::Ref<velbric::ui::WebcamNode>& webcam() const { return _webcam; }

protected:
    void onAddedToStage() override;
    void loadSelection() override;
    void onDispose() override;

private:
    shared::game::GameFlow::Selector makeSelector();
    [[nodiscard]] base::Ref<kidora::KidoraScene> sceneOf(int level) const;

    base::Ref<activitydata_layouts::layout_S_level_selector> _levelSelectorNode;
    base::Ref<common::CommonLayout> _commonLayout;
    base::Ref<velbric::ui::WebcamNode> _webcam;
};

}  // namespace units::unit1::activity
