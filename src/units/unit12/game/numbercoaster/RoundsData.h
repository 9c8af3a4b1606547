#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace units::unit12::game::numbercoaster {

/// The three kinds of question, in the order the activity asks them.
enum class QuestionType : std::uint8_t {
    /// Cars go onto the train until it holds the total: `first` cars and `second` more.
    Adding = 1,
    /// Cars come off the train until `first` take away `second` are left.
    TakingAway = 2,
    /// `first` cars stand at the platform and `second` more come; a card tells the total.
    AnswerCard = 3,
};

/// One question of the coaster.
struct Question {
    QuestionType type = QuestionType::Adding;
    int first = 0;
    int second = 0;
    /// The three cards of an answer-card question, the answer among them; unused otherwise.
    std::array<int, 3> cards{};
    /// The level of the table it comes from, 1 to 3.
    int level = 1;

    /// Cars on the train when the question is put.
    [[nodiscard]] int startCars() const { return type == QuestionType::AnswerCard ? first + second : first; }
    /// The number the child must make or pick: the total, or what is left.
    [[nodiscard]] int answer() const { return type == QuestionType::TakingAway ? first - second : first + second; }
};

/// The coaster's questions by level and type. Level 1 counts up to 6 (the second number up to
/// 3), level 2 up to 8 and level 3 up to 10; a train holds at most 10 cars, and every answer is
/// at least 1. Owned by the coaster scene.
class RoundsData {
public:
    static constexpr int kMaxCars = 10;
    /// Questions in a set: the three of a type in the activity.
    static constexpr std::size_t kSetSize = 3;

    /// Draws a fresh set of `kSetSize` different questions of `type` on `level` (1 to 3, clamped)
    /// into `questions`, in a random order.
    void fillData(int level, int type);

    /// Every question the tables hold for `type` on `level`, in their order.
    [[nodiscard]] static std::vector<Question> table(int level, QuestionType type);

    std::vector<Question> questions;
};

}  // namespace units::unit12::game::numbercoaster
