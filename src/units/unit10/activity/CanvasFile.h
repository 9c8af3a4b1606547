#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace units::unit10::activity {

/// One stamp as the canvases file keeps it: the id of its picture in the painting's scene file
/// ("icon_ball", "icon_ball_large") and its centre in design units.
struct StampRecord {
    std::string id;
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const StampRecord&) const = default;
};

/// The stamps of the four canvases, each lowest first.
using CanvasRecords = std::array<std::vector<StampRecord>, 4>;

/// The painting's canvases file: four blocks, canvases 0 to 3, each a count and that many stamps
/// (id, x, y). Written whole to a new file that replaces the old one; read without trusting it.
/// Plain functions over the bytes and the path; the painting scene owns the file.
class CanvasFile {
public:
    [[nodiscard]] static std::vector<std::uint8_t> encode(const CanvasRecords& canvases);
    /// Throws `base::Error` ("CanvasFile.decode()") on a file cut short; bytes after the
    /// fourth block are ignored, a count of 0 or less is an empty canvas.
    [[nodiscard]] static CanvasRecords decode(std::span<const std::uint8_t> bytes);
    /// The canvases kept at `path` (work not yet on disk included); four empty ones when there is
    /// no file. Throws on a damaged or unreadable one.
    [[nodiscard]] static CanvasRecords read(const std::string& path);
    /// Keeps the canvases at `path` through the application's saver: a new file renamed over the
    /// old, so that the old stays whole until the new is safe.
    static void write(const std::string& path, const CanvasRecords& canvases);
    /// Deletes the file and anything waiting to be written to it.
    static void erase(const std::string& path);
};

}  // namespace units::unit10::activity
