/*
 * Checks the rules by which the feelings game picks feelings and friends, on plain objects without
 * a running program. The tests draw many questions from Mippo and Character and hold the results
 * against the static tables, and the last one holds those tables against the movies' section
 * names. acts() is the shared yardstick: it tells whether a friend's table row lists a feeling.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "units/unit4/feelingsgame/Character.h"
#include "units/unit4/feelingsgame/Mippo.h"
#include "units/unit4/feelingsgame/VideoClass.h"

namespace {

using units::unit4::feelingsgame::Character;
using units::unit4::feelingsgame::Mippo;

bool acts(std::string_view friendId, std::string_view emotion)
{
    for (const auto& f : Character::friends()) {
        if (f.character == friendId) {
            return std::find(f.emotions.begin(), f.emotions.end(), emotion) != f.emotions.end();
        }
    }
    // A friend without a row in the table acts nothing.
    return false;
}

TEST(FeelingsRules, MippoActsEachFeelingOfARoundOnceAndTheTutorialLeavesThePoolAlone)
{
    for (unsigned round = 1; round <= 5; ++round) {
        Mippo mippo;
        // The true marks the tutorial's choice. It gives "excited" and uses up none of the round's
        // feelings, which the three draws below rely on.
        mippo.chooseEmotion(round, true);
        EXPECT_EQ(mippo.emotion(), "excited");
        std::set<std::string> seen;
        for (int q = 0; q < 3; ++q) {
            mippo.chooseEmotion(round);
            seen.insert(mippo.emotion());
        }
        const auto& table = Mippo::emotionsOf(round);
        // Three draws fill a set of three only if no feeling comes twice, so equality shows both
        // the right pool and no repeats.
        EXPECT_EQ(seen, (std::set<std::string>{table[0], table[1], table[2]})) << "round " << round;
    }
}

TEST(FeelingsRules, EveryQuestionShowsThreeFriendsTheRightFeelingOnceAndNoCloseFeelingBesideIt)
{
    for (auto right : Character::kEmotions) {
        for (int draw = 0; draw < 200; ++draw) {
            Character c;
            c.init();
            // The right door moves with the draw: 0, 1, 2, 0 and so on, so each feeling is tried
            // behind every door.
            const unsigned correct = static_cast<unsigned>(draw % 3);
            std::set<std::string> friends;
            for (unsigned door = 0; door < 3; ++door) {
                c.chooseCharacter(door, right, door == correct);
                friends.insert(c.character());
                ASSERT_TRUE(acts(c.character(), c.emotion())) << c.character() << " cannot act " << c.emotion();
                if (door == correct) {
                    EXPECT_EQ(c.emotion(), right);
                } else {
                    EXPECT_NE(c.emotion(), right);
                    EXPECT_FALSE(Character::ambiguous(c.emotion(), right)) << c.emotion() << " beside " << right;
                }
            }
            // A friend standing at two doors would leave fewer than three names in the set.
            EXPECT_EQ(friends.size(), 3U);
        }
    }
    Character c;
    c.init();
    // Before a door has been given a friend its entry is empty.
    EXPECT_FALSE(c.getCharacter(2).has_value());
    for (unsigned door = 0; door < 3; ++door) {
        c.choosePayoffCharacter(door);
    }
    EXPECT_NE(c.getCharacter(0), c.getCharacter(1));
    EXPECT_NE(c.getCharacter(1), c.getCharacter(2));
    EXPECT_EQ(Character::getPayoffPosition("okki"), (std::pair<double, double>{27, 130}));
    EXPECT_FALSE(Character::getPayoffPosition("mippo").has_value());
    EXPECT_EQ(Character::getX(1), 505U);
    EXPECT_EQ(Character::getY(1), 195U);
}

TEST(FeelingsRules, EveryFriendsFeelingsHaveTheirThreeSectionsInItsMovie)
{
    for (const auto& f : Character::friends()) {
        std::set<std::string> sections;
        for (const auto& [name, count] : units::unit4::feelingsgame::sectionTable(f.character)) {
            sections.emplace(name);
        }
        for (auto e : Character::kEmotions) {
            const bool has = sections.contains(std::string(e) + "_to_cycle") &&
                             sections.contains(std::string(e) + "_cycle") &&
                             sections.contains(std::string(e) + "_to_idle");
            // Compared both ways: a listed feeling needs all three sections, and an unlisted one
            // must not have the full set.
            EXPECT_EQ(has, acts(f.character, e)) << f.character << " " << e;
        }
    }
}

}  // namespace
