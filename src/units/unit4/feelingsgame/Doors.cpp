/*
 * Opens, closes and shows the doors of the play screen and controls their taps. Each door is a
 * group with a closing animation, an opening animation and a touch area, in that child order. No
 * door state is stored here: which of the two animations is visible, and at which frame, tells
 * whether a door is open or shut. The methods therefore show one animation and hide the other
 * together.
 */
#include "units/unit4/feelingsgame/Doors.h"

#include <string>

#include "base/Error.h"
#include "units/unit4/feelingsgame/Game.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/AnimationNode.h"

namespace units::unit4::feelingsgame {

using velbric::ui::AnimationNode;

namespace {

constexpr std::size_t kClosing = 0;
constexpr std::size_t kOpening = 1;
constexpr std::size_t kTouch = 2;
// Frame index at which either animation has finished: the opening one stands fully open here, the
// closing one fully shut.
constexpr int kOpen = 5;

// The reference cast throws std::bad_cast if the child at `i` is not an AnimationNode.
AnimationNode& part(velbric::core::NodeGroup& door, std::size_t i)
{
    return dynamic_cast<AnimationNode&>(door.getNodeAt(static_cast<int>(i)));
}

}  // namespace

velbric::core::NodeGroup& Doors::doors() const
{
    auto node = base::cast<velbric::core::NodeGroup>(_feelingsGame.getNodeByTag("doors"));
    if (!node) {
        throw base::Error("Doors", "the play screen holds no doors");
    }
    return *node;
}

std::size_t Doors::count() const
{
    return static_cast<std::size_t>(doors().nodeCount());
}

velbric::core::NodeGroup& Doors::door(std::size_t i) const
{
    return dynamic_cast<velbric::core::NodeGroup&>(doors().getNodeAt(static_cast<int>(i)));
}

void Doors::showClosedDoors()
{
    doors().setVisible(true);
    for (std::size_t i = 0; i < count(); ++i) {
        auto& d = door(i);
        part(d, kClosing).setVisible(false);
        part(d, kOpening).setVisible(true);
        auto& touch = part(d, kTouch);
        touch.seekAndStop(0);  // The closed door's picture: taps anywhere on the door count.
        touch.setTag(std::to_string(i));
        touch.setTouchListener(static_cast<velbric::core::Node*>(&_feelingsGame));
    }
}

// True for `touchable` lets taps through and false stops them; a negative `which` means all doors.
void Doors::setblockDoors(bool touchable, int which)
{
    for (std::size_t i = 0; i < count(); ++i) {
        if (which < 0 || static_cast<std::size_t>(which) == i) {
            door(i).getNodeAt(static_cast<int>(kTouch)).setTouchable(touchable);
        }
    }
}

void Doors::openDoor(std::size_t i)
{
    auto& d = door(i);
    auto& closing = part(d, kClosing);
    auto& opening = part(d, kOpening);
    // A door that already counts as open is left alone. With the opening at frame 3 neither test
    // holds, so it plays again from 0.
    if ((closing.visible() && closing.frameIndex() == 1) || (opening.visible() && opening.frameIndex() == kOpen)) {
        return;
    }
    closing.setVisible(false);
    opening.setVisible(true);
    opening.seekAndPlay(0);
}

void Doors::closeDoor(std::size_t i)
{
    auto& d = door(i);
    auto& closing = part(d, kClosing);
    auto& opening = part(d, kOpening);
    // The opening animation at frame 0 or 1 counts as still shut, so there is nothing to close.
    if ((opening.visible() && opening.frameIndex() <= 1) || (closing.visible() && closing.frameIndex() == kOpen)) {
        return;
    }
    closing.setVisible(true);
    closing.seekAndPlay(0);
    opening.setVisible(false);
}

void Doors::openAllDoors()
{
    for (std::size_t i = 0; i < count(); ++i) {
        openDoor(i);
    }
}

void Doors::closeAllDoors()
{
    for (std::size_t i = 0; i < count(); ++i) {
        closeDoor(i);
    }
}

// Jumps to the open picture without playing, in the state that makes `openDoor` return early.
void Doors::showOpenedDoor(std::size_t i)
{
    auto& d = door(i);
    part(d, kOpening).setVisible(true);
    part(d, kOpening).seekAndStop(kOpen);
    part(d, kClosing).setVisible(false);
}

void Doors::showOpenedDoors()
{
    for (std::size_t i = 0; i < count(); ++i) {
        showOpenedDoor(i);
    }
}

bool Doors::isShut(std::size_t i) const
{
    auto& d = door(i);
    auto& closing = part(d, kClosing);
    auto& opening = part(d, kOpening);
    // A door counts as shut from the moment it starts closing, but as no longer shut once its
    // opening reaches frame 1.
    return (opening.visible() && opening.frameIndex() == 0) || closing.visible();
}

}  // namespace units::unit4::feelingsgame
