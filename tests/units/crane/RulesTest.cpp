/*
 * Checks the crane game's level tables and two of its helpers without starting the game. The
 * tables are walked whole, so a round added to them is covered at once, while the helpers get
 * small inputs with fixed answers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "units/unit10/game/GameEnd.h"
#include "units/unit10/game/Rows.h"

namespace {

using units::unit10::game::GameEnd;
using units::unit10::game::Kind;
using units::unit10::game::kLevel1;
using units::unit10::game::kLevel3;
using units::unit10::game::kStackRounds;
using units::unit10::game::Row;
using units::unit10::game::wrongSlots;

TEST(CraneRules, EveryRowBeginsItsCompletePatternAndLeavesAGap)
{
    for (const auto* design : {&kLevel1, &kLevel3}) {
        for (const Row& row : design->rounds) {
            // Ends the test before the slot loop, which reads both lists at the same index.
            ASSERT_EQ(row.comes.size(), row.complete.size()) << row.complete;
            int gaps = 0;
            for (int s = 0; s < row.slots(); ++s) {
                if (row.given(s) == Kind::None) {
                    ++gaps;
                } else {
                    EXPECT_EQ(row.given(s), row.wanted(s)) << row.comes << " slot " << s + 1;
                }
            }
            EXPECT_GT(gaps, 0) << row.comes;
        }
    }
    EXPECT_EQ(kLevel1.rounds[7].given(2), Kind::None) << "boat 8's only gap is its third slot";
}

TEST(CraneRules, OnlyTheSlotsThatDifferAreWrong)
{
    const std::vector<Kind> wanted{Kind::A, Kind::B, Kind::A, Kind::B, Kind::A};
    EXPECT_TRUE(wrongSlots(wanted, wanted).empty());
    // The answers are zero-based: B stands against A at index 2, and C against A at index 4.
    EXPECT_EQ(wrongSlots(std::vector{Kind::A, Kind::B, Kind::B, Kind::B, Kind::C}, wanted), (std::vector<int>{2, 4}));
}

TEST(CraneRules, StairsHaveAStackForEveryEmptyContainerAndNoTwoPlatformsAlike)
{
    for (const auto& round : kStackRounds) {
        // `k` is both the container's number, counted from 1, and the height of the stack it
        // wants, so its flag sits at `k - 1`.
        for (int k = 1; k <= round.containers; ++k) {
            if (!round.filled.at(static_cast<std::size_t>(k - 1))) {
                EXPECT_NE(std::ranges::find(round.platforms, k), round.platforms.end()) << "a stack of " << k;
            }
        }
        EXPECT_NE(round.platforms[0], round.platforms[1]);
        EXPECT_NE(round.platforms[1], round.platforms[2]);
        EXPECT_NE(round.platforms[0], round.platforms[2]);
    }
}

TEST(CraneRules, TheEndBoatsBoxesFollowTheLevel)
{
    // Frames: 0 Drakko, 1 Mippo, 2 Bommi; draws count from Bommi.
    struct Case {
        int level;
        int kind;
        std::array<int, 6> frames;
    };
    // The frame for a draw is 2 minus the draw, so draw 0 means Bommi's frame 2. Level 1 expects
    // that frame six times, level 2 two frames in turn beginning with the drawn one, and level 3
    // three frames in pairs.
    for (const Case& c : {Case{1, 1, {1, 1, 1, 1, 1, 1}}, Case{2, 2, {0, 2, 0, 2, 0, 2}},
                          Case{2, 0, {2, 1, 2, 1, 2, 1}}, Case{3, 1, {2, 2, 1, 1, 0, 0}}}) {
        for (int b = 0; b < 6; ++b) {
            EXPECT_EQ(GameEnd::boxKind(c.level, c.kind, b), c.frames.at(static_cast<std::size_t>(b)))
                << "level " << c.level << " box " << b + 1;
        }
    }
}

}  // namespace
