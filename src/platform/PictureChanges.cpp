#include "platform/PictureChanges.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// Flags of a chroma row's column of cells.
constexpr std::uint8_t kChanged = 1;
constexpr std::uint8_t kFirstChanged = 2;  // Its first sample: blended into the pixel left of the cell.
constexpr std::uint8_t kLastChanged = 4;   // Its last sample: blended into the pixel right of the cell.

}  // namespace

void PictureChanges::compare(const PictureConverter::Planes& planes, int width, int height, bool bt709, bool fullRange,
                             std::vector<std::uint8_t>& cells)
{
    cells.clear();
    if (width <= 0 || height <= 0) {
        _known = false;
        return;
    }
    const bool comparable =
        _known && width == _width && height == _height && bt709 == _bt709 && fullRange == _fullRange;
    const int chromaWidth = (width + 1) / 2;
    const int chromaHeight = (height + 1) / 2;
    const auto columns = static_cast<std::size_t>(columnCount(width));
    const std::array<int, 3> rowBytes{width, chromaWidth, chromaWidth};
    const std::array<int, 3> rows{height, chromaHeight, chromaHeight};
    if (comparable) {
        cells.assign(cellCount(width, height), 0);
        _chromaChanged.assign(static_cast<std::size_t>(chromaHeight) * columns, 0);
    }
    for (std::size_t p = 0; p < 3; ++p) {
        const auto bytes = static_cast<std::size_t>(rowBytes[p]);
        // Samples of a cell's row in this plane: chroma has half as many.
        const std::size_t span = p == 0 ? kCellPixels : kCellPixels / 2;
        auto& last = _last[p];
        last.resize(bytes * static_cast<std::size_t>(rows[p]));
        for (int y = 0; y < rows[p]; ++y) {
            const std::uint8_t* row = planes.data[p] + static_cast<std::ptrdiff_t>(y) * planes.strides[p];
            std::uint8_t* kept = last.data() + static_cast<std::size_t>(y) * bytes;
            if (comparable && std::memcmp(row, kept, bytes) != 0) {
                std::uint8_t* flags = p == 0 ? cells.data() + static_cast<std::size_t>(y / kBandRows) * columns
                                             : _chromaChanged.data() + static_cast<std::size_t>(y) * columns;
                for (std::size_t column = 0; column < columns; ++column) {
                    const std::size_t from = column * span;
                    const std::size_t to = std::min(from + span, bytes);
                    if ((p == 0 && flags[column] != 0) || std::memcmp(row + from, kept + from, to - from) == 0) {
                        continue;
                    }
                    flags[column] |= kChanged;
                    if (p != 0) {
                        flags[column] |= (row[from] != kept[from] ? kFirstChanged : 0) |
                                         (row[to - 1] != kept[to - 1] ? kLastChanged : 0);
                    }
                }
            }
            std::memcpy(kept, row, bytes);
        }
    }
    _width = width;
    _height = height;
    _bt709 = bt709;
    _fullRange = fullRange;
    _known = true;
    if (!comparable) {
        return;
    }
    // Chroma row c covers pixel rows 2c and 2c + 1 and is blended into rows 2c - 1 and 2c + 2;
    // column j likewise covers pixels 2j and 2j + 1 and reaches 2j - 1 and 2j + 2.
    for (int c = 0; c < chromaHeight; ++c) {
        const std::uint8_t* flags = _chromaChanged.data() + static_cast<std::size_t>(c) * columns;
        const int first = std::max(2 * c - 1, 0);
        const int last = std::min(2 * c + 2, height - 1);
        for (std::size_t column = 0; column < columns; ++column) {
            if (flags[column] == 0) {
                continue;
            }
            const std::size_t left = (flags[column] & kFirstChanged) != 0 && column > 0 ? column - 1 : column;
            const std::size_t right = (flags[column] & kLastChanged) != 0 && column + 1 < columns ? column + 1 : column;
            for (int band = first / kBandRows; band <= last / kBandRows; ++band) {
                std::uint8_t* bandCells = cells.data() + static_cast<std::size_t>(band) * columns;
                std::fill(bandCells + left, bandCells + right + 1, std::uint8_t{1});
            }
        }
    }
}

void PictureChanges::areas(std::span<const std::uint8_t> cells, int width, int height, std::vector<Area>& areas)
{
    areas.clear();
    if (width <= 0 || height <= 0) {
        return;
    }
    if (cells.size() != cellCount(width, height)) {
        areas.push_back({.left = 0, .top = 0, .right = width, .bottom = height});
        return;
    }
    const int columns = columnCount(width);
    const int bands = bandCount(height);
    // In cells while they grow: `areas` holds the closed ones, and the open ones from `open` on,
    // whose bottom is the band being read or the one before it.
    std::size_t open = 0;
    const auto overlap = [](const Area& a, const Area& b) { return a.left < b.right && b.left < a.right; };
    for (int band = 0; band < bands; ++band) {
        // Open rectangles that reached no further than the band before are finished.
        for (std::size_t i = open; i < areas.size(); ++i) {
            if (areas[i].bottom < band) {
                std::swap(areas[i], areas[open++]);
            }
        }
        const std::uint8_t* row = cells.data() + static_cast<std::size_t>(band) * static_cast<std::size_t>(columns);
        for (int column = 0; column < columns;) {
            if (row[column] == 0) {
                ++column;
                continue;
            }
            Area run{.left = column, .top = band, .right = column, .bottom = band + 1};
            while (column < columns && row[column] != 0) {
                run.right = ++column;
            }
            // The run joins every open rectangle it overlaps, and what those join in turn.
            for (std::size_t i = open; i < areas.size();) {
                if (overlap(areas[i], run)) {
                    run = {.left = std::min(run.left, areas[i].left),
                           .top = std::min(run.top, areas[i].top),
                           .right = std::max(run.right, areas[i].right),
                           .bottom = run.bottom};
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
                    i = open;
                } else {
                    ++i;
                }
            }
            areas.push_back(run);
        }
    }
    for (Area& area : areas) {
        area = {.left = area.left * kCellPixels,
                .top = area.top * kBandRows,
                .right = std::min(area.right * kCellPixels, width),
                .bottom = std::min(area.bottom * kBandRows, height)};
    }
    std::sort(areas.begin(), areas.end(),
              [](const Area& a, const Area& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
}

}  // namespace platform
