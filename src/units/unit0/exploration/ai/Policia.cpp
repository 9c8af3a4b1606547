/*
 * Sets up the police officer, her car and the two drivers who argue. The officer and the car
 * belong to the town: a reset puts each back on its own cell, idle, and config() uses that same
 * path for the first placing. The drivers start away and take no taps, so they can't be used to
 * start anything.
 */
#include "units/unit0/exploration/ai/Policia.h"

namespace units::unit0::exploration::ai {

namespace {

constexpr double kWalkSpeed = 1.5;
constexpr double kDriverSpeed = 1.2;

}  // namespace

void AvatarPolicia::config(ExplorationMap* /*map*/, std::string_view /*prefix*/)
{
    // In the order of the STATE_ constants, from idle = 0 to reconciliacion_idle = 4.
    create("av_policia", {{.name = "idle", .facings = "s"},
                          {.name = "andar", .facings = "ns"},
                          {.name = "correr", .facings = "s"},
                          {.name = "mediar_en_discusion", .facings = "s", .loops = 3},
                          {.name = "reconciliacion_idle", .facings = "s"}});
    setSpeed(kWalkSpeed);
    setState(STATE_RESET);
}

void AvatarPolicia::setState(int s)
{
    // Her own routine: on her beat beside the car.
    if (s == STATE_RESET) {
        setPosition(kX, kY);
        setView(1);
        // The base class's setState, since the reset is fully handled here and STATE_RESET itself
        // is not passed on.
        AIObject::setState(STATE_IDLE);
        return;
    }
    AIObject::setState(s);
}

void CochePolicia::config(ExplorationMap* /*map*/, std::string_view /*prefix*/)
{
    create("coche_policia", {{.name = "idle", .facings = "s"}, {.name = "marcha_luces", .facings = "s"}});
    setState(STATE_RESET);
}

void CochePolicia::setState(int s)
{
    if (s == STATE_RESET) {
        // The officer's column, two cells from her: she stands at (19, 55), the car at (19, 53).
        setPosition(kX, kY);
        AIObject::setState(STATE_IDLE);
        return;
    }
    AIObject::setState(s);
}

void AvatarConductor01::config(ExplorationMap* /*map*/, std::string_view /*prefix*/)
{
    // The handshake is given three loops, so it lasts a while and then ends.
    create("av_conductor01", {{.name = "discusion_idle", .facings = "e"},
                              {.name = "reconcialiacion_con_conductor02", .facings = "s", .loops = 3}});
    node().setTouchable(false);
    setState(STATE_NONE);
}

void AvatarConductor02::config(ExplorationMap* /*map*/, std::string_view /*prefix*/)
{
    create("av_conductor02", {{.name = "andar", .facings = "nsew"}, {.name = "discusion_idle", .facings = "w"}});
    setSpeed(kDriverSpeed);
    node().setTouchable(false);
    setState(STATE_NONE);
}

}  // namespace units::unit0::exploration::ai
