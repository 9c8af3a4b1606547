#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace units::unit3::song {

/// What the song's scenes keep in the program's private storage: the mark that the song has been
/// heard to its end (an empty file), the child's singing (the microphone's recording format) and
/// the dance (a video), the last two through the work saver. The hub offers a button by whether
/// its file exists.
struct SongFiles {
    [[nodiscard]] static std::string heard();
    [[nodiscard]] static std::string singing();
    [[nodiscard]] static std::string dance();
    /// The file is saved: on disk, or kept by the work saver until storage takes it.
    [[nodiscard]] static bool exists(const std::string& file);
    /// The file is on disk (the video player reads only files).
    [[nodiscard]] static bool onDisk(const std::string& file);
    /// Saves the child's singing or dance through the work saver; false when the storage refused
    /// it (the saver's alert is up, the bytes wait in memory and the file before stays).
    static bool keep(const std::string& file, std::vector<std::uint8_t> bytes);
    /// Clears what a save that never ended left beside the singing and the dance.
    static void tidy();
    /// Writes the empty mark, under a temporary name renamed into place.
    static void markHeard();
};

}  // namespace units::unit3::song
