#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string_view>

#include "units/shared/common/Entry.h"

namespace units::shared::quiz {

/// A short list of tile ids ("9-0-2": the path of a picture in the quiz's picture trees), written
/// in constexpr tables.
struct IdList {
    static constexpr std::size_t kCapacity = 24;

    constexpr IdList() = default;
    constexpr IdList(std::initializer_list<std::string_view> list)
    {
        for (std::string_view id : list) {
            if (size < kCapacity) {
                ids[size++] = id;
            }
        }
    }

    [[nodiscard]] constexpr bool empty() const { return size == 0; }
    [[nodiscard]] constexpr bool contains(std::string_view id) const { return std::find(begin(), end(), id) != end(); }
    [[nodiscard]] constexpr const std::string_view* begin() const { return ids.data(); }
    [[nodiscard]] constexpr const std::string_view* end() const { return ids.data() + size; }
    [[nodiscard]] constexpr std::string_view operator[](std::size_t i) const { return ids.at(i); }

    std::array<std::string_view, kCapacity> ids{};
    std::size_t size = 0;
};

/// One question of a round table: its two spoken halves, the tiles that answer it, the rules for
/// the wrong tiles, the easel picture and, in the round of films, its film.
struct Question {
    Entry audioHalf1;               ///< the first half: an audio of the quiz's scene file
    Entry audioHalf2;               ///< the second half
    IdList corrects;                ///< the tiles that answer it
    std::string_view easelDisplay;  ///< the easel's picture; none: the first correct id
    IdList excluded;                ///< wrong tiles that would also answer it, or show the answer
    IdList incorrectsTypes;         ///< type codes wrong tiles may have (three-part ids only)
    IdList included;                ///< when set, every wrong tile is one of these
    IdList distractors;             ///< front of the wrong-tile category queue at each refill
    Entry video;                    ///< the question's film: a video of the quiz's scene file

    [[nodiscard]] std::string_view easel() const { return easelDisplay.empty() ? corrects[0] : easelDisplay; }
};

/// The six round tables of a quiz: the tutorial question at index 0 of every table, the
/// table's own questions from index 1.
struct RoundTables {
    const Question* tutorial = nullptr;
    std::array<std::span<const Question>, 6> own{};

    /// Entries of the table of `round` (1 to 6), the tutorial included.
    [[nodiscard]] std::size_t size(int round) const { return own.at(static_cast<std::size_t>(round - 1)).size() + 1; }
    [[nodiscard]] const Question& at(int round, std::size_t index) const
    {
        const auto& table = own.at(static_cast<std::size_t>(round - 1));
        if (index == 0) {
            return *tutorial;
        }
        if (index > table.size()) {
            throw std::out_of_range("RoundTables.at(): invalid question index");
        }
        return table[index - 1];
    }
    [[nodiscard]] std::size_t records() const
    {
        std::size_t n = 1;
        for (const auto& table : own) {
            n += table.size();
        }
        return n;
    }
};

}  // namespace units::shared::quiz
