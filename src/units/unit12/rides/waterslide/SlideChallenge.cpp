/*
 * Builds the slide's challenge from what the board hands over at its start, and fits the board's
 * configured level to the slide's.
 */
#include "units/unit12/rides/waterslide/SlideChallenge.h"

#include <algorithm>

namespace units::unit12::rides::waterslide {

SlideChallenge::SlideChallenge(base::Ref<kidora::KidoraScene> root, base::Ref<WaterSlideData> kept, bool firstVisit)
    : Base(std::move(root), std::move(kept)), _firstVisit(firstVisit)
{
    attach(data());
}

std::uint32_t SlideChallenge::boardLevel() const
{
    // A level of 0 becomes 1 and one of 5 becomes 3, so the cast cannot wrap a negative.
    return static_cast<std::uint32_t>(std::clamp(board().config().level, 1, 3));
}

base::Ref<kidora::KidoraScene> SlideChallenge::make(const shared::boardgame::ChallengeStart& start)
{
    return base::make<SlideChallenge>(start.root, base::cast<WaterSlideData>(start.kept), start.tile.firstVisit);
}

}  // namespace units::unit12::rides::waterslide
