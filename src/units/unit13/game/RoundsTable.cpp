/*
 * Holds the content of the three levels as compile-time data and hands out one level's eight
 * rounds at a time. The helpers two(), three() and four() build a round from its seats and set
 * `friends` to match, so row() stops before the seats left empty. TheGame keeps the span from
 * configureLevels() for the whole level and passes one entry per round to the tray, the friends
 * and the questions. Tags, hats and answers are views of string literals, so they stay valid
 * however long an entry is kept.
 */
#include "units/unit13/game/RoundsTable.h"

#include <stdexcept>

#include "units/unit13/game/GameData.h"

namespace units::unit13::game {

namespace {

using D = GameData;
// With kCount the answer is the tag of a friend in the same round; with kYesNo it is "yes" or
// "no".
constexpr auto kCount = QuestionType::Count;
constexpr auto kYesNo = QuestionType::Boolean;

// A two-friend round, the one size that takes its question type as an argument, because the
// yes-or-no questions in the tables compare exactly two friends. The compiler does not match
// `answer` against the seats, so a new row needs its answer spelled exactly like one of its tags.
constexpr RoundTable two(Seat a, Seat b, std::int32_t line, QuestionType type, std::string_view answer)
{
    // Seats three and four keep their defaults: empty names and 0 hats.
    return {.seats = {a, b}, .friends = 2, .line = line, .type = type, .answer = answer};
}
// A three-friend round is answered by tapping a friend, so the type is fixed. This is the smallest
// size that can ask for the one in between: hats 2, 4 and 3 make the friend with 3 the answer.
constexpr RoundTable three(Seat a, Seat b, Seat c, std::int32_t line, std::string_view answer)
{
    return {.seats = {a, b, c}, .friends = 3, .line = line, .type = kCount, .answer = answer};
}
// All four seats are filled here, so `friends` equals the array's size and row() covers the whole
// of it.
constexpr RoundTable four(Seat a, Seat b, Seat c, Seat d, std::int32_t line, std::string_view answer)
{
    return {.seats = {a, b, c, d}, .friends = 4, .line = line, .type = kCount, .answer = answer};
}

// Each question line asks for one thing: r1, r7 and r8 the friend with the most hats, r2 and r5
// the one with the fewest, r6 and lvl2r6 the one in between; r3 whether both have the same number.
constexpr std::array<std::array<RoundTable, kRoundsPerLevel>, kLevels> kTables{{
    {{
        two({"drakko", "yellow_cowboy", 2}, {"mippo", "blue_fedora", 4}, D::AUDIO_VO_HS4_LVL1R1, kCount, "mippo"),
        two({"mippo", "blue_fedora", 5}, {"okki", "red_carp", 3}, D::AUDIO_VO_HS4_LVL1R2, kCount, "okki"),
        two({"okki", "red_cowboy", 2}, {"bommi", "pink_cowboy", 5}, D::AUDIO_VO_HS4_LVL1R3, kYesNo, "no"),
        two({"drakko", "yellow_cowboy", 5}, {"mippo", "blue_cowboy", 5}, D::AUDIO_VO_HS4_LVL1R3, kYesNo, "yes"),
        two({"bommi", "pink_cowboy", 3}, {"drakko", "yellow_cowboy", 6}, D::AUDIO_VO_HS4_LVL1R5, kCount, "bommi"),
        three({"okki", "red_carp", 2}, {"mippo", "blue_fedora", 4}, {"drakko", "yellow_cowboy", 3},
              D::AUDIO_VO_HS4_LVL1R6, "drakko"),
        three({"drakko", "yellow_cowboy", 5}, {"okki", "red_cowboy", 4}, {"bommi", "pink_cowboy", 6},
              D::AUDIO_VO_HS4_LVL1R7, "bommi"),
        three({"mippo", "blue_cowboy", 3}, {"okki", "red_cowboy", 4}, {"bommi", "pink_cowboy", 3},
              D::AUDIO_VO_HS4_LVL1R8, "okki"),
    }},
    {{
        two({"mippo_policeman", "policeman_hat", 4}, {"bommi_firefighter", "firefighter_hat", 3},
            D::AUDIO_VO_HS4_LVL1R1, kCount, "mippo_policeman"),
        two({"mippo_policeman", "policeman_hat", 4}, {"drakko_clown", "clown_hat", 3}, D::AUDIO_VO_HS4_LVL1R3, kYesNo,
            "no"),
        two({"okki", "red_carp", 6}, {"drakko", "yellow_cowboy", 4}, D::AUDIO_VO_HS4_LVL1R7, kCount, "okki"),
        three({"mippo", "blue_cowboy", 4}, {"okki", "red_cowboy", 2}, {"bommi", "pink_cowboy", 3},
              D::AUDIO_VO_HS4_LVL1R8, "mippo"),
        three({"rufa", "green_canotier", 4}, {"mippo", "green_carp", 3}, {"bommi", "green_cowboy_big", 2},
              D::AUDIO_VO_HS4_LVL1R5, "bommi"),
        three({"drakko_clown", "clown_hat", 3}, {"mippo_policeman", "policeman_hat", 4},
              {"bommi_firefighter", "firefighter_hat", 5}, D::AUDIO_VO_HS4_LVL2R6, "mippo_policeman"),
        three({"rufa", "green_canotier", 6}, {"mippo", "green_carp", 5}, {"bommi", "green_cowboy_big", 3},
              D::AUDIO_VO_HS4_LVL1R8, "rufa"),
        three({"drakko", "yellow_cowboy", 5}, {"mippo", "blue_fedora", 7}, {"okki", "red_carp", 6},
              D::AUDIO_VO_HS4_LVL1R5, "drakko"),
    }},
    {{
        two({"rufa", "small_cowboy", 8}, {"drakko", "yellow_cowboy", 6}, D::AUDIO_VO_HS4_LVL1R1, kCount, "rufa"),
        two({"okki", "red_carp", 6}, {"rufa", "orange_canotier", 10}, D::AUDIO_VO_HS4_LVL1R2, kCount, "okki"),
        two({"mippo_policeman", "policeman_hat", 6}, {"drakko_clown", "clown_hat", 4}, D::AUDIO_VO_HS4_LVL1R1, kCount,
            "mippo_policeman"),
        three({"bommi", "pink_cowboy", 4}, {"mippo", "blue_fedora", 7}, {"rufa", "small_cowboy", 8},
              D::AUDIO_VO_HS4_LVL1R8, "rufa"),
        three({"drakko_clown", "clown_hat", 4}, {"mippo_policeman", "policeman_hat", 5},
              {"bommi_firefighter", "firefighter_hat", 6}, D::AUDIO_VO_HS4_LVL1R8, "bommi_firefighter"),
        three({"drakko", "yellow_cowboy", 5}, {"mippo", "blue_fedora", 6}, {"rufa", "small_cowboy", 7},
              D::AUDIO_VO_HS4_LVL1R5, "drakko"),
        four({"bommi", "pink_cowboy", 3}, {"rufa", "orange_canotier", 8}, {"mippo", "blue_fedora", 5},
             {"okki", "red_carp", 6}, D::AUDIO_VO_HS4_LVL1R8, "rufa"),
        four({"okki", "red_carp", 5}, {"mippo", "blue_fedora", 4}, {"rufa", "orange_canotier", 7},
             {"bommi", "pink_cowboy", 3}, D::AUDIO_VO_HS4_LVL1R5, "bommi"),
    }},
}};

}  // namespace

// Sums the hats of the seated friends only. The first round of level 1 gives 2 + 4 = 6; the
// seventh of level 3 gives 3 + 8 + 5 + 6 = 22.
int RoundTable::totalHats() const
{
    int total = 0;
    for (const auto& seat : row()) {
        total += seat.hats;
    }
    return total;
}

// Levels count from 1 while the table counts from 0, so level 1 reads entry 0 and level 3 entry 2.
// The span points into static data and copies nothing, so the caller may hold it without owning
// it.
std::span<const RoundTable, kRoundsPerLevel> configureLevels(int level)
{
    // Level 0 or 4 throws instead of reading outside the table. TheGame calls this while
    // initialising its members, before its screen is made, so a bad level leaves no screen behind
    // in the scene.
    if (level < 1 || level > kLevels) {
        throw std::out_of_range("configureLevels(): no such level - " + std::to_string(level));
    }
    return kTables[static_cast<std::size_t>(level - 1)];
}

}  // namespace units::unit13::game
