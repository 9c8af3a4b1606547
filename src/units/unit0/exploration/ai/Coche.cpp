#include "units/unit0/exploration/ai/Coche.h"

#include <string>

#include "velbric/math/MathUtil.h"

namespace units::unit0::exploration::ai {

namespace {

constexpr double kFrom = -8;  // Beyond the start of the town, and beyond its end.
constexpr double kTo = 97;
constexpr int kWaitMin = 2;  // Seconds out of sight between two drives.
constexpr int kWaitMax = 6;

}  // namespace

void Coche::config(ExplorationMap* /*map*/, std::string_view /*prefix*/)
{
    const std::string sale = "sale_" + std::string(_driver), entra = "entra_" + std::string(_driver);
    create(_prefix, {{.name = "idle", .facings = "s"},
                     {.name = "marcha", .facings = "s"},
                     {.name = "impacto", .facings = "s", .loops = 1},
                     {.name = sale, .facings = "s", .loops = 1},
                     {.name = "puerta_abierta_idle", .facings = "s"},
                     {.name = entra, .facings = "s", .loops = 1}});
    setVehicle(true);
    setSpeed(_speed);
    node().setTouchable(false);
    setPosition(_lane, kFrom);
    setState(STATE_RESET);
}

void Coche::setState(int s)
{
    AIObject::setState(s);
    if (s != STATE_RESET) {
        return;
    }
    // Out of sight a while, then down the road once more.
    const double wait = _first ? _firstWait : velbric::math::MathUtil::random(kWaitMin, kWaitMax);
    _first = false;
    onStateTime(
        [this] {
            AIObject::setState(STATE_MARCHA);
            move({{_lane, kFrom}, {_lane, kTo}});
            onFinishMoving([this] { setState(STATE_RESET); });
        },
        wait);
}

void Coche::driveOn(double lane)
{
    AIObject::setState(STATE_MARCHA);
    move({{lane, y()}, {lane, kTo}});
    onFinishMoving([this] { setState(STATE_RESET); });
}

}  // namespace units::unit0::exploration::ai
