#pragma once

#include <string_view>

#include "velbric/display/Geometry.h"

namespace render {
class Touch;
}

namespace velbric::core {

class Node;

/// One touch as a listener sees it, valid only during the delivery that hands it out: a listener
/// that needs it later copies what it needs. Positions are design units from the top-left corner
/// of the centred design stage.
class Touch {
public:
    static constexpr std::string_view BEGAN = "began";
    static constexpr std::string_view MOVED = "moved";
    static constexpr std::string_view STATIONARY = "stationary";
    static constexpr std::string_view ENDED = "ended";
    static constexpr std::string_view HOVER = "hover";

    [[nodiscard]] int id() const;
    [[nodiscard]] std::string_view phase() const;
    [[nodiscard]] int tapCount() const;
    [[nodiscard]] double timestamp() const;
    [[nodiscard]] float pressure() const;
    [[nodiscard]] float width() const;
    [[nodiscard]] float height() const;

    [[nodiscard]] float globalX() const;
    [[nodiscard]] float globalY() const;
    [[nodiscard]] float previousGlobalX() const;
    [[nodiscard]] float previousGlobalY() const;

    [[nodiscard]] bool isBegan() const { return phase() == BEGAN; }
    [[nodiscard]] bool isMoved() const { return phase() == MOVED; }
    [[nodiscard]] bool isStationary() const { return phase() == STATIONARY; }
    [[nodiscard]] bool isEnded() const { return phase() == ENDED; }

    /// Positions in the space of a node's GPU container (which must be on stage).
    [[nodiscard]] display::Point getLocation(const Node& space) const;
    [[nodiscard]] display::Point getPreviousLocation(const Node& space) const;
    [[nodiscard]] display::Point getMovement(const Node& space) const;
    /// Whether the touch began on that node's render objects (for a scene: anywhere on stage).
    [[nodiscard]] bool isTouching(const Node& node) const;
    /// The deepest node hit; for a touch on the empty stage, the listening node.
    [[nodiscard]] Node* node() const { return _node; }

    /// The stage-pixel to design-unit mapping; the game sets it from its viewport.
    static void setDesignMapping(float offsetX, float offsetY, float scale);

private:
    friend class TouchEvent;
    [[nodiscard]] const render::Touch& gpu() const;
    [[nodiscard]] display::Point location(const Node& space, bool previous) const;

    Node* _node = nullptr;
    const render::Touch* _gpu = nullptr;
};

}  // namespace velbric::core
