/*
 * Holds an object's position, facing and layer, and reports changes to the map it stands on, if
 * there is one. init comes first: it makes the node that showView fills with the current view, and
 * measure uses that node without a check. The cell ranges and bounds stored by computeFootprint
 * and measure are as old as their last call; the setters here do not recompute them.
 */
#include "units/unit0/exploration/iso/IsoObject.h"

#include <cmath>

#include "units/unit0/exploration/iso/IsoMap.h"

namespace units::unit0::exploration::iso {

namespace {

/// The inclusive range of cells a footprint of `size` covers from `position`.
void span(double position, int size, int& low, int& high)
{
    low = truncToInt(position);
    if (size <= 0) {
        high = low;
    } else if (position == std::trunc(position)) {
        // A whole position covers exactly size cells: 5 with size 2 gives 5 to 6.
        high = low + size - 1;
    } else {
        // A fractional position straddles one more cell: 5.5 with size 2 gives 5 to 7.
        high = low + size;
    }
}

}  // namespace

void IsoObject::init(int layer, IsoView north, IsoView south, IsoView east, IsoView west)
{
    _layer = layer;
    _view = South;
    _views = {std::move(north), std::move(south), std::move(east), std::move(west)};
    _node = base::make<IsoObjectNode>(*this);
    _x = kUnplaced;
    _y = kUnplaced;
    showView(_views[South]);
}

void IsoObject::onDispose()
{
    if (auto* map = _map.peek()) {
        map->removeObject(*this);
    }
    if (_node) {
        _node->dispose();
    }
    for (auto& view : _views) {
        if (view.node) {
            view.node->dispose();
        }
    }
    base::Object::onDispose();
}

void IsoObject::setLayer(int layer)
{
    if (layer == _layer) {
        return;
    }
    if (auto* map = _map.peek()) {
        // The map's reference may be the last one, so this one keeps the object alive between
        // removal and re-adding.
        base::Ref<IsoObject> keep(this);
        map->removeObject(*this);
        // The map chooses its list by the sign of _layer, so this changes only after the removal
        // from the old one.
        _layer = layer;
        map->addObject(*this);
        return;
    }
    _layer = layer;
}

void IsoObject::showView(const IsoView& view)
{
    if (!_node) {
        return;
    }
    _node->removeNodes(false);
    if (view.node) {
        view.node->setScaleX(view.flipH ? -1.0F : 1.0F);
        view.node->setPosition(view.offsetX, view.offsetY);
        _node->addNode(view.node);
    }
}

void IsoObject::setView(int view)
{
    if (view == _view || view < 0 || view > West) {
        return;
    }
    const IsoView& old = _views[static_cast<std::size_t>(_view)];
    const IsoView& next = _views[static_cast<std::size_t>(view)];
    const bool resized = old.width != next.width || old.height != next.height;
    _view = view;
    showView(next);
    if (auto* map = _map.peek()) {
        if (resized) {
            base::Ref<IsoObject> keep(this);
            map->removeObject(*this);
            map->addObject(*this);
        }
        map->notifyPositionChanged(*this);
    }
}

void IsoObject::setX(double x)
{
    if (x != _x) {
        _x = x;
        notifyPositionChanged();
    }
}

void IsoObject::setY(double y)
{
    if (y != _y) {
        _y = y;
        notifyPositionChanged();
    }
}

void IsoObject::setPosition(double x, double y)
{
    // One notification covers both coordinates, and an unchanged position sends none.
    if (x != _x || y != _y) {
        _x = x;
        _y = y;
        notifyPositionChanged();
    }
}

int IsoObject::cellX() const
{
    return truncToInt(_x);
}

int IsoObject::cellY() const
{
    return truncToInt(_y);
}

void IsoObject::notifyPositionChanged()
{
    if (auto* map = _map.peek()) {
        map->notifyPositionChanged(*this);
    }
}

void IsoObject::computeFootprint()
{
    const IsoView& view = viewObject();
    span(_x, view.width, _minX, _maxX);
    span(_y, view.height, _minY, _maxY);
}

void IsoObject::measure(const velbric::core::Node* space)
{
    _bounds = _node->getBounds(space);
    // Touching the left or top edge counts as on screen: x -50 with width 50 passes, while x 1024
    // does not. Empty bounds never pass.
    _screen = _bounds.width > 0 && _bounds.height > 0 && _bounds.x < 1024 && _bounds.y < 768 &&
              _bounds.x + _bounds.width >= 0 && _bounds.y + _bounds.height >= 0;
}

}  // namespace units::unit0::exploration::iso
