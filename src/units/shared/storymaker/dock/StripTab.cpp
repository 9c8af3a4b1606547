/*
 * Runs a scrolling strip of thumbnails and decides what a touch on it means. setData prepares
 * window, container and overlay before it calls the subclass's buildThumbnails, which uses them,
 * and then derives the scroll limit from the width returned. A touch on an arrow sets a direction
 * that update turns into movement until the touch ends. A touch on a thumbnail starts a preview
 * and then becomes either a scroll or a pull, and keeps that role until it ends.
 */
#include "units/shared/storymaker/dock/StripTab.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Error.h"
#include "units/shared/storymaker/Editor.h"
#include "units/shared/storymaker/dock/Rollover.h"
#include "units/shared/storymaker/dock/Sounds.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/SequenceNode.h"

namespace units::shared::storymaker::dock {

void StripTab::setData(Editor& editor, data::StoryMakerExtendedData& data)
{
    Tab::setData(editor, data);
    _viewport = getNodeByTag("tab_scroll_viewport");
    if (!_viewport) {
        throw base::Error("StripTab.setData(): window missing - tab_scroll_viewport in " + toString());
    }
    // The window in the tab's own units.
    const velbric::display::Rectangle box = _viewport->getBounds(this);
    _window = box;
    _viewport->setAlpha(0);
    _viewport->setTouchable(false);
    _scrollLeft = byTag<velbric::ui::SequenceNode>("tab_scroll_left");
    _scrollRight = byTag<velbric::ui::SequenceNode>("tab_scroll_right");
    setTouchInternalListener(true);

    _container = base::make<velbric::core::NodeGroup>();
    // Index 0 puts the strip beneath the tab's other nodes, while the overlay is added last and
    // lies above them.
    addNodeAt(_container, 0);
    _container->setPosition(_window.x, _window.y);
    _rolloverContainer = base::make<velbric::core::NodeGroup>();
    _rolloverContainer->setTouchable(false);
    addNode(_rolloverContainer);

    const float lastRight = buildThumbnails();
    // With the window at 60, 800 wide, and thumbnails ending at 961, the limit is 60 - 161 = -101,
    // so the strip moves between -101 and 60. Thumbnails that end at 500 give 60, and the strip
    // stays put.
    _containerScrollLimit = std::trunc(_window.x + std::min(_window.width - lastRight, 0.0f));
    updateScroll(0);
}

void StripTab::update(double elapsed)
{
    if (_scrollDir != 0 && _container) {
        updateScroll(static_cast<float>(_scrollDir * SCROLL_SPEED * elapsed));
    }
}

void StripTab::stopRollover()
{
    if (_rollover) {
        _rollover->stop(true);
    }
}

void StripTab::updateScroll(float dx)
{
    const float x = std::min(std::max(_container->x() + dx, _containerScrollLimit), _window.x);
    _container->setX(x);
    // The overlay follows the strip because a rollover positions its holder in the strip's
    // coordinates.
    _rolloverContainer->setPosition(_container->x(), _container->y());
    if (_scrollLeft) {
        // State -1 means nothing is left to reveal on that side, 1 means the arrow is held and
        // scrolling its way, 0 is at rest.
        _scrollLeft->setState(x < _window.x ? (_scrollPressed && dx > 0 ? 1 : 0) : -1);
    }
    if (_scrollRight) {
        _scrollRight->setState(x > _containerScrollLimit ? (_scrollPressed && dx < 0 ? 1 : 0) : -1);
    }
}

void StripTab::playArrowSound()
{
    playSound(sceneDataOf(data()), "sfx_buttons_changestickersbutton", "sfx_common_buttons_changestickersbutton");
}

void StripTab::onTouchEvent(velbric::core::TouchEvent& event)
{
    const velbric::core::Touch& touch = event.touch();
    velbric::core::Node* touched = touch.node();
    Editor* editor = this->editor();
    if (touch.isBegan()) {
        // This also keeps a missing arrow, whose pointer is null, from matching a touch without a
        // node.
        if (touched == nullptr) {
            return;
        }
        if (touched == _scrollLeft.get() || touched == _scrollRight.get()) {
            _scrollDir = touched == _scrollLeft.get() ? 1 : -1;
            _scrollPressed = true;
            playArrowSound();
            return;
        }
        velbric::core::Node* thumbnail = thumbnailOf(*touched);
        if (thumbnail == nullptr) {
            return;
        }
        // The editor sees the same touch after the tab and must not take the thumbnail itself.
        touched->setTouchable(false);
        _touched = base::Weak<velbric::core::Node>(touched);
        if (_rollover) {
            // Ended before the new preview is made, since that reads the thumbnail's alpha: a
            // second press during the settling would otherwise record 0 and leave the thumbnail
            // invisible.
            _rollover->stop(true);
        }
        _rollover = preview(*thumbnail);
        _dragMode = DRAG_NONE;
        _dragBeganPoint = velbric::display::Point{touch.globalX(), touch.globalY()};
        return;
    }
    if (touch.isMoved()) {
        if (_rollover) {
            _rollover->stop(false);
        }
        if (touched == nullptr || !_touched.alive() || thumbnailOf(*touched) == nullptr) {
            return;
        }
        if (_dragMode == DRAG_NONE && _dragBeganPoint) {
            const float dx = std::abs(touch.globalX() - _dragBeganPoint->x);
            const float dy = std::abs(touch.globalY() - _dragBeganPoint->y);
            // Sideways travel is tested first, so (50, 40) scrolls while (30, 25) pulls a copy.
            if (dx >= kScrollDistance) {
                _dragMode = DRAG_SCROLL;
                _dragBeganPoint.reset();
            } else if (dy >= kPullDistance) {
                if (velbric::core::Node* thumbnail = thumbnailOf(*touched); thumbnail != nullptr && editor != nullptr) {
                    _dragMode = DRAG_SCENE;
                    _dragBeganPoint.reset();
                    editor->updateDrag(event, pullCopy(*thumbnail));
                }
            }
        } else if (_dragMode == DRAG_SCROLL) {
            _scrollDir = 0;
            _scrollPressed = false;
            // Moves by the latest step alone; the travel that was needed to reach the threshold is
            // not made up.
            updateScroll(touch.globalX() - touch.previousGlobalX());
        } else if (_dragMode == DRAG_SCENE && editor != nullptr) {
            editor->updateDrag(event);
        }
        return;
    }
    if (touch.isEnded()) {
        if (velbric::core::Node* node = _touched.peek()) {
            node->setTouchable(true);
        }
        _touched = nullptr;
        if (_rollover) {
            _rollover->stop(false);
        }
        if (_dragMode == DRAG_SCENE && editor != nullptr) {
            // The editor receives the end of the drag before the mode is cleared below.
            editor->updateDrag(event);
        }
        _dragMode = DRAG_NONE;
        _dragBeganPoint.reset();
        _scrollDir = 0;
        _scrollPressed = false;
        updateScroll(0);
    }
}

}  // namespace units::shared::storymaker::dock
