/*
 * Prepares the post van and the postman, both untouchable and in STATE_NONE until a caller sends
 * them out.
 */
#include "units/unit0/exploration/ai/Correos.h"

namespace units::unit0::exploration::ai {

void FurgonetaCorreos::config(ExplorationMap* /*map*/, std::string_view /*prefix*/)
{
    // The postman's getting out and getting back in each play once, with the open-door picture
    // between them to hold for as long as he is away.
    create("furgoneta_correos", {{.name = "marcha", .facings = "s"},
                                 {.name = "idle", .facings = "s"},
                                 {.name = "baja_cartero", .facings = "s", .loops = 1},
                                 {.name = "puerta_abierta_idle", .facings = "s"},
                                 {.name = "sube_cartero", .facings = "s", .loops = 1}});
    setVehicle(true);
    setSpeed(kSpeed);
    node().setTouchable(false);
    setState(STATE_NONE);
}

void AvatarCartero::config(ExplorationMap* /*map*/, std::string_view /*prefix*/)
{
    create("cartero", {{.name = "andar", .facings = "nsew"}, {.name = "coge_cartas", .facings = "w", .loops = 1}});
    setSpeed(kSpeed);
    node().setTouchable(false);
    setState(STATE_NONE);
}

}  // namespace units::unit0::exploration::ai
