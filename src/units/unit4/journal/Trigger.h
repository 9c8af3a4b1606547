#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "units/unit4/KidoraScene.h"
#include "units/unit4/common/Kit.h"
#include "units/unit4/journal/JournalExtendedData.h"
#include "units/unit4/journal/ScreenPictures.h"
#include "units/unit4/journal/TriggerBox.h"
#include "units/unit4/journal/TriggerEasel.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/ActionListener.h"

namespace velbric::ui {
class AnimationNode;
class Button;
class SequenceNode;
class TextureNode;
}  // namespace velbric::ui

namespace units::unit4::journal {

/// The page editor: the child's snapshot on the page, up to three stickers of the feeling and a
/// drawing over the snapshot. A tap on the baby bird brings the feeling's four stickers into the
/// dock; a sticker dragged onto one of the three boxes stays there and its moment is told, one
/// dragged out of its box goes away (or moves to another box). The pencil draws over the
/// snapshot and the eraser takes the drawing away; the camera goes back to the booth for
/// another picture, keeping the stickers and the drawing. The checkmark stores the page and opens
/// the book at it. A voice guides each step once a visit;
/// help shows them again. Made by the booth with the journal's content, which it hands on.
class Trigger : public units::unit4::KidoraScene, public velbric::ui::ActionListener {
    VELBRIC_NODE(Trigger, "units.unit4.journal::Trigger")
public:
    static constexpr std::size_t kBoxes = FeelingPage::kStickers;
    static constexpr int kDockStickers = 4;
    /// How near a box's centre a sticker must be let go to stay there, units.
    static constexpr float kDropReach = 95;
    /// The three boxes, down the right of the page, and their scale.
    static constexpr std::array<velbric::display::Point, kBoxes> kBoxPlaces{
        velbric::display::Point{830, 115}, velbric::display::Point{830, 285}, velbric::display::Point{830, 455}};
    static constexpr float kBoxScale = 0.9F;
    /// The dock's four stickers, beside the baby bird.
    static constexpr std::array<float, kDockStickers> kDockX{250, 430, 610, 790};
    static constexpr float kDockY = 673;
    static constexpr float kDockScale = 0.8F;

    /// An empty copy, as the node classes make one; never shown.
    Trigger();
    /// `fromBooth`: the page arrives with the snapshot just kept.
    Trigger(base::Ref<JournalExtendedData> data, Feeling& feeling, bool fromBooth);

    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;

    // What the editor stands at, for its tests.
    [[nodiscard]] Feeling& feeling() const noexcept { return *_feeling; }
    [[nodiscard]] TriggerBox& box(std::size_t i) const { return *_boxes.at(i); }
    /// The sticker in box `i`, or none.
    [[nodiscard]] const std::optional<std::string>& sticker(std::size_t i) const { return _stickers.at(i); }
    /// The dock's stickers (none for a feeling without stickers), shown once the bird brought them.
    [[nodiscard]] const std::vector<base::Ref<velbric::ui::AnimationNode>>& dock() const noexcept { return _dock; }
    [[nodiscard]] bool stickersBrought() const noexcept { return _brought; }
    [[nodiscard]] velbric::ui::SequenceNode& bird() const { return *_bird; }
    [[nodiscard]] TriggerEasel& easel() const { return *_easel; }
    [[nodiscard]] velbric::ui::Button& pencil() const { return *_pencil; }
    [[nodiscard]] velbric::ui::Button& eraser() const { return *_eraser; }
    [[nodiscard]] velbric::ui::Button& camera() const { return *_camera; }
    [[nodiscard]] velbric::ui::Button& checkmark() const { return *_checkmark; }
    [[nodiscard]] common::CommonLayout& commonLayout() const { return *_commonLayout; }
    [[nodiscard]] bool guiding() const;
    /// Whether the last save reached the storage (false: refused, and kept by the saver); none
    /// before a save.
    [[nodiscard]] std::optional<bool> saved() const noexcept { return _saved; }

protected:
    void onAddedToStage() override;
    void onFadedIn() override;
    void onDispose() override;

private:
    void build();
    void playGuide(bool question);
    void bringStickers();
    void showMoreTools();
    void setTool(TriggerEasel::Tool tool);
    void putSticker(std::size_t box, std::optional<std::string> sticker);
    void beginDrag(const std::string& sticker, std::optional<std::size_t> fromBox, velbric::display::Point at);
    void endDrag(velbric::display::Point at);
    [[nodiscard]] std::optional<std::size_t> boxNear(velbric::display::Point at) const;
    void keepInPage();
    void save();
    void retake();

    base::Ref<JournalExtendedData> _data;
    ScreenPictures _pictures;  // What this screen draws of the journal's atlases.
    Feeling* _feeling = nullptr;
    bool _fromBooth = false;
    bool _brought = false;
    bool _toolsShown = false;
    std::optional<bool> _saved;
    std::array<std::optional<std::string>, kBoxes> _stickers;
    std::array<base::Ref<TriggerBox>, kBoxes> _boxes;
    std::vector<std::string> _dockNames;
    std::vector<base::Ref<velbric::ui::AnimationNode>> _dock;
    base::Ref<velbric::core::NodeGroup> _layout;
    base::Ref<velbric::core::NodeGroup> _dragLayer;
    base::Ref<velbric::ui::AnimationNode> _dragged;
    std::string _draggedName;
    std::optional<std::size_t> _dragFrom;
    bool _drawing = false;
    base::Ref<velbric::ui::TextureNode> _photo;
    base::Ref<TriggerEasel> _easel;
    base::Ref<velbric::ui::SequenceNode> _bird;
    base::Ref<velbric::ui::Button> _pencil;
    base::Ref<velbric::ui::Button> _eraser;
    base::Ref<velbric::ui::Button> _camera;
    base::Ref<velbric::ui::Button> _checkmark;
    base::Ref<common::CommonLayout> _commonLayout;
    base::Ref<common::Script> _guide;
};

}  // namespace units::unit4::journal
