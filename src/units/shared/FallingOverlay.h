#pragma once

#include <functional>
#include <vector>

#include "base/Ref.h"
#include "velbric/core/NodeGroup.h"

namespace velbric::animator {
class Animator;
}

namespace units::shared {

/// How one kind of falling things moves: rain, snow, confetti. Design units and seconds.
struct Fall {
    int count = 50;  ///< Things made once and sent falling again and again.
    float left = 0;  ///< Where a fall may begin, across.
    float right = 1024;
    float top = -60;  ///< A fall begins here and ends once the thing passes `bottom`.
    float bottom = 800;
    float minSpeed = 600;  ///< Units a second downwards, drawn per fall.
    float maxSpeed = 900;
    float drift = 0;       ///< Units a second sideways (negative: to the left).
    float sway = 0;        ///< Half the width of a side-to-side swing...
    float swayPeriod = 3;  ///< ...and the seconds of one swing.
    float spin = 0;        ///< Degrees a second, either way, drawn per fall.
    float minScale = 1;    ///< Size drawn per fall.
    float maxScale = 1;
    double respawn = 3;  ///< A fallen thing falls again after 0 to this many seconds.
    /// 0: the first falls come with the first update after a start, like every later one. Above
    /// 0: a start sends everything at once, each after a delay from 0 to a draw from 0 to this, so
    /// most come soon and a few late (a snowfall that thickens).
    double scatter = 0;
    bool clearOnStart = true;  ///< A start takes what is still falling off the screen first.
};

/// A layer of things falling over a screen: every thing that lands is sent falling again after
/// a random delay while the layer is on, so the fall keeps its density; when it is turned off, no
/// new fall begins and those under way land. Starting and stopping may wait, and a start may
/// name how long the fall lasts. Everything is made once: a thing is a group of its pictures, one
/// of which it shows on each fall.
///
/// The screen owns the layer as one of its nodes and calls `update` every frame while the layer
/// is shown; the delayed starts and stops run on the game clock whether or not it is shown.
class FallingOverlay : public velbric::core::NodeGroup {
public:
    /// The pictures of thing `index`; each fall shows one of them, drawn at random.
    using Pictures = std::function<std::vector<base::Ref<velbric::core::Node>>(int index)>;

    FallingOverlay(const Fall& fall, const Pictures& pictures);

    /// Turns the fall on, after `delay` seconds when above 0 (hidden until then), and off again
    /// `duration` seconds after it began when above 0. A later start or stop replaces one that
    /// waits.
    void start(double delay = 0, double duration = 0);
    /// No new fall begins, after `delay` seconds when above 0.
    void stop(double delay = 0);
    /// Moves every thing on by `elapsed` seconds and sends the landed ones falling again.
    void update(double elapsed);

    /// Whether new falls begin.
    [[nodiscard]] bool on() const { return _on; }
    /// Things falling now, a waiting one included.
    [[nodiscard]] int fallingCount() const;
    /// Things falling and already on their way down.
    [[nodiscard]] int inSightCount() const;
    [[nodiscard]] int count() const { return static_cast<int>(_things.size()); }
    [[nodiscard]] const Fall& fall() const { return _fall; }

protected:
    void onDispose() override;

private:
    struct Thing {
        base::Ref<velbric::core::NodeGroup> node;
        bool falling = false;
        double wait = 0;  ///< Seconds before the fall begins.
        double age = 0;   ///< Seconds since it began.
        float startX = 0;
        float speed = 0;
        float spin = 0;
        float phase = 0;
    };

    void sendFalling(Thing& thing, double delay);
    void place(Thing& thing) const;
    void schedule(double delay, std::function<void()> step);
    void cancelSchedule();

    Fall _fall;
    std::vector<Thing> _things;
    bool _on = false;
    base::Ref<velbric::animator::Animator> _timer;
};

}  // namespace units::shared
