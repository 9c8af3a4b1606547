#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "base/Object.h"
#include "base/Ref.h"
#include "units/shared/Film.h"
#include "units/shared/game/Delays.h"
#include "units/unit6/activity/ActivityData.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/NodeGroup.h"

namespace units::unit6::activity {

/// The left half of the empty-and-full screen: Drakko's balloon with its three loads. A tap on a
/// load plays the balloon clip that the loads' states choose, and the load swaps only when that
/// clip ends; the loads the clip leaves alone show over it. Between clips the balloon bobs, faster
/// and higher the more loads are empty; a solved balloon floats for good over a hidden ground.
/// Owned by its screen, whose delays count its clips, so that nothing of it outlives the screen.
class Balloon : public base::Object {
public:
    /// A leg of the bob: seconds, and how far above its place the balloon rises.
    struct Bob {
        double speed;
        float offset;
    };
    /// By the number of empty loads.
    static constexpr Bob kBobs[] = {{3, 10}, {2, 20}, {1, 30}, {0.8, 30}};

    /// `swap` swaps a load whose clip has ended and counts the side.
    Balloon(ActivityData& data, velbric::core::NodeGroup& screen, shared::game::Delays& delays,
            std::function<void(velbric::core::NodeGroup& load)> swap);

    /// Plays the opening clip, with the balloon, its loads and the ground hidden until it ends.
    void start();
    /// A tap on a load: its clip, chosen by the loads' states now.
    void tap(velbric::core::NodeGroup& load);
    /// Ends every clip still running, as if it had run out: each swaps its load.
    void endClips();
    /// The row of the bob's next leg.
    void setRow(int row) { _row = row; }
    /// Starts the bob afresh from where the balloon stands.
    void restart();
    /// Ends the bob; the balloon settles at its place.
    void stop();
    /// The solved balloon: the ground goes, the loads take no more taps, the balloon floats.
    void land();

    [[nodiscard]] bool clipRunning() const { return !_clips.empty(); }
    /// The vertical offset of the balloon from its place.
    [[nodiscard]] float offset() const;

protected:
    void onDispose() override;

private:
    struct Clip {
        base::Ref<velbric::assets::VideoTexture> video;
        velbric::core::NodeGroup* load;  ///< none for the opening clip
        shared::game::Delays::Id end;
    };
    void play(std::string_view name, velbric::core::NodeGroup* load);
    void clipEnded(std::size_t at);
    void showFromLoad(const velbric::core::NodeGroup& load);
    void hideOverlay();
    void setShown(float alpha);
    void leg(bool up, bool floating);
    void moveAll(float y, double seconds, bool linear, bool next, bool up, bool floating);
    [[nodiscard]] velbric::core::NodeGroup& load(std::string_view tag) const;
    [[nodiscard]] static bool empty(const velbric::core::NodeGroup& load) { return load.getNodeAt(0).visible(); }

    ActivityData& _data;
    shared::game::Delays& _delays;
    std::function<void(velbric::core::NodeGroup&)> _swap;
    base::Ref<velbric::core::NodeGroup> _left;
    base::Ref<velbric::core::NodeGroup> _overlay;
    base::Ref<velbric::core::Node> _balloon;
    base::Ref<velbric::core::Node> _ground;
    base::Ref<shared::Film> _film;
    std::vector<Clip> _clips;
    int _row = 0;
};

}  // namespace units::unit6::activity
