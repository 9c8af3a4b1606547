/*
 * Holds the state of one slot in a boat's row and draws it as a box, an outline or nothing.
 * Setting the slot up clears what the last row left; a landing box marks it as brought, and that
 * mark decides whether a reset may empty it. A kind doubles as the frame number of both the box
 * and the outline.
 */
#include "units/unit10/game/Container.h"

#include "units/shared/RequiredChild.h"
#include "units/shared/common/Blink.h"

namespace units::unit10::game {

using shared::requiredChild;
using velbric::core::NodeGroup;
using velbric::ui::AnimationNode;
using velbric::ui::Button;

namespace {

constexpr shared::common::Blink kOutlineBlink{.count = 6, .shown = 0.35, .hidden = 0.25};

}  // namespace

Container::Container(const base::Ref<NodeGroup>& node)
    : _node(node),
      _box(requiredChild<AnimationNode>(*node, "box", "Container")),
      _line(requiredChild<AnimationNode>(*node, "line", "Container")),
      _push(requiredChild<Button>(*node, "push", "Container"))
{
}

void Container::propertiesBox(Kind kind, bool inRow)
{
    _inRow = inRow;
    _kind = kind;
    _brought = false;
    _node->setVisible(inRow);
    hideBoxLine();
    _box->setVisible(kind != Kind::None);
    // An empty slot has no frame to show, so its hidden box is left where it was.
    if (kind != Kind::None) {
        _box->seekAndStop(static_cast<int>(kind));
    }
}

void Container::showBox(Kind kind)
{
    _kind = kind;
    _brought = true;
    hideBoxLine();
    _box->seekAndStop(static_cast<int>(kind));
    _box->setVisible(true);
}

void Container::resetBox()
{
    if (!_brought) {
        return;
    }
    _brought = false;
    _kind = Kind::None;
    _box->setVisible(false);
}

void Container::showBoxLine(Kind kind, bool blink)
{
    _line->seekAndStop(static_cast<int>(kind));
    _line->setVisible(true);
    if (blink) {
        kOutlineBlink.playOwn(*_line);
    }
}

void Container::hideBoxLine()
{
    // The blink is stopped before the light is put back, or it could leave the outline unlit for
    // its next showing.
    _line->animator().stop(true);
    _line->setLit(true);
    _line->setVisible(false);
}

}  // namespace units::unit10::game
