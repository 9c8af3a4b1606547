// What kidora-content writes, read back by the engine's own readers.

#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "FontBuilder.h"
#include "base/Error.h"
#include "base/Object.h"
#include "support/Testing.h"
#include "tests/trees/TreesDataLayouts.h"
#include "velbric/assets/Font.h"
#include "velbric/assets/RenderPath.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/core/NodeClass.h"
#include "velbric/display/Bitmap.h"

namespace content_test {
namespace {

namespace fs = std::filesystem;
using velbric::assets::Font;
using velbric::assets::TextureAtlas;

// Compiles one small scene before each test and keeps the engine set up while its readers open the
// results. The engine's own fixture is held as a member, and its set-up and tear-down are called
// by hand around the test.
class EngineReadBack : public ContentTest {
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        _engine.setUpEngine();
        // The entries differ in what the tests need: `dot` and `dot_again` describe the same
        // picture, `dot_alias` names an existing one, and `photo` has no words where `sign` has a
        // text for each language.
        write("pics/pics.yaml", R"(scene: tests.pics::PicsData
atlases:
  atlas: {}
  words: {locale: true}
animations:
  dot: {shape: circle, size: 40, fill: "#ff8800"}
  dot_again: {shape: circle, size: 40, fill: "#ff8800"}
  apple: {icon: red-apple, size: 64}
  yes: {atlas: words, text: {en: "Yes", es: "Sí"}, size: [120, 60]}
  dot_alias: {alias: dot}
fonts:
  body: {family: Andika, size: 24}
files:
  photo: {raw: {icon: red-apple, size: 50}}
  sign: {raw: {text: {en: "Go", es: "Ya"}, size: [80, 60]}}
)");
        compile();
    }
    void TearDown() override
    {
        _engine.tearDownEngine();
        ContentTest::TearDown();
    }
    std::string built(const std::string& file) const { return (_out / "data/pics" / file).string(); }

    // Opens the fixture's protected SetUp and TearDown to the outer class. TestBody is pure
    // virtual in gtest, so an empty one is needed before the struct can be a member.
    struct Engine : testing_support::EngineTest {
        void setUpEngine() { SetUp(); }
        void tearDownEngine() { TearDown(); }
        void TestBody() override {}
    } _engine;
};

TEST_F(EngineReadBack, AtlasesLoadWithSharedRegionsAndHitMasks)
{
    auto atlas = TextureAtlas::fromFile("atlas", "", built("pics_atlas.atl"));
    // `yes` goes to the `words` atlas, so four of the five stay here in the order written: 0 is
    // `dot`, 1 `dot_again`, 2 `apple`, 3 `dot_alias`.
    ASSERT_EQ(atlas->animations().size(), 4u);
    EXPECT_EQ(atlas->animations()[3]->frames()[0]->region(), atlas->animations()[0]->frames()[0]->region());
    auto& dot = *atlas->animations()[0]->frames()[0];
    auto& again = *atlas->animations()[1]->frames()[0];
    EXPECT_EQ(dot.region(), again.region());  // equal frames share one region
    atlas->loadResources();
    EXPECT_TRUE(atlas->loaded());
    auto& region = *dot.region();
    EXPECT_TRUE(region.bitmask());
    EXPECT_TRUE(region.hitTest(region.width() / 2, region.height() / 2));
    EXPECT_FALSE(region.hitTest(0, 0));  // the corner of the circle's box is empty
    // The trimmed region sits inside the canvas by its offset.
    EXPECT_GE(dot.offsetX(), 0);
    // 40 is the size given to `dot`: an offset of 2, say, leaves at most 38 pixels for the region.
    EXPECT_LE(dot.offsetX() + region.width(), 40);
    atlas->dispose();

    // `words` is marked as locale, so there is one file for each language, each holding only
    // `yes`.
    for (auto* file : {"pics_words_en.atl", "pics_words_es.atl"}) {
        auto words = TextureAtlas::fromFile("words", "", built(file));
        ASSERT_EQ(words->animations().size(), 1u);
        words->loadResources();
        EXPECT_TRUE(words->loaded());
        words->dispose();
    }
}

TEST_F(EngineReadBack, FontsReadTheirMetricsGlyphsAndLayOutAsTheCompilerMeasures)
{
    auto font = base::make<Font>("body", "", built("pics_body.fnt"));
    EXPECT_EQ(font->minChar(), 32);
    EXPECT_EQ(font->maxChar(), 255);
    EXPECT_EQ(font->height(), font->ascent() + font->descent());
    for (char16_t c : std::u16string(u"ñÑáéíóú¡¿AZaz09")) {
        EXPECT_GT(font->charWidth(c), 0) << static_cast<int>(c);
        EXPECT_NE(font->glyph(c), nullptr);
    }
    font->loadResources();

    // The slot check of the compiler counts lines as the engine lays them out.
    content::FontEntry entry;
    // Family and size must equal those of `body` in SetUp, or the two sides would measure
    // different fonts.
    entry.family = "Andika", entry.size = 24;
    content::FontFaces faces(KIDORA_MATERIALS);
    auto measured = content::FontBuilder::build(entry, faces, "x");
    for (auto* text : {"¡Busca todos los martillos!", "Find all the hammers in the big red barn", "one",
                       "a very-long-word-that-overflows here"}) {
        // Four texts at four widths make sixteen comparisons of line count and widest line; both
        // sides must get the same text and width.
        for (int width : {0, 120, 200, 400}) {
            auto lines = font->getTextLines(std::string(text), 17, 1, 0, 0, width);
            auto fit = content::measureText(measured, content::utf16(text), width, 0);
            int widest = 0;
            for (auto& l : lines) {
                widest = std::max(widest, l.width);
            }
            EXPECT_EQ(fit.lines, static_cast<int>(lines.size())) << text << " @" << width;
            EXPECT_EQ(fit.widest, widest) << text << " @" << width;
        }
    }
    font->dispose();
}

TEST_F(EngineReadBack, RawImagesLoadAsBitmaps)
{
    for (auto* file : {"photo.raw", "sign_en.raw", "sign_es.raw"}) {
        auto bitmap = velbric::display::Bitmap::load(built(file));
        ASSERT_TRUE(bitmap->bitmapData()) << file;
        EXPECT_GT(bitmap->bitmapData()->width(), 0) << file;
    }
    EXPECT_FALSE(fs::exists(built("photo_es.raw")));  // a picture without words is written once
}

TEST_F(EngineReadBack, DebugOverlayFontIsBuiltFromTheRepositorysData)
{
    auto o = options();
    // Replaces the scratch input with the data folder under the working directory, so the test has
    // to start from the repository's root; the output still goes to the scratch folder.
    o.data = fs::current_path() / "data";
    o.scenes = {"debug"};
    content::Compiler(o).run();
    auto font = base::make<Font>("debug", "", (_out / "data/debug/debug.fnt").string());
    EXPECT_GT(font->charWidth('W'), 0);
    EXPECT_EQ(font->charWidth('i'), font->charWidth('W'));  // a monospaced face
    font->dispose();
}

TEST_F(EngineReadBack, GeneratedLayoutClassesBindTheChildrenOfCopies)
{
    using namespace tests::trees::treesdata_layouts;
    using velbric::core::NodeClass;
    // The registered name joins its parts with `$` where the C++ class has `_S_`.
    EXPECT_TRUE(NodeClass::known("tests.trees.treesdata_layouts::layout$main$screens$screen1"));
    // Creates through the registry by class name, hence the casts where a typed node is needed.
    // The ids given below match the accessors checked later: `screens`, `screen1`, `play`, `slot`.
    auto make = [](std::string_view cls, const char* id) {
        auto node = NodeClass::create(cls);
        node->_setId(id);
        return node;
    };
    auto root = base::cast<layout_S_main>(make(layout_S_main::kClassName, "main"));
    auto screens = base::cast<velbric::core::NodeGroup>(make(layout_S_main_S_screens::kClassName, "screens"));
    auto screen1 = base::cast<velbric::core::NodeGroup>(make(layout_S_main_S_screens_S_screen1::kClassName, "screen1"));
    screen1->addNode(make(layout_S_main_S_screens_S_screen1_S_play::kClassName, "play"));
    screens->addNode(screen1);
    root->addNode(screens);
    root->addNode(make(layout_S_main_S_slot::kClassName, "slot"));
    EXPECT_FALSE(root->screens());  // the tree read from a file is never bound

    // Duplicating is what fills the accessors, at each depth: `screens`, then `screen1`, then
    // `play`. No node called `label` was added above, so its accessor stays empty.
    auto copy = root->duplicateAs<layout_S_main>();
    ASSERT_TRUE(copy->screens());
    ASSERT_TRUE(copy->screens()->screen1());
    EXPECT_TRUE(copy->screens()->screen1()->play());
    EXPECT_FALSE(copy->screens()->screen1()->label());  // missing from the tree: empty, no error
    // The copy has to point at its own child, not at the one in the original tree.
    EXPECT_NE(copy->screens().get(), screens.get());
    copy->removeNode(*copy->slot());
    EXPECT_FALSE(copy->slot());  // a removed child is no longer bound
    copy->dispose();
    root->dispose();
}

}  // namespace
}  // namespace content_test
