/*
 * Drives a crane node by tweens: the cab runs along x, the hook along y, and the wire is stretched
 * to follow the hook. A move is a chain in which the completion of one tween starts the next leg,
 * with the request's data and callbacks kept in `_move` until the box has landed. `_moving` is
 * true from the accepted request to the landing, and meanwhile a second request and the pose
 * changes are turned away. cleanGrua() cuts the chain at whatever leg it has reached.
 */
#include "units/unit10/game/Grua.h"

#include <string>
#include <utility>

#include "tween/Juggler.h"
#include "velbric/assets/Audio.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit10::game {

namespace {

constexpr double kRestX = 512;
constexpr double kHookRest = 250;  // the hook's y in the crane, under its cab
constexpr double kWireTop = 220;
constexpr double kWireLength = 100;        // the wire picture's height at scale 1
constexpr double kLoadBelowHook = 62;      // a crate's middle under the hook
constexpr double kStackTopBelowHook = 42;  // a stack's top crate's middle under the hook
constexpr int kMostStacked = 5;

}  // namespace

Grua::Grua(const base::Ref<layout_S_game_S_grua>& node, GameData& data) : _node(node), _data(data)
{
    cleanGrua();
}

// The scale follows from the hook's y: at rest (250 - 220) / 100 gives 0.3, and at y 420 it is 2.
void Grua::setWire()
{
    _node->wire()->setScaleY((_node->hook()->y() - kWireTop) / kWireLength);
}

void Grua::hookTo(double y, double seconds, std::function<void()> then)
{
    tween::to(_node->hook(), seconds, {.y = y})
        .ease(tween::ease::quadInOut)
        .onUpdate(_node.get(), [this] { setWire(); })
        .onComplete(_node.get(), std::move(then));
}

void Grua::runTo(double x, double seconds, std::function<void()> then)
{
    tween::to(_node, seconds, {.x = x}).ease(tween::ease::quadInOut).onComplete(_node.get(), std::move(then));
}

// Turns the y of a box's middle into the hook's, as move() subtracts it: a lone crate at y 500
// puts the hook at 438, a stack whose top crate is there puts it at 458.
double Grua::below() const
{
    return _move.stack > 0 ? kStackTopBelowHook : kLoadBelowHook;
}

void Grua::showLoad(bool shown)
{
    auto& hook = *_node->hook();
    hook.load()->seekAndStop(static_cast<int>(_move.kind));
    hook.load()->setVisible(shown && _move.stack == 0);
    // As b starts at 1, a lone crate (`stack` 0) leaves the stack pictures hidden, while a stack
    // of 3 shows stack_1 to stack_3.
    for (int b = 1; b <= kMostStacked; ++b) {
        auto crate = base::cast<velbric::ui::AnimationNode>(hook.getNodeById("stack_" + std::to_string(b)));
        crate->seekAndStop(static_cast<int>(_move.kind));
        crate->setVisible(shown && b <= _move.stack);
    }
}

bool Grua::move(Move move)
{
    if (_moving) {
        return false;  // One box at a time: a tap during a move is not a second move.
    }
    _moving = true;
    _move = std::move(move);
    _data.audio_sfx_sp7_mipposcrane_v03()->play();
    const bool left = _move.fromX < _node->x();
    _node->mippo()->setState(left ? GameData::SEQUENCE_MIPPO_STATE_LEFT : GameData::SEQUENCE_MIPPO_STATE_RIGHT, -1);
    runTo(_move.fromX, kToPlatform, [this] {
        _node->mippo()->setState(GameData::SEQUENCE_MIPPO_STATE_DOWN, -1);
        hookTo(_move.fromY - below(), kLower, [this] {
            showLoad(true);
            if (_move.lifted) {
                _move.lifted();
            }
            hookTo(kHookRest, kLower, [this] {
                _node->mippo()->setState(
                    _move.toX < _node->x() ? GameData::SEQUENCE_MIPPO_STATE_LEFT : GameData::SEQUENCE_MIPPO_STATE_RIGHT,
                    -1);
                runTo(_move.toX, kCarry, [this] {
                    _node->mippo()->setState(GameData::SEQUENCE_MIPPO_STATE_DOWN, -1);
                    hookTo(_move.toY - below(), kLowerToBoat, [this] {
                        if (_move.armDown) {
                            _move.armDown();
                        }
                        hookTo(_move.toY - below() - 8, kRelease, [this] {
                            showLoad(false);
                            _moving = false;
                            _node->mippo()->setState(GameData::SEQUENCE_MIPPO_STATE_WAITING, -1);
                            hookTo(kHookRest, kLower, [] {});
                            // The callback is taken out before `_move` is cleared, which would
                            // destroy it, and is called last, so that it may start a new move
                            // without having that move's data wiped.
                            auto landed = std::move(_move.setDown);
                            _move = {};
                            if (landed) {
                                landed();
                            }
                        });
                    });
                });
            });
        });
    });
    return true;
}

void Grua::idlle()
{
    if (!_moving) {
        _node->mippo()->setState(GameData::SEQUENCE_MIPPO_STATE_WAITING, -1);
    }
}

void Grua::fail()
{
    if (!_moving) {
        _node->mippo()->setState(GameData::SEQUENCE_MIPPO_STATE_FAIL, -1);
    }
}

void Grua::celebrating()
{
    if (!_moving) {
        _node->mippo()->setState(GameData::SEQUENCE_MIPPO_STATE_SUCCES, -1);
    }
}

void Grua::cleanGrua()
{
    // The tweens go first: a leg still running would overwrite the rest position set below.
    tween::killTweensOf(_node);
    tween::killTweensOf(_node->hook());
    _moving = false;
    _move = {};
    _node->setX(kRestX);
    _node->hook()->setY(kHookRest);
    showLoad(false);
    // Setting the hook's y directly runs no tween update, so the wire has to be fitted here.
    setWire();
    _node->mippo()->setState(GameData::SEQUENCE_MIPPO_STATE_WAITING, -1);
}

int Grua::state() const
{
    return _node->mippo()->stateIndex();
}

}  // namespace units::unit10::game
