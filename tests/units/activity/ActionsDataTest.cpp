/*
 * Draws from the copy-me game's action table many times over and judges the results in bulk, since
 * single draws come by chance. A new table starts with an empty list for a level, fills it at the
 * first draw and uses it up entry by entry, so a run of draws can be cut into whole fills and each
 * fill checked for repeats. A draw gives a single motion, a pair of motions or, for a level the
 * table lacks, neither. Tables carry state from draw to draw, so the tests make new ones instead
 * of sharing one through the fixture.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "units/support/KitStage.h"
#include "units/unit1/activity/mipposays/ActionsData.h"
#include "units/unit1/activity/mipposays/MippoSaysData.h"

namespace {

using units::unit1::activity::mipposays::ActionsData;
using units::unit1::activity::mipposays::MippoSaysData;

class ActionsTable : public kit_testing::KitStage {
protected:
    void SetUp() override
    {
        KitStage::SetUp();
        data = base::make<MippoSaysData>();
    }
    void TearDown() override
    {
        // The data goes before the stage it was made on, the reverse of SetUp().
        data->dispose();
        data = nullptr;
        KitStage::TearDown();
    }
    /// The next `n` single motions a game at `level` draws (in rounds past the phrase's).
    std::vector<ActionsData::BasicAction> singles(ActionsData& table, unsigned level, int n)
    {
        std::vector<ActionsData::BasicAction> drawn;
        while (static_cast<int>(drawn.size()) < n) {
            // Round 9 lies past the rounds that can bring the phrase. Pairs drawn on the way are
            // dropped, so getData() may be called more than `n` times, but the singles keep the
            // order they were drawn in.
            auto d = table.getData(level, 9, *data);
            if (d.basicAction) {
                EXPECT_FALSE(d.mippoSays);  // never after round 4
                drawn.push_back(*d.basicAction);
            }
        }
        return drawn;
    }
    base::Ref<MippoSaysData> data;
};

TEST_F(ActionsTable, EachSingleMotionComesOnceBeforeAnyComesAgainHeldForFourSecondsOrCountedByLevel)
{
    struct Counts {
        unsigned level;
        std::set<int> usual;  // hopping, catching, tossing, clapping
        std::set<int> kicks;
    };
    for (const Counts& c : {Counts{1, {1}, {1}}, Counts{2, {1, 2, 3}, {1, 2, 3}}, Counts{3, {2, 3, 4}, {1, 2, 3}}}) {
        SCOPED_TRACE(c.level);
        ActionsData table;
        std::map<std::string, std::set<int>> seen;
        // Twelve motions make one fill, so 720 draws are exactly 60 fills: entries 0 to 11, then
        // 12 to 23 and so on. The slices line up because nothing was drawn from this table before.
        const auto drawn = singles(table, c.level, 12 * 60);
        for (std::size_t fill = 0; fill < 60; ++fill) {
            std::set<std::string_view> keys;
            for (std::size_t i = 0; i < 12; ++i) {
                keys.insert(drawn[fill * 12 + i].motion.action);
            }
            EXPECT_EQ(keys.size(), 12u) << "fill " << fill;
        }
        for (const auto& single : drawn) {
            const auto& m = single.motion;
            ASSERT_TRUE(single.audio);
            EXPECT_NE(m.time.has_value(), m.numTimes.has_value()) << m.action;
            if (m.time) {
                EXPECT_EQ(*m.time, 4);
                continue;
            }
            seen[std::string(m.action)].insert(*m.numTimes);
            // The line says the count: "hop" once, "hop2times" twice.
            const std::string verb = m.action == ActionsData::KICKING    ? "kick"
                                     : m.action == ActionsData::HOPPING  ? "hop"
                                     : m.action == ActionsData::CATCHING ? "catch"
                                     : m.action == ActionsData::TOSSING  ? "toss"
                                                                         : "clap";
            const std::string line = "vo_ex7_" + verb + (*m.numTimes == 1 ? "" : std::to_string(*m.numTimes) + "times");
            EXPECT_EQ(single.audio->id(), line);
        }
        // Held motions left the loop early, so the map has just the counted ones. This check must
        // stand before the lookups below, as operator[] adds an empty set for a key it doesn't
        // find.
        EXPECT_EQ(seen.size(), 5u);
        EXPECT_EQ(seen["kickin"], c.kicks);
        for (const char* usual : {"hopping", "catching", "tossing", "clapping"}) {
            EXPECT_EQ(seen[usual], c.usual) << usual;
        }
    }
}

TEST_F(ActionsTable, TwoMotionsAlwaysComeWithThePhraseAndEachPairOfALevelComesOnceBeforeAnyAgain)
{
    for (const auto& [level, pairs] : {std::pair{1u, 3u}, std::pair{2u, 3u}, std::pair{3u, 5u}}) {
        SCOPED_TRACE(level);
        ActionsData table;
        std::vector<ActionsData::CombinedAction> drawn;
        int rounds = 0;
        // Singles are passed over but still counted in `rounds`. Level 3 runs until it has ten
        // pairs, entries 0 to 4 being the first fill and 5 to 9 the second.
        while (drawn.size() < 2 * pairs) {
            auto d = table.getData(level, 7, *data);
            ++rounds;
            if (d.combinedAction) {
                EXPECT_TRUE(d.mippoSays);
                drawn.push_back(*d.combinedAction);
            }
        }
        for (std::size_t fill = 0; fill < 2; ++fill) {
            std::set<std::string> lines;
            for (std::size_t i = 0; i < pairs; ++i) {
                lines.insert(drawn[fill * pairs + i].audio->id());
            }
            EXPECT_EQ(lines.size(), pairs);
        }
        // Two motions come about 15 % of the time on levels 1 and 2 and 30 % on level 3.
        EXPECT_GT(rounds, static_cast<int>(2 * pairs));
    }
    // Level 3's third pair, as the table spells it: climb, then toss two times.
    ActionsData table;
    bool found = false;
    // With five pairs to a fill, the wanted one comes by the fifth pair at the latest. At about 30
    // % pairs, 400 draws bring some 120.
    for (int i = 0; i < 400 && !found; ++i) {
        auto d = table.getData(3, 2, *data);
        if (d.combinedAction && d.combinedAction->audio->id() == "vo_ex7_climthentoss2times") {
            found = true;
            EXPECT_EQ(d.combinedAction->first.action, ActionsData::CLIMBING);
            EXPECT_EQ(d.combinedAction->first.time, 4);
            EXPECT_EQ(d.combinedAction->second.action, ActionsData::TOSSING);
            EXPECT_EQ(d.combinedAction->second.numTimes, 2);
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(ActionsTable, TheFirstRoundAlwaysHasThePhraseLaterOnesByLevelAndNoneFromRoundFive)
{
    for (unsigned level = 1; level <= 3; ++level) {
        ActionsData table;
        for (int i = 0; i < 50; ++i) {
            EXPECT_TRUE(table.getData(level, 1, *data).mippoSays);
        }
        std::map<unsigned, int> said;
        int singles = 0;
        for (int i = 0; i < 600; ++i) {
            auto d = table.getData(level, 3, *data);
            if (d.basicAction) {
                ++singles;
                said[level] += d.mippoSays ? 1 : 0;
            }
        }
        // 60, 50 and 40 % of the single motions of rounds 2 to 4.
        const double share = static_cast<double>(said[level]) / singles;
        // Level 1 expects 0.7 - 0.1 = 0.6 and level 3 expects 0.4. Pairs are left out of the share
        // because they come with the phrase whatever the level and would raise it.
        EXPECT_NEAR(share, 0.7 - 0.1 * level, 0.1) << level;
    }
    ActionsData table;
    EXPECT_EQ(table.basicLeft(1), 0u);
    for (int i = 0; i < 30; ++i) {
        const auto d = table.getData(1, 5 + static_cast<unsigned>(i % 3), *data);
        if (d.basicAction) {
            EXPECT_FALSE(d.mippoSays);
        }
    }
    // A level past the third gives an empty draw, not an error.
    const auto none = table.getData(4, 1, *data);
    EXPECT_FALSE(none.basicAction || none.combinedAction);
}

TEST_F(ActionsTable, TheFirstSingleFillsTheListOfTwelveAndTheThirteenthFillsItAgain)
{
    ActionsData table;
    singles(table, 2, 1);
    EXPECT_EQ(table.basicLeft(2), 11u);
    EXPECT_EQ(table.basicLeft(1), 0u);
    // The twelfth draw empties the list but doesn't refill it; that waits for the next draw, which
    // leaves 12 - 1 = 11 again.
    singles(table, 2, 11);
    EXPECT_EQ(table.basicLeft(2), 0u);
    singles(table, 2, 1);
    EXPECT_EQ(table.basicLeft(2), 11u);
}

}  // namespace
