#pragma once

#include "base/Ref.h"
#include "units/unit4/journal/Feeling.h"
#include "velbric/assets/Animation.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace units::unit4::journal {

/// One feeling's button on the journal's index: the layout's button (its normal, chosen and
/// pressed looks) and a star in its lower right corner when the feeling's page is stored, read
/// once when the index is built. Choosing it shows the chosen look and has Mippo say the
/// feeling's name in both languages. Owned by the index.
class IndexButton {
public:
    /// The star is added beside `button`, in its parent, and takes no touches.
    IndexButton(Feeling& feeling, base::Ref<velbric::ui::Button> button, base::Ref<velbric::assets::Animation> star);

    [[nodiscard]] Feeling& feeling() const noexcept { return *_feeling; }
    [[nodiscard]] velbric::ui::Button& button() const noexcept { return *_button; }
    [[nodiscard]] velbric::ui::AnimationNode& star() const noexcept { return *_star; }
    [[nodiscard]] bool selected() const noexcept { return _button->selected(); }
    /// Shows or hides the chosen look. Choosing starts Mippo's name pair unless it plays already;
    /// `say` false shows the look alone. Letting go stops the pair.
    void setSelected(bool selected, bool say = true);

private:
    static constexpr float kStarInset = 10;  // from the button's lower right corner

    Feeling* _feeling;
    base::Ref<velbric::ui::Button> _button;
    base::Ref<velbric::ui::AnimationNode> _star;
};

}  // namespace units::unit4::journal
