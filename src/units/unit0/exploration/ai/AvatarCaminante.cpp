#include "units/unit0/exploration/ai/AvatarCaminante.h"

#include <cstdlib>

#include "units/unit0/exploration/ExplorationMap.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/math/MathUtil.h"

namespace units::unit0::exploration::ai {

using velbric::math::MathUtil;

namespace {

constexpr double kWalkSpeed = 1.2;  // Cells a second.
constexpr double kWaveSeconds = 2.5;
constexpr int kWatchX = 16;  // What the walkers of the barbecue's side watch.
constexpr int kWatchY = 74;

/// Each walker's round: corners of a walk along the pavements and paths. None goes along the
/// gardens' path (y 38), which is the refuse collector's, so that nobody stands in front of him
/// as he tips a bin.
struct Round {
    std::string_view prefix;
    int zone;
    std::vector<std::array<int, 2>> corners;
};

const std::vector<Round>& rounds()
{
    static const std::vector<Round> kRounds{
        {"caminante01", 1, {{20, 12}, {20, 27}, {9, 27}, {9, 17}, {16, 17}, {20, 17}}},
        {"caminante02", 1, {{20, 42}, {20, 62}, {12, 62}, {4, 62}, {4, 65}, {18, 65}, {20, 65}}},
        {"caminante03", 2, {{20, 67}, {20, 76}, {15, 76}, {15, 68}, {19, 68}}},
    };
    return kRounds;
}

}  // namespace

void AvatarCaminante::config(ExplorationMap* /*map*/, std::string_view prefix)
{
    create(prefix, {{.name = "andar", .facings = "nsew"},
                    {.name = "andar_activa", .facings = "nsew"},
                    {.name = "idle", .facings = "nsew"},
                    {.name = "mapa", .facings = "nsew"},
                    {.name = "idle", .facings = "nsew"},
                    {.name = "mapa", .facings = "nsew"},
                    {.name = "idle", .facings = "nsew"}});
    setSpeed(kWalkSpeed);
    for (const Round& round : rounds()) {
        if (round.prefix == prefix) {
            _zone = round.zone;
            _round = round.corners;
        }
    }
    if (_round.empty()) {
        _round = rounds().front().corners;
    }
    _next = static_cast<std::size_t>(MathUtil::random(0, static_cast<int>(_round.size()) - 1));
    setPosition(_round[_next][0], _round[_next][1]);
    setState(STATE_RESET);
}

void AvatarCaminante::setState(int s)
{
    if (s == STATE_ESPERAR || s == STATE_LEER || s == STATE_MIRAR) {
        stop();
    }
    AIObject::setState(s);
    if (s == STATE_RESET || s == STATE_ANDAR) {
        walkOn();
    } else if (s == STATE_MIRAR) {
        // Turned toward the barbecue's yard.
        const int dx = kWatchX - cellX(), dy = kWatchY - cellY();
        setView(std::abs(dx) > std::abs(dy) ? (dx > 0 ? 2 : 3) : (dy > 0 ? 1 : 0));
    }
}

void AvatarCaminante::walkOn()
{
    const auto from = std::array<int, 2>{cellX(), cellY()};
    _next = (_next + 1) % _round.size();
    const auto& to = _round[_next];
    AIObject::setState(STATE_ANDAR);
    move({iso::PathCell{static_cast<double>(from[0]), static_cast<double>(from[1])},
          iso::PathCell{static_cast<double>(to[0]), static_cast<double>(to[1])}});
    onFinishMoving([this] {
        // A pause at each corner: a look round, or a look at the map.
        AIObject::setState(MathUtil::random(0, 2) == 0 ? STATE_MAPA : STATE_IDLE);
        onStateTime([this] { walkOn(); }, MathUtil::random(2, 4));
    });
}

void AvatarCaminante::onTouchEvent(velbric::core::TouchEvent& event)
{
    auto* town = dynamic_cast<ExplorationMap*>(map());
    if (event.touchCount() == 0 || !event.touch().isEnded() || state() < 0 || town == nullptr || town->dragged()) {
        return;
    }
    // A wave for the child, and on with the walk.
    const bool walking = moving();
    AIObject::setState(STATE_ANDAR_ACTIVA);
    if (walking) {
        onFinishMoving([this] {
            AIObject::setState(STATE_IDLE);
            onStateTime([this] { walkOn(); }, 2);
        });
    } else {
        onStateTime([this] { walkOn(); }, kWaveSeconds);
    }
}

}  // namespace units::unit0::exploration::ai
