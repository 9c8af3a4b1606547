#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "base/Object.h"
#include "base/Ref.h"
#include "units/unit0/exploration/iso/IsoObjectNode.h"
#include "units/unit0/exploration/iso/IsoView.h"
#include "velbric/display/Geometry.h"

namespace velbric::core {
class TouchEvent;
}

namespace units::unit0::exploration::iso {

class IsoMap;

/// Anything that stands on the town map: a position in cells, a layer, four facings and the node
/// that shows the current one. Not itself a node; it owns its node. The map that holds it keeps it
/// alive; subclasses call `init` once before the object goes on a map.
class IsoObject : public base::Object {
public:
    /// Cell coordinate of an object that was never placed; in look-ups, any cell.
    static constexpr double kUnplaced = std::numeric_limits<std::int32_t>::min();
    static constexpr int kAnyCell = std::numeric_limits<std::int32_t>::min();
    enum Facing : int { North = 0, South = 1, East = 2, West = 3 };

    IsoObject() = default;

    [[nodiscard]] int layer() const { return _layer; }
    void setLayer(int layer);
    [[nodiscard]] int view() const { return _view; }
    /// Shows facing 0 to 3; subclasses that override it call this one.
    virtual void setView(int view);
    [[nodiscard]] const IsoView& viewObject() const { return _views[static_cast<std::size_t>(_view)]; }

    [[nodiscard]] double x() const { return _x; }
    [[nodiscard]] double y() const { return _y; }
    void setX(double x);
    void setY(double y);
    /// Subclasses that override it call this one.
    virtual void setPosition(double x, double y);
    /// The position truncated toward zero (the unplaced marker stays as it is).
    [[nodiscard]] int cellX() const;
    [[nodiscard]] int cellY() const;
    [[nodiscard]] bool placed() const { return _x != kUnplaced; }

    /// Bounds of the node in the space of the map's parent, as last measured.
    [[nodiscard]] const velbric::display::Rectangle& bounds() const { return _bounds; }
    [[nodiscard]] bool screen() const { return _screen; }
    [[nodiscard]] IsoObjectNode& node() const { return *_node; }
    [[nodiscard]] IsoMap* map() const { return _map.peek(); }

    [[nodiscard]] int minX() const { return _minX; }
    [[nodiscard]] int maxX() const { return _maxX; }
    [[nodiscard]] int minY() const { return _minY; }
    [[nodiscard]] int maxY() const { return _maxY; }

    /// Called once in every map update, `elapsed` in seconds.
    virtual void update(double /*elapsed*/) {}
    /// A touch reached the object's node.
    virtual void onTouchEvent(velbric::core::TouchEvent& /*event*/) {}

protected:
    /// Stores the layer and the four views (north, south, east, west), makes the node, marks the
    /// object unplaced and shows the south view.
    void init(int layer, IsoView north, IsoView south, IsoView east, IsoView west);
    void onDispose() override;
    /// Enters the object as changed on its map, moved or not.
    void notifyPositionChanged();

private:
    friend class IsoMap;

    void showView(const IsoView& view);
    void computeFootprint();
    void measure(const velbric::core::Node* space);

    int _layer = 0;
    int _view = South;
    std::array<IsoView, 4> _views;
    base::Ref<IsoObjectNode> _node;
    double _x = kUnplaced;
    double _y = kUnplaced;
    base::Weak<IsoMap> _map;
    bool _positionChanged = false;
    bool _screen = false;
    velbric::display::Rectangle _bounds;
    int _minX = 0, _maxX = 0, _minY = 0, _maxY = 0;
    // Working state of the depth sort.
    int _isoDepth = 0;
    bool _isoVisited = false;
    std::uint64_t _serial = 0;  ///< Order of arrival on the map, the last tie-break of both sorts.
    std::vector<IsoObject*> _behind;
};

}  // namespace units::unit0::exploration::iso
