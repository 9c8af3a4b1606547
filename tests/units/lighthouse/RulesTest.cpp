/*
 * Checks the lighthouse's rules as plain calculations, with no device or scene. Rules goes through
 * a fixed cycle: startLevel or nextRound sets up a round whose display is still running, shown
 * opens the child's turn, and press judges each colour until the round is completed, wrong or
 * lost. The other tests cover the table of rounds, the button positions, the draw of spoken lines
 * and the boats' movement.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "units/unit10/game2/Rules.h"

namespace {

using units::unit10::game2::buttonXs;
using units::unit10::game2::Colour;
using units::unit10::game2::drawOtherThan;
using units::unit10::game2::Press;
using units::unit10::game2::RoundColours;
using units::unit10::game2::RoundsData;
using units::unit10::game2::Rules;
using units::unit10::game2::Sea;
using units::unit10::game2::tagOf;

// Shortens colours to the capital first letter of their tags, so yellow, blue, yellow reads "YBY".
// This works because the four tags start with different letters.
std::string letters(const std::vector<Colour>& colours)
{
    std::string s;
    for (const Colour c : colours) {
        s += static_cast<char>(std::toupper(tagOf(c).front()));
    }
    return s;
}

TEST(LighthouseRules, TheTableGivesEachLevelItsButtonsAndSequences)
{
    struct Case {
        unsigned level, round;
        const char* buttons;
        const char* sequence;
    };
    for (const Case& c : {Case{1, 1, "YBP", "YBY"}, Case{1, 9, "YBP", "BPY"}, Case{2, 5, "YBPG", "BPGY"},
                          Case{2, 7, "YBPG", "YBYBYB"}, Case{2, 9, "YBPG", "PGGPGG"}, Case{3, 1, "YBPG", "BPYBPY"},
                          Case{3, 4, "YBPG", "BBGGBBGG"}, Case{3, 9, "YBPG", "YBBBYBBB"}}) {
        RoundColours round;
        RoundsData::fillData(c.level, c.round, round);
        EXPECT_EQ(letters(round.buttons), c.buttons) << c.level << "." << c.round;
        EXPECT_EQ(letters(round.sequence), c.sequence) << c.level << "." << c.round;
    }
    RoundColours kept;
    RoundsData::fillTutorialData(kept);
    EXPECT_EQ(letters(kept.buttons), "YBP");
    EXPECT_EQ(letters(kept.sequence), "BYB");
    // Level 4 and round 10 are each one past the end of the table. The record holds the tutorial's
    // colours beforehand, so a write by either call would show.
    RoundsData::fillData(4, 1, kept);
    RoundsData::fillData(1, 10, kept);
    EXPECT_EQ(letters(kept.sequence), "BYB") << "outside the table the record stays";
    // Level 1 only uses the three buttons it has.
    for (unsigned r = 1; r <= 9; ++r) {
        RoundColours round;
        RoundsData::fillData(1, r, round);
        for (const Colour c : round.sequence) {
            EXPECT_NE(c, Colour::Green) << "round " << r;
        }
    }
}

TEST(LighthouseRules, APressCountsOnlyInTheChildsTurnAndInOrder)
{
    Rules rules;
    rules.startLevel(1);
    EXPECT_EQ(rules.press(Colour::Yellow), Press::Ignored) << "during the display";
    rules.shown();
    EXPECT_EQ(rules.press(Colour::Yellow), Press::Right);
    EXPECT_EQ(rules.next(), 1U);
    EXPECT_EQ(rules.press(Colour::Blue), Press::Right);
    // Two of the three colours of "YBY" are in, so the next press decides the round.
    EXPECT_TRUE(rules.lastOfSequence());
    EXPECT_EQ(rules.press(Colour::Yellow), Press::Completed);
    EXPECT_EQ(rules.press(Colour::Yellow), Press::Ignored) << "after the sequence is complete";
    // Help or an idle replay shows the sequence again: the child repeats from its first colour.
    ASSERT_TRUE(rules.nextRound());
    rules.shown();
    EXPECT_EQ(rules.press(Colour::Yellow), Press::Right);
    // One right press had moved the position to 1; showing the sequence again puts it back to 0
    // within the same round.
    rules.shown();
    EXPECT_EQ(rules.next(), 0U);
    EXPECT_EQ(letters(rules.colours().sequence), "YPY");
}

TEST(LighthouseRules, AWrongPressEndsTheRoundAndTheFourthEndsTheLevel)
{
    Rules rules;
    rules.startLevel(2);
    for (unsigned wrong = 1; wrong <= 3; ++wrong) {
        rules.shown();
        // None of level 2's first three sequences starts with green, so a first press on it is
        // wrong each time.
        EXPECT_EQ(rules.press(Colour::Green), Press::Wrong) << wrong;
        EXPECT_EQ(rules.press(Colour::Yellow), Press::Ignored) << "the round is over";
        ASSERT_TRUE(rules.nextRound());
    }
    rules.shown();
    EXPECT_EQ(rules.press(Colour::Blue), Press::Right);
    // The same mistake that gave Wrong in rounds 1 to 3 gives Lost here because it is the fourth.
    // A right press earlier in the round does not soften it.
    EXPECT_EQ(rules.press(Colour::Blue), Press::Lost) << "round 4 is blue, yellow, yellow, blue";
    EXPECT_EQ(rules.errors(), 4U);
    rules.startLevel(2);
    EXPECT_EQ(rules.errors(), 0U) << "errors do not carry over to the next game";
    EXPECT_EQ(rules.round(), 1U);
}

TEST(LighthouseRules, NineRoundsWinALevel)
{
    Rules rules;
    rules.startLevel(3);
    unsigned played = 1;
    // The call succeeds eight times, from round 1 up to 9. The ninth call returns false but still
    // moves the number on, which is why it ends at 10.
    while (rules.nextRound()) {
        ++played;
    }
    EXPECT_EQ(played, 9U);
    EXPECT_EQ(rules.round(), 10U);
}

TEST(LighthouseRules, ButtonRowsStartFromTheirOffsets)
{
    // Neighbours stand one button width plus 4.5 apart: 104.5 for a width of 100 and 94.5 for 90.
    // The first position depends on the number of buttons, -149 for three and -197 for four.
    EXPECT_EQ(buttonXs(3, 100), (std::vector<double>{-149, -44.5, 60}));
    EXPECT_EQ(buttonXs(4, 90), (std::vector<double>{-197, -102.5, -8, 86.5}));
}

TEST(LighthouseRules, LinesNeverRepeatBackToBack)
{
    // Zero is no line's number, so the first draw may give any of the three.
    unsigned last = 0;
    bool seen[4]{};
    for (int i = 0; i < 200; ++i) {
        const unsigned n = drawOtherThan(last);
        ASSERT_GE(n, 1U);
        // The range has to hold before the number is used as an index into seen, whose slot 0
        // stays unused.
        ASSERT_LE(n, 3U);
        ASSERT_NE(n, last);
        seen[n] = true;
        last = n;
    }
    EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
}

TEST(LighthouseRules, BoatsWrapAtTheDesignWidthWhateverThePixels)
{
    // A far boat heading left comes back in at the right edge of the 1024-unit screen.
    EXPECT_DOUBLE_EQ(Sea::farStep(-49.98, 1, 100, 0.04), Sea::kWidth + 50);
    // One step here moves the boat by 0.04. From -49.98 that gives -50.02, just past the limit of
    // -50, so the boat above wraps while this one simply moves.
    EXPECT_DOUBLE_EQ(Sea::farStep(500, 1, 100, 0.04), 499.96);
    // Heading right it leaves once wholly past the edge, and comes back at the left.
    EXPECT_DOUBLE_EQ(Sea::farStep(1123.98, -1, 100, 0.04), -50);
    // The right-hand limit is 1124, the screen's 1024 plus the boat's 100: 1123.98 plus 0.04
    // passes it, 1000.04 does not.
    EXPECT_DOUBLE_EQ(Sea::farStep(1000, -1, 100, 0.04), 1000.04);
    // A near boat of 400 crosses from 1224 to below -200 at 2 units a step: 713 steps, under 12 s.
    double x = Sea::nearStart(400);
    int steps = 0;
    // After 712 steps the boat is at exactly -200, which does not yet count as gone, so one more
    // step is needed.
    while (!Sea::nearGone(x, 400)) {
        x -= 2;
        ++steps;
    }
    EXPECT_EQ(steps, 713);
}

}  // namespace
