#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

#include "base/Ref.h"
#include "units/unit0/exploration/iso/IsoObject.h"
#include "units/unit0/exploration/iso/IsoTile.h"
#include "velbric/core/NodeGroup.h"

namespace units::unit0::exploration::iso {

/// The isometric grid under the town: 26 x 90 diamond cells over a ground picture, with a floor
/// layer and an objects layer whose objects it keeps in drawing order every frame, marks as on or
/// off the screen, and whose touches it routes to objects or cells. Knows nothing of the town's
/// content. Its parent (the scene) owns it; it holds its objects.
class IsoMap : public velbric::core::NodeGroup {
    VELBRIC_NODE(IsoMap, "units.unit0.exploration.iso::IsoMap")
public:
    static constexpr int TILES_X = 26;
    static constexpr int TILES_Y = 90;
    static constexpr int BOUNDS_X0 = -3960;
    static constexpr int BOUNDS_X1 = 1144;
    static constexpr int BOUNDS_Y0 = 0;
    static constexpr int BOUNDS_Y1 = 2552;
    static constexpr std::size_t kPendingCapacity = 8192;
    static constexpr std::size_t kBehindCapacity = 1000;

    IsoMap();

    /// Adds a node on top of the background layer; none empties the layer without disposing.
    void setBackground(base::Ref<velbric::core::Node> node);
    [[nodiscard]] velbric::core::NodeGroup& backgroundLayer() const { return *_background; }
    [[nodiscard]] velbric::core::NodeGroup& floorLayer() const { return *_floorLayer; }
    [[nodiscard]] velbric::core::NodeGroup& objectsLayer() const { return *_objectsLayer; }

    /// The live lists, back to front after each update.
    [[nodiscard]] const std::vector<base::Ref<IsoObject>>& floor() const { return _floor; }
    [[nodiscard]] const std::vector<base::Ref<IsoObject>>& objects() const { return _objects; }

    void addObject(IsoObject& object);
    void removeObject(IsoObject& object);

    /// The first object of class `T` (objects list from its end, then the floor the same way) on
    /// that cell (`kAnyCell` for any), other than `exclude`.
    template <class T>
    [[nodiscard]] T* getObject(int x = IsoObject::kAnyCell, int y = IsoObject::kAnyCell,
                               const IsoObject* exclude = nullptr) const
    {
        T* found = nullptr;
        search(x, y, exclude, [&](IsoObject& o) {
            found = dynamic_cast<T*>(&o);
            return found != nullptr;
        });
        return found;
    }
    /// Every object of class `T` but `exclude`, in the same order.
    template <class T>
    [[nodiscard]] std::vector<T*> getObjects(const IsoObject* exclude = nullptr) const
    {
        std::vector<T*> out;
        search(IsoObject::kAnyCell, IsoObject::kAnyCell, exclude, [&](IsoObject& o) {
            if (auto* t = dynamic_cast<T*>(&o)) {
                out.push_back(t);
            }
            return false;
        });
        return out;
    }
    [[nodiscard]] IsoObject* getObjectAt(int x, int y, const IsoObject* exclude = nullptr) const;
    [[nodiscard]] const IsoTile* getTileAtLocalCoordinates(int localX, int localY) const;
    [[nodiscard]] const IsoTile& tile(int x, int y) const;

    /// The frame step: object updates, visibility, drawing order. Subclasses call it once a frame.
    virtual void update(double elapsed);

    void onTouchEvent(velbric::core::TouchEvent& event) override;

    /// Enters an object into its layer's pending list (objects call it when they change).
    void notifyPositionChanged(IsoObject& object);

protected:
    virtual void onTileTouchEvent(const IsoTile& /*tile*/, velbric::core::TouchEvent& /*event*/) {}
    virtual void onObjectTouchEvent(IsoObject& /*object*/, velbric::core::TouchEvent& /*event*/) {}
    void onDispose() override;

private:
    struct Pending {
        std::array<IsoObject*, kPendingCapacity> slots{};
        std::size_t count = 0;
    };

    template <class Match>
    void search(int x, int y, const IsoObject* exclude, Match&& match) const
    {
        for (const auto* list : {&_objects, &_floor}) {
            for (auto it = list->rbegin(); it != list->rend(); ++it) {
                IsoObject& o = **it;
                if (&o == exclude || (x != IsoObject::kAnyCell && o.cellX() != x) ||
                    (y != IsoObject::kAnyCell && o.cellY() != y)) {
                    continue;
                }
                if (match(o)) {
                    return;
                }
            }
        }
    }
    [[nodiscard]] std::vector<base::Ref<IsoObject>>& listOf(const IsoObject& object)
    {
        return object._layer < 0 ? _floor : _objects;
    }
    [[nodiscard]] Pending& pendingOf(const IsoObject& object)
    {
        return object._layer < 0 ? *_floorPending : *_objectsPending;
    }
    void processPending(Pending& pending);
    void sortFloor();
    void sortObjects();
    void visit(IsoObject& object);
    [[nodiscard]] const velbric::core::Node* screenSpace() const;

    std::vector<IsoTile> _tiles;
    std::array<int, TILES_Y> _offsetY{};
    base::Ref<velbric::core::NodeGroup> _background;
    base::Ref<velbric::core::NodeGroup> _floorLayer;
    base::Ref<velbric::core::NodeGroup> _objectsLayer;
    std::vector<base::Ref<IsoObject>> _floor;
    std::vector<base::Ref<IsoObject>> _objects;
    std::unique_ptr<Pending> _floorPending = std::make_unique<Pending>();
    std::unique_ptr<Pending> _objectsPending = std::make_unique<Pending>();
    std::vector<base::Ref<IsoObject>> _updating;  ///< This frame's objects, kept while their updates run.
    std::vector<base::Ref<IsoObject>> _onScreen;  ///< The depth sort's objects, in drawing order.
    double _lastX = IsoObject::kUnplaced;
    double _lastY = IsoObject::kUnplaced;
    int _sortDepth = 0;
    std::uint64_t _serials = 0;
};

}  // namespace units::unit0::exploration::iso
