#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "units/unit2/weathersequence/Bridge.h"

namespace units::unit2::weathersequence {

/// A point of the design stage.
struct Spot {
    float x = 0;
    float y = 0;
    friend bool operator==(const Spot&, const Spot&) = default;
};

/// The path of a flying block: from above the screen, bending towards two points, to where it
/// hovers over the bridge, then off to the right.
struct FlightPath {
    Spot start;
    Spot bend1;
    Spot bend2;
    Spot hover;
    Spot exit;
};

constexpr double kFlightSeconds = 5;
constexpr double kExitSeconds = 1;
/// Design units between the pictures of a row, and how much closer they stand in the slots.
constexpr float kRowSpacing = 285;
constexpr float kRowCloseUp = 68;
constexpr float kInSlotScale = 0.76F;

/// Where block `index` (from 1) of `total` made together is shifted: batches of 2 and 3 spread out.
[[nodiscard]] int launchOffset(int index, int total);
/// The path of a single block (pictures 1) with its shift, or of a row of 2 or 3 pictures.
[[nodiscard]] FlightPath flightPath(int pictures, int offset = 0);

/// One picture of a mixed row: the story group (its pictures 2 to 4; 5 for the further pictures
/// that are no asked story), the story's place in it from 1, and the step shown.
struct MixedPicture {
    int group = 2;
    int position = 1;
    int step = 1;
};
using MixedRow = std::array<MixedPicture, 3>;

/// The rows of mixed pictures for bridges of two and three slots (a row of two uses its first two).
constexpr std::array<MixedRow, 4> kMixedRows2{{
    {{{2, 1, 1}, {5, 4, 2}}},
    {{{3, 6, 1}, {5, 2, 3}}},
    {{{2, 3, 2}, {3, 7, 1}}},
    {{{5, 1, 3}, {3, 3, 3}}},
}};
constexpr std::array<MixedRow, 5> kMixedRows3{{
    {{{3, 6, 1}, {3, 2, 3}, {3, 1, 3}}},
    {{{3, 5, 1}, {3, 5, 2}, {4, 1, 4}}},
    {{{4, 1, 1}, {3, 1, 2}, {3, 8, 3}}},
    {{{3, 6, 1}, {3, 3, 2}, {3, 6, 3}}},
    {{{5, 2, 1}, {5, 3, 2}, {3, 9, 3}}},
}};

/// What a block of a batch shows: a picture of the asked story or a wrong one.
enum class BlockKind : std::uint8_t { Right, Wrong };

/// The block factory's choices for one game start: how a batch is made up, in which order the
/// asked story's pictures come (never twice running in the same order), which wrong pictures
/// come (never of the bridge's own story length), and which rows of round 1 come (the story in
/// order and mixed pictures taking turns, every mixed row once before any comes again).
///
/// Owned by the game, made again at every game start; draws from the engine's random numbers.
class BlockPlan {
public:
    /// `storiesPerGroup` holds the number of stories of 2, 3 and 4 pictures and the count of
    /// further pictures, as the scene's catalogue has them.
    explicit BlockPlan(std::array<int, 4> storiesPerGroup) : _stories(storiesPerGroup) {}

    /// The kinds of the blocks of an ordinary batch on `sub`, in hand-out order: wrong ones
    /// mixed among the right ones.
    [[nodiscard]] std::vector<BlockKind> batch(const SubRound& sub) const;
    /// The asked story's pictures still missing, in the order they are handed out.
    [[nodiscard]] std::vector<int> handOut(std::vector<int> pictures);
    /// A wrong picture for a bridge of `slots`: a story of another length; on two slots none of a
    /// length already drawn for this batch (`drawn`, which it extends).
    [[nodiscard]] BlockId wrongPicture(int slots, std::vector<int>& drawn) const;
    /// Round 1's next row on a bridge of `slots` for story `target`: in order or mixed, by turns
    /// after a random first.
    [[nodiscard]] BlockId nextRow(int slots, int target);
    /// The next row of mixed pictures, as pictures of their own stories.
    [[nodiscard]] std::vector<MixedPicture> nextMixedRow(int slots);
    /// What the last mixed row of `nextRow` shows, picture by picture.
    [[nodiscard]] const std::vector<MixedPicture>& lastMixedRow() const { return _lastMixed; }

private:
    std::array<int, 4> _stories;
    std::string _lastHandOut;
    int _nextRowKind = 0;                        ///< 0 until the first row; then 1 in order, 2 mixed.
    std::array<std::vector<int>, 2> _mixedLeft;  ///< Rows not yet used, for two and three slots.
    std::vector<MixedPicture> _lastMixed;
};

}  // namespace units::unit2::weathersequence
