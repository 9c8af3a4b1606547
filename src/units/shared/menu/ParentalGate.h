#pragma once

#include <array>
#include <string>

#include "base/Object.h"
#include "base/Ref.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/Label.h"

namespace units::shared::menu {

/// The grown-ups' question before the partner link: a multiplication of two numbers from 1 to 9
/// with five answers, one right, four different wrong ones from 1 to 99, and a back button. Every
/// gate draws anew. It lies on top of the whole menu and, while open, is the only thing that
/// takes a click (the menu asks `owns` first). Owned by the menu while it is open.
class ParentalGate : public base::Object {
public:
    static constexpr int kSlots = 5;
    static constexpr std::uint32_t kRightColour = 0xFFFFFF;
    static constexpr std::uint32_t kWrongColour = 0xCC0000;

    /// Draws a question into `layout` (a fresh copy of the file's layout "parental") and appends
    /// `back` to it; the caller adds the layout to the scene and becomes the listener of
    /// `answerButtons()` and `back`.
    ParentalGate(base::Ref<velbric::core::NodeGroup> layout, base::Ref<velbric::ui::Button> back);

    [[nodiscard]] const base::Ref<velbric::core::NodeGroup>& layout() const noexcept { return _layout; }
    [[nodiscard]] const std::array<base::Ref<velbric::ui::Button>, kSlots>& answerButtons() const noexcept
    {
        return _buttons;
    }
    /// The slot (1 to 5) of an answer button of this gate, or 0 for any other node.
    [[nodiscard]] int slotOf(const velbric::core::Node* node) const;
    /// Whether the node is one of this gate's buttons (an answer or its back button).
    [[nodiscard]] bool owns(const velbric::core::Node* node) const;

    [[nodiscard]] int factorA() const noexcept { return _a; }
    [[nodiscard]] int factorB() const noexcept { return _b; }
    [[nodiscard]] int rightSlot() const noexcept { return _index; }
    /// The number shown on slot `slot` (1 to 5).
    [[nodiscard]] int answerAt(int slot) const;

    /// Shows the chosen answer in the result, white when right and dark red when wrong, blinking
    /// three times; `done` runs 1.6 s later with whether it was right. Returns whether it was.
    template <class F>
    bool choose(int slot, const base::Object* owner, F&& done)
    {
        bool right = showChoice(slot);
        auto& animator = _result->animator();
        animator.addFinishScript(owner, [done = std::forward<F>(done), right]() mutable { done(right); });
        animator.play();
        return right;
    }

    /// Takes the gate out of the scene with all its nodes.
    void close();

private:
    bool showChoice(int slot);
    [[nodiscard]] base::Ref<velbric::ui::Label> label(const std::string& id) const;

    base::Ref<velbric::core::NodeGroup> _layout;
    base::Ref<velbric::ui::Button> _back;
    base::Ref<velbric::ui::Label> _result;
    std::array<base::Ref<velbric::ui::Button>, kSlots> _buttons;
    std::array<int, kSlots> _answers{};
    int _a = 0;
    int _b = 0;
    int _index = 0;
};

}  // namespace units::shared::menu
