/*
 * Places the school door at its fixed cell and starts it shut, the second entry of its picture
 * list.
 */
#include "units/unit0/exploration/ai/ColegioPuerta.h"

namespace units::unit0::exploration::ai {

void ColegioPuerta::config(ExplorationMap* /*map*/, std::string_view /*prefix*/)
{
    create("puerta_colegio", {{.name = "abrir", .facings = "s", .loops = 1}, {.name = "cerrada", .facings = "s"}});
    setPosition(kX, kY);
    setState(STATE_CERRADA);
}

}  // namespace units::unit0::exploration::ai
