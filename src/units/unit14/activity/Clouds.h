#pragma once

#include "base/Ref.h"
#include "units/unit14/activity/ActivityDataLayouts.h"

namespace units::unit14::activity {

/// The clouds of the balloon game's sky: each drifts slowly to one side and back, until the
/// game ends. Owned by the rounds controller, over the clouds of its game layout.
class Clouds {
public:
    explicit Clouds(base::Ref<activitydata_layouts::layout_S_game_S_clouds> clouds);

    /// The clouds drift from now on.
    void start();
    /// The clouds stand where they are.
    void stop();
    [[nodiscard]] bool drifting() const { return _drifting; }

private:
    base::Ref<activitydata_layouts::layout_S_game_S_clouds> _clouds;
    bool _drifting = false;
};

}  // namespace units::unit14::activity
