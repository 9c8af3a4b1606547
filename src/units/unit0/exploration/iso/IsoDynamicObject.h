#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "units/unit0/exploration/iso/IsoObject.h"

namespace units::unit0::exploration::iso {

/// A cell of a path, as written: x then y (fractions are dropped).
struct PathCell {
    double x;
    double y;
};

/// A map object that walks or drives from cell to cell along a path at its speed, turning to face
/// the way it goes; a vehicle speeds up at the start and slows down over its last four cells.
/// Owned like every map object by its map.
class IsoDynamicObject : public IsoObject {
public:
    static constexpr std::size_t kPathCapacity = 256;
    static constexpr int kCellLimit = 127;

    [[nodiscard]] double speed() const { return _speed; }
    void setSpeed(double cellsPerSecond) { _speed = cellsPerSecond; }
    [[nodiscard]] bool vehicle() const { return _vehicle; }
    void setVehicle(bool vehicle) { _vehicle = vehicle; }
    /// The speed of the last frame step, and the vehicle's profile (cells per second squared, and
    /// seconds since the movement or the braking began).
    [[nodiscard]] double v() const { return _v; }
    [[nodiscard]] double a() const { return _a; }
    void setA(double a) { _a = a; }
    [[nodiscard]] double t() const { return _t; }
    void setT(double t) { _t = t; }

    /// Follows the path: placed on its first cell at once, then along the cells between, the
    /// shorter leg of each step first (x at equal lengths). Cells must lie in -127..127, and the
    /// whole path within 256 cells.
    void move(std::span<const PathCell> path);
    void move(std::initializer_list<PathCell> path) { move(std::span<const PathCell>(path.begin(), path.size())); }
    /// A path from the current cell to the target; with `pathfinding` nothing happens.
    void moveTo(int targetCellX, int targetCellY, bool pathfinding = false);
    /// With `nextCell`, goes on to the cell it is heading for and stops there; without, stops on
    /// its current cell at once.
    void stop(bool nextCell = false);
    /// Places the object and ends any movement.
    void setPosition(double x, double y) override;

    [[nodiscard]] bool moving() const { return _pathIndex >= 0; }
    [[nodiscard]] int nextCellX() const { return moving() ? _targetX : cellX(); }
    [[nodiscard]] int nextCellY() const { return moving() ? _targetY : cellY(); }
    [[nodiscard]] int targetCellX() const;
    [[nodiscard]] int targetCellY() const;

    void update(double elapsed) override;

private:
    static std::int32_t pack(int x, int y) { return ((x & 255) << 8) | (y & 255); }
    static int unpackX(std::int32_t cell) { return static_cast<std::int8_t>((cell >> 8) & 255); }
    static int unpackY(std::int32_t cell) { return static_cast<std::int8_t>(cell & 255); }
    void append(int x, int y);
    void startMovement(int cells, int targetX, int targetY);
    void face();
    void endMovement() { _pathIndex = -1; }

    double _speed = 0;
    bool _vehicle = false;
    std::array<std::int32_t, kPathCapacity> _path{};
    int _pathLength = 0;
    int _pathIndex = -1;
    int _targetX = 0;
    int _targetY = 0;
    int _incX = 0;
    int _incY = 0;
    double _v = 0;
    double _a = 0;
    double _t = 0;
};

}  // namespace units::unit0::exploration::iso
