#include "units/unit6/activity/PairScreen.h"

namespace units::unit6::activity {

std::unique_ptr<PairScreen> PairScreen::make(std::string_view /*tag*/, Activity& /*activity*/)
{
    // No pair has its screen yet: the activity goes back to the index after the start film.
    return nullptr;
}

}  // namespace units::unit6::activity
