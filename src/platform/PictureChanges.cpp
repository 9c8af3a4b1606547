#include "platform/PictureChanges.h"

#include <algorithm>
#include <cstring>

namespace platform {

void PictureChanges::compare(const PictureConverter::Planes& planes, int width, int height, bool bt709, bool fullRange,
                             std::vector<std::uint8_t>& bands)
{
    bands.clear();
    if (width <= 0 || height <= 0) {
        _known = false;
        return;
    }
    const bool comparable =
        _known && width == _width && height == _height && bt709 == _bt709 && fullRange == _fullRange;
    const int chromaWidth = (width + 1) / 2;
    const int chromaHeight = (height + 1) / 2;
    const std::array<int, 3> rowBytes{width, chromaWidth, chromaWidth};
    const std::array<int, 3> rows{height, chromaHeight, chromaHeight};
    if (comparable) {
        bands.assign(static_cast<std::size_t>(bandCount(height)), 0);
        _chromaChanged.assign(static_cast<std::size_t>(chromaHeight), 0);
    }
    for (std::size_t p = 0; p < 3; ++p) {
        const auto bytes = static_cast<std::size_t>(rowBytes[p]);
        auto& last = _last[p];
        last.resize(bytes * static_cast<std::size_t>(rows[p]));
        for (int y = 0; y < rows[p]; ++y) {
            const std::uint8_t* row = planes.data[p] + static_cast<std::ptrdiff_t>(y) * planes.strides[p];
            std::uint8_t* kept = last.data() + static_cast<std::size_t>(y) * bytes;
            if (comparable && std::memcmp(row, kept, bytes) != 0) {
                if (p == 0) {
                    bands[static_cast<std::size_t>(y / kBandRows)] = 1;
                } else {
                    _chromaChanged[static_cast<std::size_t>(y)] = 1;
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
    // Chroma row c covers pixel rows 2c and 2c + 1, and is blended into rows 2c - 1 and 2c + 2.
    for (int c = 0; c < chromaHeight; ++c) {
        if (_chromaChanged[static_cast<std::size_t>(c)] == 0) {
            continue;
        }
        const int first = std::max(2 * c - 1, 0);
        const int last = std::min(2 * c + 2, height - 1);
        for (int band = first / kBandRows; band <= last / kBandRows; ++band) {
            bands[static_cast<std::size_t>(band)] = 1;
        }
    }
}

}  // namespace platform
