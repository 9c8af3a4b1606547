/*
 * Holds the stamps of the canvas on show as child nodes and turns touches into new stamps or
 * erased ones. The node list is the painting itself: setData() fills it from stored stamps and
 * getPatternData() reads it back in the same order. setPatterns() supplies the three pictures and
 * the spacing that the touch handling uses.
 */
#include "units/unit10/activity/Canvas.h"

#include "velbric/assets/Animation.h"
#include "velbric/core/Align.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace units::unit10::activity {

using velbric::assets::Animation;
using velbric::display::Point;
using velbric::ui::AnimationNode;

namespace {

constexpr int kStageWidth = 1024;
constexpr int kStageHeight = 768;

/// Shows a copy of `picture` in `node`, or nothing.
void show(AnimationNode& node, const Animation* picture)
{
    // The node gets its own copy, so the caller's animation is not shared with what is on show.
    node.setAnimation(picture != nullptr ? picture->duplicateAnimation() : nullptr);
}

}  // namespace

void Canvas::setPatterns(base::Ref<Animation> first, base::Ref<Animation> second, base::Ref<Animation> third,
                         int distance)
{
    _patterns = {std::move(first), std::move(second), std::move(third)};
    _distance = distance;
    // A new brush or a turned drum starts the round of three again at the first picture.
    _index = 0;
}

void Canvas::setData(const Animation* foreground, const Animation* background, const std::vector<PatternData>& patterns)
{
    show(*this->foreground(), foreground);
    show(*this->background(), background);
    this->background()->setVisible(background != nullptr);
    removeStamps();
    for (const PatternData& stamp : patterns) {
        // Stamps are centred on their position, as draw() does, so a painting comes back where it
        // was made.
        auto node = base::make<AnimationNode>(stamp.animation->duplicateAnimation());
        node->setAlign(velbric::core::Align::HCENTER | velbric::core::Align::VCENTER);
        node->setPosition(static_cast<float>(stamp.x), static_cast<float>(stamp.y));
        this->patterns()->addNode(node);
    }
    _index = 0;
}

std::vector<PatternData> Canvas::getPatternData() const
{
    std::vector<PatternData> out;
    auto& group = *patterns();
    out.reserve(static_cast<std::size_t>(group.nodeCount()));
    // From the bottom stamp to the top one, so overlapping stamps keep their order when setData()
    // adds them again. The cast below relies on this group holding nothing but AnimationNodes.
    for (int i = 0; i < group.nodeCount(); ++i) {
        auto& node = static_cast<AnimationNode&>(group.getNodeAt(i));
        out.push_back(PatternData{.animation = node.animation()->duplicateAnimation(),
                                  .x = static_cast<std::int32_t>(node.x()),
                                  .y = static_cast<std::int32_t>(node.y())});
    }
    return out;
}

void Canvas::clear()
{
    removeStamps();
}

int Canvas::stampCount() const
{
    return patterns() ? patterns()->nodeCount() : 0;
}

void Canvas::removeStamps()
{
    patterns()->removeNodes(true);
}

void Canvas::draw(float x, float y)
{
    const auto& picture = _patterns.at(static_cast<std::size_t>(_index));
    // An empty picture stamps nothing and does not move the round on.
    if (!picture) {
        return;
    }
    auto node = base::make<AnimationNode>(picture->duplicateAnimation());
    node->setAlign(velbric::core::Align::HCENTER | velbric::core::Align::VCENTER);
    // Stamps stand on whole units, as the file keeps them.
    node->setPosition(static_cast<float>(static_cast<std::int32_t>(x)),
                      static_cast<float>(static_cast<std::int32_t>(y)));
    patterns()->addNode(node);
    // Counts 0, 1, 2 and back to 0, so the drums' pictures take turns; it moves on after each
    // stamp, also from one stroke to the next.
    _index = (_index + 1) % 3;
}

void Canvas::eraseAt(Point at)
{
    auto& group = *patterns();
    // Runs from the top stamp down and returns after the first hit, so where stamps overlap one
    // touch event removes just the upper one. A hit is tested against the stamp's bounds, not its
    // drawn shape.
    for (int i = group.nodeCount() - 1; i >= 0; --i) {
        velbric::core::Node& stamp = group.getNodeAt(i);
        if (stamp.getBounds(this).contains(at)) {
            group.removeNodeAt(i, true);
            return;
        }
    }
}

void Canvas::onAddedToStage()
{
    // Made once, even if the canvas is put on the stage again. The surface is fully transparent
    // and has the size of the stage, so touches on empty paper also reach onTouchEvent().
    if (!_surface) {
        _surface = velbric::ui::Button::createPlainButton(kStageWidth, kStageHeight, 0xFFFFFF, 0);
        _surface->setTouchListener(static_cast<velbric::core::Node*>(this));
        addNode(_surface);
    }
    layout_S_main_S_canvas::onAddedToStage();
}

void Canvas::onDispose()
{
    _surface = nullptr;
    // Ends a stroke that is still under way when the canvas is disposed.
    _path.end();
    _patterns = {};
    layout_S_main_S_canvas::onDispose();
}

void Canvas::onTouchEvent(velbric::core::TouchEvent& event)
{
    const velbric::core::Touch& touch = event.touch();
    const Point at = touch.getLocation(*this);
    // The eraser works on each touch event, so dragging rubs out stamps along the way.
    if (erasing()) {
        eraseAt(at);
        return;
    }
    if (touch.isBegan()) {
        // The first stamp lands under the finger at once, and the path then measures the spacing
        // from that point.
        draw(at.x, at.y);
        _path.begin(at);
    } else if (touch.isMoved()) {
        // One move can yield several points after a quick drag, each stamped with the next picture
        // in turn.
        for (const Point stamp : _path.moveTo(at, static_cast<float>(_distance))) {
            draw(stamp.x, stamp.y);
        }
    } else if (touch.isEnded()) {
        _path.end();
    }
}

}  // namespace units::unit10::activity
