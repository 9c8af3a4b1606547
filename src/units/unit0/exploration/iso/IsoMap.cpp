#include "units/unit0/exploration/iso/IsoMap.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"

namespace units::unit0::exploration::iso {

using base::make;
using base::Ref;
using velbric::core::NodeGroup;

namespace {

/// The floor's drawing key of a position: rows of 90 and columns of 42, from the truncated cell.
std::int64_t floorKey(const IsoObject& o)
{
    return static_cast<std::int64_t>(o.cellX()) * 42 + static_cast<std::int64_t>(o.cellY()) * 90;
}

/// The key that parts two objects standing at the same centre.
double centreKey(const IsoObject& o)
{
    return std::trunc((256 + o.x()) * 42 + (256 + o.y()) * 90);
}

/// Whether `b` must be drawn behind `a` (both on screen, `a` not `b`).
bool behind(const IsoObject& a, const IsoObject& b)
{
    if (a.layer() != b.layer()) {
        return b.layer() < a.layer();
    }
    const bool overlap = a.minX() <= b.maxX() && a.maxX() >= b.minX() && a.minY() <= b.maxY() && a.maxY() >= b.minY();
    if (!overlap) {
        return b.minX() <= a.maxX() && b.minY() <= a.maxY();
    }
    const IsoView& av = a.viewObject();
    const IsoView& bv = b.viewObject();
    const double acx = a.x() + av.width / 2.0;
    const double bcx = b.x() + bv.width / 2.0;
    if (acx != bcx) {
        return acx > bcx;
    }
    const double acy = a.y() + av.height / 2.0;
    const double bcy = b.y() + bv.height / 2.0;
    if (acy != bcy) {
        return acy > bcy;
    }
    return centreKey(a) > centreKey(b);
}

/// Moves a node to its place in its layer unless it stands there already: a steady town moves none.
void placeNode(NodeGroup& layer, velbric::core::Node& node, int index)
{
    if (index < layer.nodeCount() && &layer.getNodeAt(index) != &node) {
        layer.setNodeIndex(node, index);
    }
}

}  // namespace

IsoMap::IsoMap()
{
    _tiles.reserve(static_cast<std::size_t>(TILES_X * TILES_Y));
    for (int y = 0; y < TILES_Y; ++y) {
        _offsetY[static_cast<std::size_t>(y)] = TILES_X * y;
        for (int x = 0; x < TILES_X; ++x) {
            _tiles.emplace_back(x, y);
        }
    }
    _background = make<NodeGroup>();
    _floorLayer = make<NodeGroup>();
    _objectsLayer = make<NodeGroup>();
    addNode(_background);
    addNode(_floorLayer);
    addNode(_objectsLayer);
    _background->setTouchListener(this);
    _updating.reserve(256);
    _onScreen.reserve(256);
}

void IsoMap::onDispose()
{
    // The objects go with the map; each takes itself out of the lists as it is disposed.
    for (auto* list : {&_objects, &_floor}) {
        while (!list->empty()) {
            Ref<IsoObject> o = list->back();
            removeObject(*o);
            o->dispose();
        }
    }
    NodeGroup::onDispose();
}

void IsoMap::setBackground(Ref<velbric::core::Node> node)
{
    if (node) {
        _background->addNode(std::move(node));
    } else {
        _background->removeNodes(false);
    }
}

const IsoTile& IsoMap::tile(int x, int y) const
{
    return base::at(_tiles, static_cast<std::size_t>(x + base::at(_offsetY, static_cast<std::size_t>(y), "rows")),
                    "tiles");
}

void IsoMap::addObject(IsoObject& object)
{
    if (object._map.peek() == this) {
        return;
    }
    if (auto* other = object._map.peek()) {
        other->removeObject(object);
    }
    object._map = base::Weak<IsoMap>(this);
    object._serial = ++_serials;
    object._node->setTouchListener(this);
    listOf(object).emplace_back(&object);
    (object._layer < 0 ? *_floorLayer : *_objectsLayer).addNode(object._node);
    notifyPositionChanged(object);
}

void IsoMap::removeObject(IsoObject& object)
{
    auto& list = listOf(object);
    auto it = std::find_if(list.begin(), list.end(), [&](const Ref<IsoObject>& o) { return o.get() == &object; });
    if (it == list.end()) {
        return;
    }
    Ref<IsoObject> keep = *it;
    if (object._positionChanged) {
        object._positionChanged = false;
        Pending& pending = pendingOf(object);
        for (std::size_t i = 0; i < pending.count; ++i) {
            if (pending.slots[i] == &object) {
                pending.slots[i] = pending.slots[pending.count - 1];
                pending.slots[pending.count - 1] = nullptr;
                --pending.count;
                break;
            }
        }
    }
    object._map.reset();
    object._node->setTouchListener(nullptr);
    list.erase(it);
    if (auto* parent = object._node->parent()) {
        parent->removeNode(*object._node, false);
    }
}

void IsoMap::notifyPositionChanged(IsoObject& object)
{
    if (object._positionChanged || object._map.peek() != this) {
        return;
    }
    Pending& pending = pendingOf(object);
    if (pending.count >= kPendingCapacity) {
        return;  // More objects than a layer holds: the object is sorted at its place of last time.
    }
    object._positionChanged = true;
    pending.slots[pending.count++] = &object;
}

IsoObject* IsoMap::getObjectAt(int x, int y, const IsoObject* exclude) const
{
    IsoObject* found = nullptr;
    search(x, y, exclude, [&](IsoObject& o) {
        found = &o;
        return true;
    });
    return found;
}

const IsoTile* IsoMap::getTileAtLocalCoordinates(int localX, int localY) const
{
    if (localX < BOUNDS_X0 || localX > BOUNDS_X1 || localY < BOUNDS_Y0 || localY > BOUNDS_Y1) {
        return nullptr;
    }
    for (auto it = _tiles.rbegin(); it != _tiles.rend(); ++it) {
        if (it->hit(localX, localY)) {
            return &*it;
        }
    }
    return nullptr;
}

const velbric::core::Node* IsoMap::screenSpace() const
{
    return parent();
}

void IsoMap::update(double elapsed)
{
    // Updates may take objects off the map, change their layer (which takes them out and puts
    // them back at the end of a list) or add new ones, so they run over this frame's copy of the
    // lists; an object that left the map meanwhile is not updated.
    _updating.clear();
    _updating.insert(_updating.end(), _floor.rbegin(), _floor.rend());
    _updating.insert(_updating.end(), _objects.rbegin(), _objects.rend());
    for (const auto& o : _updating) {
        if (o->_map.peek() == this) {
            o->update(elapsed);
        }
    }
    _updating.clear();

    const velbric::core::Node* space = screenSpace();
    if (x() != _lastX || y() != _lastY) {
        for (auto* list : {&_floor, &_objects}) {
            for (const auto& o : *list) {
                if (!o->_positionChanged && o->placed()) {
                    o->measure(space);
                } else {
                    o->_screen = false;
                }
            }
        }
        _lastX = x();
        _lastY = y();
    }

    processPending(*_floorPending);
    sortFloor();
    for (std::size_t i = 0; i < _floor.size(); ++i) {
        placeNode(*_floorLayer, *_floor[i]->_node, static_cast<int>(i));
    }

    processPending(*_objectsPending);
    sortObjects();
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        if (_objects[i]->_screen) {
            placeNode(*_objectsLayer, *_objects[i]->_node, static_cast<int>(i));
        }
    }
}

void IsoMap::processPending(Pending& pending)
{
    const velbric::core::Node* space = screenSpace();
    for (std::size_t i = 0; i < pending.count; ++i) {
        IsoObject* o = pending.slots[i];
        pending.slots[i] = nullptr;
        o->_positionChanged = false;
        if (o->placed()) {
            o->_node->setPosition(static_cast<float>(IsoTile::getVisualX(o->_x, o->_y)),
                                  static_cast<float>(IsoTile::getVisualY(o->_x, o->_y)));
        } else {
            o->_node->setPosition(0, 0);
        }
        o->computeFootprint();
        o->measure(space);
    }
    pending.count = 0;
}

void IsoMap::sortFloor()
{
    // Lower layers first, then by the key; objects of equal keys keep the order in which they
    // came onto the map, so that the order is strict and the same on every frame.
    std::sort(_floor.begin(), _floor.end(), [](const Ref<IsoObject>& a, const Ref<IsoObject>& b) {
        return std::make_tuple(a->_layer, floorKey(*a), a->_serial) <
               std::make_tuple(b->_layer, floorKey(*b), b->_serial);
    });
}

void IsoMap::sortObjects()
{
    // Only what is on screen takes part: its behind relations, its numbering and the places in the
    // list that it holds, which it shares out again in depth order. Off-screen objects keep their
    // places, so the work follows what the camera shows, not the size of the town.
    _onScreen.clear();
    for (const auto& o : _objects) {
        o->_isoVisited = !o->_screen;
        if (o->_screen) {
            _onScreen.push_back(o);
        }
    }
    for (const auto& a : _onScreen) {
        for (const auto& b : _onScreen) {
            if (b.get() != a.get() && a->_behind.size() < kBehindCapacity && behind(*a, *b)) {
                a->_behind.push_back(b.get());
            }
        }
    }
    _sortDepth = 0;
    for (const auto& o : _onScreen) {
        if (!o->_isoVisited) {
            visit(*o);
        }
    }
    // Depth numbers are all different. The order changes little from one frame to the next, so an
    // insertion sort does next to nothing in a steady town.
    for (std::size_t i = 1; i < _onScreen.size(); ++i) {
        for (std::size_t j = i; j > 0 && _onScreen[j]->_isoDepth < _onScreen[j - 1]->_isoDepth; --j) {
            std::swap(_onScreen[j], _onScreen[j - 1]);
        }
    }
    std::size_t next = 0;
    for (auto& slot : _objects) {
        if (slot->_screen) {
            slot = _onScreen[next++];
        }
    }
    _onScreen.clear();
}

void IsoMap::visit(IsoObject& object)
{
    object._isoVisited = true;
    for (IsoObject* b : object._behind) {
        if (!b->_isoVisited) {
            visit(*b);
        }
    }
    object._behind.clear();
    object._isoDepth = _sortDepth++;
}

void IsoMap::onTouchEvent(velbric::core::TouchEvent& event)
{
    velbric::core::Node* target = event.node();
    if (target == nullptr) {
        return;
    }
    if (auto* objectNode = dynamic_cast<IsoObjectNode*>(target)) {
        if (IsoObject* object = objectNode->object()) {
            Ref<IsoObject> keep(object);
            object->onTouchEvent(event);
            onObjectTouchEvent(*object, event);
        }
        return;
    }
    if (target == _background.get() && event.touchCount() > 0) {
        const auto p = event.touch().getLocation(*this);
        if (const IsoTile* t = getTileAtLocalCoordinates(truncToInt(p.x), truncToInt(p.y))) {
            onTileTouchEvent(*t, event);
        }
    }
}

}  // namespace units::unit0::exploration::iso
