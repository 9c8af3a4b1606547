#pragma once

#include <cstdint>
#include <vector>

#include "base/Ref.h"
#include "units/shared/wordmachine/WordMachineRow.h"
#include "units/unit0/wordmachine/data/Interactive.h"
#include "velbric/animator/Animator.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"

namespace velbric::core {
class SceneData;
}

namespace units::unit0::wordmachine {

/// The panel of one word of unit 0's word machine: a title picture and three to five option
/// pictures; tapping an option says its word and then its comment. The first panel of a run
/// gives a spoken help, and a panel reminds the child twice a run after 60 s without a tap.
/// Built when it opens and disposed when it has slid away; owned by the scene's node tree.
class InteractiveMenu : public velbric::core::NodeGroup, public velbric::ui::ActionListener {
    VELBRIC_NODE(InteractiveMenu, "units.unit0.wordmachine::InteractiveMenu")
public:
    static constexpr std::int32_t INSTRUCTIONS_NONE = 0;
    static constexpr std::int32_t INSTRUCTIONS_HELP = 1;
    static constexpr std::int32_t INSTRUCTIONS_TIMEOUT1 = 2;
    static constexpr std::int32_t INSTRUCTIONS_TIMEOUT2 = 3;
    /// Seconds without an accepted option tap before a reminder.
    static constexpr double kTimeout = 60;
    /// Seconds after the panel starts to slide in before it speaks.
    static constexpr double kSpeakDelay = 0.75;

    InteractiveMenu() = default;
    InteractiveMenu(velbric::core::SceneData& data, base::Ref<velbric::assets::Animation> background,
                    base::Ref<data::Interactive> interactive, bool help, bool intro,
                    const base::Ref<velbric::core::Node>& hat, shared::wordmachine::WordMachineMemory& memory);

    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;

    [[nodiscard]] const std::vector<base::Ref<velbric::ui::Button>>& buttons() const { return _buttons; }
    [[nodiscard]] data::InteractiveOption* option() const { return _option.get(); }

protected:
    void onAddedToStage() override;
    void onRemovedFromStage() override;
    void onDispose() override;

private:
    void instructions(std::int32_t type);
    void remind();
    void restartTimeout();
    [[nodiscard]] velbric::assets::Audio& line(std::string_view id) const;

    std::vector<base::Ref<velbric::assets::Audio>> _lines;
    base::Ref<data::Interactive> _interactive;
    bool _help = false;
    bool _intro = false;
    base::Weak<velbric::core::Node> _hat;
    std::vector<base::Ref<velbric::ui::Button>> _buttons;
    base::Ref<data::InteractiveOption> _option;
    base::Ref<velbric::animator::Animator> _timeout;
    base::Ref<velbric::animator::Animator> _delay;
    shared::wordmachine::WordMachineMemory* _memory = nullptr;
    bool _left = false;
};

}  // namespace units::unit0::wordmachine
