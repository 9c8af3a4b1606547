/*
 * Sets up the agents of the ambulance scene: each `config` builds its animations with `create` and
 * only then picks a first state. The rows stand in the order of the header's state constants,
 * because `setState` takes a row's index.
 */
#include "units/unit0/exploration/ai/Ambulancia.h"

namespace units::unit0::exploration::ai {

void AvatarSaltador::config(ExplorationMap* /*map*/, std::string_view /*prefix*/)
{
    create("av_saltador", {{.name = "idle", .facings = "s"},
                           {.name = "lesiona", .facings = "s", .loops = 1},
                           {.name = "idle_lesionado", .facings = "s"}});
    setPosition(kX, kY);
    // Goes through the override below, which turns the reset into the idle state.
    setState(STATE_RESET);
}

void AvatarSaltador::setState(int s)
{
    // His own routine is the skipping, on his place.
    if (s == STATE_RESET) {
        // Returns him to his place even if he was moved meanwhile.
        setPosition(kX, kY);
        AIObject::setState(STATE_IDLE);
        return;
    }
    AIObject::setState(s);
}

void Ambulancia::config(ExplorationMap* /*map*/, std::string_view /*prefix*/)
{
    // The door rows force a facing, east (2) to open and south (1) to close; driving keeps the
    // current one.
    create("ambulancia", {{.name = "marcha_luces", .facings = "nsew"},
                          {.name = "abrir_puerta", .facings = "e", .loops = 1},
                          {.name = "cerrar_puerta", .facings = "s", .loops = 1}});
    setVehicle(true);
    setSpeed(kSpeed);
    node().setTouchable(false);
    setState(STATE_NONE);
}

void AvatarParamedico::config(ExplorationMap* /*map*/, std::string_view /*prefix*/)
{
    create("av_paramedico01", {{.name = "andar_camilla", .facings = "nsew"},
                               {.name = "andar_camilla_cargado", .facings = "nsew"},
                               {.name = "cargadar_saltador_subir", .facings = "e", .loops = 1},
                               {.name = "cargadar_saltador_bajar", .facings = "e", .loops = 1}});
    setSpeed(kSpeed);
    node().setTouchable(false);
    // Nothing is shown until a state is set.
    setState(STATE_NONE);
}

}  // namespace units::unit0::exploration::ai
