/*
 * Checks bitmap font loading and text layout against small font files built on the spot, so that
 * each expected number can be worked out by hand. The fixture writes a page image and a font whose
 * glyphs are all 10 wide and 20 high, and the layout tests compare line texts, widths and
 * positions in those units. Two tests write files of their own: one with glyphs wider than the
 * wrap limit, one with descriptions that must fail to load.
 */
#include <gtest/gtest.h>

#include "base/Error.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"
#include "velbric/assets/Font.h"
#include "velbric/support/AssetFiles.h"

namespace {

using namespace test_files;
using velbric::assets::Font;
using velbric::assets::TextLine;

class FontTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        dir.write("fonts/glyphs.png", pageImage(1024, 20, 1));
        // Codes 32 to 126, advance 10, height 20.
        font = base::make<Font>("andika", "", dir.write("fonts/a.fnt", fontFile(20, 32, 126, 10)));
    }
    // Turns a laid-out line back into a string, so a test sees which characters were kept, tabs
    // included, and which were dropped.
    std::string text(const TextLine& line) const
    {
        std::string s;
        for (const auto& c : line.chars) {
            s.push_back(static_cast<char>(c.code));
        }
        return s;
    }
    testing_support::ScratchFolder dir;
    base::Ref<Font> font;
};

TEST_F(FontTest, ReadsMetricsAndGlyphs)
{
    EXPECT_EQ(font->height(), 20);
    EXPECT_EQ(font->ascent(), 16);
    EXPECT_EQ(font->minChar(), 32);
    EXPECT_EQ(font->maxChar(), 126);
    EXPECT_TRUE(font->antialias());
    EXPECT_EQ(font->charWidth('a'), 10);
    // One past the last character: it has no width, and the layout below leaves the same code out.
    EXPECT_EQ(font->charWidth(127), 0);
    EXPECT_EQ(font->atlas()->id(), "font_andika@atlas");
    ASSERT_NE(font->glyph('A'), nullptr);
    // Glyphs stand side by side from code 32, so 'A' (65) has 33 before it and starts at 330.
    EXPECT_EQ(font->glyph('A')->region()->x(), ('A' - 32) * 10);
    font->loadResources();
    EXPECT_TRUE(font->atlas()->loaded());
    font->dispose();
    EXPECT_FALSE(font->atlas());
}

TEST_F(FontTest, LaysTextOut)
{
    struct Case {
        const char* name;
        std::string text;
        int maxWidth;
        int leading;
        int kerning;
        std::vector<std::string> lines;
        std::vector<int> widths;
        std::vector<int> ys;
    };
    // Widths are sums of 10 per character. Kerning counts only between characters: four of them
    // with 2 give 4 * 10 + 3 * 2 = 46. Leading adds to the height, so lines step by 20 + 4 = 24,
    // empty ones too. The dropped code is no place to wrap: "aabb" stays one word, 40 wide in a
    // limit of 30.
    const std::vector<Case> cases{
        {"empty", "", 0, 0, 0, {""}, {0}, {0}},
        {"wrap at the blank", "aaa bbb", 50, 0, 0, {"aaa", "bbb"}, {30, 30}, {0, 20}},
        {"a long word overflows", "abcdefgh", 50, 0, 0, {"abcdefgh"}, {80}, {0}},
        {"a word moves whole", "aa bbbbbbb", 50, 0, 0, {"aa", "bbbbbbb"}, {20, 70}, {0, 20}},
        {"line feeds and leading", "a\n\nb", 0, 4, 0, {"a", "", "b"}, {10, 0, 10}, {0, 24, 48}},
        {"a trailing line feed", "abc\n", 0, 0, 0, {"abc", ""}, {30, 0}, {0, 20}},
        {"tab", "a\tb", 0, 0, 0, {"a\tb"}, {60}, {0}},
        {"blanks at a wrap are dropped", "aaaa    bb", 50, 0, 0, {"aaaa", "bb"}, {40, 20}, {0, 20}},
        {"kerning", "aaaa", 50, 0, 2, {"aaaa"}, {46}, {0}},
        {"a code beyond the font is dropped",
         "aa\x7F"
         "bb",
         30,
         0,
         0,
         {"aabb"},
         {40},
         {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = font->getTextLines(c.text, 17, 1, c.kerning, c.leading, c.maxWidth);
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(text(lines[i]), c.lines[i]);
            EXPECT_EQ(lines[i].width, c.widths[i]);
            EXPECT_EQ(lines[i].y, c.ys[i]);
        }
    }
    const auto tab = font->getTextLines("a\tb");
    // The tab stays in the line as a character of its own and spans 10 to 50.
    EXPECT_EQ(tab[0].chars[2].x, 50);
    const auto kerned = font->getTextLines("aaaa", 17, 1, 2, 0, 50);
    EXPECT_EQ(kerned[0].chars[3].x, 36);
}

TEST_F(FontTest, AlignsLinesAndBlocks)
{
    auto centred = font->getTextLines("aaa\naaaaa", 17, 2);
    // The block is as wide as its longest line, 50, so the 30 wide line moves in by (50 - 30) / 2.
    EXPECT_EQ(centred[0].x, 10);
    EXPECT_EQ(centred[1].x, 0);
    auto middle = font->getTextLines("aaa\naaaaa", 34, 1, 0, 1);
    // Half the block's width of 50 lies left of the origin; both lines share that left edge.
    EXPECT_EQ(middle[0].x, -25);
    EXPECT_EQ(middle[0].y, -20);  // H 41, half rounded down
    auto bottom = font->getTextLines("aaa\naaaaa", 65);
    // The block ends at the origin: two lines of 20 start at -40 and -20.
    EXPECT_EQ(bottom[0].y, -40);
    EXPECT_EQ(bottom[1].y, -20);
    EXPECT_THROW((void)font->getTextLines("a", 0), base::ArgumentError);
    EXPECT_THROW((void)font->getTextLines("a", 17, 18), base::ArgumentError);
}

// With a limit of 50 and glyphs 60 wide no word can fit, so the layout must place one anyway to
// get ahead. It breaks only at the blank: "ab" stays whole at 120.
TEST_F(FontTest, AWideGlyphStandsAloneAndLayoutEnds)
{
    dir.write("wide/glyphs.png", pageImage(1024, 20, 0));
    auto wide = base::make<Font>("w", "", dir.write("wide/w.fnt", fontFile(20, 32, 98, 60)));
    const auto lines = wide->getTextLines("a a", 17, 1, 0, 0, 50);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].width, 60);
    EXPECT_EQ(lines[1].width, 60);
    EXPECT_EQ(wide->getTextLines("ab", 17, 1, 0, 0, 50)[0].width, 120);
}

TEST_F(FontTest, RefusesBadFontFiles)
{
    ByteWriter reversed;
    reversed.u16(20).u16(16).u16(4).u16(100).u16(50);
    ByteWriter tooFewGlyphs;
    tooFewGlyphs.u16(20).u16(16).u16(4).u16(65).u16(66).u16(10).u16(10).u8(1).append(
        atlasDescription({{"glyphs.png", {{0, 0, 10, 20}}}}, {{"g", {{0, 0, 0, 0}}}}));
    // Codes 0 to 65535 call for 65536 widths, but a single one follows.
    ByteWriter huge;
    huge.u16(20).u16(16).u16(4).u16(0).u16(65535).u16(10);
    const std::vector<std::pair<ByteWriter, const char*>> cases{
        {reversed, "Last character before the first"},
        {tooFewGlyphs, "Fewer glyphs than characters"},
        {huge, "Count larger than the data"},
        {ByteWriter().u16(20), "End of data"},
    };
    for (const auto& [bytes, message] : cases) {
        SCOPED_TRACE(message);
        // Caught by hand because the message matters too: each file must be refused for its own
        // reason.
        try {
            base::make<Font>("bad", "", dir.write("bad/b.fnt", bytes));
            ADD_FAILURE() << "no error";
        } catch (const base::Error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
