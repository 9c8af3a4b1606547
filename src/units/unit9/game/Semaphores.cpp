/*
 * Drops one shape from a machine and reports where it ended. `showPiece()` hangs the shape,
 * `start()` queues the lights and the release as delayed calls, and `update()` then moves the
 * shape down until `land()` asks the ground functions what is under it. `_state` goes from Idle
 * through Lights and Falling, and through Down when neither a cart nor a friend is there.
 * `characteres()` has to come before a drop that should find carts, as an unset ground leads to
 * the floor.
 */
#include "units/unit9/game/Semaphores.h"

#include "units/shared/game/Delays.h"
#include "velbric/assets/Audio.h"

namespace units::unit9::game {

namespace {

// In the machine's pieces group: the top of a cart, where a shape that falls into one stops, and
// the floor.
constexpr float kCartTop = 250;
constexpr float kFloor = 400;
constexpr double kSteps = 60;  // frame steps a second

struct Form {
    const char* name;
    float sx, sy;
};
constexpr Form kForms[] = {{"tall", 0.8F, 1.3F}, {"squat", 1.25F, 0.7F}, {"thin", 0.65F, 1.1F}};

}  // namespace

Semaphores::Semaphores(velbric::core::NodeGroup& machine, shared::game::Delays& delays, Sounds sounds)
    : _machine(&machine),
      _pieces(machine.byId<velbric::core::NodeGroup>("pieces")),
      _delays(delays),
      _sounds(std::move(sounds))
{
    hidePiece();
}

void Semaphores::showPiece(const std::string& tag, const std::string& form)
{
    hidePiece();
    // Kept even when no picture has the tag, so that the empty drop still names its shape.
    _shape = tag;
    _piece = _pieces->getNodeByTag(tag, false);
    if (!_piece) {
        return;
    }
    float sx = 1;
    float sy = 1;
    // A form that is not in the table, such as "no", leaves the shape at its own size.
    for (const Form& f : kForms) {
        if (form == f.name) {
            sx = f.sx;
            sy = f.sy;
        }
    }
    _piece->setScaleX(sx);
    _piece->setScaleY(sy);
    _piece->setPosition(0, 0);
    _piece->setAlpha(1);
    _piece->setVisible(true);
}

void Semaphores::hidePiece()
{
    for (int i = 0; i < _pieces->nodeCount(); ++i) {
        _pieces->getNodeAt(i).setVisible(false);
    }
    _piece = nullptr;
    // A shape taken away in mid-fall ends the drop without a report; during the lights the state
    // stays, and `release()` reports later.
    if (_state == State::Down || _state == State::Falling) {
        _state = State::Idle;
    }
}

void Semaphores::characteres(Ground ground, double speed)
{
    _ground = std::move(ground);
    _speed = speed;
}

void Semaphores::light(const char* id)
{
    for (const char* each : {"green", "yellow", "red"}) {
        if (auto lamp = _machine->getNodeById(each)) {
            // The null test comes first because comparing a string view with a null pointer is
            // undefined.
            lamp->setVisible(id != nullptr && std::string_view(each) == id);
        }
    }
}

void Semaphores::start(int round, double hold)
{
    if (!_piece || _state != State::Idle) {
        // Nothing to drop: the drop is over at once.
        if (landed && _state == State::Idle) {
            landed(*this, Landing{.shape = _shape});
        }
        return;
    }
    _state = State::Lights;
    // Round 3 at speed 1 gives 5 * 1.5 = 7.5 units a step, 450 a second.
    _fall = kFall * static_cast<float>(_speed) * (1 + kFaster * static_cast<float>(round - 1));
    const unsigned generation = ++_generation;
    const auto node = _machine.get();
    light("green");
    _sounds.beep->play();
    _delays.after(kLight, node, [this, generation] {
        if (generation == _generation) {
            light("yellow");
            _sounds.beep->play();
        }
    });
    _delays.after(2 * kLight, node, [this, generation] {
        if (generation == _generation) {
            light("red");
            _sounds.release->play();
        }
    });
    // Counted from the start like the other two: 1.8 seconds without a hold, 2.8 with a hold of 1.
    _delays.after(3 * kLight + hold, node, [this, generation] {
        if (generation == _generation) {
            release();
        }
    });
}

void Semaphores::release()
{
    light(nullptr);
    if (!_piece) {
        _state = State::Idle;
        if (landed) {
            landed(*this, Landing{.shape = _shape});
        }
        return;
    }
    _sounds.arms->play();
    _state = State::Falling;
    _pieceY = _piece->y();
}

void Semaphores::reset()
{
    // Calls already queued hold the old number and do nothing when they come.
    ++_generation;
    light(nullptr);
    _state = State::Idle;
    if (_piece) {
        _piece->setPosition(0, 0);
    }
}

void Semaphores::update(double seconds)
{
    if (_state != State::Falling && _state != State::Down) {
        return;
    }
    if (!_piece) {
        _state = State::Idle;
        return;
    }
    _pieceY += _fall * static_cast<float>(seconds * kSteps);
    if (_state == State::Falling && _pieceY >= kCartTop) {
        // Clamped, so that a long frame cannot carry the shape past the carts without asking for
        // one.
        _pieceY = kCartTop;
        _piece->setY(_pieceY);
        land();
        return;
    }
    if (_state == State::Down && _pieceY >= kFloor) {
        _pieceY = kFloor;
        _piece->setY(_pieceY);
        _piece->setVisible(false);
        // Idle before the report, since the receiver may start a machine again from inside it.
        _state = State::Idle;
        _sounds.bonk->play();
        if (landed) {
            landed(*this, Landing{.shape = _shape});
        }
        return;
    }
    _piece->setY(_pieceY);
}

void Semaphores::land()
{
    // The row may be shifted, so its offset is added to the machine's own x.
    const float x = _machine->x() + (_machine->parent() != nullptr ? _machine->parent()->x() : 0);
    const std::string cart = _ground.cartAt ? _ground.cartAt(x) : std::string();
    if (!cart.empty()) {
        _state = State::Idle;
        // Held here because the receiver may hide or replace `_piece`.
        auto piece = _piece;
        piece->setVisible(false);
        if (landed) {
            landed(*this, Landing{.cart = cart, .shape = _shape, .node = piece});
        }
        return;
    }
    if (_ground.friendAt && _ground.friendAt(x)) {
        _state = State::Idle;
        _piece->setVisible(false);
        _sounds.bonk->play();
        if (landed) {
            landed(*this, Landing{.shape = _shape, .onFriend = true});
        }
        return;
    }
    _state = State::Down;  // On past the carts to the floor.
}

}  // namespace units::unit9::game
