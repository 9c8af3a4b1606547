#include "units/unit6/activity/PairScreen.h"

#include <utility>

#include "tween/Juggler.h"
#include "units/shared/common/Blink.h"
#include "units/unit6/activity/Activity.h"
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

namespace {
/// The back button fades out and in three times, 0.3 s a leg and 0.3 s still between: 3.3 s.
constexpr units::shared::common::FadeBlink kBackBlink{.leg = 0.3, .legs = 6, .pause = 0.3};
}  // namespace

void PairScreen::finish(Activity& activity)
{
    activity.data().audio_vo_sg17_hmmletstrydifferent()->play();
    _blinking = activity.commonLayout()->back();
    kBackBlink.play(*_blinking).onComplete(this, [&activity] { activity.showSenseScreen(); });
}

void PairScreen::onDispose()
{
    if (const auto back = std::exchange(_blinking, nullptr)) {
        tween::killTweensOf(back);
        back->setAlpha(1);
    }
    base::Object::onDispose();
}

}  // namespace units::unit6::activity
