#pragma once

#include <future>

#include "base/Ref.h"
#include "units/unit0/KidoraScene.h"
#include "units/unit0/exploration/ExplorationData.h"
#include "units/unit0/exploration/ExplorationMap.h"
#include "velbric/ui/ActionListener.h"

namespace units::unit0::exploration {

/// Unit 0's town exploration: loads the town behind the loading screen (its ground's files read on
/// a worker meanwhile, so that the frame that builds the map reads none), lays the home button over
/// the map, plays the town's music, starts the welcome once it has faded in, steps the map every
/// frame, and goes back to the unit's menu from home. Keeps nothing in storage. The game owns it
/// while it is the current scene; it owns its bindings and its map.
class Exploration : public unit0::KidoraScene, public velbric::ui::ActionListener {
    VELBRIC_NODE(Exploration, "units.unit0.exploration::Exploration")
public:
    Exploration();

    void update(double elapsed) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;

    /// None until the town is loaded, and again once home was tapped.
    [[nodiscard]] ExplorationMap* map() const { return _map.get(); }
    [[nodiscard]] ExplorationData& data() const { return *_data; }

protected:
    void beforeLoading() override;  // The ground is read on a worker.
    void onLoaded() override;
    void onFadedIn() override;
    void beforeLeaving() override;
    void onDispose() override;

private:
    base::Ref<ExplorationData> _data;
    std::future<ExplorationMap::Ground> _ground;  ///< Read on a worker while the loading screen is up.
    base::Ref<ExplorationMap> _map;
};

}  // namespace units::unit0::exploration
