#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "units/shared/boardgame/ChallengeOutcome.h"

namespace units::unit12::game::cannon {

/// What happens to the martians on a visit: on the first visit more join those in the cannon, on
/// the second some of them leave.
enum class Operation { Sum, Rest };

/// One question: the martians in the cannon at first, how many join or leave, and the three
/// number cards offered (in table order; the cannon shuffles them onto its cards).
struct Question {
    int first = 0;
    int second = 0;
    Operation operation = Operation::Sum;
    std::array<int, 3> cards{};

    /// The martians inside after the change, which the cannon fires.
    [[nodiscard]] int answer() const { return operation == Operation::Sum ? first + second : first - second; }
    bool operator==(const Question&) const = default;
};

/// The question set of a visit: the operation, and the rows and the clock of each level.
struct QuestionSet {
    Operation operation;
    /// The seconds of the clock for levels 1 to 3.
    std::array<double, 3> seconds;
    /// The (first, second) rows for levels 1 to 3, in table order.
    std::array<std::span<const std::array<int, 2>>, 3> rows;
};

/// The set the cannon asks on its first visit (addition) or its second (subtraction).
[[nodiscard]] const QuestionSet& questionSet(bool firstVisit);
/// The question of `row` of `level` (1 to 3) in `set`; throws for a level or row it has not.
[[nodiscard]] Question questionAt(const QuestionSet& set, int level, std::size_t row);
/// The clock's seconds for `level` (1 to 3) of `set`; throws for another level.
[[nodiscard]] double secondsOf(const QuestionSet& set, int level);

/// The order in which questions are drawn, kept for the whole run so that cannons in a row of
/// the same level and visit ask successive rows of one shuffle: a row comes back only after every
/// row of its table has been asked. A table of another length shuffles the deck anew.
class QuestionDeck {
public:
    /// The row to ask next of a table of `rows` rows.
    std::size_t draw(std::size_t rows);
    /// The deck shared by every cannon of the run.
    static QuestionDeck& run();

private:
    std::vector<std::size_t> _order;
    std::size_t _next = 0;
};

/// What a card dropped on the cannon does.
enum class Drop {
    Fire,     ///< the cannon fires the answer's martians
    Forgive,  ///< level 1's first wrong card: the martians ask again while the clock runs
    Ignored,  ///< the outcome was decided before (the shot fired or the time ran out)
};

/// The rules of one cannon challenge between its question and its trophy screen: the drops, the
/// clock's time-out and whether help is still heard. The outcome is decided once, by the shot or
/// the time-out; after that help is refused, so neither can start the clock again nor lead to a
/// second ending.
class CannonRound {
public:
    CannonRound(int level, Question question) : _level(level), _question(question) {}

    [[nodiscard]] const Question& question() const { return _question; }
    [[nodiscard]] const shared::boardgame::ChallengeOutcome& outcome() const { return _outcome; }

    /// The question is asked and the cards are in play.
    void startAnswering() { _outcome.startAnswering(); }
    /// A card showing `number` hit the cannon: on level 1 the first wrong one is forgiven, every
    /// other drop fires (and decides one trophy for the right number, none otherwise).
    Drop drop(int number);
    /// The clock ran out: no trophy. False when the outcome was decided before.
    bool timeUp() { return _outcome.decide(0); }
    /// Whether the answer fired was right (the result film shows the answer either way).
    [[nodiscard]] bool right() const { return _right; }
    [[nodiscard]] int forgiven() const { return _forgiven; }

private:
    int _level;
    Question _question;
    shared::boardgame::ChallengeOutcome _outcome;
    int _forgiven = 0;
    bool _right = false;
};

}  // namespace units::unit12::game::cannon
