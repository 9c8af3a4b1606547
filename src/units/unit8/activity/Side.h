#pragma once

#include <cstdint>
#include <vector>

#include "base/Ref.h"
#include "units/unit8/activity/Util.h"
#include "velbric/assets/Animation.h"

namespace units::unit8::activity {

/// A corner of a polygon, in design units of the unscaled shape, with the marker shown when the
/// corners are counted and the picture that closes the joint of its two sides (none on the square
/// and the rectangle). Read-only; the pictures belong to the scene's bindings.
struct Vertex {
    std::int32_t x = 0;
    std::int32_t y = 0;
    base::Ref<velbric::assets::Animation> corner;
    base::Ref<velbric::assets::Animation> mask;
};

/// One side of a polygon, from one vertex to the next: its outline rasterised once into whole
/// points, which tracing marks, and the share of them traced. Owned by its `Shape`.
class Side {
public:
    /// The points of a side whose two ends coincide: the circle of this radius about them.
    static constexpr std::int32_t kPointRadius = 210;

    Side(const Vertex& vertex0, const Vertex& vertex1, base::Ref<velbric::assets::Animation> animation);

    [[nodiscard]] const Vertex& vertex0() const { return _vertex0; }
    [[nodiscard]] const Vertex& vertex1() const { return _vertex1; }
    /// The side's picture, which the scene copies into the piece the child drags back.
    [[nodiscard]] const base::Ref<velbric::assets::Animation>& animation() const { return _animation; }
    [[nodiscard]] const std::vector<SidePoint>& points() const { return _points; }
    /// Traced points / all points, 0 to 1; once 1 it stays so until `reset`.
    [[nodiscard]] double drawedPercentage() const { return _drawedPercentage; }
    [[nodiscard]] bool complete() const { return _drawedPercentage >= 1; }

    /// Where the side's piece breaks out to from its place: `distance` units along the outward
    /// normal (the vertices run clockwise on screen), each coordinate truncated toward zero.
    [[nodiscard]] SidePoint breakOut(double distance) const;

    /// Every point untraced, the share 0.
    void reset();
    /// A finger (or the pencil) at (x, y): takes the point nearest to it within `radius` units (on
    /// equal distances the latest in the side's order), marks the `radius` points either side of
    /// it along the side as traced, and returns it; none, changing nothing, when no point is in
    /// reach.
    const SidePoint* draw(std::int32_t x, std::int32_t y, std::int32_t radius);

private:
    Vertex _vertex0;
    Vertex _vertex1;
    base::Ref<velbric::assets::Animation> _animation;
    std::vector<SidePoint> _points;
    double _drawedPercentage = 0;
};

}  // namespace units::unit8::activity
