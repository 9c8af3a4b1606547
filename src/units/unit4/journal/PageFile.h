#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "units/shared/PackedPixels.h"
#include "units/shared/storymaker/StoryFile.h"

namespace units::unit4::journal {

/// The child's snapshot on a page, packed as our other stored pictures are.
using PhotoRecord = shared::PackedPixels;

/// Everything a journal page holds but its voice, as plain data.
struct PageRecord {
    /// Orders the pages: a later save has a larger stamp.
    std::uint64_t stamp = 0;
    std::optional<PhotoRecord> photo;
    /// The stickers in the page's three boxes, by their animation ids; none for an empty box.
    std::array<std::optional<std::string>, 3> stickers;
    /// The drawing, in the drawing box's own units.
    std::vector<shared::storymaker::StrokeRecord> strokes;
};

/// The file of one journal page: its format, and reading and writing it safely. A page file is
/// untrusted (an older or newer program may have written it, a crash of another tool may have
/// cut it short), so the reader checks every length and count against what is left and against
/// the caps below, and refuses a file with bytes after its end.
///
/// Layout, little-endian: "KJPG", u16 version (1), u16 flags (0); u64 stamp; u8 has photo, then
/// u16 width, u16 height, u32 packed length and the raw DEFLATE of the pixels (4 bytes each:
/// blue, green, red, alpha); three stickers, each u8 has sticker and the id (u8 length + bytes);
/// the strokes as a story file keeps them.
class PageFile {
public:
    static constexpr std::uint16_t kVersion = 1;
    /// The largest snapshot side: a picture of the whole stage fits.
    static constexpr int kMaxSide = 1024;

    [[nodiscard]] static std::vector<std::uint8_t> encode(const PageRecord& record);
    /// Throws `base::Error` ("PageFile.decode(): ...") for anything but a whole, valid page.
    [[nodiscard]] static PageRecord decode(std::span<const std::uint8_t> bytes);

    /// The page in `path`; none when there is no such file. Throws `base::Error` when the file
    /// exists but cannot be read or is not a valid page.
    [[nodiscard]] static std::optional<PageRecord> read(const std::string& path);
    /// Writes the page so that `path` holds the old page or the whole new one at every moment:
    /// into a temporary file beside it, synced, then renamed over it. Throws `base::Error` when
    /// any step fails; the old page stays.
    static void write(const std::string& path, const PageRecord& record);
};

}  // namespace units::unit4::journal
