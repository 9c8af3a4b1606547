#include "units/unit6/activity/PairScreen.h"

#include <utility>

#include "tween/Juggler.h"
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
constexpr double kBlink = 0.3;
constexpr int kBlinkRepeats = 5;
}  // namespace

void PairScreen::finish(Activity& activity)
{
    activity.data().audio_vo_sg17_hmmletstrydifferent()->play();
    _blinking = activity.commonLayout()->back();
    tween::to(_blinking, kBlink, {.alpha = 0})
        .yoyo()
        .repeat(kBlinkRepeats)
        .repeatDelay(kBlink)
        .onComplete(this, [&activity] { activity.showSenseScreen(); });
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
