#include "units/unit0/exploration/ai/Bus.h"

namespace units::unit0::exploration::ai {

void Bus::config(ExplorationMap* /*map*/, std::string_view /*prefix*/)
{
    create("bus", {{.name = "marcha", .facings = "sew"}, {.name = "abrir_puertas", .facings = "w", .loops = 1}});
    setVehicle(true);
    setSpeed(kSpeed);
    setState(STATE_RESET);
}

void Bus::setState(int s)
{
    if (s == STATE_RESET) {
        // Back at its first stop, facing down the road.
        AIObject::setState(STATE_NONE);
        setPosition(kStopX, kStopY);
        setView(1);
        AIObject::setState(STATE_MARCHA);
        return;
    }
    AIObject::setState(s);
}

}  // namespace units::unit0::exploration::ai
