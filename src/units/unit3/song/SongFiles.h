#pragma once

#include <string>

namespace units::unit3::song {

/// What the song's scenes keep in the program's private storage: the mark that the song has been
/// heard to its end (an empty file), the child's singing (the microphone's recording format) and
/// the dance (a video). The hub offers a button by whether its file exists.
struct SongFiles {
    [[nodiscard]] static std::string heard();
    [[nodiscard]] static std::string singing();
    [[nodiscard]] static std::string dance();
    [[nodiscard]] static bool exists(const std::string& file);
    /// Writes the empty mark, under a temporary name renamed into place.
    static void markHeard();
};

}  // namespace units::unit3::song
