/*
 * Ties one martian's node to its place on a ladder: number and step are read from the node once,
 * at building, and a drop or a demonstration then ends with the node hidden or back on that step.
 */
#include "units/unit12/rides/slidepractice/Alien.h"

#include <string>

#include "tween/Juggler.h"

namespace units::unit12::rides::slidepractice {

Alien::Alien(base::Ref<velbric::ui::AnimationNode> node) : _node(std::move(node))
{
    const std::string& id = _node->id();
    const auto digits = id.find('_');
    // stoi stops at the first character that is no digit, so "alien_7#12" gives 7; an id without
    // '_' gives 0.
    _number = digits == std::string::npos ? 0 : std::stoi(id.substr(digits + 1));
    _step = {_node->x(), _node->y()};
    _saved = _step;
    _node->play(-1);
}

void Alien::result(bool hit)
{
    tween::killTweensOf(_node.get());
    if (hit) {
        _node->setVisible(false);
        return;
    }
    tween::to(_node, kBackSeconds, {.x = _step.x, .y = _step.y});
}

void Alien::savePositions()
{
    _saved = {_node->x(), _node->y()};
}

void Alien::backPosition(int glide)
{
    tween::killTweensOf(_node.get());
    if (glide == 1) {
        tween::to(_node, kBackSeconds, {.x = _step.x, .y = _step.y});
        return;
    }
    _node->setPosition(_step.x, _step.y);
}

}  // namespace units::unit12::rides::slidepractice
