#pragma once

#include <functional>
#include <string>

#include "base/Ref.h"
#include "velbric/core/NodeGroup.h"

namespace velbric::assets {
class Audio;
}

namespace units::shared::game {
class Delays;
}

namespace units::unit9::game {

/// One of the factory's three machines: a magnet arm holding a shape over the rails and a post of
/// three lights. Started, it lights green, yellow and red with a beep each, lets the shape go and
/// lets it fall, per frame step, faster each round; where it lands (a cart, Mippo or Drakko, the
/// floor) it says once through `landed`. Owned by the play, over the machine's node of the play's
/// tree.
class Semaphores {
public:
    /// Where a shape came down: the tag of the cart it fell into ("wagon_1" ...), or none (it hit
    /// a friend or the floor).
    struct Landing {
        std::string cart;
        std::string shape;
        base::Ref<velbric::core::Node> node;
        bool onFriend = false;
    };
    /// What the machine asks of the train: the cart under a point of the screen, and whether a
    /// friend stands there.
    struct Ground {
        std::function<std::string(float x)> cartAt;
        std::function<bool(float x)> friendAt;
    };
    struct Sounds {
        base::Ref<velbric::assets::Audio> beep, release, arms, bonk;
    };

    Semaphores(velbric::core::NodeGroup& machine, shared::game::Delays& delays, Sounds sounds);

    /// Shows the shape of tag `tag`, in `form` ("no", "tall", "squat", "thin"), ready to drop.
    void showPiece(const std::string& tag, const std::string& form);
    void hidePiece();
    /// Arms the machine for a group: the train's ground, the drop speed factor, and how long the
    /// shape hangs after the red light (to stagger machines that start together).
    void characteres(Ground ground, double speed);
    /// Lights up and drops; `round` makes the fall faster. `hold` seconds pass between the red
    /// light and the release.
    void start(int round, double hold = 0);
    /// Back to its starting state: no lights, nothing falling, nothing pending.
    void reset();
    void update(double seconds);

    [[nodiscard]] bool busy() const { return _state != State::Idle; }
    /// The shape has been let go and falls.
    [[nodiscard]] bool falling() const { return _state == State::Falling; }
    [[nodiscard]] const std::string& shape() const { return _shape; }
    [[nodiscard]] velbric::core::NodeGroup& node() const { return *_machine; }
    /// The shown shape's picture, none while none is shown.
    [[nodiscard]] base::Ref<velbric::core::Node> piece() const { return _piece; }

    std::function<void(Semaphores&, const Landing&)> landed;

    /// Design units a frame step of the fall in round 1 at speed 1, and the growth each round.
    static constexpr float kFall = 5;
    static constexpr float kFaster = 0.25F;
    /// Seconds from one light to the next.
    static constexpr double kLight = 0.6;

private:
    enum class State { Idle, Lights, Falling, Down };
    void light(const char* id);
    void release();
    void land();

    base::Ref<velbric::core::NodeGroup> _machine;
    base::Ref<velbric::core::NodeGroup> _pieces;
    base::Ref<velbric::core::Node> _piece;
    shared::game::Delays& _delays;
    Sounds _sounds;
    Ground _ground;
    std::string _shape;
    State _state = State::Idle;
    double _speed = 1;
    float _fall = kFall;
    float _pieceY = 0;
    float _floorY = 0;
    unsigned _generation = 0;  // drops a pending light of a machine reset meanwhile
};

}  // namespace units::unit9::game
