#pragma once

#include <array>
#include <memory>

#include "base/Ref.h"
#include "velbric/core/NodeGroup.h"

class b2World;
class b2Body;
class b2Joint;

namespace render {
class Canvas;
}
namespace velbric::animator {
class Animator;
}
namespace velbric::ui {
class GpuDisplayObjectNode;
}

namespace units::unit2::weathersequence {

/// The rope between a picture block and its balloon: a small physics world of its own, without
/// gravity, holding a fixed anchor at the picture, a chain of six links and the balloon, joined
/// by pins. Each frame step moves the world on by the same 1/30 s, draws the rope as a thin line
/// and puts the balloon node where its body is. A drag pushes the balloon so that it lags behind
/// the block; a drop into a slot cuts the rope at the picture, and 2 s later the rope and the
/// balloon leave the block.
///
/// Made and owned by its block, on the block's picture group: the balloon node at index 0 and the
/// picture at index 1 when it is made; the rope's drawing goes in at index 0, behind both.
class Balloon {
public:
    static constexpr float WORLD_SCALE = 30;   ///< Design units per world unit.
    static constexpr int LINKS = 5;            ///< The last link's index: six links.
    static constexpr float CHAIN_LENGTH = 10;  ///< Design units from a link's centre to each pin.
    static constexpr double STEP = 1.0 / 30;   ///< World seconds per frame step.
    static constexpr double CUT_TO_REMOVAL = 2;
    static constexpr std::uint32_t ROPE_COLOR = 0x6DC6E6;
    static constexpr float ROPE_WIDTH = 2;

    explicit Balloon(velbric::core::NodeGroup& pictureGroup);
    ~Balloon();
    Balloon(const Balloon&) = delete;
    Balloon& operator=(const Balloon&) = delete;

    /// One step of the world, the rope drawn again and the balloon node placed.
    void update();
    /// Pushes the balloon at its centre by (x, y) in world units, waking it.
    void applyImpulse(float x, float y);
    /// Cuts the rope at the picture and takes rope and balloon off the block 2 s later, on the
    /// group's own animator (a stop of every animator within those 2 s keeps them on).
    void cut();
    /// True until the rope and the balloon have left the block.
    [[nodiscard]] bool joined() const { return _joined; }
    [[nodiscard]] bool cutDone() const { return _cut; }
    /// The picture group, or none once rope and balloon have left it.
    [[nodiscard]] velbric::core::NodeGroup* pictureGroup() const { return _group.peek(); }

    /// The balloon's centre and angle (degrees), in the picture group's units from the anchor.
    [[nodiscard]] float balloonX() const;
    [[nodiscard]] float balloonY() const;
    [[nodiscard]] float balloonAngle() const;
    [[nodiscard]] float balloonSpeed() const;
    [[nodiscard]] int bodyCount() const;
    [[nodiscard]] int jointCount() const;
    [[nodiscard]] bool ropeDrawn() const { return _ropeNode != nullptr; }

private:
    void drawRope();
    void remove();

    std::unique_ptr<b2World> _world;
    b2Body* _anchor = nullptr;
    b2Body* _ball = nullptr;
    b2Joint* _firstJoint = nullptr;
    base::Weak<velbric::core::NodeGroup> _group;
    base::Weak<velbric::core::Node> _balloonNode;
    base::Weak<velbric::core::Node> _picture;
    base::Ref<render::Canvas> _rope;
    base::Ref<velbric::ui::GpuDisplayObjectNode> _ropeNode;
    float _offsetX = 0;
    bool _joined = true;
    bool _cut = false;
    std::array<float, 4> _drawn{};  ///< Where the rope was last drawn, to skip still frames.
};

}  // namespace units::unit2::weathersequence
