#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "units/shared/PackedPixels.h"

namespace units::shared::notebook {

/// The child's photo on a topic page.
using PagePhoto = PackedPixels;

/// One stamp of the drawing board's brush, in the board's own units (see `StampCanvas`).
struct PageStamp {
    float x = 0;
    float y = 0;
    /// The brush's colour, 0xRRGGBB.
    std::uint32_t colour = 0;
    float scale = 1;
    bool erase = false;
    /// The stamp begins a new stroke.
    bool strokeStart = false;

    bool operator==(const PageStamp&) const = default;
};

/// Everything a notebook's topic page holds: the photo, the drawing and the recording.
struct PageRecord {
    std::optional<PagePhoto> photo;
    std::vector<PageStamp> drawing;
    /// The recorder's file of the child's voice, as it wrote it; empty for none.
    std::vector<std::uint8_t> recording;

    /// Nothing has been made on the page.
    [[nodiscard]] bool empty() const noexcept { return !photo && drawing.empty() && recording.empty(); }
};

/// The file of one notebook topic page: its format, and reading and writing it safely. The photo,
/// the drawing and the recording sit in the one file, so a page is always stored whole: a save
/// cut short leaves the page before it. A page file is untrusted (an older or newer program may
/// have written it, a crash may have cut it short), so the reader checks every length and count
/// against what is left and against the caps below, and refuses bytes after the end.
///
/// Layout, little-endian: "KNPG", u16 version (1), u16 flags (0); u8 has photo, then u16 width,
/// u16 height, u32 packed length and the raw DEFLATE of the pixels (4 bytes each: blue, green,
/// red, alpha); u32 stamp count, each stamp f32 x, f32 y, u32 colour, f32 scale, u8 bits (1 erase,
/// 2 stroke start); u32 recording length and its bytes.
class NotebookPageFile {
public:
    static constexpr std::uint16_t kVersion = 1;
    /// The largest photo side: a picture of the whole stage fits.
    static constexpr int kMaxSide = 1024;
    /// The most stamps a drawing keeps: minutes of scribbling.
    static constexpr std::uint32_t kMaxStamps = 200000;
    /// The largest recording: 30 s of the recorder's sound with room to spare.
    static constexpr std::uint32_t kMaxRecording = 16u << 20;

    [[nodiscard]] static std::vector<std::uint8_t> encode(const PageRecord& record);
    /// Throws `base::Error` ("NotebookPageFile.decode(): ...") for anything but a whole, valid page.
    [[nodiscard]] static PageRecord decode(std::span<const std::uint8_t> bytes);

    /// The page in `path`; none when there is no such file. Throws `base::Error` when the file
    /// exists but cannot be read or is not a valid page.
    [[nodiscard]] static std::optional<PageRecord> read(const std::string& path);
    /// Writes the page so that `path` holds the old page or the whole new one at every moment:
    /// into a temporary file beside it, synced, then renamed over it. Throws `base::Error` when
    /// any step fails; the old page stays.
    static void write(const std::string& path, const PageRecord& record);
};

}  // namespace units::shared::notebook
