#pragma once

#include <array>
#include <string>
#include <vector>

namespace units::unit9::game {

/// The shapes of one group: what each cart takes, what the three machines show (in machine
/// order, 1 first), and the form the machines give their solids on level 3.
struct Pieces {
    std::vector<std::string> selected;  ///< the target of each cart, "wagon_1" first
    std::vector<std::string> pieces;    ///< three shape tags
    std::string differentForm = "no";   ///< "no", "tall", "squat" or "thin"
};

/// The level tables of the toy factory: three rounds a level, with one, two or three carts; how
/// many groups of three drops each round has, how many of those drops are wanted solids, and
/// whether the machines start one by one or all at once. The targets change each round; among the
/// unwanted shapes `distractor` per cent are no solid at all. Made by the play for its level.
class Levels {
public:
    /// One round of a level: its carts, whether its machines start together, and the wanted
    /// solids that each group shows.
    struct Round {
        int carts;
        bool together;
        std::vector<int> hits;
    };
    static constexpr std::array kSolids{"cube", "sphere", "cone", "cylinder", "prism", "pyramid"};
    static constexpr std::array kOddShapes{"pebble", "hemisphere", "hexagon"};

    void init(int level, double distractor);

    [[nodiscard]] int getRounds() const { return static_cast<int>(table().size()); }
    /// The groups of round `round` (1 first); at least one.
    [[nodiscard]] int getSubRounds(int round) const;
    [[nodiscard]] int getWagons(int round) const { return roundOf(round).carts; }
    /// Whether the machines of round `round` start together.
    [[nodiscard]] bool together(int round) const { return roundOf(round).together; }
    /// Draws the round's targets, one solid per cart, all different.
    void generateGroupPieces(int round);
    /// Makes the next group of the round.
    void generatePieces();
    [[nodiscard]] const Pieces& getPieces() const { return _pieces; }
    /// The most points a level's tables let a child score.
    [[nodiscard]] static int most(int level);

private:
    [[nodiscard]] const std::vector<Round>& table() const;
    [[nodiscard]] const Round& roundOf(int round) const;

    int _level = 1;
    double _distractor = 50;
    int _round = 1;
    int _group = 0;
    std::vector<std::string> _targets;
    Pieces _pieces;
};

}  // namespace units::unit9::game
