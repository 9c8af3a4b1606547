#pragma once

#include <string>

#include "base/Object.h"
#include "base/Ref.h"

namespace velbric::core {
class Node;
class NodeGroup;
}  // namespace velbric::core

namespace units::unit13::game {

/// One hat of a round: its node on the shelf (tagged with the friend it belongs to), its kind,
/// its plain picture and its glowing twin (shown while a finger carries it), and whether it is
/// still free or already sits on a friend. Owned by the hat tray.
class Hat : public base::Object {
public:
    /// `node` holds the plain picture "hat" and its twin "glow".
    Hat(base::Ref<velbric::core::NodeGroup> node, std::string kind);

    [[nodiscard]] velbric::core::NodeGroup& node() const { return *_node; }
    [[nodiscard]] const base::Ref<velbric::core::NodeGroup>& nodeRef() const { return _node; }
    /// Whether `touched` is the hat or one of its pictures.
    [[nodiscard]] bool shows(const velbric::core::Node* touched) const;
    [[nodiscard]] const std::string& getType() const { return _kind; }
    /// The friend it belongs to.
    [[nodiscard]] const std::string& owner() const;
    /// True while the hat is free; false once it sits on a friend.
    [[nodiscard]] bool getStatus() const { return _free; }
    /// The friend it sits on, counted from the left; -1 while free.
    [[nodiscard]] int wearer() const { return _wearer; }
    /// Where it stands on the shelf, in the tray's coordinates.
    void setShelf(float x, float y);
    [[nodiscard]] float shelfX() const { return _shelfX; }
    [[nodiscard]] float shelfY() const { return _shelfY; }

    /// Carried, or back on the shelf: the glowing picture or the plain one.
    void lift(bool lifted);
    /// Puts the hat on the friend at `x` whose head's top is `y`, above the `count` hats that it
    /// already wears; the friend is `wearer`, counted from the left. It flies there in `seconds`.
    void disabledHat(float x, float y, int count, int wearer, double seconds);

    /// Design units between two hats of a stack: each shows its brim and most of its crown under
    /// the next one, so that a child counts them; ten still fit on Rufa below the shelf.
    static constexpr float kStackStep = 36;
    /// How far the lowest hat sits down over the head.
    static constexpr float kOnHead = 12;

protected:
    void onDispose() override;

private:
    base::Ref<velbric::core::NodeGroup> _node;
    base::Ref<velbric::core::Node> _plain;
    base::Ref<velbric::core::Node> _glow;
    std::string _kind;
    float _shelfX = 0;
    float _shelfY = 0;
    int _wearer = -1;
    bool _free = true;
};

}  // namespace units::unit13::game
