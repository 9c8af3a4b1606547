#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace units::unit8::game2 {

/// One of a round's three kinds of falling shape: the piece template's children it may show (one
/// drawn at random for each piece) and how each piece of it varies.
struct PieceEntry {
    std::array<std::string_view, 5> tags{};
    bool randomFrame = false;  ///< stops on a random frame of its picture
    bool scaled = false;       ///< a random size, 0.6 to 1 times
    bool rotated = false;      ///< a random turn, 40 to 360 degrees
    [[nodiscard]] int count() const;
    [[nodiscard]] bool holds(std::string_view tag) const;
};

/// A round of a piece layer: entry 0 is what the child catches (the forced pick of every fourth
/// piece), entries 1 and 2 the random picks; `tint` colours every shape of the round.
struct PieceRound {
    std::array<PieceEntry, 3> entries;
    std::optional<std::uint32_t> tint;
    int catchLine;   ///< the shape's name, said at a catch (an audio index of the game's bindings)
    int promptLine;  ///< the round's call for its shape (the same)
    /// The entry the child must catch, and so the shape the characters show.
    int target = 0;
};

/// The five rounds of level `level` (1 to 3).
[[nodiscard]] std::span<const PieceRound> levelRounds(int level);
/// The tutorial's one round: squares only, to catch two.
[[nodiscard]] std::span<const PieceRound> tutorialRounds();

}  // namespace units::unit8::game2
