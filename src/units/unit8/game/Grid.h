#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace units::unit8::game {

/// The rules of a floor's window grid, on the kinds of its shapes alone: three rows of three
/// windows (row r holds windows 3r to 3r + 2), each row sorted when its three windows hold its
/// reference's kind. No nodes: the floor reads them off its shapes.
namespace grid {

inline constexpr int kRows = 3;
inline constexpr int kCells = 9;

/// The kind of a shape: its node id up to the first "#", as a copy carries its source's id with
/// a number after "#".
[[nodiscard]] std::string_view kindOf(std::string_view id);

/// What stands in each window, by kind, and the reference kind of each row.
struct Kinds {
    std::array<std::string, kCells> cells;
    std::array<std::string, kRows> rows;
};

[[nodiscard]] bool rowSorted(const Kinds& kinds, int row);
/// Whether any row holds three shapes of one kind (a deal must not start so).
[[nodiscard]] bool anyRowOfOneKind(const std::array<int, kCells>& entries);

/// The order of a deal: the entries 0, 0, 0, 1, 1, 1, 2, 2, 2 (one per reference row) shuffled by
/// `shuffle` until no row holds three of one entry.
[[nodiscard]] std::array<int, kCells> deal(const std::function<void(std::array<int, kCells>&)>& shuffle);

/// A move that the idle hint shows: a misplaced shape (`from`) and a misplaced window of the row
/// its kind belongs to (`to`). `pick(n)` draws one of n, from 0. None when no row is left to
/// sort into, or no shape is out of place.
struct Move {
    int from = 0;
    int to = 0;
};
[[nodiscard]] std::optional<Move> hintMove(const Kinds& kinds, const std::function<int(int n)>& pick);

}  // namespace grid

}  // namespace units::unit8::game
