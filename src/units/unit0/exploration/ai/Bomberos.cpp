/*
 * Prepares the two firefighters, the water jet and the truck for the fire scene. All four are
 * untouchable and end config() in STATE_NONE, so they wait for a caller to give them a place and a
 * state.
 */
#include "units/unit0/exploration/ai/Bomberos.h"

namespace units::unit0::exploration::ai {

void AvatarBombero01::config(ExplorationMap* /*map*/, std::string_view /*prefix*/)
{
    // No speed is set here, unlike for the second firefighter and the truck: this one both walks
    // and runs, so the caller has to choose it.
    create("av_bombero01", {{.name = "andar", .facings = "nsew"},
                            {.name = "correr", .facings = "nsew"},
                            {.name = "apagando_fuego_idle2", .facings = "w"}});
    node().setTouchable(false);
    setState(STATE_NONE);
}

void AvatarBombero02::config(ExplorationMap* /*map*/, std::string_view /*prefix*/)
{
    create("av_bombero02", {{.name = "ir_a_fuego", .facings = "s", .loops = 1},
                            {.name = "apagar_fuego_idle", .facings = "s"},
                            {.name = "volver_de_fuego", .facings = "s", .loops = 1}});
    setSpeed(kSpeed);
    node().setTouchable(false);
    // He stands on the road ahead of the truck, which shares his cell: always drawn over it.
    setLayer(1);
    setState(STATE_NONE);
}

void AguaManguera::config(ExplorationMap* /*map*/, std::string_view /*prefix*/)
{
    create("agua_manguera", {{.name = "idle", .facings = "s"}});
    node().setTouchable(false);
    setState(STATE_NONE);
}

void CamionBomberos::config(ExplorationMap* /*map*/, std::string_view /*prefix*/)
{
    // Listed in the order of the STATE_ constants: standing is 0, driving away 1 and racing with
    // lights 2.
    create("coche_bomberos", {{.name = "idle", .facings = "s"},
                              {.name = "marcha", .facings = "s"},
                              {.name = "marcha_luces", .facings = "s"}});
    setVehicle(true);
    setSpeed(kSpeed);
    node().setTouchable(false);
    setState(STATE_NONE);
}

}  // namespace units::unit0::exploration::ai
