/*
 * Sets up the places where building and mending go on, and the workers who come to them. For the
 * scaffold and the fountain STATE_RESET means back to their own cell and idle. For the pothole it
 * means filled, and starts the timer that opens it again. The workers start away and take no taps.
 */
#include "units/unit0/exploration/ai/Obras.h"

namespace units::unit0::exploration::ai {

void AvatarObrero::config(ExplorationMap* /*map*/, std::string_view /*prefix*/)
{
    // Shared by the three kinds of worker. The clips follow the STATE_ constants: fuente_reparar,
    // the fourth, is state 3.
    create("av_trabajador_construccion", {{.name = "andar", .facings = "nsew"},
                                          {.name = "correr", .facings = "e"},
                                          {.name = "bache_reparar", .facings = "w", .loops = 5},
                                          {.name = "fuente_reparar", .facings = "s", .loops = 5}});
    setSpeed(kSpeed);
    node().setTouchable(false);
    setState(STATE_NONE);
}

void Andamio::config(ExplorationMap* /*map*/, std::string_view /*prefix*/)
{
    // Four cells long and one deep, counted from the first cell at kX, kY.
    create("andamio", {{.name = "idle", .facings = "s"}, {.name = "reparar", .facings = "s", .loops = 3}}, {}, 4, 1);
    setState(STATE_RESET);
}

void Andamio::setState(int s)
{
    if (s == STATE_RESET) {
        setPosition(kX, kY);
        AIObject::setState(STATE_IDLE);
        return;
    }
    AIObject::setState(s);
}

void Fuente::config(ExplorationMap* /*map*/, std::string_view /*prefix*/)
{
    create("fuente", {{.name = "idle", .facings = "s"},
                      {.name = "rota_agua", .facings = "s"},
                      {.name = "rota_agua_desapareciendo", .facings = "s", .loops = 1}});
    setState(STATE_RESET);
}

void Fuente::setState(int s)
{
    if (s == STATE_RESET) {
        setPosition(kX, kY);
        AIObject::setState(STATE_IDLE);
        return;
    }
    AIObject::setState(s);
}

void Bache::config(ExplorationMap* /*map*/, std::string_view /*prefix*/)
{
    create("bache", {{.name = "idle", .facings = "s"}});
    setPosition(kX, kY);
    // Straight to the base class: a reset through this class's own setState would start the hole
    // as filled, to open only after kReopen seconds.
    AIObject::setState(STATE_IDLE);
}

void Bache::setState(int s)
{
    AIObject::setState(s);
    if (s == STATE_RESET) {
        // Filled: the road is smooth for a while, then the hole opens again.
        onStateTime([this] { AIObject::setState(STATE_IDLE); }, kReopen);
    }
}

}  // namespace units::unit0::exploration::ai
