#pragma once

#include "units/unit7/mydaygame/MyDayScene.h"

namespace units::unit7::mydaygame::scenes {

/// The bathroom at night, level 2: the toothbrush and the toothpaste from the cupboard (the second
/// question follows the toothbrush's section at once), Mippo dragged into the bathtub, Bommi
/// tapped to dry him; while the child holds the bathtub down it bubbles in the first drag and
/// splashes in the second. The towel dragged onto Mippo ends the evening wash.
class NightBathroom : public MyDayScene {
    VELBRIC_NODE(NightBathroom, "units.unit7.mydaygame.scenes::NightBathroom")
public:
    NightBathroom() = default;
    explicit NightBathroom(MyDayGame& game);

    /// The bathtub's touch area of the drag under way, or none.
    [[nodiscard]] velbric::ui::AnimationNode* bathtub() const { return _banera.get(); }

    void onTouchEvent(velbric::core::TouchEvent& event) override;

protected:
    void setState(State state) override;
    void onSectionEnd(const std::string& section) override;

private:
    [[nodiscard]] const char* pressSection() const { return _dragIndex == 0 ? "burbujas" : "salpica"; }

    base::Ref<velbric::ui::AnimationNode> _banera;
    bool _pressed = false;
};

}  // namespace units::unit7::mydaygame::scenes
