#include "units/unit0/exploration/ai/Coche.h"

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
    create(_prefix, {{.name = "idle", .facings = "s"}, {.name = "marcha", .facings = "s"}});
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

}  // namespace units::unit0::exploration::ai
