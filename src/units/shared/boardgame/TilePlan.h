#pragma once

#include <array>
#include <functional>

namespace units::shared::boardgame {

/// What a tile of the board starts. Unit 1's tiles hold its identify question and its six
/// movement games, unit 12's its cannon and two rides; the last tile of every board is the finish.
enum class Challenge {
    Identify,
    Climbing,
    Crawling,
    Hopping,
    Kicking,
    Swimming,
    Tossing,
    Cannon,
    Coaster,
    Slide,
    Finish
};

/// One tile of a board: its challenge, whether it is that challenge's first visit in the game
/// (unit 12's tiles 1 to 3), and the question group of an identify tile (1 or 2).
struct Tile {
    Challenge challenge = Challenge::Finish;
    bool firstVisit = false;
    unsigned group = 1;
    bool operator==(const Tile&) const = default;
};

/// Tiles t1 to t7 of one game (t0, the start, starts nothing).
using Plan = std::array<Tile, 7>;

/// A uniform draw in [0, 1): the device's random numbers in the program, a fixed list in tests.
using Draw = std::function<double()>;

/// Unit 12's boards: each challenge once among tiles 1 to 3 (first visits) and once again among
/// tiles 4 to 6, in an order that changes with the level.
[[nodiscard]] Plan ridesPlan(int level);

/// Unit 1's boards, the same on every level: the identify question on tiles 1, 3 and 5, three
/// different movement games drawn at random on tiles 2, 4 and 6. On level 3 each identify tile
/// draws its question group, 1 or 2, with even chance (before the movements are drawn); on the
/// other levels every group is 1.
[[nodiscard]] Plan movementPlan(int level, const Draw& draw);

}  // namespace units::shared::boardgame
