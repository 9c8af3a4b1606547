/*
 * Expands waypoints into single cells and walks them frame by frame. move() stores the cells in
 * reverse, so _path[0] is the destination and _pathIndex counts down to it; -1 means idle.
 * startMovement() sets the first target, and update() steps towards it, then loads the next cell
 * on arrival. setPosition() ends a movement, so update() steps through the base class instead.
 */
#include "units/unit0/exploration/iso/IsoDynamicObject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/Error.h"

namespace units::unit0::exploration::iso {

namespace {

int sign(double value)
{
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

// The limit keeps each coordinate within the signed byte that pack() gives it. The negated test
// also rejects NaN, which must not reach the cast to int.
int cellOf(double value, std::size_t index)
{
    const double whole = std::trunc(value);
    if (!(whole >= -IsoDynamicObject::kCellLimit && whole <= IsoDynamicObject::kCellLimit)) {
        throw base::ArgumentError("IsoDynamicObject.move()", "path format error",
                                  "cell [" + std::to_string(index) + "]");
    }
    return static_cast<int>(whole);
}

}  // namespace

void IsoDynamicObject::append(int x, int y)
{
    if (_pathLength >= static_cast<int>(kPathCapacity)) {
        throw base::ArgumentError("IsoDynamicObject.move()", "path format error", "longer than 256 cells");
    }
    _path[static_cast<std::size_t>(_pathLength++)] = pack(x, y);
}

void IsoDynamicObject::move(std::span<const PathCell> path)
{
    _pathLength = 0;
    int x0 = 0;
    int y0 = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const int x1 = cellOf(path[i].x, i);
        const int y1 = cellOf(path[i].y, i);
        if (i == 0) {
            // This also ends a movement in progress, before its path is overwritten.
            setPosition(x1, y1);
        } else {
            const int dx = x1 - x0;
            const int dy = y1 - y0;
            auto legX = [&](int from, int to, int y) {
                for (int x = from; x != to;) {
                    x += sign(to - from);
                    append(x, y);
                }
            };
            auto legY = [&](int from, int to, int x) {
                for (int y = from; y != to;) {
                    y += sign(to - from);
                    append(x, y);
                }
            };
            // From (2, 3) to (4, 8), dx is 2 and dy is 5, so x goes first: (3, 3), (4, 3), then
            // (4, 4) down to (4, 8), seven cells. The starting cell is not appended.
            if (std::abs(dx) <= std::abs(dy)) {
                legX(x0, x1, y0);
                legY(y0, y1, x1);
            } else {
                legY(y0, y1, x0);
                legX(x0, x1, y1);
            }
        }
        x0 = x1;
        y0 = y1;
    }
    if (path.empty()) {
        return;
    }
    std::reverse(_path.begin(), _path.begin() + _pathLength);
    // The first target is the cell it already stands on, so the next update() arrives at once and
    // loads the first real cell.
    startMovement(_pathLength, cellX(), cellY());
}

void IsoDynamicObject::moveTo(int targetCellX, int targetCellY, bool pathfinding)
{
    if (pathfinding) {
        return;
    }
    move({PathCell{static_cast<double>(cellX()), static_cast<double>(cellY())},
          PathCell{static_cast<double>(targetCellX), static_cast<double>(targetCellY)}});
}

void IsoDynamicObject::stop(bool nextCell)
{
    if (nextCell) {
        const int x = nextCellX();
        const int y = nextCellY();
        // The path becomes that one cell, so targetCellX() and targetCellY() report it too. An
        // idle object gets its own cell.
        _path[0] = pack(x, y);
        _pathLength = 1;
        startMovement(1, x, y);
    } else {
        setPosition(cellX(), cellY());
    }
}

void IsoDynamicObject::setPosition(double x, double y)
{
    endMovement();
    IsoObject::setPosition(x, y);
}

int IsoDynamicObject::targetCellX() const
{
    return moving() && _pathLength > 0 ? unpackX(_path[0]) : cellX();
}

int IsoDynamicObject::targetCellY() const
{
    return moving() && _pathLength > 0 ? unpackY(_path[0]) : cellY();
}

void IsoDynamicObject::startMovement(int cells, int targetX, int targetY)
{
    _pathIndex = cells;
    _targetX = targetX;
    _targetY = targetY;
    _incX = sign(_targetX - x());
    _incY = sign(_targetY - y());
    _v = 0;
    // Half the speed per second brings a vehicle to full speed in two seconds.
    _a = _speed / 2;
    _t = 0;
    face();
}

// East and west win over south and north; with no direction left, the last view stays.
void IsoDynamicObject::face()
{
    if (_incX > 0) {
        setView(East);
    } else if (_incX < 0) {
        setView(West);
    } else if (_incY > 0) {
        setView(South);
    } else if (_incY < 0) {
        setView(North);
    }
}

void IsoDynamicObject::update(double elapsed)
{
    if (_pathIndex < 0) {
        return;
    }
    double v = _speed;
    if (_vehicle && _a != 0) {
        _t += elapsed;
        // Braking never goes below 1 cell a second, so the vehicle still reaches its last cell. At
        // speed 4 the braking is -2: after one second it does 2, and from 1.5 seconds on it holds
        // 1.
        v = _a > 0 ? std::min(_a * _t, _speed) : std::max(_speed + _a * _t, 1.0);
    }
    _v = v;
    double nx = x();
    double ny = y();
    if (_incX != 0) {
        nx += _incX * v * elapsed;
        // A long frame may overshoot, so the position is set exactly on the target; the rest of
        // the step is dropped.
        if ((_incX > 0 && nx >= _targetX) || (_incX < 0 && nx <= _targetX)) {
            nx = _targetX;
            _incX = 0;
        }
    }
    if (_incY != 0) {
        ny += _incY * v * elapsed;
        if ((_incY > 0 && ny >= _targetY) || (_incY < 0 && ny <= _targetY)) {
            ny = _targetY;
            _incY = 0;
        }
    }
    // The base setter: a step along the path is no new placement.
    IsoObject::setPosition(nx, ny);
    if (_incX == 0 && _incY == 0) {
        --_pathIndex;
        if (_pathIndex >= 0) {
            const std::int32_t cell = _path[static_cast<std::size_t>(_pathIndex)];
            _targetX = unpackX(cell);
            _targetY = unpackY(cell);
            // Consecutive cells are neighbours or equal, so the difference is -1, 0 or 1 and
            // serves as a direction.
            _incX = static_cast<int>(std::trunc(_targetX - x()));
            _incY = static_cast<int>(std::trunc(_targetY - y()));
            // Index 3 means four cells are left, 3 down to 0. The clock restarts because the
            // braking formula counts from here; a path of fewer than four cells never brakes.
            if (_vehicle && _pathIndex == 3) {
                _a = -_speed / 2;
                _t = 0;
            }
            face();
        }
    }
    if (map() != nullptr) {
        notifyPositionChanged();
    }
}

}  // namespace units::unit0::exploration::iso
