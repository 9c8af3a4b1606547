/*
 * Runs the cupboard of a question, from shuffled shelf to chosen thing. The constructor builds it
 * shut and below its place, appear raises it and lets touches in once the doors are open, and a
 * tap passes the nearest thing to the room. The room answers by removing things from the shelf,
 * which update notices, or by calling disappear.
 */
#include "units/unit7/mydaygame/ui/Dock.h"

#include <algorithm>

#include "tween/Juggler.h"
#include "units/unit7/mydaygame/MyDayGameData.h"
#include "units/unit7/mydaygame/MyDayScene.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/AnimationNode.h"

namespace units::unit7::mydaygame::ui {

using velbric::core::Node;
using velbric::ui::AnimationNode;

namespace {
constexpr float kHalfHeight = 115;
constexpr float kDoorTop = -97;
// The two doors side by side cover the inner width: 2 x 372 = 744.
constexpr float kDoorWidth = 372;
constexpr float kInnerWidth = 744;
constexpr float kItemHalf = 45;  // the things are 90 high, centred
constexpr float kReach = 70;     // how far from a thing's middle a tap still takes it
}  // namespace

DockItem::DockItem(data::SelectionItem item) : _item(std::move(item))
{
    addNode(base::make<AnimationNode>(base::cast<velbric::assets::Animation>(_item.animation->duplicate())));
}

Dock::Dock(MyDayGameData& data, MyDayScene& scene, const data::Selection& selection, int /*level*/) : _scene(&scene)
{
    // The whole cupboard takes the touches: a tap counts for the thing it lands nearest, so a
    // finger in the loop of the jump rope or beside a plate is not lost.
    auto back = base::make<AnimationNode>(data.animation_dock_box_fondo_de_armario());
    // The things, the doors and the shelf's items take no touches themselves, so a press reaches
    // this back picture and comes to the dock.
    back->setTouchListener(static_cast<Node*>(this));
    addNode(back);
    _shelf = base::make<velbric::core::NodeGroup>();
    addNode(_shelf);
    std::vector<data::SelectionItem> things = selection.distractors;
    things.push_back(selection.item);
    // Shuffled from the platform's random numbers, so a seeded run always stands them alike.
    for (int i = static_cast<int>(things.size()) - 1; i > 0; --i) {
        std::swap(things[static_cast<std::size_t>(i)],
                  things[static_cast<std::size_t>(velbric::math::MathUtil::random(0, i))]);
    }
    for (auto& thing : things) {
        auto item = base::make<DockItem>(std::move(thing));
        item->setTouchable(false);
        _shelf->addNode(item);
    }
    // Counted before the first update, which would otherwise see a change and glide things already
    // in place.
    _count = _shelf->nodeCount();
    layOut(false);
    _left = base::make<AnimationNode>(data.animation_dock_box_puerta_izquierda());
    _left->setPosition(-kDoorWidth, kDoorTop);
    _left->setTouchable(false);
    addNode(_left);
    _right = base::make<AnimationNode>(data.animation_dock_box_puerta_derecha());
    _right->setPosition(0, kDoorTop);
    _right->setTouchable(false);
    addNode(_right);
    setPosition(512, kHiddenY);
    setTouchable(false);
}

std::vector<DockItem*> Dock::items() const
{
    std::vector<DockItem*> out;
    for (int i = 0; i < _shelf->nodeCount(); ++i) {
        if (auto* item = dynamic_cast<DockItem*>(&_shelf->getNodeAt(i))) {
            out.push_back(item);
        }
    }
    return out;
}

void Dock::layOut(bool glide)
{
    const auto things = items();
    const float count = static_cast<float>(things.size());
    // Six things stand 744 / 6 = 124 apart, from -310 to 310. Seven would get 106 and are held at
    // 120; three would get 248 and are held at 160. The inner max avoids dividing by zero on an
    // empty shelf.
    const float gap = std::max(kMinGap, std::min(160.0F, kInnerWidth / std::max(1.0F, count)));
    for (std::size_t i = 0; i < things.size(); ++i) {
        const float x = (static_cast<float>(i) - (count - 1) / 2) * gap;
        if (glide) {
            tween::to(things[i], kCloseGap, {.x = x});
        } else {
            // Positions count from the cupboard's middle: 176 - 115 - 45 = 16 puts a thing's lower
            // edge on the shelf.
            things[i]->setPosition(x, kShelfY - kHalfHeight - kItemHalf);
        }
    }
}

void Dock::appear()
{
    tween::to(this, kRise, {.y = Dock::kShownY + kHalfHeight - 12});
    tween::to(_left.get(), kDoors, {.scaleX = 0}).delay(kRise);
    // The right door moves to 372 as it narrows, so its outer edge stays put; the left door
    // already has its position at the outer edge.
    tween::to(_right.get(), kDoors, {.x = kDoorWidth, .scaleX = 0}).delay(kRise);
    if (auto scene = _scene.lock()) {
        scene->delays().after(kRise + kDoors, this, [this] {
            _open = true;
            setTouchable(true);
        });
    }
}

void Dock::disappear()
{
    _open = false;
    setTouchable(false);
    tween::to(_left.get(), kDoors, {.scaleX = 1});
    tween::to(_right.get(), kDoors, {.x = 0, .scaleX = 1});
    // Waits for the doors, so the cupboard sinks shut and is removed after 0.4 + 0.5 = 0.9 s.
    tween::to(this, kRise, {.y = kHiddenY}).delay(kDoors).onComplete(this, [this] { removeFromParent(true); });
}

void Dock::update(double /*elapsed*/)
{
    if (_shelf->nodeCount() != _count) {
        _count = _shelf->nodeCount();
        layOut(true);
    }
}

void Dock::onTouchEvent(velbric::core::TouchEvent& event)
{
    auto scene = _scene.lock();
    if (!scene) {
        return;
    }
    // The room hears of every touch, even while the doors are still closed or a choice is being
    // handled.
    scene->onDockTouchEvent(event.touch());
    if (!_open || !event.touch().isBegan() || !touchable()) {
        return;
    }
    DockItem* item = nullptr;
    float best = kReach * kReach;
    // With things 124 apart, two can be within reach of 70: 59 from one and 65 from the other
    // picks the first. A tap exactly 70 away takes nothing.
    for (auto* thing : items()) {
        const float dx = thing->x() + x() - event.touch().globalX();
        const float dy = thing->y() + y() - event.touch().globalY();
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            item = thing;
        }
    }
    if (item == nullptr) {
        return;
    }
    setTouchable(false);  // One choice at a time; the room opens the cupboard again.
    tween::to(item, kBounce, {.scale = 1.2}).yoyo().repeat(1);
    if (item->item().audio) {
        item->item().audio->play();
    }
    scene->onDockItem(*item);
}

}  // namespace units::unit7::mydaygame::ui
