#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace units::unit13::game {

/// How a round's question is answered: by tapping a friend, or with yes or no.
enum class QuestionType : std::uint8_t { Count, Boolean };

/// One friend of a round: who (the friend's tag), which kind of hat and how many.
struct Seat {
    std::string_view tag;
    std::string_view hat;
    int hats = 0;
};

/// One round: two to four friends, left to right, the question line (a voice line's position in
/// the bindings), how it is answered, and the expected answer: a friend's tag, "yes" or "no".
struct RoundTable {
    std::array<Seat, 4> seats;
    int friends = 0;
    std::int32_t line = 0;
    QuestionType type = QuestionType::Count;
    std::string_view answer;

    [[nodiscard]] std::span<const Seat> row() const { return {seats.data(), static_cast<std::size_t>(friends)}; }
    [[nodiscard]] int totalHats() const;
};

inline constexpr int kRoundsPerLevel = 8;
inline constexpr int kLevels = 3;

/// The eight rounds of a level (1 to 3).
[[nodiscard]] std::span<const RoundTable, kRoundsPerLevel> configureLevels(int level);

}  // namespace units::unit13::game
