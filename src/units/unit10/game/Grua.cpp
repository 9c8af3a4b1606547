#include "units/unit10/game/Grua.h"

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
constexpr double kWireLength = 100;  // the wire picture's height at scale 1
constexpr double kLoadBelowHook = 62;

}  // namespace

Grua::Grua(const base::Ref<layout_S_game_S_grua>& node, GameData& data) : _node(node), _data(data)
{
    cleanGrua();
}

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
        hookTo(_move.fromY - kLoadBelowHook, kLower, [this] {
            auto& load = _node->hook()->load();
            load->seekAndStop(static_cast<int>(_move.kind));
            load->setVisible(true);
            if (_move.lifted) {
                _move.lifted();
            }
            hookTo(kHookRest, kLower, [this] {
                _node->mippo()->setState(
                    _move.toX < _node->x() ? GameData::SEQUENCE_MIPPO_STATE_LEFT : GameData::SEQUENCE_MIPPO_STATE_RIGHT,
                    -1);
                runTo(_move.toX, kCarry, [this] {
                    _node->mippo()->setState(GameData::SEQUENCE_MIPPO_STATE_DOWN, -1);
                    hookTo(_move.toY - kLoadBelowHook, kLowerToBoat, [this] {
                        if (_move.armDown) {
                            _move.armDown();
                        }
                        hookTo(_move.toY - kLoadBelowHook - 8, kRelease, [this] {
                            _node->hook()->load()->setVisible(false);
                            _moving = false;
                            _node->mippo()->setState(GameData::SEQUENCE_MIPPO_STATE_WAITING, -1);
                            hookTo(kHookRest, kLower, [] {});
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
    tween::killTweensOf(_node);
    tween::killTweensOf(_node->hook());
    _moving = false;
    _move = {};
    _node->setX(kRestX);
    _node->hook()->setY(kHookRest);
    _node->hook()->load()->setVisible(false);
    setWire();
    _node->mippo()->setState(GameData::SEQUENCE_MIPPO_STATE_WAITING, -1);
}

int Grua::state() const
{
    return _node->mippo()->stateIndex();
}

}  // namespace units::unit10::game
