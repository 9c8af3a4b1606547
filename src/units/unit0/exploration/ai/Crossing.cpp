/*
 * Sets up the crossing guard, who stands at her place from the start and goes back to it on a
 * reset, and the cars, which start away and take no taps.
 */
#include "units/unit0/exploration/ai/Crossing.h"

namespace units::unit0::exploration::ai {

namespace {

constexpr double kWalkSpeed = 1.5;

}  // namespace

void AvatarCrossing::config(ExplorationMap* /*map*/, std::string_view /*prefix*/)
{
    // The clips stand in the order of the STATE_ constants: idle_cruce, the third, goes with
    // STATE_CRUCE = 2.
    create("av_crossing_guard01", {{.name = "reposo_idle", .facings = "s"},
                                   {.name = "andar", .facings = "nsew"},
                                   {.name = "idle_cruce", .facings = "e"}});
    setSpeed(kWalkSpeed);
    setState(STATE_RESET);
}

void AvatarCrossing::setState(int s)
{
    // Her own routine: waiting at the crossing for the children.
    if (s == STATE_RESET) {
        setPosition(kX, kY);
        setView(1);
        AIObject::setState(STATE_REPOSO);
        return;
    }
    AIObject::setState(s);
}

void CocheCrossing::config(ExplorationMap* /*map*/, std::string_view /*prefix*/)
{
    // _prefix only views its text; the two cars pass string literals, which outlive them.
    create(_prefix, {{.name = "marcha", .facings = "s"}});
    setVehicle(true);
    setSpeed(_speed);
    node().setTouchable(false);
    setState(STATE_NONE);
}

}  // namespace units::unit0::exploration::ai
