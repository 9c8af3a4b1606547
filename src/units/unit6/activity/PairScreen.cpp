#include "units/unit6/activity/PairScreen.h"

#include "units/unit6/activity/DragPairScreen.h"
#include "units/unit6/activity/TapPairScreen.h"

namespace units::unit6::activity {

base::Ref<PairScreen> PairScreen::make(std::string_view tag, Activity& activity)
{
    if (const TapPair* pair = TapPair::find(tag)) {
        return base::make<TapPairScreen>(activity, *pair);
    }
    if (const DragPair* pair = DragPair::find(tag)) {
        return base::make<DragPairScreen>(activity, *pair);
    }
    return nullptr;  // Not built yet: the activity goes back to the index after the start film.
}

}  // namespace units::unit6::activity
