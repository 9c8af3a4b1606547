/*
 * Prepares the refuse truck and its collector, both untouchable and in STATE_NONE, with their
 * speeds set ready for whoever drives the round.
 */
#include "units/unit0/exploration/ai/Basura.h"

namespace units::unit0::exploration::ai {

void CamionBasura::config(ExplorationMap* /*map*/, std::string_view /*prefix*/)
{
    // The entries stand in the order of the STATE_ constants, 0 to 2; the door pictures face west
    // only, while driving also has south.
    create("camion_basura", {{.name = "marcha", .facings = "sw"},
                             {.name = "abrir_puerta", .facings = "w", .loops = 1},
                             {.name = "cerrar_puerta", .facings = "w", .loops = 1}});
    setVehicle(true);
    setSpeed(kSpeed);
    node().setTouchable(false);
    setState(STATE_NONE);
}

void AvatarBasurero::config(ExplorationMap* /*map*/, std::string_view /*prefix*/)
{
    create("av_basurero", {{.name = "andar", .facings = "nsew"},
                           {.name = "con_cubo_andar", .facings = "nsew"},
                           {.name = "tirando_basura", .facings = "s", .loops = 1}});
    setSpeed(kSpeed);
    node().setTouchable(false);
    setState(STATE_NONE);
}

}  // namespace units::unit0::exploration::ai
