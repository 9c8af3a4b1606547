#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "render/Geometry.h"

namespace units::shared {
class ByteReader;
class ByteWriter;
}  // namespace units::shared

namespace units::shared::storymaker {

/// One piece of a saved page: the catalogue sticker it shows, by id, where it stands, which way
/// it faces and whether it takes touches.
struct PieceRecord {
    std::string sticker;
    float x = 0;
    float y = 0;
    float scaleX = 1;
    bool touchable = true;
    /// Whether the page's place laid it down (it goes when the place changes).
    bool ofPlace = false;
};

/// One stroke of a saved drawing: the paint (a pencil's colour index, or the eraser), its width
/// and its points, in page units.
struct StrokeRecord {
    std::uint8_t paint = 0;
    float width = 0;
    std::vector<render::Point> points;
};

/// Everything a story file holds, as plain data.
struct StoryRecord {
    /// The page's place: the catalogue place's own id when it has one, and its position in the
    /// catalogue's places (-1: a starter's place, or none).
    std::optional<std::string> placeId;
    std::int32_t placeIndex = -1;
    /// Every piece on the page in drawing order, the last on top.
    std::vector<PieceRecord> pieces;
    /// The id of the starter's spoken line, none once it has been cleared.
    std::optional<std::string> starterLine;
    std::vector<StrokeRecord> strokes;
};

/// The story file: its format, and reading and writing it safely. A story file is untrusted (it
/// may come from an older or newer program, or be cut short by a crash of another tool), so the
/// reader checks every length against what is left and against the caps below, and refuses a
/// file with bytes after its end.
///
/// Layout, little-endian: "KSTY", u16 version (1), u16 flags (0); u8 has place id, place id
/// (u8 length + bytes), i32 place index; u16 piece count, each: sticker id, f32 x, f32 y,
/// f32 scaleX, u8 flags (1 touchable, 2 of the place); u8 has starter line, line id; u32 stroke count, each: u8 paint,
/// u16 width in quarter units, u32 point count, points as i16 pairs in quarter units
/// (so within -8192 to 8191.75 of the page's corner).
class StoryFile {
public:
    static constexpr std::uint16_t kVersion = 1;
    static constexpr std::size_t kMaxPieces = 4096;
    static constexpr std::size_t kMaxStrokes = 1 << 16;
    /// Points of all strokes together: a page scribbled over for hours stays below.
    static constexpr std::size_t kMaxPoints = 1 << 22;

    [[nodiscard]] static std::vector<std::uint8_t> encode(const StoryRecord& record);
    /// Throws `base::Error` ("StoryFile.decode(): ...") for anything but a whole, valid file.
    [[nodiscard]] static StoryRecord decode(std::span<const std::uint8_t> bytes);

    /// The story in `path`; none when there is no such file. Throws `base::Error` when the file
    /// exists but cannot be read or is not a valid story.
    [[nodiscard]] static std::optional<StoryRecord> read(const std::string& path);
    /// Writes the story so that `path` holds the old story or the whole new one at every
    /// moment, whatever happens meanwhile: into a temporary file of the same folder whose name
    /// begins with a dot, synced, then renamed over `path`, and the folder synced. Creates the
    /// folder when it is missing. Throws `base::Error` when any step fails (the old story stays).
    static void write(const std::string& path, const StoryRecord& record);
    /// The temporary name that `write` uses for `path`.
    [[nodiscard]] static std::string temporaryOf(const std::string& path);

    /// A drawing's strokes as a story file holds them (a u32 count, then each stroke), for the
    /// other files that keep a child's drawing. Both throw as `encode` and `decode` do.
    static void writeStrokes(ByteWriter& out, const std::vector<StrokeRecord>& strokes);
    [[nodiscard]] static std::vector<StrokeRecord> readStrokes(ByteReader& in);
};

}  // namespace units::shared::storymaker
