#pragma once

#include <optional>
#include <vector>

namespace velbric::gestures::circles {

/// A point that a finger may circle: its centre, and how far from it the loop may stray (design
/// units). A finger that goes further off loses the loop and starts it again when it comes back.
struct CirclePoint {
    double x = 0;
    double y = 0;
    double size = 0;
};

/// Points that must all be circled by one gesture for the group to count.
class CircleGroup {
public:
    void registerGroup(CirclePoint point) { _points.push_back(point); }
    [[nodiscard]] const std::vector<CirclePoint>& points() const { return _points; }

private:
    std::vector<CirclePoint> _points;
};

/// Tells a loop drawn round a point from a stroke or a scribble. It follows the angle of the
/// finger seen from each point's centre and adds up how far round it has turned, in one
/// direction, minus what it turns back: a child's rough loop goes most of the way round, a stroke
/// past the point turns at most half a turn, and a scribble turns back as much as it turns on.
/// Near the centre the angle means nothing, so moves there count for neither side. Owned by the
/// game that registers its groups.
class GroupsMananager {
public:
    /// How much of a full turn a loop must go round: a child's loop seldom closes.
    static constexpr double kTurnShare = 0.8;
    /// Within this share of a point's size of its centre, a move turns nothing.
    static constexpr double kCentreShare = 0.1;

    void registerGroups(const CircleGroup& group);
    /// Draws nothing: the gesture needs no guide on screen.
    void showCircles() const {}
    /// Forgets every loop under way and every group circled.
    void reset();
    /// The finger touches down at (x, y): the loops start there.
    void start(double x, double y);
    /// The finger has moved to (x, y).
    void update(double x, double y);
    /// The groups circled since `start`, in the order registered.
    [[nodiscard]] std::vector<const CircleGroup*> circled() const;

private:
    struct Loop {
        std::optional<double> angle;  // radians, of the last point that counted
        double turned = 0;            // radians, signed
    };
    void follow(const CirclePoint& point, Loop& loop, double x, double y) const;
    [[nodiscard]] bool closed(const Loop& loop) const;

    std::vector<CircleGroup> _groups;
    std::vector<std::vector<Loop>> _loops;  // per group, per point
    std::vector<bool> _circled;
};

}  // namespace velbric::gestures::circles
