#pragma once

#include <cstdint>

#include "base/Ref.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/Button.h"

namespace units::shared::menu {

struct MenuContent;

/// The unit's credits: every frame of the menu file's credits animation as one page, stacked in
/// a column over a full-screen page of the unit's colour, with the kit's back button. Once on
/// stage the column waits 2 s, then rises by itself at 50 units a second; a finger that touches
/// it stops that for good and drags it one to one. Made by the menu at each opening and
/// disposed at each close.
class Credits : public velbric::core::NodeGroup {
    VELBRIC_NODE(Credits, "units.shared.menu::Credits")
public:
    static constexpr double kPause = 2;
    static constexpr double kSpeed = 50;
    static constexpr int kBottomMargin = 50;
    static constexpr int kStageHeight = 768;

    Credits() = default;
    Credits(const MenuContent& content, std::uint32_t pageColour);

    /// The back button inside the credits (the first node tagged "common_back").
    [[nodiscard]] base::Ref<velbric::ui::Button> back() const;
    /// The frame step, seconds; runs the automatic scrolling.
    void update(double elapsed);

    /// The column's top, 0 at the stage top; the column's height with its bottom margin.
    [[nodiscard]] float scrollY() const;
    [[nodiscard]] int size() const noexcept { return _size; }
    [[nodiscard]] bool scrolling() const noexcept { return _auto; }
    [[nodiscard]] int pageCount() const;

    void onTouchEvent(velbric::core::TouchEvent& event) override;

protected:
    void onAddedToStage() override;

private:
    void scroll(float inc);

    base::Ref<velbric::core::NodeGroup> _pages;
    int _size = 0;
    bool _auto = false;
    double _stop = 0;
};

}  // namespace units::shared::menu
