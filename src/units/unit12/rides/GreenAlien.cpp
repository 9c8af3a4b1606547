/*
 * Drives one martian from the grass to the child's finger, into the line and off with a treat.
 * touched() picks it up or serves it, but joining starts from the stand, which calls touchObject()
 * once the dragged node meets its sensor. Walks and pauses are flights run by the stand's drag
 * helper. Their callbacks look at or set the state, so set a state before starting its flight.
 */
#include "units/unit12/rides/GreenAlien.h"

#include <array>
#include <string>

#include "base/Error.h"
#include "tween/Juggler.h"
#include "units/unit12/rides/PlusOne.h"
#include "velbric/core/NodeAnimator.h"

namespace units::unit12::rides {

namespace {

constexpr std::array kPictures{"body", "walk", "joy"};

std::int32_t numberOf(std::string_view id)
{
    constexpr std::string_view kPrefix = "alien_";
    if (!id.starts_with(kPrefix)) {
        throw base::ArgumentError("GreenAlien()", "not a martian", std::string(id));
    }
    id.remove_prefix(kPrefix.size());
    // "alien_7#12" is "7#12" here and is cut to "7"; without a '#', find gives npos and substr
    // keeps the whole rest.
    id = id.substr(0, id.find('#'));
    std::int32_t n = 0;
    for (char c : id) {
        if (c < '0' || c > '9') {
            throw base::ArgumentError("GreenAlien()", "not a martian", std::string(id));
        }
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

// Members are initialised in declared order, so the moved node is read through _node. Its place at
// this moment becomes home.
GreenAlien::GreenAlien(PlusOne& stand, base::Ref<velbric::core::NodeGroup> node)
    : _stand(stand), _node(std::move(node)), _home{_node->x(), _node->y()}, _number(numberOf(_node->id()))
{
}

void GreenAlien::look(std::string_view picture)
{
    // The treats are not in kPictures, so one shown by pushAlien() stays in view while the picture
    // changes.
    for (std::string_view id : kPictures) {
        if (auto child = _node->getNodeById(id)) {
            child->setVisible(id == picture);
        }
    }
}

void GreenAlien::walkTo(velbric::display::Point to, double speed, std::function<void()> done)
{
    _stand.drag().fly(*_node, to, {.speed = speed}, false, std::move(done));
}

void GreenAlien::walking()
{
    look("walk");
}

void GreenAlien::waiting()
{
    look("body");
}

void GreenAlien::colocatedFloor(float x)
{
    _node->animator().stop();
    _state = State::InLine;
    _node->setPosition(x, kLineY);
    _node->setTouchable(false);
    waiting();
}

void GreenAlien::recolocatedAlien(float x)
{
    if (_state != State::InLine && _state != State::Joining) {
        return;
    }
    walking();
    walkTo({x, kLineY}, kWalkSpeed / 2, [this] {
        if (_state == State::InLine) {
            waiting();
        }
    });
}

void GreenAlien::touchObject(std::int32_t /*n*/)
{
    // The drag is let go while the state still says Carried; later events of the same touch then
    // find Joining and do nothing.
    if (_state == State::Carried) {
        _stand.drag().release();
    }
    _state = State::Joining;
    _node->setTouchable(false);
    // The place is taken first, and the martian must be in the array before putNumberAlien()
    // counts it. That call turns touch back on for a full line, so touch goes off before it.
    const float x = _stand.posXaliens();
    _stand.putAlienInArray(*this);
    _stand.putNumberAlien(_number);
    walking();
    walkTo({x, kLineY}, kWalkSpeed, [this] {
        look("joy");
        // A flight to the spot where it already stands serves as a timer for the joy picture.
        _stand.drag().fly(*_node, {_node->x(), _node->y()}, {.seconds = kJoySeconds}, false, [this] {
            _state = State::InLine;
            waiting();
            if (_stand.lineFull()) {
                _stand.completeLine();
            }
        });
    });
}

void GreenAlien::pushAlien()
{
    if (_state != State::InLine) {
        return;
    }
    _state = State::Served;
    _node->setTouchable(false);
    const bool cotton = _stand.getCharacter() == PlusOne::kCottonCandy;
    if (auto treat = _node->getNodeById(cotton ? "cotton" : "popcorn")) {
        treat->setVisible(true);
    }
    _stand.startRest(*this);
    _stand.restartNumAlinensInLine(_number);
    _stand.statusAlinens();
    look("joy");
    _stand.drag().fly(*_node, {_node->x(), _node->y()}, {.seconds = kJoySeconds}, false, [this] { served(); });
}

void GreenAlien::served()
{
    walking();
    _node->toFront();
    walkTo({kAwayX, kAwayY}, kAwaySpeed, [this] {
        _state = State::Gone;
        _node->setVisible(false);
        _stand.endMovementAlien();
    });
}

void GreenAlien::resetAlien()
{
    _node->animator().stop();
    // A martian may still be walking off when the stand is reset; its old flight must not go on
    // and hide it.
    tween::killTweensOf(_node.get());
    _state = State::Floor;
    _node->setPosition(_home.x, _home.y);
    _node->setVisible(true);
    _node->setAlpha(1);
    _node->setTouchable(true);
    for (std::string_view treat : {"cotton", "popcorn"}) {
        if (auto node = _node->getNodeById(treat)) {
            node->setVisible(false);
        }
    }
    waiting();
}

void GreenAlien::touched(velbric::core::TouchEvent& event)
{
    const velbric::core::Touch& touch = event.touch();
    if (touch.isBegan()) {
        if (_state == State::Floor && !_stand.lineFull()) {
            _stand.stopTutorial(false);
            _stand.drag().pickUp(_node, touch, shared::Follow::AtFinger);
            _state = State::Carried;
            walking();
            _stand.statusTouchObjects(true, this);
        } else if (_state == State::InLine && _stand.serving()) {
            _stand.stopTutorial(true);
            pushAlien();
        }
    } else if (_state == State::Carried && touch.isMoved()) {
        _stand.drag().follow(touch);
    } else if (_state == State::Carried && touch.isEnded()) {
        _stand.drag().release();
        _state = State::Floor;
        _stand.statusTouchObjects(false, nullptr);
        _stand.drag().fly(*_node, _home, {.seconds = kBackSeconds}, false, [this] {
            // It can be picked up again on the flight home, and then must keep walking.
            if (_state == State::Floor) {
                waiting();
            }
        });
        _stand.stopTutorial(true);
    }
}

}  // namespace units::unit12::rides
