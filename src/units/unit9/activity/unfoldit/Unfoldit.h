#pragma once

#include <string>

#include "base/Ref.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/IdleLadder.h"
#include "units/unit9/KidoraScene.h"
#include "units/unit9/activity/unfoldit/SliderSteps.h"
#include "units/unit9/activity/unfoldit/UnfolditData.h"
#include "units/unit9/activity/unfoldit/UnfolditDataLayouts.h"
#include "units/unit9/common/Kit.h"
#include "velbric/ui/ActionListener.h"
#include "velbric/ui/AnimationNode.h"

namespace units::unit9::activity::unfoldit {

using Slider = unfolditdata_layouts::layout_S_slider;

/// Unfold the shape: a solid of the workshop opens out into its flat net as the child slides the
/// knob (or presses its arrows) to the right, and folds back to the left. When the net lies open,
/// the narrator asks which flat shapes the child sees, Mippo answers and the net's outline
/// flashes. The first visit of a run teaches the slider with the hand; later ones start with a
/// spoken question. An idle child is shown the slider, then helped by the hand, then the help
/// button. Back returns to the workshop on the same bench. Made by the workshop with a shape (cube,
/// cone, cylinder, prism or pyramid); the game owns it while it is current; it owns its bindings.
class Unfoldit : public unit9::KidoraScene, public velbric::ui::ActionListener {
    VELBRIC_NODE(Unfoldit, "units.unit9.activity.unfoldit::Unfoldit")
public:
    /// Seconds: the idle prompts, the slider's and help button's flash, the outline's flash.
    static constexpr double kIdleFirst = 7;
    static constexpr double kIdleLater = 10;
    static constexpr double kMusicVolume = 0.2;

    /// The registry makes it with a cube.
    explicit Unfoldit(std::string shape = "cube");

    void update(double elapsed) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;

    [[nodiscard]] UnfolditData& data() const { return *_data; }
    [[nodiscard]] const std::string& shape() const { return _shape; }
    [[nodiscard]] const base::Ref<Slider>& slider() const { return _slider; }
    [[nodiscard]] const base::Ref<velbric::ui::AnimationNode>& object() const { return _object; }
    [[nodiscard]] const base::Ref<velbric::ui::AnimationNode>& outline() const { return _outline; }
    [[nodiscard]] const base::Ref<common::CommonLayout>& commonLayout() const { return _commonLayout; }
    [[nodiscard]] const base::Ref<common::Script>& script() const { return _script; }
    [[nodiscard]] std::int32_t frame() const { return _frame; }
    [[nodiscard]] const SliderSteps& steps() const { return _steps; }
    [[nodiscard]] bool narrating() const { return _narrating; }
    [[nodiscard]] const shared::game::IdleLadder& idle() const { return _idle; }

protected:
    void onAddedToStage() override;
    void beforeLeaving() override;
    void onDispose() override;

private:
    enum class Side : std::uint8_t { Right, Left };

    void prepareActivity();
    void startActivity();
    void tutorialDemonstration();
    void helpDemonstration(Side side);
    void showFrame(std::int32_t frame);
    void place(std::int32_t frame);
    void onFinishUnfoldIt();
    void removeTutorial();
    void resetIdle();
    bool idlePrompt(int rung);
    void flash(velbric::core::Node& node);
    void stopHand();
    [[nodiscard]] base::Ref<velbric::core::Node> shapeNode(const std::string& suffix) const;

    std::string _shape;
    base::Ref<UnfolditData> _data;
    base::Ref<velbric::ui::AnimationNode> _object;
    base::Ref<velbric::ui::AnimationNode> _outline;
    base::Ref<Slider> _slider;
    base::Ref<common::CommonLayout> _commonLayout;
    base::Ref<common::Script> _script;
    SliderSteps _steps;
    std::int32_t _frame = 0;
    double _offsetX = 0;
    bool _narrating = false;
    bool _prepared = false;
    shared::game::Delays _delays{*this};
    shared::game::IdleLadder _idle;
};

}  // namespace units::unit9::activity::unfoldit
