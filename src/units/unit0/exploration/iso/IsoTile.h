#pragma once

#include <cstdint>

namespace units::unit0::exploration::iso {

/// One diamond cell of the town's grid, with its projection into map pixels. Owned by its map;
/// never changes after construction.
class IsoTile {
public:
    static constexpr int WIDTH = 88;
    static constexpr int HEIGHT = 44;
    static constexpr int WIDTH_2 = 44;
    static constexpr int HEIGHT_2 = 22;

    IsoTile(int x, int y);

    [[nodiscard]] int x() const { return _x; }
    [[nodiscard]] int y() const { return _y; }
    [[nodiscard]] int visualX() const { return _visualX; }
    [[nodiscard]] int visualY() const { return _visualY; }

    /// The map pixel of the cell position (x, y) (cells may be fractional): (x - y) * 44 and
    /// (x + y) * 22, truncated toward zero. Positions far outside the grid (such as an object's
    /// unplaced marker) saturate at the ends of the 32-bit range rather than wrap.
    [[nodiscard]] static double getVisualX(double x, double y);
    [[nodiscard]] static double getVisualY(double x, double y);

    /// Whether a map point lies on the diamond; its edges count as inside.
    [[nodiscard]] bool hit(int mapX, int mapY) const;

private:
    int _x;
    int _y;
    int _visualX;
    int _visualY;
    int _boundsX0;
    int _boundsY0;
    int _boundsX1;
    int _boundsY1;
};

/// A real value truncated toward zero into the 32-bit range, the ends saturating.
[[nodiscard]] std::int32_t truncToInt(double value);

}  // namespace units::unit0::exploration::iso
