/*
 * Turns fixed number tables into cannon questions and judges the cards dropped on the cannon. A
 * visit selects a set, a level selects that set's rows and seconds, and a row index becomes a
 * question with three cards. QuestionDeck yields row indexes that fit questionAt when it is given
 * the size of the same table. CannonRound then compares each drop with the question's answer until
 * the outcome is decided. Levels count from 1 in the calls and from 0 inside the sets.
 */
#include "units/unit12/game/cannon/CannonRules.h"

#include <numeric>
#include <string>

#include "base/Error.h"
#include "velbric/math/MathUtil.h"

namespace units::unit12::game::cannon {

namespace {

using Row = std::array<int, 2>;

// Sums run from 2 (1 + 1) to 8 (6 + 2).
constexpr std::array<Row, 12> kSum1{
    {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}, {4, 1}, {4, 2}, {5, 1}, {5, 2}, {6, 1}, {6, 2}}};
constexpr std::array<Row, 8> kSum2{{{4, 2}, {4, 3}, {5, 2}, {5, 3}, {6, 2}, {6, 3}, {7, 2}, {7, 3}}};
// Holds each pair of positive numbers whose sum lies from 6 to 10, from 1 + 5 to 9 + 1.
constexpr std::array<Row, 35> kSum3{{{1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9}, {2, 4}, {2, 5}, {2, 6}, {2, 7},
                                     {2, 8}, {3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}, {4, 2}, {4, 3}, {4, 4},
                                     {4, 5}, {4, 6}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {6, 1}, {6, 2},
                                     {6, 3}, {6, 4}, {7, 1}, {7, 2}, {7, 3}, {8, 1}, {8, 2}, {9, 1}}};
// In the three subtraction tables the second number is smaller than the first, so answers start at
// 1. A row with equal numbers would have the answer 0, which none of its cards would show.
constexpr std::array<Row, 9> kRest1{{{2, 1}, {3, 2}, {3, 1}, {4, 2}, {4, 1}, {5, 2}, {5, 1}, {6, 2}, {6, 1}}};
constexpr std::array<Row, 15> kRest2{{{3, 2},
                                      {4, 2},
                                      {4, 3},
                                      {5, 2},
                                      {5, 3},
                                      {6, 2},
                                      {6, 3},
                                      {7, 2},
                                      {7, 3},
                                      {8, 2},
                                      {8, 3},
                                      {9, 2},
                                      {9, 3},
                                      {10, 2},
                                      {10, 3}}};
constexpr std::array<Row, 42> kRest3{{{4, 3},  {4, 2},  {4, 1},  {5, 4},  {5, 3},  {5, 2}, {5, 1},  {6, 5},  {6, 4},
                                      {6, 3},  {6, 2},  {6, 1},  {7, 6},  {7, 5},  {7, 4}, {7, 3},  {7, 2},  {7, 1},
                                      {8, 7},  {8, 6},  {8, 5},  {8, 4},  {8, 3},  {8, 2}, {8, 1},  {9, 8},  {9, 7},
                                      {9, 6},  {9, 5},  {9, 4},  {9, 3},  {9, 2},  {9, 1}, {10, 9}, {10, 8}, {10, 7},
                                      {10, 6}, {10, 5}, {10, 4}, {10, 3}, {10, 2}, {10, 1}}};

// The sets keep spans and copy no rows, so the tables must outlive them.
const QuestionSet kAddition{Operation::Sum, {20, 15, 10}, {kSum1, kSum2, kSum3}};
const QuestionSet kSubtraction{Operation::Rest, {60, 45, 30}, {kRest1, kRest2, kRest3}};

std::size_t levelIndex(int level, const char* where)
{
    // The check comes before the cast, which would turn level 0 into a huge unsigned index.
    if (level < 1 || level > 3) {
        throw base::RangeError(where, "No such level", std::to_string(level));
    }
    return static_cast<std::size_t>(level - 1);
}

}  // namespace

const QuestionSet& questionSet(bool firstVisit)
{
    return firstVisit ? kAddition : kSubtraction;
}

Question questionAt(const QuestionSet& set, int level, std::size_t row)
{
    const auto& rows = set.rows.at(levelIndex(level, "questionAt()"));
    if (row >= rows.size()) {
        throw base::RangeError("questionAt()", "No such row", std::to_string(row));
    }
    Question q{.first = rows[row][0], .second = rows[row][1], .operation = set.operation};
    // The answer and its two neighbours, so no card is ever 0: an answer of 1 offers 1, 2 and 3,
    // and so does the easiest board's 4 take away 1, keeping its cards among the small numbers.
    const int n = q.answer();
    const bool small = n <= 1 || (set.operation == Operation::Rest && level == 1 && q.first == 4 && q.second == 1);
    // For 6 + 2 the cards are 7, 8 and 9. For 4 - 1 on level 1 they are 1, 2 and 3 instead of 2, 3
    // and 4, and the answer 3 is still among them.
    q.cards = small ? std::array<int, 3>{1, 2, 3} : std::array<int, 3>{n - 1, n, n + 1};
    return q;
}

double secondsOf(const QuestionSet& set, int level)
{
    return set.seconds.at(levelIndex(level, "secondsOf()"));
}

std::size_t QuestionDeck::draw(std::size_t rows)
{
    if (rows == 0) {
        throw base::RangeError("QuestionDeck::draw()", "No rows to draw from");
    }
    // The deck knows a table only by its length. The six tables have 12, 8, 35, 9, 15 and 42 rows,
    // so a change of table is noticed; two of equal length would share one order.
    if (_order.size() != rows) {
        std::vector<std::size_t> order(rows);
        std::iota(order.begin(), order.end(), std::size_t{0});
        _order = velbric::math::MathUtil::randomizeArray(order);
        _next = 0;
    }
    const std::size_t row = _order[_next++];
    // Reshuffling right after the last row keeps _next inside the deck for the next call. The row
    // just dealt may come first in the new order.
    if (_next == _order.size()) {
        _order = velbric::math::MathUtil::randomizeArray(_order);
        _next = 0;
    }
    return row;
}

QuestionDeck& QuestionDeck::run()
{
    static QuestionDeck deck;
    return deck;
}

Drop CannonRound::drop(int number)
{
    if (_outcome.decided()) {
        return Drop::Ignored;
    }
    const bool right = number == _question.answer();
    if (_level == 1 && !right && _forgiven == 0) {
        ++_forgiven;
        return Drop::Forgive;
    }
    _right = right;
    // The allowance is cleared only as the outcome is decided, so it cannot forgive a second wrong
    // card.
    _forgiven = 0;
    _outcome.decide(right ? 1 : 0);
    return Drop::Fire;
}

}  // namespace units::unit12::game::cannon
