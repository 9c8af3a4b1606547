#pragma once

#include <vector>

#include "base/Ref.h"
#include "units/unit7/mydaygame/data/Records.h"
#include "velbric/core/NodeGroup.h"

namespace velbric::ui {
class AnimationNode;
}

namespace units::unit7::mydaygame {
class MyDayGameData;
class MyDayScene;
}  // namespace units::unit7::mydaygame

namespace units::unit7::mydaygame::ui {

/// One thing standing in the cupboard.
class DockItem : public velbric::core::NodeGroup {
    VELBRIC_NODE(DockItem, "units.unit7.mydaygame.ui::DockItem")
public:
    DockItem() = default;
    explicit DockItem(data::SelectionItem item);
    [[nodiscard]] const data::SelectionItem& item() const { return _item; }

private:
    data::SelectionItem _item;
};

/// The cupboard of a question: it rises from the bottom of the stage and opens its doors on the
/// right thing and the wrong ones, shuffled on its shelf. A tap chooses (dragging out of a
/// cupboard is too hard at four): the thing bounces, says its word and goes to the room. The
/// room takes a wrong thing away, and the rest close the gap; after the right one the cupboard
/// shuts and sinks by itself while the thing flies on, outside the cupboard. Owned by the room
/// while its question runs.
class Dock : public velbric::core::NodeGroup {
    VELBRIC_NODE(Dock, "units.unit7.mydaygame.ui::Dock")
public:
    static constexpr float kShownY = 530;
    static constexpr float kHiddenY = 800;
    static constexpr float kWidth = 780;
    static constexpr float kShelfY = 176;  ///< the shelf the things stand on, from the cupboard's top
    static constexpr float kMinGap = 120;  ///< between the middles of two things
    static constexpr double kRise = 0.5;
    static constexpr double kDoors = 0.4;
    static constexpr double kCloseGap = 0.3;
    static constexpr double kBounce = 0.15;

    Dock() = default;
    Dock(MyDayGameData& data, MyDayScene& scene, const data::Selection& selection, int level);

    void appear();
    /// Shuts and sinks, then removes itself.
    void disappear();
    /// Notices a thing gone and closes the gap.
    void update(double elapsed);
    [[nodiscard]] std::vector<DockItem*> items() const;
    [[nodiscard]] bool open() const { return _open; }

    void onTouchEvent(velbric::core::TouchEvent& event) override;

private:
    void layOut(bool glide);

    base::Weak<MyDayScene> _scene;
    base::Ref<velbric::core::NodeGroup> _shelf;
    base::Ref<velbric::ui::AnimationNode> _left;
    base::Ref<velbric::ui::AnimationNode> _right;
    int _count = 0;
    bool _open = false;
};

}  // namespace units::unit7::mydaygame::ui
