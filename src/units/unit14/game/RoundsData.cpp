/*
 * Turns a level and a round into one fork: the counts on its signs, the number of the right sign
 * and the voice line that asks the question. fillData() copies the chosen constant row into the
 * object's fields, dropping the zero that pads a two-sign fork, while line() picks the audio out
 * of GameData by the row's question. The right sign is stored, not computed, so a row's counts,
 * correct sign and question must be kept in agreement by hand.
 */
#include "units/unit14/game/RoundsData.h"

#include <array>

#include "units/unit14/game/GameData.h"

namespace units::unit14::game {

namespace {

/// What a fork asks: which count is the right one.
enum class Question : std::uint8_t {
    More,      ///< two signs, the larger
    Fewer,     ///< two signs, the smaller
    Most,      ///< three signs, the largest
    Fewest,    ///< three signs, the smallest
    LastFork,  ///< three signs, the largest, said as the last fork
};

struct Row {
    std::array<int, 3> counts;  ///< 0 where a fork has two signs
    unsigned correct;
    Question question;
};

constexpr unsigned kRounds = 8;

constexpr std::array<std::array<Row, kRounds>, 3> kTable{{
    {{
        {{5, 2, 0}, 1, Question::More},
        {{3, 6, 0}, 1, Question::Fewer},
        {{8, 4, 0}, 2, Question::Fewer},
        {{4, 9, 0}, 1, Question::Fewer},
        {{2, 3, 6}, 3, Question::Most},
        {{3, 1, 5}, 2, Question::Fewest},
        {{7, 4, 3}, 3, Question::Fewest},
        {{6, 4, 2}, 1, Question::LastFork},
    }},
    {{
        {{4, 5, 0}, 2, Question::More},
        {{7, 9, 0}, 1, Question::Fewer},
        {{10, 15, 0}, 1, Question::Fewer},
        {{12, 20, 0}, 1, Question::Fewer},
        {{4, 10, 6}, 2, Question::Most},
        {{20, 13, 9}, 3, Question::Fewest},
        {{14, 7, 9}, 2, Question::Fewest},
        {{4, 13, 16}, 3, Question::Most},
    }},
    {{
        {{10, 20, 0}, 2, Question::More},
        {{13, 8, 0}, 1, Question::More},
        {{7, 12, 0}, 1, Question::Fewer},
        {{10, 6, 0}, 1, Question::More},
        {{6, 9, 0}, 1, Question::Fewer},
        {{18, 13, 0}, 2, Question::Fewer},
        {{8, 14, 0}, 1, Question::Fewer},
        {{15, 11, 0}, 1, Question::More},
    }},
}};

base::Ref<velbric::assets::Audio> line(Question question, GameData& data)
{
    switch (question) {
        case Question::More:
            return data.audio_vo_dqs4_lvl1r1();
        case Question::Fewer:
            return data.audio_vo_dqs4_lvl1r2();
        case Question::Most:
            return data.audio_vo_dqs4_lvl1r5();
        case Question::Fewest:
            return data.audio_vo_dqs4_lvl1r6();
        case Question::LastFork:
            return data.audio_vo_dqs4_lvl1r8();
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new question has no line.
    return nullptr;
}

}  // namespace

void RoundsData::fillData(unsigned level, unsigned round, GameData& data)
{
    if (level == 0) {
        // The tutorial's fork leaves _audio alone, so it keeps whatever an earlier row set.
        _items = {2, 6};
        _correct = 2;
        return;
    }
    // Level 0 has already returned, so level - 1 below cannot wrap; a round of 0 is caught here
    // before round - 1 could.
    if (level > kTable.size() || round < 1 || round > kRounds) {
        return;
    }
    // Level 1, round 3 reads {8, 4, 0}: the items become 8 and 4, and the right sign is 2, the
    // fewer.
    const Row& row = kTable.at(level - 1).at(round - 1);
    _items.clear();
    for (int count : row.counts) {
        if (count > 0) {
            _items.push_back(count);
        }
    }
    _correct = row.correct;
    _audio = line(row.question, data);
}

}  // namespace units::unit14::game
