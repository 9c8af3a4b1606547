/*
 * Dresses one balloon holder: init() shows one of four pictures by name, places the holder and
 * fits its string, and resetBallons() switches between whole and burst. A burst hides all the
 * pictures and resetBallons(false) brings back only the string, so a burst holder needs init() to
 * show a balloon again.
 */
#include "units/unit14/activity/Balloons.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "velbric/ui/AnimationNode.h"

namespace units::unit14::activity {

namespace {

constexpr float kStringLength = 100;  // The string's picture, design units.

}  // namespace

Balloons::Balloons(base::Ref<activitydata_layouts::reference_S_balloons> holder) : _holder(std::move(holder)) {}

void Balloons::init(std::string_view kind, float x, float y)
{
    auto& h = *_holder;
    const std::pair<velbric::ui::AnimationNode*, std::string_view> looks[] = {
        {h.blue_balloon_big().get(), kBlueBig},
        {h.blue_balloon_small().get(), kBlueSmall},
        {h.purple_balloon_big().get(), kPurpleBig},
        {h.star_yellow().get(), kStarYellow},
    };
    velbric::ui::AnimationNode* shown = nullptr;
    for (const auto& [node, name] : looks) {
        node->setVisible(name == kind);
        if (name == kind) {
            shown = node;
            // Keeps the view of the class constant, not the caller's, whose text may not last.
            _kind = name;
        }
    }
    if (shown == nullptr) {
        throw std::invalid_argument("Balloons.init(): unknown balloon - " + std::string(kind));
    }
    resetBallons(false);
    h.setPosition(x, y);
    // The string hangs from the knot, below the balloon, and leans to where the strings meet.
    const float knot = kind == kBlueSmall ? 44.0F : 60.0F;
    // Offsets from the knot to the meeting point, with y growing downwards. A big blue balloon at
    // (-90, -200) gives dx 90 and dy -20 + 200 - 60 = 120: length 150, so the string is scaled by
    // 1.5 and turned about -37 degrees, towards the middle.
    const float dx = -x;
    const float dy = kKnotY - y - knot;
    auto& string = *h.string();
    string.setPosition(0, knot);
    string.setRotation(static_cast<float>(std::atan2(-dx, dy) * 180 / std::numbers::pi));
    string.setScaleY(std::hypot(dx, dy) / kStringLength);
}

void Balloons::resetBallons(bool burst)
{
    auto& h = *_holder;
    auto& puff = *h.blue_balloon_small_explosion();
    _burst = burst;
    if (burst) {
        for (auto* node : {h.blue_balloon_big().get(), h.blue_balloon_small().get(), h.purple_balloon_big().get(),
                           h.star_yellow().get(), h.string().get()}) {
            node->setVisible(false);
        }
        puff.setVisible(true);
        puff.seekAndPlay(0);
        return;
    }
    puff.stop();
    puff.setVisible(false);
    h.string()->setVisible(true);
}

}  // namespace units::unit14::activity
