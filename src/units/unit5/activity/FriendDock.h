#pragma once

#include <cstdint>
#include <optional>

#include "base/Ref.h"
#include "units/unit5/activity/ActivityData.h"
#include "units/unit5/activity/ActivityDataLayouts.h"
#include "velbric/display/Geometry.h"

namespace velbric::core {
class Node;
class Touch;
}  // namespace velbric::core

namespace units::unit5::activity {

class Activity;

/// The dock along the bottom of the stickers screen: the left friend's button (Mippo or Drakko),
/// the right friend's (any other friend), the slide behind each that rises with the friends the
/// side may change to, and the strip of the pair's stickers between its two arrows, which scroll
/// it while held or follow a finger that drags it. Owned by the activity, which routes the dock's
/// touches and clicks here; the dock tells it which sticker a tap picked.
class FriendDock {
public:
    static constexpr std::int32_t MIPPO = ActivityData::SEQUENCE_ICON_STATE_MIPPO;
    static constexpr std::int32_t DRAKKO = ActivityData::SEQUENCE_ICON_STATE_DRAKKO;
    static constexpr std::int32_t BOMMI = ActivityData::SEQUENCE_ICON_STATE_BOMMI;
    static constexpr std::int32_t OKKI = ActivityData::SEQUENCE_ICON_STATE_OKKI;
    static constexpr float kLowered = 768;
    static constexpr float kLeftRaised = 500;
    static constexpr float kRightRaised = 405;
    /// Design units a second that a held arrow scrolls the strip.
    static constexpr float kScrollSpeed = 500;
    /// Sideways travel after which a touch on the strip drags it rather than taps.
    static constexpr float kDragSlop = 25;

    FriendDock(Activity& activity, base::Ref<activitydata_layouts::layout_S_dock> dock);

    [[nodiscard]] activitydata_layouts::layout_S_dock& node() const { return *_dock; }
    [[nodiscard]] std::int32_t left() const { return _left; }
    [[nodiscard]] std::int32_t right() const { return _right; }
    [[nodiscard]] float scrollLimit() const { return _scrollLimit; }
    [[nodiscard]] velbric::core::Node* heldArrow() const { return _scroll; }
    [[nodiscard]] velbric::core::NodeGroup& viewport() const;

    /// The key of a friend in sticker ids ("mippo") and in film ids ("mq" for Mippo).
    [[nodiscard]] static const char* stickerKey(std::int32_t friendIndex);
    [[nodiscard]] static const char* videoKey(std::int32_t friendIndex);

    /// Fills the strip with the stickers of the pair, keeping its place where it can.
    void buildStrip();
    /// Moves the strip by `increment`, kept between its limit and 0, and shows the arrows for
    /// where it stands.
    void updateScroll(float increment);
    /// Every frame: the held arrow moves the strip.
    void update(double seconds);
    /// Makes `arrow` the held one (the tutorial's press too) and lowers the slides; none lets go.
    void holdArrow(velbric::core::Node* arrow);
    /// Free play's start: strip at its start, no arrow held, slides down at once.
    void reset();

    /// Raises the slide to `y` or, when it stands there, does nothing; 768 lowers it.
    void manageSlide(activitydata_layouts::reference_S_slide& slide, float y = kLowered);
    void hideSlides();
    [[nodiscard]] bool slideRaised(bool leftSide) const;

    /// The visible friend button of a side was clicked: its slide goes up or down.
    void friendButtonClicked(bool leftSide);
    /// A touch that began on a slide's icon: the side's friend becomes the icon's.
    void pickFromSlide(velbric::core::Node& icon);
    /// The strip's touches (its window): a tap returns the sticker under the finger's end.
    [[nodiscard]] velbric::core::Node* stripTouch(const velbric::core::Touch& touch);
    [[nodiscard]] bool isSlideIcon(const velbric::core::Node& node) const;
    [[nodiscard]] bool isArrow(const velbric::core::Node& node) const;
    [[nodiscard]] bool isWindow(const velbric::core::Node& node) const;

private:
    void showButtons();
    void playSelection(std::int32_t friendIndex, bool allFour);

    Activity& _activity;
    base::Ref<activitydata_layouts::layout_S_dock> _dock;
    std::int32_t _left = MIPPO;
    std::int32_t _right = DRAKKO;
    float _scrollLimit = 0;
    velbric::core::Node* _scroll = nullptr;  ///< the arrow held, a node of the dock
    std::optional<velbric::display::Point> _dragBeganPoint;
};

}  // namespace units::unit5::activity
