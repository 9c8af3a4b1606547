/*
 * Works out a floor's deal, its sorted rows and its hints from window numbers and kinds alone.
 * Randomness comes in through the callers' functions, so the same draws give the same deal and the
 * same hint.
 */
#include "units/unit8/game/Grid.h"

#include <vector>

namespace units::unit8::game::grid {

// The view points into the caller's string, which must outlive it. "circle#4" gives "circle"; an
// id without "#" comes back whole.
std::string_view kindOf(std::string_view id)
{
    return id.substr(0, id.find('#'));
}

bool rowSorted(const Kinds& kinds, int row)
{
    for (int c = 3 * row; c < 3 * row + 3; ++c) {
        if (kinds.cells.at(static_cast<std::size_t>(c)) != kinds.rows.at(static_cast<std::size_t>(row))) {
            return false;
        }
    }
    return true;
}

bool anyRowOfOneKind(const std::array<int, kCells>& entries)
{
    for (int r = 0; r < kRows; ++r) {
        const auto first = static_cast<std::size_t>(3 * r);
        if (entries.at(first) == entries.at(first + 1) && entries.at(first) == entries.at(first + 2)) {
            return true;
        }
    }
    return false;
}

std::array<int, kCells> deal(const std::function<void(std::array<int, kCells>&)>& shuffle)
{
    std::array<int, kCells> entries{0, 0, 0, 1, 1, 1, 2, 2, 2};
    // The starting order has one kind in each row, so it is shuffled before the first test; a
    // `shuffle` that left it unchanged would keep the loop running.
    do {
        shuffle(entries);
    } while (anyRowOfOneKind(entries));
    return entries;
}

std::optional<Move> hintMove(const Kinds& kinds, const std::function<int(int n)>& pick)
{
    auto misplaced = [&kinds](int cell) {
        return kinds.cells.at(static_cast<std::size_t>(cell)) != kinds.rows.at(static_cast<std::size_t>(cell / 3));
    };
    std::vector<int> from;
    for (int c = 0; c < kCells; ++c) {
        if (misplaced(c)) {
            from.push_back(c);
        }
    }
    if (from.empty()) {
        return std::nullopt;
    }
    // With references A and B, and rows A, A, B and B, B, A, the strays are 2 and 5. A draw of 0
    // takes 2, whose B belongs to row 1, and the move is 2 to 5.
    const int chosen = from.at(static_cast<std::size_t>(pick(static_cast<int>(from.size()))));
    const std::string& kind = kinds.cells.at(static_cast<std::size_t>(chosen));
    for (int r = 0; r < kRows; ++r) {
        if (kinds.rows.at(static_cast<std::size_t>(r)) != kind) {
            continue;
        }
        std::vector<int> to;
        for (int c = 3 * r; c < 3 * r + 3; ++c) {
            if (misplaced(c)) {
                to.push_back(c);
            }
        }
        // Empty only when the row is already full of its kind, so the stray is a fourth shape of
        // it.
        if (to.empty()) {
            return std::nullopt;
        }
        return Move{.from = chosen, .to = to.at(static_cast<std::size_t>(pick(static_cast<int>(to.size()))))};
    }
    return std::nullopt;  // A shape of a kind that no row asks for: nothing to show.
}

}  // namespace units::unit8::game::grid
