/*
 * Lays a path out as curve segments and walks it at an even speed. Building gathers the nodes and
 * sums the chord lengths between fixed samples into a table; a lookup turns a share of the length
 * back into a segment and a position within it, from which the point is computed. Until a path is
 * built, a lookup gives the origin.
 */
#include "tween/Path.h"

#include <algorithm>
#include <cmath>

namespace tween {
namespace {

Point lerp(Point a, Point b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Point mid(Point a, Point b)
{
    return lerp(a, b, 0.5);
}

}  // namespace

void PathCurve::build(Point start, const Path& path)
{
    _kind = path.kind;
    _curviness = std::max(0.0, path.curviness);
    _nodes.clear();
    _nodes.push_back(start);
    _nodes.insert(_nodes.end(), path.points.begin(), path.points.end());
    if (_kind == PathKind::Through) {
        _segments = _nodes.size() - 1;
    } else {
        // Start, then a quadratic arc per control point but the last, which the curve ends on.
        _segments = _nodes.size() <= 2 ? _nodes.size() - 1 : _nodes.size() - 2;
    }
    _table.assign(_segments * kSamples + 1, 0.0);
    Point previous = start;
    double length = 0;
    for (std::size_t s = 0; s < _segments; ++s) {
        for (int i = 1; i <= kSamples; ++i) {
            Point p = segmentPoint(s, static_cast<double>(i) / kSamples);
            length += std::hypot(p.x - previous.x, p.y - previous.y);
            _table[s * kSamples + i] = length;
            previous = p;
        }
    }
    _length = length;
}

Point PathCurve::segmentPoint(std::size_t s, double t) const
{
    if (_kind == PathKind::Through || _nodes.size() <= 2) {
        // Cardinal spline through the nodes; the end tangents mirror their neighbours.
        Point p0 = _nodes[s];
        Point p1 = _nodes[s + 1];
        Point before = s > 0 ? _nodes[s - 1] : p0;
        Point after = s + 2 < _nodes.size() ? _nodes[s + 2] : p1;
        // At curviness 0 both tangents vanish and the stretch is straight; at 1 each is half the
        // span between the nodes around it.
        double k = _curviness / 2;
        Point m0{(p1.x - before.x) * k, (p1.y - before.y) * k};
        Point m1{(after.x - p0.x) * k, (after.y - p0.y) * k};
        double t2 = t * t;
        double t3 = t2 * t;
        double h00 = 2 * t3 - 3 * t2 + 1;
        double h10 = t3 - 2 * t2 + t;
        double h01 = -2 * t3 + 3 * t2;
        double h11 = t3 - t2;
        return {h00 * p0.x + h10 * m0.x + h01 * p1.x + h11 * m1.x, h00 * p0.y + h10 * m0.y + h01 * p1.y + h11 * m1.y};
    }
    // Soft: arcs from anchor to anchor, each bending towards one control point. Anchors lie
    // halfway between neighbouring controls, so the arcs meet without a kink.
    std::size_t last = _nodes.size() - 1;
    Point control = _nodes[s + 1];
    Point from = s == 0 ? _nodes[0] : mid(_nodes[s], _nodes[s + 1]);
    Point to = s + 2 == last ? _nodes[last] : mid(_nodes[s + 1], _nodes[s + 2]);
    // The control point's weight: at t = 0.5 a weight of 1 gives it 0.5 / 1 of the result and a
    // weight of 3 gives it 1.5 / 2. Dividing by the sum keeps the shares adding up to 1.
    double w = _curviness;
    double u = 1 - t;
    double a = u * u;
    double b = 2 * u * t * w;
    double c = t * t;
    double d = a + b + c;
    if (d == 0) {
        return control;
    }
    return {(a * from.x + b * control.x + c * to.x) / d, (a * from.y + b * control.y + c * to.y) / d};
}

Point PathCurve::at(double share) const
{
    if (_segments == 0) {
        return _nodes.empty() ? Point{} : _nodes.front();
    }
    if (share <= 0) {
        return _nodes.front();
    }
    if (share >= 1 || _length == 0) {
        return segmentPoint(_segments - 1, 1);
    }
    double wanted = share * _length;
    auto it = std::lower_bound(_table.begin(), _table.end(), wanted);
    // At least 1, so that a sample lies before it. Index 20, halfway on from sample 19, falls in
    // segment 19 / 16 = 1 at t = (3 + 0.5) / 16 = 0.21875.
    auto i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - _table.begin()));
    double before = _table[i - 1];
    double span = _table[i] - before;
    double within = span > 0 ? (wanted - before) / span : 0;
    std::size_t segment = (i - 1) / kSamples;
    double t = (static_cast<double>((i - 1) % kSamples) + within) / kSamples;
    return segmentPoint(segment, t);
}

}  // namespace tween
