/*
 * Carries one reading of the screen's metrics from the extension's answer to the caller.
 * HostAndroidUtils::displayMetrics builds it only after checking that each field is present and of
 * the right type, and with no setters a new reading needs a new object.
 */
#pragma once

#include <cstdint>
#include <string>

namespace velbric::extensions::fullscreen::data {

/// Android's display metrics as the full-screen extension reports them. Immutable.
class HostAndroidUtilsDisplayMetrics {
public:
    // Stores the values as given, without a range check. Widths and heights are neighbouring
    // integers, as are the two dpi doubles, so the compiler will not notice if they are swapped.
    HostAndroidUtilsDisplayMetrics(double density, std::int32_t densityDpi, std::int32_t widthPixels,
                                   std::int32_t heightPixels, double xdpi, double ydpi)
        : _density(density),
          _densityDpi(densityDpi),
          _widthPixels(widthPixels),
          _heightPixels(heightPixels),
          _xdpi(xdpi),
          _ydpi(ydpi)
    {
    }
    [[nodiscard]] double density() const noexcept { return _density; }
    [[nodiscard]] std::int32_t densityDpi() const noexcept { return _densityDpi; }
    [[nodiscard]] std::int32_t widthPixels() const noexcept { return _widthPixels; }
    [[nodiscard]] std::int32_t heightPixels() const noexcept { return _heightPixels; }
    [[nodiscard]] double xdpi() const noexcept { return _xdpi; }
    [[nodiscard]] double ydpi() const noexcept { return _ydpi; }
    /// "Density: <density>, densityDpi: <densityDpi>, screenWidth: <w>, screenHeight: <h>, xdpi: <x>, ydpi: <y>".
    [[nodiscard]] std::string toString() const;

private:
    double _density;
    std::int32_t _densityDpi;
    std::int32_t _widthPixels;
    std::int32_t _heightPixels;
    double _xdpi;
    double _ydpi;
};

}  // namespace velbric::extensions::fullscreen::data
