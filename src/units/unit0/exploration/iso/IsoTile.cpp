/*
 * Projects cells to map pixels, saturating at the 32-bit ends, and tests points against a cell's
 * diamond, whose top corner lies at visualX, visualY.
 */
#include "units/unit0/exploration/iso/IsoTile.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace units::unit0::exploration::iso {

std::int32_t truncToInt(double value)
{
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    // NaN would slip past both range checks below, and casting it is undefined.
    if (std::isnan(value)) {
        return 0;
    }
    if (value <= kLow) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (value >= kHigh) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);
}

IsoTile::IsoTile(int x, int y)
    : _x(x),
      _y(y),
      _visualX(truncToInt(getVisualX(x, y))),
      _visualY(truncToInt(getVisualY(x, y))),
      _boundsX0(_visualX - WIDTH_2),
      _boundsY0(_visualY),
      _boundsX1(_boundsX0 + WIDTH - 1),
      _boundsY1(_boundsY0 + HEIGHT - 1)
{
}

double IsoTile::getVisualX(double x, double y)
{
    return truncToInt((x - y) * WIDTH_2);
}

double IsoTile::getVisualY(double x, double y)
{
    return truncToInt((x + y) * HEIGHT_2);
}

bool IsoTile::hit(int mapX, int mapY) const
{
    if (mapX < _boundsX0 || mapX > _boundsX1 || mapY < _boundsY0 || mapY > _boundsY1) {
        return false;
    }
    const int dx = mapX - _visualX;
    const int dy = mapY - _visualY;
    // The diamond is twice as wide as high, so its edge moves one row per two columns: dx 40 gives
    // h 20, and dy 20 to 24 hits.
    const int h = std::abs(dx) / 2;
    return dy <= HEIGHT_2 ? dy >= h : dy <= HEIGHT - h;
}

}  // namespace units::unit0::exploration::iso
