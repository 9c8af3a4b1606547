/*
 * Keeps the dog walker going round a closed loop of six corners. Setting STATE_RESET starts the
 * cycle: walkOn() moves her one leg, the end of the move starts a pause, and the end of the pause
 * calls walkOn() again.
 */
#include "units/unit0/exploration/ai/AvatarPaseadorPerro.h"

#include "velbric/math/MathUtil.h"

namespace units::unit0::exploration::ai {

namespace {

// Her round of the park, corner by corner, on its paths and clear of its trees and toys.
constexpr std::array<std::array<int, 2>, 6> kRound{{{2, 12}, {8, 12}, {8, 18}, {14, 18}, {14, 23}, {2, 23}}};
constexpr int kSniffMin = 2;  // Seconds at a corner.
constexpr int kSniffMax = 4;

}  // namespace

void AvatarPaseadorPerro::config(ExplorationMap* /*map*/, std::string_view /*prefix*/)
{
    create("paseador_de_perro", {{.name = "normal_andar", .facings = "nsew"},
                                 {.name = "normal_idle", .facings = "nsew"},
                                 {.name = "enferma_perro", .facings = "s", .loops = 1},
                                 {.name = "andar", .facings = "nsew"}});
    setSpeed(kSpeed);
    setPosition(kRound[0][0], kRound[0][1]);
    setState(STATE_RESET);
}

void AvatarPaseadorPerro::setState(int s)
{
    AIObject::setState(s);
    if (s == STATE_RESET) {
        walkOn();
    }
}

void AvatarPaseadorPerro::walkOn()
{
    const double x = cellX(), y = cellY();
    // Moves on before walking, so from the first corner (0) she heads for corner 1, and after
    // corner 5 the remainder brings her back to 0. Each leg changes only x or only y.
    _next = (_next + 1) % kRound.size();
    AIObject::setState(STATE_NORMAL_ANDAR);
    // Set again for every leg, so a speed given to her elsewhere does not carry over into the
    // round.
    setSpeed(kSpeed);
    move({{x, y}, {static_cast<double>(kRound[_next][0]), static_cast<double>(kRound[_next][1])}});
    onFinishMoving([this] {
        AIObject::setState(STATE_NORMAL_IDLE);
        onStateTime([this] { walkOn(); }, velbric::math::MathUtil::random(kSniffMin, kSniffMax));
    });
}

}  // namespace units::unit0::exploration::ai
