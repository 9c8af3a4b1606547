#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/Ref.h"
#include "units/unit8/activity/Side.h"

namespace velbric::assets {
class Animation;
}
namespace velbric::core {
class SceneData;
}

namespace units::unit8::activity {

/// The six shapes, in the order of the menu's buttons.
enum class ShapeKind : std::uint8_t { Square, Triangle, Rectangle, Pentagon, Hexagon, Octagon };
inline constexpr std::size_t kShapeCount = 6;

/// One row of the shapes' table: the vertices clockwise on screen in design units of the unscaled
/// shape, which of its side pictures each side shows, its pictures and lines by their bindings'
/// constants, its two tints and whether it is shown smaller.
struct ShapeRow {
    struct At {
        std::int32_t x;
        std::int32_t y;
    };
    int count;
    std::array<At, 8> vertices;
    /// Side i (from vertex i to the next) shows side picture `sidePictures[i]`, from 1.
    std::array<int, 8> sidePictures;
    int firstSide;    ///< the animation of side picture 1
    int firstCorner;  ///< the animation of corner 1
    int firstMask;    ///< the animation of joint 1, or -1 for a shape without joints
    int stroke;       ///< the outline
    std::uint32_t color;
    std::uint32_t vertexColor;
    bool scaled;
    int name;         ///< the audio that names it
    int sidesLine;    ///< the audio that counts its sides
    int cornersLine;  ///< the audio that counts its corners
};

/// The row of `kind`.
[[nodiscard]] const ShapeRow& shapeRow(ShapeKind kind);

/// A polygon to trace: its vertices with their pictures, one side from each vertex to the next
/// (the last back to the first), its tints and its outline. Built once a visit from the scene's
/// bindings, owned by the activity.
class Shape {
public:
    /// The point about which the friend's eyes measure directions, design units.
    static constexpr std::int32_t CENTER_X = 512;
    static constexpr std::int32_t CENTER_Y = 310;
    /// A scaled shape is shown at this scale from this origin; the others at scale 1 from kOrigin.
    static constexpr float kScale = 0.9F;
    static constexpr float kScaledX = 50;
    static constexpr float kScaledY = 60;
    static constexpr float kOriginX = 0;
    static constexpr float kOriginY = 10;

    /// The shape of `row` with pictures from `data`; with no data, none (for tests of the geometry).
    Shape(ShapeKind kind, velbric::core::SceneData* data);

    [[nodiscard]] ShapeKind kind() const { return _kind; }
    [[nodiscard]] const ShapeRow& row() const { return shapeRow(_kind); }
    [[nodiscard]] const std::vector<Vertex>& vertices() const { return _vertices; }
    [[nodiscard]] std::vector<Side>& sides() { return _sides; }
    [[nodiscard]] const std::vector<Side>& sides() const { return _sides; }
    [[nodiscard]] std::uint32_t color() const { return row().color; }
    [[nodiscard]] std::uint32_t vertexColor() const { return row().vertexColor; }
    [[nodiscard]] const base::Ref<velbric::assets::Animation>& stroke() const { return _stroke; }
    [[nodiscard]] bool scaled() const { return row().scaled; }

    /// Every side untraced.
    void reset();
    /// A finger at (x, y), shape units: each side marks what lies within `radius` of it; returns
    /// the nearest point of each side that had one, in side order.
    std::vector<SidePoint> draw(std::int32_t x, std::int32_t y, std::int32_t radius);
    /// Every side traced end to end.
    [[nodiscard]] bool drawed() const;
    [[nodiscard]] int numberOfSidesCompleted() const;

private:
    ShapeKind _kind;
    std::vector<Vertex> _vertices;
    std::vector<Side> _sides;
    base::Ref<velbric::assets::Animation> _stroke;
};

}  // namespace units::unit8::activity
