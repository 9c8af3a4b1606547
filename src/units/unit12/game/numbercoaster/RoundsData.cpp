#include "units/unit12/game/numbercoaster/RoundsData.h"

#include <algorithm>

#include "velbric/math/MathUtil.h"

namespace units::unit12::game::numbercoaster {

namespace {

/// The largest total (or starting train) of each level, and the largest second number.
struct LevelRange {
    int most;
    int secondMost;
};
constexpr std::array kLevels{
    LevelRange{.most = 6, .secondMost = 3},
    LevelRange{.most = 8, .secondMost = 5},
    LevelRange{.most = 10, .secondMost = 9},
};

/// Two wrong cards near the answer, different from it and from each other, from 1 to 10.
std::array<int, 3> cardsFor(int answer)
{
    std::array<int, 3> cards{answer, answer + 1, answer - 1};
    if (answer <= 1) {
        cards = {answer, answer + 1, answer + 2};
    } else if (answer >= RoundsData::kMaxCars) {
        cards = {answer, answer - 1, answer - 2};
    }
    return cards;
}

}  // namespace

std::vector<Question> RoundsData::table(int level, QuestionType type)
{
    const LevelRange range = kLevels.at(static_cast<std::size_t>(std::clamp(level, 1, 3) - 1));
    // Level 2 and 3 leave out the smallest sums, so that they are harder than level 1.
    const int least = level <= 1 ? 2 : range.most - 4;
    std::vector<Question> out;
    for (int first = 1; first <= range.most; ++first) {
        for (int second = 1; second <= range.secondMost; ++second) {
            Question q{.type = type, .first = first, .second = second, .level = std::clamp(level, 1, 3)};
            const int biggest = type == QuestionType::TakingAway ? first : first + second;
            if (biggest > range.most || biggest < least || q.answer() < 1) {
                continue;
            }
            if (type == QuestionType::AnswerCard) {
                q.cards = cardsFor(q.answer());
            }
            out.push_back(q);
        }
    }
    return out;
}

void RoundsData::fillData(int level, int type)
{
    auto all = table(level, static_cast<QuestionType>(std::clamp(type, 1, 3)));
    all = velbric::math::MathUtil::randomizeArray(all);
    all.resize(std::min(all.size(), kSetSize));
    questions = std::move(all);
}

}  // namespace units::unit12::game::numbercoaster
