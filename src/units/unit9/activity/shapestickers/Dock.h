#pragma once

#include <string>
#include <vector>

#include "base/Ref.h"
#include "units/shared/Drag.h"
#include "units/unit9/activity/shapestickers/Solids.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/display/Geometry.h"
#include "velbric/ui/ActionListener.h"

namespace velbric::ui {
class AnimationNode;
class Button;
}  // namespace velbric::ui

namespace units::unit9::activity::shapestickers {

class ShapeStickers;
class ShapeStickersData;

/// The sticker dock: a round opener at the bottom right that raises a column of four kinds of
/// stickers, and the tray along the bottom that a kind fills with flat stickers of that pattern.
/// Choosing a kind is step 1, placing stickers step 2. A sticker of the tray stays where it is: a
/// drag takes a copy, which the scene has the shape judge when it is dropped on the solid; a copy
/// dropped beside it, or a wrong one, glides back into its sticker and goes. The node "dock" of
/// the scene's screen; owned by the screen.
class Dock : public velbric::core::NodeGroup, public velbric::ui::ActionListener {
    VELBRIC_NODE(Dock, "units.unit9.activity.shapestickers::Dock")
public:
    /// Where the column stands closed and open (its top), and how long it takes to rise or sink.
    static constexpr float kColumnClosedY = 669;
    static constexpr float kColumnOpenY = 281;
    static constexpr double kColumnSlide = 0.4;
    /// The tray's stickers stand this far below the top of its container.
    static constexpr float kRowY = 60;
    static constexpr double kGlideBack = 0.3;
    static constexpr double kStickOn = 0.2;

    Dock();

    /// Prepares the dock for the shape `shape`, before the intro: closed, no kind chosen.
    void init(const std::string& shape, ShapeStickers& scene, ShapeStickersData& data);
    void showSlider_V();
    /// 1 while the child is to choose a kind, 2 while placing stickers.
    [[nodiscard]] int getStep() const { return _step; }
    /// The column's kind buttons.
    [[nodiscard]] base::Ref<velbric::core::NodeGroup> getIcons() const;
    /// The kind that the idle prompt chooses for the child: any but the one in the tray.
    [[nodiscard]] base::Ref<velbric::ui::Button> getIconDock() const;
    [[nodiscard]] const base::Ref<velbric::core::NodeGroup>& container_v() const { return _containerV; }
    [[nodiscard]] const base::Ref<velbric::core::NodeGroup>& container_h() const { return _containerH; }
    /// The tray's row of stickers.
    [[nodiscard]] const base::Ref<velbric::core::NodeGroup>& getIconsH() const { return _row; }
    /// The opener, which the prompt for other stickers blinks.
    [[nodiscard]] base::Ref<velbric::ui::Button> icons() const;
    /// As if the kind button `tag` had been tapped.
    void pushButtons(const std::string& tag);
    /// The copy under judgement was right (it sticks and goes) or wrong (it glides back).
    void moveIcon(bool ok);
    /// The x, in the tray's row, of the sticker that fits face `face` (in the covering order) of
    /// the solid `shape`.
    [[nodiscard]] static float positionIconX(unsigned face, const std::string& shape);
    /// The tray's lit rim: shown while the tray is the thing to use.
    void showFace();
    void hideFace();

    [[nodiscard]] const std::string& kind() const { return _kind; }
    [[nodiscard]] bool sliderOpen() const { return _sliderOpen; }
    /// The tray's stickers, left to right, and the copy being carried or judged.
    [[nodiscard]] const std::vector<base::Ref<velbric::ui::AnimationNode>>& stickers() const { return _stickers; }
    [[nodiscard]] velbric::core::Node* carried() const { return _copy.get(); }
    /// The middle of the tray's sticker `flat`, in the coordinates of `space`.
    [[nodiscard]] velbric::display::Point stickerCentre(Flat flat, const velbric::core::Node& space) const;

    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;

protected:
    void onDispose() override;

private:
    void choose(const std::string& kind);
    void closeSlider();
    void fillRow();
    void dropCopy();
    void letGo(bool glide);

    base::Weak<ShapeStickers> _scene;
    const SolidStickers* _solid = &kSolids[0];
    base::Ref<velbric::core::NodeGroup> _containerH;
    base::Ref<velbric::core::NodeGroup> _containerV;
    base::Ref<velbric::core::NodeGroup> _row;
    base::Ref<velbric::core::Node> _face;
    base::Ref<velbric::ui::Button> _opener;
    std::vector<base::Ref<velbric::ui::AnimationNode>> _stickers;
    base::Ref<velbric::core::Node> _copy;
    shared::Drag _drag;
    std::string _kind;
    int _step = 1;
    bool _sliderOpen = false;
};

}  // namespace units::unit9::activity::shapestickers
