#include "units/unit0/exploration/ai/Barbacoa.h"

namespace units::unit0::exploration::ai {

namespace {

// The fire stands a hair in front of its barbecue, so that it is drawn over it.
constexpr double kFireAhead = 0.02;

}  // namespace

void Barbacoa::config(ExplorationMap* /*map*/, std::string_view /*prefix*/)
{
    create("barbacoa", {{.name = "idle", .facings = "s"}, {.name = "reposo_con_av_grill01_idle", .facings = "s"}});
    setPosition(kX, kY);
    setState(STATE_REPOSO);
}

void BarbacoaFuego::config(ExplorationMap* /*map*/, std::string_view /*prefix*/)
{
    create("barbacoa", {{.name = "humo", .facings = "s"},
                        {.name = "fuego_ignicion", .facings = "s", .loops = 1},
                        {.name = "fuego", .facings = "s"},
                        {.name = "humo_apagar", .facings = "s", .loops = 1}});
    setPosition(Barbacoa::kX + kFireAhead, Barbacoa::kY + kFireAhead);
    node().setTouchable(false);
    setState(STATE_HUMO);
}

}  // namespace units::unit0::exploration::ai
