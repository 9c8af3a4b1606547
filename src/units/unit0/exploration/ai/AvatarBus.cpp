/*
 * Sets up the bus attendant's pictures and walking speed, then leaves him untouchable in
 * STATE_NONE; nothing here moves him on from there.
 */
#include "units/unit0/exploration/ai/AvatarBus.h"

namespace units::unit0::exploration::ai {

namespace {

constexpr double kWalkSpeed = 1.5;

}  // namespace

void AvatarBus::config(ExplorationMap* /*map*/, std::string_view /*prefix*/)
{
    create("av_bus", {{.name = "andar", .facings = "nsew"}, {.name = "idle_mirando", .facings = "w"}});
    setSpeed(kWalkSpeed);
    node().setTouchable(false);
    setState(STATE_NONE);
}

}  // namespace units::unit0::exploration::ai
