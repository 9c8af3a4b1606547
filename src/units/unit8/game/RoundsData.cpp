/*
 * Holds the building's floors as a constant table and turns one floor of it into entries for the
 * game. A lookup goes from the level and round to three rows, and from each row's kind to the
 * matching template node in the layout. The table itself holds no nodes, so it can be built at
 * compile time and serves whichever layout is passed in.
 */
#include "units/unit8/game/RoundsData.h"

namespace units::unit8::game {

namespace {

using K = RoundsData::Kind;
using R = RoundsData::Row;
constexpr auto kRed = RoundsData::RED;
constexpr auto kBlue = RoundsData::BLUE;
constexpr auto kYellow = RoundsData::YELLOW;
constexpr auto kGreen = RoundsData::GREEN;
constexpr auto kPurple = RoundsData::PURPLE;
constexpr auto kOrange = RoundsData::ORANGE;
constexpr auto kPink = RoundsData::PINK;

// Each kind keeps a colour of its own where a floor mixes colours; seven floors share one colour
// among their three shapes, and three turn some of them, so that only the outline tells.
constexpr std::array<std::array<std::array<R, 3>, RoundsData::kRounds>, RoundsData::kLevels> kTable{{
    {{
        {{{K::Triangle, kBlue, 0}, {K::Square, kRed, 0}, {K::Circle, kYellow, 0}}},
        {{{K::Circle, kYellow, 0}, {K::Square, kRed, 0}, {K::Triangle, kBlue, 0}}},
        {{{K::Rectangle, kGreen, 0}, {K::Circle, kYellow, 0}, {K::Triangle, kBlue, 0}}},
        {{{K::Triangle, kBlue, 180}, {K::Square, kRed, 135}, {K::Rectangle, kGreen, 45}}},
        {{{K::Triangle, kYellow, 0}, {K::Square, kYellow, 0}, {K::Circle, kYellow, 0}}},
        {{{K::Hexagon, kRed, 0}, {K::Square, kRed, 0}, {K::Rectangle, kRed, 0}}},
    }},
    {{
        {{{K::Pentagon, kPurple, 0}, {K::Triangle, kBlue, 0}, {K::Hexagon, kOrange, 0}}},
        {{{K::Octogon, kPink, 0}, {K::Square, kRed, 0}, {K::Circle, kYellow, 0}}},
        {{{K::Triangle, kBlue, 0}, {K::Square, kRed, 0}, {K::Pentagon, kPurple, 0}}},
        {{{K::Square, kBlue, 0}, {K::Triangle, kBlue, 0}, {K::Pentagon, kBlue, 0}}},
        {{{K::Circle, kYellow, 0}, {K::Square, kRed, 0}, {K::Octogon, kPink, 0}}},
        {{{K::Pentagon, kPurple, 0}, {K::Triangle, kBlue, 0}, {K::Hexagon, kOrange, 0}}},
    }},
    {{
        {{{K::Rectangle, kGreen, 0}, {K::Octogon, kPink, 0}, {K::Triangle, kBlue, 0}}},
        {{{K::Rectangle, kGreen, 0}, {K::Square, kGreen, 0}, {K::Hexagon, kGreen, 0}}},
        {{{K::Triangle, kBlue, 0}, {K::Octogon, kPink, 0}, {K::Pentagon, kPurple, 0}}},
        {{{K::Hexagon, kOrange, 90}, {K::Square, kOrange, 0}, {K::Rectangle, kOrange, 0}}},
        {{{K::Pentagon, kPurple, 0}, {K::Triangle, kPurple, 0}, {K::Hexagon, kPurple, 90}}},
        {{{K::Octogon, kPink, 0}, {K::Pentagon, kPink, 0}, {K::Circle, kPink, 0}}},
    }},
}};

}  // namespace

// Levels and rounds count from 1, the table from 0: level 2, round 4 reads `kTable[1][3]`, the
// floor of a square, a triangle and a pentagon all in blue. The pointer leads into the static
// table, so it stays valid for the whole run and is not the caller's to free.
const std::array<RoundsData::Row, 3>* RoundsData::rows(unsigned level, unsigned round)
{
    // Zero has to be caught before the subtraction below, where an unsigned 0 - 1 would wrap to a
    // huge index and make `at` throw.
    if (level < 1 || level > kLevels || round < 1 || round > kRounds) {
        return nullptr;
    }
    return &kTable.at(level - 1).at(round - 1);
}

// The node returned is the layout's own. A tint, turn or move applied to it would show in later
// copies, so a caller duplicates it before changing anything.
base::Ref<AnimationNode> RoundsData::templateOf(Kind kind, const layout_S_game& nodeGame)
{
    const auto& shapes = *nodeGame.shapes();
    // With no default here, a compiler that warns about unhandled enum values points out a new
    // kind. The null at the end is reached only by a value outside the enum.
    switch (kind) {
        case Kind::Triangle:
            return shapes.triangle();
        case Kind::Square:
            return shapes.square();
        case Kind::Circle:
            return shapes.circle();
        case Kind::Pentagon:
            return shapes.pentagon();
        case Kind::Hexagon:
            return shapes.hexagon();
        case Kind::Rectangle:
            return shapes.rectangle();
        case Kind::Octogon:
            return shapes.octogon();
    }
    return nullptr;
}

// Existing entries are kept, so a vector filled for two floors without being emptied holds six,
// the older floor's first.
void RoundsData::fillData(unsigned level, unsigned round, std::vector<Entry>& dataRound, const layout_S_game& nodeGame)
{
    const auto* table = rows(level, round);
    if (table == nullptr) {
        return;
    }
    // Entry r belongs to row r of the grid. Level 1, round 4 gives the triangle in blue turned by
    // 180, the square in red by 135 and the rectangle in green by 45.
    for (const Row& row : *table) {
        dataRound.push_back(
            Entry{.shape = templateOf(row.kind, nodeGame), .color = row.color, .rotation = row.rotation});
    }
}

}  // namespace units::unit8::game
