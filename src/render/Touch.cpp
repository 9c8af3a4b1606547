/*
 * Answers a listener's questions about touches: positions are kept in stage coordinates and
 * converted on request, and target tests climb from the object hit through its parents. The
 * event's two searches share one filter, in which a null target or phase matches everything.
 */
#include "render/Touch.h"

#include "render/Container.h"
#include "render/DisplayObject.h"

namespace render {

Point Touch::getLocation(const DisplayObject& space) const
{
    return space.globalToLocal({_globalX, _globalY});
}

Point Touch::getPreviousLocation(const DisplayObject& space) const
{
    return space.globalToLocal({_previousX, _previousY});
}

Point Touch::getMovement(const DisplayObject& space) const
{
    // Subtracting two converted points cancels the space's offset but keeps its scale and
    // rotation: 10 stage units across a space scaled by 2 give 5.
    const Point now = getLocation(space);
    const Point before = getPreviousLocation(space);
    return {now.x - before.x, now.y - before.y};
}

bool Touch::isTouching(const DisplayObject& object) const
{
    for (const DisplayObject* o = target(); o != nullptr; o = o->parent()) {
        if (o == &object) {
            return true;
        }
    }
    return false;
}

void TouchEvent::getTouches(const DisplayObject* target, const TouchPhase* phase, std::vector<const Touch*>& out) const
{
    for (const Touch* t : _touches) {
        if ((target == nullptr || t->isTouching(*target)) && (phase == nullptr || t->phase() == *phase)) {
            out.push_back(t);
        }
    }
}

const Touch* TouchEvent::getTouch(const DisplayObject* target, const TouchPhase* phase, int id) const
{
    for (const Touch* t : _touches) {
        if ((target == nullptr || t->isTouching(*target)) && (phase == nullptr || t->phase() == *phase) &&
            (id < 0 || t->id() == id)) {
            return t;
        }
    }
    return nullptr;
}

}  // namespace render
