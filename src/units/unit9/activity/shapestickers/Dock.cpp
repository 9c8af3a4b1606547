/*
 * Offers a choice of sticker kind, fills a tray with stickers of that kind, and carries a dragged
 * copy of one to the solid. A tap goes from onActionEvent through choose to fillRow; a drag goes
 * from onTouchEvent to dropCopy, which hands the copy to the scene and gets the verdict back in
 * moveIcon. _step decides whether a drag may begin, and _copy stays set from pick-up until letGo,
 * so taps and a second drag are ignored in between. init has to run before the tray is used,
 * because it finds the child nodes and the solid.
 */
#include "units/unit9/activity/shapestickers/Dock.h"

#include <algorithm>

#include "tween/Juggler.h"
#include "tween/Tween.h"
#include "units/shared/RequiredChild.h"
#include "units/unit9/activity/shapestickers/Shape.h"
#include "units/unit9/activity/shapestickers/ShapeStickers.h"
#include "velbric/assets/Animation.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace units::unit9::activity::shapestickers {

namespace {

using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::ui::AnimationNode;
using velbric::ui::Button;

}  // namespace

Dock::Dock() : _drag(*this, *this) {}

void Dock::init(const std::string& shape, ShapeStickers& scene, ShapeStickersData& /*data*/)
{
    // Held weakly: choose, onActionEvent and onTouchEvent lock it and return when the scene is
    // gone.
    _scene = &scene;
    _solid = &solidOf(shape);
    _containerH = shared::requiredChild<NodeGroup>(*this, "container_h", "Dock.init()");
    _containerV = shared::requiredChild<NodeGroup>(*this, "container_v", "Dock.init()");
    _opener = shared::requiredChild<Button>(*this, "opener", "Dock.init()");
    _face = shared::requiredChild<Node>(*_containerH, "tray_face", "Dock.init()");
    _row = shared::requiredChild<NodeGroup>(*shared::requiredChild<NodeGroup>(*_containerH, "icons", "Dock.init()"),
                                            "row", "Dock.init()");
    // The solid shifts the whole row, so slot positions inside it follow one formula for every
    // solid.
    _row->setX(_solid->rowX);
    _opener->setActionListener(this);
    for (std::string_view kind : kKinds) {
        shared::requiredChild<Button>(*getIcons(), "kind_" + std::string(kind), "Dock.init()")->setActionListener(this);
    }
    _containerV->setVisible(false);
    _containerV->setY(kColumnClosedY);
    _face->setVisible(false);
    // An empty kind means nothing is chosen yet; the opener then cannot close the column.
    _kind.clear();
    _step = 1;
    _sliderOpen = false;
}

base::Ref<NodeGroup> Dock::getIcons() const
{
    return shared::requiredChild<NodeGroup>(*_containerV, "icons", "Dock.getIcons()");
}

// Draws at random from the kinds other than the current one. With four kinds and one in the tray,
// three remain and the bounds passed are 0 and 2; before the first choice all of them are
// candidates.
base::Ref<Button> Dock::getIconDock() const
{
    std::vector<std::string_view> others;
    std::ranges::copy_if(kKinds, std::back_inserter(others), [this](std::string_view k) { return k != _kind; });
    const auto pick = others[static_cast<std::size_t>(
        velbric::math::MathUtil::random(0, static_cast<std::int32_t>(others.size()) - 1))];
    return getIcons()->byId<Button>("kind_" + std::string(pick));
}

base::Ref<Button> Dock::icons() const
{
    return _opener;
}

void Dock::showSlider_V()
{
    _step = 1;
    _sliderOpen = true;
    // Stays off until fillRow or a second tap on the opener turns it on again.
    _row->setTouchable(false);
    // A closing slide still under way would keep sinking the column and hide it at its end.
    tween::killTweensOf(_containerV.get());
    _containerV->setVisible(true);
    _containerV->setTouchable(true);
    _containerV->setAlpha(0);
    _containerV->setY(kColumnClosedY);
    tween::to(_containerV, kColumnSlide, {.y = kColumnOpenY, .alpha = 1});
}

// Touch goes off at once but the column is hidden only when the slide ends, so a sinking button
// cannot be tapped. _step and the row are left to the caller.
void Dock::closeSlider()
{
    _sliderOpen = false;
    _containerV->setTouchable(false);
    tween::killTweensOf(_containerV.get());
    tween::to(_containerV, kColumnSlide, {.y = kColumnClosedY, .alpha = 0}).onComplete(this, [this] {
        _containerV->setVisible(false);
    });
}

void Dock::pushButtons(const std::string& tag)
{
    choose(tag);
}

// An unknown kind changes nothing. _kind has to be set before fillRow, which builds the animation
// ids from it.
void Dock::choose(const std::string& kind)
{
    auto scene = _scene.lock();
    if (!scene || std::ranges::find(kKinds, kind) == kKinds.end()) {
        return;
    }
    if (scene->shape()->complete()) {
        scene->reset();  // a covered solid starts over in the new kind
    }
    _kind = kind;
    closeSlider();
    fillRow();
    _step = 2;
    scene->selectStickersForms(kind, 0);
    scene->theTimerStatus(true, 2);
}

void Dock::fillRow()
{
    for (const auto& s : _stickers) {
        s->removeFromParent(true);
    }
    _stickers.clear();
    auto scene = _scene.lock();
    // _stickers[i] matches row[i] of the solid; stickerCentre and positionIconX rely on this
    // order. Slot 2 stands at kFirstSlot plus twice kSlot.
    for (std::size_t i = 0; i < _solid->rowSize; ++i) {
        const std::string flat(nameOf(_solid->row[i]));
        auto sticker = base::make<AnimationNode>(
            base::cast<velbric::assets::Animation>(scene->data().getAnimationById(flat + "_" + _kind)));
        // The tag is the flat name without the kind: onTouchEvent adds the kind again to find the
        // animation, and Shape::chekSticker compares the bare name.
        sticker->setTag(flat);
        sticker->setPosition(kFirstSlot + kSlot * static_cast<float>(i), kRowY);
        sticker->setTouchListener(static_cast<Node*>(this));
        _row->addNode(sticker);
        _stickers.push_back(sticker);
    }
    _row->setTouchable(true);
}

// A face past the end is clamped to the last one: with 6 faces, face 6 is read as index 5.
float Dock::positionIconX(unsigned face, const std::string& shape)
{
    const SolidStickers& solid = solidOf(shape);
    const std::size_t f = std::min<std::size_t>(face, solid.faceCount - 1);
    return kFirstSlot + kSlot * static_cast<float>(solid.slotOf(solid.faces[f].flat));
}

velbric::display::Point Dock::stickerCentre(Flat flat, const Node& space) const
{
    const std::size_t slot = _solid->slotOf(flat);
    if (slot >= _stickers.size()) {
        return _row->localToGlobal({kFirstSlot, kRowY});
    }
    const auto bounds = _stickers[slot]->getBounds(&space);
    return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
}

void Dock::showFace()
{
    _face->setVisible(true);
}

void Dock::hideFace()
{
    _face->setVisible(false);
}

void Dock::onActionEvent(const velbric::ui::ActionEvent& event)
{
    Node* node = event.node();
    auto scene = _scene.lock();
    // A carried or judged copy also blocks taps, so the row is not refilled while one is out.
    if (node == nullptr || !scene || scene->leaving() || _copy) {
        return;
    }
    if (node == _opener.get()) {
        // An open column with no kind chosen stays open, since there are no stickers to go back
        // to.
        if (!_sliderOpen) {
            showSlider_V();
        } else if (!_kind.empty()) {
            closeSlider();  // back to the stickers of the kind in the tray
            _step = 2;
            _row->setTouchable(true);
        }
        return;
    }
    choose(node->tag());
}

void Dock::onTouchEvent(velbric::core::TouchEvent& event)
{
    auto scene = _scene.lock();
    Node* node = event.node();
    if (!scene || scene->leaving()) {
        return;
    }
    const velbric::core::Touch& touch = event.touch();
    if (touch.isBegan()) {
        if (_copy || _step != 2 || node == nullptr) {
            return;
        }
        const auto& original = *dynamic_cast<AnimationNode*>(node);
        auto copy = base::make<AnimationNode>(
            base::cast<velbric::assets::Animation>(scene->data().getAnimationById(original.tag() + "_" + _kind)));
        copy->setTag(original.tag());
        copy->setTouchable(false);
        // The original sits in the row but the copy is added to the dock, so its place is measured
        // in dock coordinates. A left edge at 200 and a width of 80 give x 240.
        const auto at = original.getBounds(this);
        copy->setPosition(at.x + at.width / 2, at.y + at.height / 2);
        addNode(copy);
        _copy = copy;
        _drag.pickUp(_copy, touch, shared::Follow::Centred);
        scene->stopScript();
        // dropCopy passes true again when the copy misses the solid.
        scene->theTimerStatus(false, 2);
        scene->changePosition();
        return;
    }
    // Both are tested because _copy stays set while a dropped copy awaits its verdict, after _drag
    // has been released.
    if (!_copy || _drag.node() == nullptr) {
        return;
    }
    _drag.follow(touch);
    if (touch.isEnded()) {
        dropCopy();
    }
}

void Dock::dropCopy()
{
    auto scene = _scene.lock();
    // This reference keeps the node alive through checkSticker, as the verdict may clear _copy
    // before that call returns.
    base::Ref<Node> copy = _drag.release();
    const auto& picture = scene->shape()->picture();
    // A solid already covered takes no more: its stickers only glide back.
    if (picture && !scene->shape()->complete() && _drag.lands({copy->x(), copy->y()}, *picture, shared::By::Mask)) {
        scene->checkSticker(*copy);  // the judgement comes back through moveIcon
        return;
    }
    letGo(true);
    scene->theTimerStatus(true, 2);
}

// The flag is turned round: a right sticker does not glide back.
void Dock::moveIcon(bool ok)
{
    letGo(!ok);
}

void Dock::letGo(bool glide)
{
    if (!_copy) {
        return;
    }
    // _copy is cleared before the animation ends, so another sticker can be picked up meanwhile.
    // The dock, as parent, keeps the old node; the weak reference lets the removal do nothing if
    // it has already gone.
    base::Weak<Node> gone = _copy;
    _copy = nullptr;
    auto remove = [gone] {
        if (auto node = gone.lock()) {
            node->removeFromParent(true);
        }
    };
    if (glide) {
        _drag.glideBack({.seconds = kGlideBack}, remove);
    } else {
        tween::to(gone.lock(), kStickOn, {.scale = 1.2, .alpha = 0}).onComplete(this, remove);
    }
}

void Dock::onDispose()
{
    _stickers.clear();
    _copy = nullptr;
    _containerH = nullptr;
    _containerV = nullptr;
    _row = nullptr;
    _face = nullptr;
    _opener = nullptr;
    velbric::core::NodeGroup::onDispose();
}

}  // namespace units::unit9::activity::shapestickers
