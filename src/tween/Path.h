#pragma once

#include <cstdint>
#include <vector>

namespace tween {

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

/// How a path uses its points. `Through` passes through every point on a smooth curve whose
/// bends grow with the curviness (0 gives straight lines). `Soft` treats the points as control
/// points that the curve bends towards, passing only through the last one; the curviness is the
/// pull of each control point (1 is an even curve, more bends closer to the point).
enum class PathKind : std::uint8_t { Through, Soft };

/// A motion of a target's `x` and `y` from where it stands when its tween starts through the
/// given points. The target moves at an even speed along the curve; the tween's ease shapes how
/// far along it is.
struct Path {
    std::vector<Point> points;
    PathKind kind = PathKind::Through;
    double curviness = 1;
};

/// A path laid out from a start point, measured so that it can be walked at an even speed.
/// Kept inside a tween and reused, so measuring a new path allocates only when it is longer.
class PathCurve {
public:
    /// Lays out `path` starting at `start`.
    void build(Point start, const Path& path);
    /// The point at `share` of the path's length (0 the start, 1 the end; beyond are held).
    [[nodiscard]] Point at(double share) const;
    [[nodiscard]] double length() const noexcept { return _length; }

private:
    [[nodiscard]] Point segmentPoint(std::size_t segment, double t) const;

    static constexpr int kSamples = 16;  // Samples per segment for measuring.
    PathKind _kind = PathKind::Through;
    double _curviness = 1;
    std::vector<Point> _nodes;   // Through: the points walked; Soft: start, controls.
    std::vector<double> _table;  // Length along the curve at each sample.
    std::size_t _segments = 0;
    double _length = 0;
};

}  // namespace tween
