/*
 * Moves one node at a time from pick-up to the end of its touch and then settles its fate. follow
 * both starts a drag and carries it on; each step turns, confines and dims the node, and the last
 * one leads to drop, flick or removal. Dimming is the verdict itself: alpha below 1 at the end
 * means removal. pickUp is the same start, marked as a page sticker's.
 */
#include "units/shared/storymaker/StickerDrag.h"

#include <cmath>

#include "units/shared/storymaker/Editor.h"
#include "units/shared/storymaker/PlaceNode.h"
#include "units/shared/storymaker/StickerNode.h"
#include "units/shared/storymaker/Story.h"
#include "units/shared/storymaker/data/Place.h"
#include "units/shared/storymaker/data/Sticker.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"

namespace units::shared::storymaker {

using velbric::core::Node;
using velbric::core::NodeGroup;

StickerDrag::StickerDrag(Editor& editor) : _editor(editor), _layer(base::make<NodeGroup>()), _drag(editor, editor) {}

void StickerDrag::pickUp(const velbric::core::TouchEvent& event, const base::Ref<Node>& sticker)
{
    follow(event, sticker);
    // Set after follow, which clears the flag whenever it is given a node.
    _ofPage = true;
}

void StickerDrag::follow(const velbric::core::TouchEvent& event, const base::Ref<Node>& node)
{
    const velbric::core::Touch& touch = event.touch();
    if (node) {
        _ofPage = false;
        if (node->parent() == nullptr) {
            _layer->addNode(node);
            if (dynamic_cast<StickerNode*>(node.get()) != nullptr) {
                node->setPosition(touch.globalX(), touch.globalY());
            } else {
                // Centres the preview on the finger: half of the scaled page is 384 by 288, so a
                // touch at (500, 400) puts its corner at (116, 112).
                node->setScale(kPlacePreviewScale);
                node->setPosition(touch.globalX() - 1024 * kPlacePreviewScale / 2,
                                  touch.globalY() - 768 * kPlacePreviewScale / 2);
            }
        }
        _drag.pickUp(node, touch);
        // A drag taken up in mid-touch counts steps towards a flick only from kFlickDelay later:
        // taken up at 12.0, from 13.0.
        _timestamp = touch.isBegan() ? 0 : touch.timestamp();
        _deleteInc = {0, 0};
        _deleteTimestamp = 0;
    }
    if (_drag.node() == nullptr) {
        return;
    }
    Node& dragged = *_drag.node();
    const auto [dx, dy] = _drag.follow(touch);
    if (auto* sticker = dynamic_cast<StickerNode*>(&dragged);
        sticker != nullptr && sticker->sticker() && sticker->sticker()->flippable()) {
        // Only the sign changes, so the size stays; a step from 0 to 1 keeps the facing.
        if (dx < 0) {
            sticker->setScaleX(-std::abs(sticker->scaleX()));
        } else if (dx > 1) {
            sticker->setScaleX(std::abs(sticker->scaleX()));
        }
    }
    // The zones judge the bounds from before the shift back onto the page.
    // The zones judge the bounds from before the shift back onto the page.
    dragged.setAlpha(inDeleteZone(_drag.keepInside({0, 0, 1024, 768})) ? 0.5f : 1.0f);

    if (touch.isMoved() && touch.timestamp() - _timestamp >= kFlickDelay) {
        _deleteInc = {dx, dy};
        _deleteTimestamp = touch.timestamp();
    }
    if (!touch.isEnded()) {
        return;
    }
    // Keeps the node alive to the end of the method, as removal from its parent could otherwise
    // destroy what dragged refers to.
    base::Ref<Node> keep = _drag.release();
    bool flying = false;
    if (dragged.alpha() >= 1) {
        const double dt = touch.timestamp() - _deleteTimestamp;
        const float d2 = _deleteInc.x * _deleteInc.x + _deleteInc.y * _deleteInc.y;
        // A last step of (24, 18) gives 900 and flies if the touch ends within 0.05 s of it; (20,
        // 20) gives 800 and lands. With no step recorded the distance is 0, so flick is not
        // reached and cannot divide by zero.
        if (dt > DELETE_TIMESTAMP || d2 < DELETE_DISTANCE2) {
            drop(dragged);
        } else {
            flick(dragged);
            flying = true;
        }
    } else {
        dragged.removeFromParent(true);
    }
    // The drag layer keeps only what flies off.
    for (int i = _layer->nodeCount() - 1; i >= 0; --i) {
        Node& child = _layer->getNodeAt(i);
        // A dropped place's preview is cleared here, since drop passes on only its record.
        if (!(flying && &child == &dragged) && !(child.hasAnimator() && child.animator().playing())) {
            _layer->removeNodeAt(i, true);
        }
    }
}

bool StickerDrag::inDeleteZone(const velbric::display::Rectangle& b)
{
    const bool corner = (b.width < 90 || b.height < 90) && b.y < 60 && (b.x < 55 || b.x + b.width > 965);
    const bool lowerDock = b.y + b.height > 670;
    // This comes to a top below 550, with the right edge left of 360 or the left edge right of
    // 765.
    const bool shoulders = 600 - b.y < 50 && (b.x + b.width - 50 < 310 || b.x + 50 > 815);
    return corner || lowerDock || shoulders;
}

void StickerDrag::drop(Node& node)
{
    node.setPosition(std::trunc(node.x()), std::trunc(node.y()));
    if (auto* sticker = dynamic_cast<StickerNode*>(&node)) {
        if (sticker->parent() == _layer.get()) {
            _editor.story()->addSticker(*sticker);
        }
        sticker->animate();
        return;
    }
    if (auto* place = dynamic_cast<PlaceNode*>(&node); place != nullptr && place->place()) {
        _editor.story()->setPlace(place->place());
        place->place()->playAudio();
    }
}

void StickerDrag::flick(Node& node)
{
    node.setTouchable(false);
    // A flying sticker is no longer the page's: saving now must not keep it.
    if (node.parent() != _layer.get()) {
        node.moveToGroup(*_layer);
    }
    const float length = std::sqrt(_deleteInc.x * _deleteInc.x + _deleteInc.y * _deleteInc.y);
    const velbric::display::Point to{node.x() + _deleteInc.x / length * DELETE_FADE_DISTANCE,
                                     node.y() + _deleteInc.y / length * DELETE_FADE_DISTANCE};
    // Weak, because the node may be gone before the flight ends.
    base::Weak<Node> weak(&node);
    _drag.fly(node, to, {.speed = DELETE_FADE_SPEED}, true, [weak] {
        if (Node* n = weak.peek()) {
            n->removeFromParent(true);
        }
    });
}

}  // namespace units::shared::storymaker
