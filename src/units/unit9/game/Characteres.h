#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "velbric/core/NodeGroup.h"

namespace velbric::assets {
class Audio;
}
namespace velbric::ui {
class SequenceNode;
}
namespace units::shared::game {
class Delays;
}

namespace units::unit9::game {

/// The train: Mippo pushing from behind, one to three carts, Drakko pulling in front. The child
/// slides it along the rails by a finger anywhere on it; it is held where every cart can still
/// reach every machine. A cart keeps the solids it caught and shows a pile of trash for a wrong
/// one; a tap on a friend makes Mippo giggle and Drakko quack. Before the third round both sit
/// down and puff for a while. Owned by the play, over the train's node of the play's tree.
class Characteres {
public:
    struct Sounds {
        base::Ref<velbric::assets::Audio> giggle, quack;
    };

    Characteres(velbric::core::NodeGroup& train, shared::game::Delays& delays, Sounds sounds);

    /// Shows `n` carts (1 to 3) around the train's middle, the friends at both ends.
    void putNumWagons(int n);
    [[nodiscard]] int getNumWagons() const { return _carts; }
    /// The cart whose middle lies within reach of `x` on screen: its tag, or none.
    [[nodiscard]] std::string cartAt(float x) const;
    [[nodiscard]] bool friendAt(float x) const;
    /// The cart of tag "wagon_N" (N from 1).
    [[nodiscard]] base::Ref<velbric::core::NodeGroup> cart(const std::string& tag) const;
    /// The offset of cart `index` (0 first) from the train's middle, with `n` carts.
    [[nodiscard]] static float offset(int index, int n);
    /// The train's x limits with `n` carts: every cart reaches every machine.
    [[nodiscard]] static std::pair<float, float> limits(int n);

    /// Moves the train to `x` (held inside its limits), the friends walking the way it went.
    void moveTo(float x);
    /// The friends stop walking.
    void iddle();
    void moveRight();
    void moveLeft();
    /// A caught solid sits in its cart; a wrong one turns into trash there.
    void goodPiece(const std::string& cart, const velbric::core::Node& piece);
    void badPiece(const std::string& cart);
    void cleanContainers();
    /// Both sit and puff for `seconds`, then stand; `done` runs then.
    void goBreak(double seconds, std::function<void()> done);
    /// A tap on the train: "mippo" or "drakko" for a friend, else nothing.
    void touchPiece(const std::string& name);
    /// Which friend a node of the train belongs to: "mippo", "drakko" or none.
    [[nodiscard]] std::string friendOf(const velbric::core::Node& node) const;

    [[nodiscard]] velbric::core::NodeGroup& node() const { return *_train; }
    [[nodiscard]] float x() const { return _train->x(); }
    [[nodiscard]] bool resting() const { return _resting; }

    static constexpr float kCartPitch = 200;
    static constexpr float kReach = 70;  ///< how far from a cart's middle a solid still falls in
    static constexpr float kMachines[] = {212, 512, 812};

private:
    void walk(int mippo, int drakko);

    base::Ref<velbric::core::NodeGroup> _train;
    base::Ref<velbric::core::NodeGroup> _mippoGroup, _drakkoGroup, _wagons;
    base::Ref<velbric::ui::SequenceNode> _mippo, _drakko;
    shared::game::Delays& _delays;
    Sounds _sounds;
    int _carts = 1;
    bool _resting = false;
    bool _walking = false;
};

}  // namespace units::unit9::game
