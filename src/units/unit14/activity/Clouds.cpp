/*
 * Sways four cloud nodes sideways with endless tweens, each with its own distance and pace, and
 * ends those tweens on request, leaving the nodes wherever the drift had carried them.
 */
#include "units/unit14/activity/Clouds.h"

#include <array>

#include "tween/Juggler.h"

namespace units::unit14::activity {

namespace {

/// How far (design units) and how slowly (seconds one way) each cloud drifts.
struct Drift {
    float by;
    double seconds;
};
constexpr std::array kDrifts{Drift{70, 9}, Drift{-50, 7}, Drift{60, 11}, Drift{-80, 8}};

}  // namespace

Clouds::Clouds(base::Ref<activitydata_layouts::layout_S_game_S_clouds> clouds) : _clouds(std::move(clouds)) {}

void Clouds::start()
{
    // Clears the tweens of an earlier start, since two on one cloud would both write its x. The
    // drift is measured from where the cloud stands now.
    stop();
    _drifting = true;
    const std::array nodes{_clouds->cloud_1(), _clouds->cloud_2(), _clouds->cloud_3(), _clouds->cloud_4()};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        tween::to(nodes[i], kDrifts[i].seconds, {.x = nodes[i]->x() + kDrifts[i].by})
            .ease(tween::ease::sineInOut)
            .repeat(-1)
            .yoyo();
    }
}

void Clouds::stop()
{
    _drifting = false;
    for (const auto& node : {_clouds->cloud_1(), _clouds->cloud_2(), _clouds->cloud_3(), _clouds->cloud_4()}) {
        tween::juggler().killTweensOf(node.get());
    }
}

}  // namespace units::unit14::activity
