/*
 * Compiles small YAML scenes in a scratch data folder and checks the files the content compiler
 * writes: scene files, atlases, fonts, films, unit archives and generated C++ headers. Most tests
 * write sources with `write`, run `compile` or `compileError`, then decode the result byte by byte
 * with `Reader` or search the header's text, so the readers here must follow the written formats
 * field for field. Tests of films and voices swap a renderer of their own into the process-wide
 * `MediaRegistry`, to count or record requests. The `Compile` fixture puts a sample scene beside
 * whatever a test writes, and the build counts include it. The end of the file feeds in faulty
 * sources and checks the file, line and wording of the message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "AtlasBuilder.h"
#include "BindingsWriter.h"
#include "ContentFixture.h"
#include "IdPattern.h"
#include "MediaRegistry.h"
#include "SceneParser.h"
#include "Sheet.h"

namespace content_test {
namespace {

namespace fs = std::filesystem;
using content::Bytes;

// The sample's entries are looked up by position in several tests, so adding or moving one shifts
// the numbers they expect. With the kit's card at 0, the pictures are apple 1, clown_hat 2,
// cowboy_hat 3, banner 4 and blink 5. The tags are button 0 and then the four ids of the pattern,
// clown_hat first at 1. The two hats are drawn alike on purpose, so that the atlas test can see
// them share one region.
const char* kScene = R"(scene: tests.sample::SampleData
params: {tile: 84}
include: [_kit.yaml]
strings:
  title: {en: Find the apple!, es: ¡Busca la manzana!}
tags: [button, "{clown,cowboy}_{hat,shirt}"]
atlases:
  atlas: {}
  words: {locale: true}
animations:
  apple: {icon: red-apple, size: "${tile}", pivot: [0, 0]}
  "{clown,cowboy}_hat": {shape: circle, size: 40, fill: "#ff8800", tag: $1_hat}
  banner: {atlas: words, text: title, size: [400, 120], fill: "#224488"}
  blink: {size: 30, frames: [{shape: circle, fill: "#00ff00"}, {shape: rect, fill: "#0000ff"}]}
sequences:
  hats: {states: {stop: [clown_hat], play: [clown_hat, cowboy_hat]}}
fonts:
  title: {family: Rounded, size: 32, bold: true}
references:
  badge: {group: badge, children: [{image: apple}]}
layouts:
  main:
    group: main
    children:
      - {image: apple, at: [100, 200], rotation: 90, scale: [2, 0.5], alpha: 0.5}
      - {button: play, icon: card, pressed: apple, tag: button, size: [64, 64]}
      - {ref: star, to: badge, x: 5}
      - group: panel
        children:
          - {label: caption, text: title, font: title, width: 400, lines: 1, color: "#ff0000"}
          - {sequence: hats, x: 10}
)";

// The text ends inside the `animations` map with a line break, so a test can append an indented
// line to it and get one more picture. Its single picture takes position 0 of the including scene.
const char* kKit = R"(animations:
  card: {shape: rounded, size: 100, fill: "#ffffff", stroke: "#cc8844", line: 4}
)";

/// The scene file, inflated and read table by table.
struct SceneFile {
    std::vector<std::string> locales, tags;
    // Indexed by locale first and by string second: `strings[1][0]` is the Spanish wording of the
    // first string.
    std::vector<std::vector<std::string>> strings;
    struct Atlas {
        std::string id;
        // One name per locale, in the order of `locales`. An atlas without words of its own
        // repeats the same name for each locale.
        std::vector<std::string> files;
    };
    std::vector<Atlas> atlases;
    struct Animation {
        std::string id;
        // `tag` and `atlas` are positions in the scene's tables, while `list` counts within the
        // picture's own atlas: banner is the fifth picture, yet list 0 of atlas 1.
        int tag, atlas, list, pivotX, pivotY;
        float speed;
    };
    std::vector<Animation> animations;
    // Keyed by name, so the order of sequences and states in the file is lost here; a test that
    // cares for that order has to read it elsewhere, as the bindings test does.
    std::map<std::string, std::map<std::string, size_t>> sequenceStates;  // pictures in each state
    std::vector<std::string> fonts;
    struct Node {
        std::string cls, id;
        int tag, x, y, rotation;
        float sx, sy, alpha;
        // What an index means depends on `cls`, since `readNode` pushes the values in the order it
        // reads them. A new field in the middle of a class moves the indexes that the tests use.
        std::vector<int> fields;  // the class fields, as integers
        std::vector<Node> children;
    };
    std::vector<Node> references, layouts;
};

// Reads one node and, for a group, its children by recursion, depth first as they are stored. The
// common part comes first; the class name then decides which fields follow. The format carries no
// length that would let a reader skip a node, so one field read with the wrong width spoils
// everything after it.
SceneFile::Node readNode(Reader& r)
{
    SceneFile::Node n;
    // The comma operator finishes its left side before its right, so these reads happen in the
    // order written. As arguments of one function call they would have no fixed order.
    n.cls = r.str(), n.id = r.str(), n.tag = r.i16();
    n.x = r.i32(), n.y = r.i32(), n.rotation = r.i32();
    n.sx = r.f32(), n.sy = r.f32(), n.alpha = r.f32();
    // Two bytes that no test looks at, still read to stay in step with the file.
    r.u8(), r.u8();
    // The three fields that animation, sequence and button nodes have in common. They take indexes
    // 0 to 2, so the class's own fields start at 3.
    auto image = [&] {
        n.fields.push_back(static_cast<int>(r.u8()));
        n.fields.push_back(static_cast<int>(r.u32()));
        n.fields.push_back(static_cast<int>(r.u8()));
    };
    if (n.cls == "velbric.core::NodeReference") {
        n.fields.push_back(r.i16());
    } else if (n.cls == "velbric.ui::AnimationNode" || n.cls == "velbric.ui::SequenceNode") {
        image();
        n.fields.push_back(r.i16());
    } else if (n.cls == "velbric.ui::Button") {
        // After the three shared fields come two bytes at 3 and 4, six positions at 5 to 10, a
        // byte at 11, a position at 12 and the two sizes at 13 and 14. The sample test relies on
        // this for the icons at 5, 6 and 7 and for the 64 at 13.
        image();
        n.fields.push_back(static_cast<int>(r.u8())), n.fields.push_back(static_cast<int>(r.u8()));
        for (int i = 0; i < 6; ++i) {
            n.fields.push_back(r.i16());
        }
        n.fields.push_back(static_cast<int>(r.u8()));
        n.fields.push_back(r.i16());
        n.fields.push_back(static_cast<int>(r.u16())), n.fields.push_back(static_cast<int>(r.u16()));
    } else if (n.cls == "velbric.ui::Label") {
        // A braced list evaluates its items from left to right, which makes it fit for reading a
        // stream. The colour lands at index 2 and the width at index 7.
        n.fields = {r.i16(), r.i16(), static_cast<int>(r.u32()), static_cast<int>(r.u8()), static_cast<int>(r.u8()),
                    r.i8(),  r.i8(),  static_cast<int>(r.u16())};
    } else {  // a group: engine or generated class
        // Every class not named above is taken for a group, because generated classes have names
        // of their own. A new kind of leaf node therefore needs a branch here, or its first two
        // bytes would be read as a count of children.
        auto count = r.u16();
        for (unsigned i = 0; i < count; ++i) {
            n.children.push_back(readNode(r));
        }
    }
    return n;
}

/// The scene file; `upToSequences` stops after the sequences, for scenes with other tables.
SceneFile readScene(const fs::path& file, bool upToSequences = false)
{
    Reader r(content::inflateRaw(content::readFile(file)));
    SceneFile s;
    auto L = r.u8();
    for (unsigned i = 0; i < L; ++i) {
        s.locales.push_back(r.str());
    }
    for (unsigned i = 0; i < L; ++i) {
        // Four bytes ahead of each locale's strings, dropped because the tests compare the strings
        // themselves.
        r.u32();
        std::vector<std::string> table(r.u16());
        for (auto& t : table) {
            t = r.str();
        }
        s.strings.push_back(table);
    }
    s.tags.resize(r.u16());
    for (auto& t : s.tags) {
        t = r.str();
    }
    s.atlases.resize(r.u16());
    for (auto& a : s.atlases) {
        a.id = r.str(), r.i16();
        for (unsigned i = 0; i < L; ++i) {
            a.files.push_back(r.str());
        }
    }
    s.animations.resize(r.u16());
    for (auto& a : s.animations) {
        a.id = r.str(), a.tag = r.i16();
        a.atlas = static_cast<int>(r.u16()), a.list = static_cast<int>(r.u16());
        a.pivotX = r.i16(), a.pivotY = r.i16(), a.speed = r.f32();
    }
    // The count is read once, in the loop's first clause; put into the condition it would consume
    // two more bytes on every round.
    for (unsigned n = r.u16(), i = 0; i < n; ++i) {
        auto& states = s.sequenceStates[r.str()];
        r.i16();
        for (unsigned count = r.u16(), k = 0; k < count; ++k) {
            auto& pictures = states[r.str()];
            // The number of pictures is kept and their positions, two bytes each, are skipped: a
            // state of eight pictures moves the reader on by 16 bytes.
            pictures = r.u16();
            r.skip(2 * pictures);
        }
        r.f32();
    }
    // Leaves before the checks below, which would fail for a scene with videos or audios. The
    // fonts, references and layouts of the result are then empty, whatever the file holds.
    if (upToSequences) {
        return s;
    }
    for (unsigned n = r.u16(), i = 0; i < n; ++i) {
        s.fonts.push_back(r.str());
        r.i16();
        // One name per locale, read to keep the place.
        for (unsigned k = 0; k < L; ++k) {
            r.str();
        }
    }
    // The entries of these three tables are not decoded here, so a scene read to its end must have
    // none. With any entry, the reads that follow would start in the wrong place.
    EXPECT_EQ(r.u16(), 0u);  // videos
    EXPECT_EQ(r.u16(), 0u);  // audios
    EXPECT_EQ(r.u16(), 0u);  // files
    s.references.resize(r.u16());
    for (auto& n : s.references) {
        n = readNode(r);
    }
    s.layouts.resize(r.u16());
    for (auto& n : s.layouts) {
        n = readNode(r);
    }
    // Nothing may be left over. This catches a field that the writer gained and this reader does
    // not know, even where the values before it still look right.
    EXPECT_TRUE(r.atEnd());
    return s;
}

// Groups combine like nested loops with the last one turning fastest: two by two gives clown_hat,
// clown_shirt, cowboy_hat, cowboy_shirt. Each id keeps what its groups matched, for use as `$1`
// and `$2` in the entry. A name without braces is a pattern of one id, and a brace left open is an
// error.
TEST(IdPatterns, ExpandInOrderWithCaptures)
{
    auto e = content::IdPattern::expand("{clown,cowboy}_{hat,shirt}", {});
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].id, "clown_hat");
    EXPECT_EQ(e[1].id, "clown_shirt");
    EXPECT_EQ(e[3].id, "cowboy_shirt");
    EXPECT_EQ(e[3].captures, (std::vector<std::string>{"cowboy", "shirt"}));
    EXPECT_EQ(content::IdPattern::expand("plain", {}).size(), 1u);
    EXPECT_THROW(content::IdPattern::expand("a{b", {}), content::ContentError);
}

// The first bound sets the least number of digits: `08..11` counts 08, 09, 10, 11, while `9..10`
// goes from 9 to 10 with no zero in front. Ranges and single values mix in one group, so
// `{08..11,15}` gives five ids, and `{1..6}{a,b}` gives 6 x 2 = 12. A falling range, letters as
// bounds and a third dot are refused.
TEST(IdPatterns, NumberRangesKeepTheWidthOfTheirFirstBound)
{
    std::vector<std::string> ids;
    for (auto& e : content::IdPattern::expand("bg_02{08..11,15}", {})) {
        ids.push_back(e.id);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"bg_0208", "bg_0209", "bg_0210", "bg_0211", "bg_0215"}));
    EXPECT_EQ(content::IdPattern::expand("vo_{1..6}{a,b}", {}).size(), 12u);
    EXPECT_EQ(content::IdPattern::expand("vo_{9..10}", {})[1].id, "vo_10");
    for (auto* bad : {"x_{3..1}", "x_{a..c}", "x_{1...3}"}) {
        EXPECT_THROW(content::IdPattern::expand(bad, {}), content::ContentError) << bad;
    }
}

// The names in scene files use `$` between the steps of a path, which standard C++ does not allow
// in an identifier, so the bindings write `_S_` in its place. The dots of a package become `::`.
TEST(Bindings, StoredNamesAreSpelledInStandardCpp)
{
    EXPECT_EQ(content::BindingsWriter::cppName("layout$main$screens$screen1"), "layout_S_main_S_screens_S_screen1");
    EXPECT_EQ(content::BindingsWriter::cppQualified("kidora.menu::MenuData"), "kidora::menu::MenuData");
}

// Lays out the sample scene and its kit before each test. A test that adds scenes gets one more
// built than it wrote: eight of its own make nine.
class Compile : public ContentTest {
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        write("sample/sample.yaml", kScene);
        write("sample/_kit.yaml", kKit);
    }
};

// Follows one build from the sources to the decoded tables: order and positions first, then the
// layout tree with its nodes' fields, as those fields refer to the tables by position.
TEST_F(Compile, SceneFileHoldsTheTablesInTheOrderWritten)
{
    auto report = compile();
    EXPECT_EQ(report.built, 1);
    auto s = readScene(_out / "data/sample/sample.dat");
    EXPECT_EQ(s.locales, (std::vector<std::string>{"en", "es"}));
    EXPECT_EQ(s.strings[0][0], "Find the apple!");
    EXPECT_EQ(s.strings[1][0], "¡Busca la manzana!");
    EXPECT_EQ(s.tags, (std::vector<std::string>{"button", "clown_hat", "clown_shirt", "cowboy_hat", "cowboy_shirt"}));
    // The kit's picture comes first: includes are read before the file's own entries.
    std::vector<std::string> ids;
    for (auto& a : s.animations) {
        ids.push_back(a.id);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"card", "apple", "clown_hat", "cowboy_hat", "banner", "blink"}));
    // The entry's tag is `$1_hat`, and `$1` is `clown` for this id, which gives the tag clown_hat
    // at position 1.
    EXPECT_EQ(s.animations[2].tag, 1);  // clown_hat
    EXPECT_EQ(s.animations[1].pivotX, 0);
    EXPECT_EQ(s.animations[0].pivotX, 50);  // centre by default
    // Lists are numbered per atlas, so banner, the single picture of the second atlas, has list 0
    // there although it is the fifth picture of the scene.
    EXPECT_EQ(s.animations[4].atlas, 1);
    EXPECT_EQ(s.animations[4].list, 0);
    ASSERT_EQ(s.atlases.size(), 2u);
    // `atlas` has no words and is stored once, under one name for both locales; `words` differs by
    // locale and gets a file for each.
    EXPECT_EQ(s.atlases[0].files, (std::vector<std::string>{"sample_atlas.atl", "sample_atlas.atl"}));
    EXPECT_EQ(s.atlases[1].files, (std::vector<std::string>{"sample_words_en.atl", "sample_words_es.atl"}));

    ASSERT_EQ(s.layouts.size(), 1u);
    auto& main = s.layouts[0];
    // The class name is the scene's package, its data class in lower case with `_layouts`, then
    // the path of group names joined by `$`. The panel inside `main` adds one more step to it.
    EXPECT_EQ(main.cls, "tests.sample.sampledata_layouts::layout$main");
    ASSERT_EQ(main.children.size(), 4u);
    auto& apple = main.children[0];
    EXPECT_EQ(apple.cls, "velbric.ui::AnimationNode");
    EXPECT_EQ(std::tie(apple.x, apple.y, apple.rotation), std::make_tuple(100, 200, 90));
    EXPECT_FLOAT_EQ(apple.sy, 0.5f);
    EXPECT_EQ(apple.fields.back(), 1);  // the animation apple
    auto& play = main.children[1];
    EXPECT_EQ(play.cls, "velbric.ui::Button");
    EXPECT_EQ(play.tag, 0);
    EXPECT_EQ(play.fields[5], 0);   // normal icon: card
    EXPECT_EQ(play.fields[7], 1);   // pressed icon: apple
    EXPECT_EQ(play.fields[6], -1);  // no selected icon
    EXPECT_EQ(play.fields[13], 64);
    EXPECT_EQ(main.children[2].cls, "velbric.core::NodeReference");
    // The reference holds the position of badge in the table of references, which is 0.
    EXPECT_EQ(main.children[2].fields[0], 0);
    auto& panel = main.children[3];
    EXPECT_EQ(panel.cls, "tests.sample.sampledata_layouts::layout$main$panel");
    auto& caption = panel.children[0];
    // Text and font are each the first entry of their table, hence the two zeros; the colour is
    // stored as the plain number 0xff0000, and the entry's width of 400 comes last.
    EXPECT_EQ(caption.fields, (std::vector<int>{0, 0, 0xff0000, 17, 1, 0, 0, 400}));
    EXPECT_EQ(s.references[0].cls, "tests.sample.sampledata_layouts::reference$badge");
}

TEST(Atlas, APageIsAsWideAsItsRegionsReach)
{
    // A full-screen picture and its padding do not fit 1024: the packer's width is 2048, but the
    // page stops at its pictures' padding. Every region lies inside its page. (The pictures have
    // a dark corner: all of one colour, they would keep a single pixel.)
    const auto opaque = [](int w, int h) {
        content::Image image(w, h);
        std::fill(image.rgba.begin(), image.rgba.end(), std::uint8_t{255});
        image.rgba[0] = 0;
        return image;
    };
    // Width is what the page must reach, not a power of two: 1028 leaves 4 pixels beyond the
    // picture's 1024, and 32 leaves 2 beyond 30. The second case repeats the frame, which must not
    // widen the page.
    const std::vector<std::pair<std::vector<content::Image>, int>> cases{
        {{opaque(1024, 768)}, 1028},
        {{opaque(1024, 768), opaque(1024, 768)}, 1028},
        {{opaque(30, 20)}, 32},
    };
    for (const auto& [frames, width] : cases) {
        SCOPED_TRACE(frames.size());
        const content::BuiltAtlas built = content::AtlasBuilder::build({{"pictures", frames}}, {}, "a");
        ASSERT_FALSE(built.pages.empty());
        EXPECT_EQ(built.pages.front().width, width);
        Reader d(built.description);
        // Past the five bytes of the description's head come the page count and, for each page,
        // its name and its regions.
        d.skip(5);
        const auto pages = d.u16();
        for (unsigned p = 0; p < pages; ++p) {
            d.str();
            const auto regions = d.u16();
            for (unsigned r = 0; r < regions; ++r) {
                // Separate declarators are initialised in the order written, so the four reads are
                // x, y, width, height. The width is used as it stands: the dark corner keeps these
                // pictures from becoming one-colour regions, whose width carries a flag bit.
                const unsigned x = d.u16(), y = d.u16(), w = d.u16(), h = d.u16();
                EXPECT_LE(x + w, static_cast<unsigned>(built.pages[p].width));
                EXPECT_LE(y + h, static_cast<unsigned>(built.pages[p].height));
            }
        }
    }
}

/// An atlas description of one page: its regions' boxes and its frame lists' frames.
struct OnePageAtlas {
    // Position and size on the page, as x, y, width, height. The width of a one-colour region also
    // carries `kSolidRegion`, which has to be masked off before any arithmetic.
    std::vector<std::array<unsigned, 4>> boxes;
    // A frame is its page, its region, and the region's offset on the canvas in x and y. The
    // region number may carry `kMirroredRegion`, so it is an index into `boxes` only once that bit
    // is known to be clear.
    std::vector<std::vector<std::array<int, 4>>> lists;
};

// Decodes a description whose regions all lie on a single page. The page count is merely expected,
// not enforced: with two pages the reads go on and give nonsense, so that failure is the one to
// look at first.
OnePageAtlas readOnePage(const content::Bytes& description)
{
    OnePageAtlas atlas;
    Reader d(description);
    d.skip(5);
    EXPECT_EQ(d.u16(), 1u);
    d.str();
    atlas.boxes.resize(d.u16());
    for (auto& b : atlas.boxes) {
        b = {d.u16(), d.u16(), d.u16(), d.u16()};
    }
    atlas.lists.resize(d.u16());
    for (auto& list : atlas.lists) {
        d.str();
        list.resize(d.u16());
        for (auto& f : list) {
            // Page and region are unsigned, the offsets signed. The braces fix the order of the
            // four reads.
            f = {static_cast<int>(d.u16()), static_cast<int>(d.u16()), d.i16(), d.i16()};
        }
    }
    return atlas;
}

TEST(Atlas, AMirroredTwinSharesItsTwinsRegionsFlipped)
{
    // A 10 x 6 canvas with a 3 x 2 mark at (1, 2): mirrored, the mark lies at 10 - 1 - 3 = 6.
    content::Image frame(10, 6);
    for (int y = 2; y < 4; ++y) {
        for (int x = 1; x < 4; ++x) {
            // Opacity alone makes the mark; its colour stays as the image was made. The first
            // pixel, (1, 2), has its alpha at byte (2 x 10 + 1) x 4 + 3 = 87.
            frame.rgba[(static_cast<size_t>(y) * 10 + x) * 4 + 3] = 255;
        }
    }
    // The third member of the second list is the index of the list it mirrors, here 0 for `walk`.
    // Both lists carry the same frames: the flip is recorded in the description and not drawn by
    // the caller.
    std::vector<content::FrameListInput> lists{{"walk", {frame, frame}}, {"walk_back", {frame, frame}, 0}};
    const content::BuiltAtlas built = content::AtlasBuilder::build(lists, {}, "a");
    // Four frames in two lists come down to one stored region, as equal frames are shared and the
    // mirrored ones add nothing.
    EXPECT_EQ(built.regions, 1);
    const OnePageAtlas atlas = readOnePage(built.description);
    ASSERT_EQ(atlas.lists.size(), 2u);
    ASSERT_EQ(atlas.lists[1].size(), 2u);
    EXPECT_EQ(atlas.lists[0][0], (std::array<int, 4>{0, 0, 1, 2}));
    // Region 0 with the mirror bit set is the bit alone. Only the x offset changes under a
    // sideways flip, from 1 to 6; y stays 2.
    EXPECT_EQ(atlas.lists[1][0], (std::array<int, 4>{0, static_cast<int>(content::kMirroredRegion), 6, 2}));
    EXPECT_EQ(atlas.lists[1][1], atlas.lists[1][0]);

    lists[1].frames.pop_back();  // a twin of other frames is refused
    EXPECT_THROW(content::AtlasBuilder::build(lists, {}, "a"), std::runtime_error);
}

TEST(Atlas, ALargePictureOfOneColourKeepsOnePixelAndItsWholeMask)
{
    // A 100 x 70 block of one colour at (10, 5) of a 120 x 80 canvas, its mirrored twin, and a
    // 60 x 60 block, too small to be worth it, which keeps its pixels.
    auto block = [](int canvasW, int canvasH, content::Box box) {
        content::Image image(canvasW, canvasH);
        for (int y = box.y; y < box.y + box.height; ++y) {
            for (int x = box.x; x < box.x + box.width; ++x) {
                std::copy_n(std::array<std::uint8_t, 4>{200, 40, 90, 255}.begin(), 4,
                            &image.rgba[(static_cast<size_t>(y) * canvasW + x) * 4]);
            }
        }
        return image;
    };
    // The margins are even, 10 on the left and 120 - 10 - 100 = 10 on the right, so the mirrored
    // twin ends up at the same offset. The twin's frame therefore differs from the first by the
    // mirror bit alone.
    const content::Image large = block(120, 80, {10, 5, 100, 70});
    std::vector<content::FrameListInput> lists{
        {"wall", {large}}, {"wall_back", {large}, 0}, {"tile", {block(60, 60, {0, 0, 60, 60})}}};
    const content::BuiltAtlas built = content::AtlasBuilder::build(lists, {}, "a");
    // The wall and its twin share one region and the tile has the other.
    ASSERT_EQ(built.regions, 2);
    const auto [boxes, read] = readOnePage(built.description);
    ASSERT_EQ(boxes.size(), 2u);
    ASSERT_EQ(read.size(), 3u);
    std::vector<std::array<int, 4>> frames;
    for (const auto& list : read) {
        ASSERT_EQ(list.size(), 1u);
        frames.push_back(list[0]);
    }
    const auto& wall = boxes[static_cast<size_t>(frames[0][1])];
    // The region still gives its full size of 100 x 70, though the page holds a single pixel for
    // it. The flag in the width tells a reader not to look for the other pixels.
    EXPECT_EQ(wall[2], 100u | content::kSolidRegion);
    EXPECT_EQ(wall[3], 70u);
    EXPECT_EQ(frames[0][2], 10);
    EXPECT_EQ(frames[1], (std::array<int, 4>{0, frames[0][1] | static_cast<int>(content::kMirroredRegion), 10, 5}));
    // The tile is one colour as well, but its width is a bare 60 with no flag: it was stored pixel
    // by pixel.
    EXPECT_EQ(boxes[static_cast<size_t>(frames[2][1])][2], 60u);

    // The page holds the colour at the region's place and the tile's pixels, and the wall's
    // mask covers all of its 100 x 70.
    const content::Image& page = built.pages[0];
    // The byte where the wall's pixel begins: rows above it times the page's width, plus its
    // column, times four bytes a pixel.
    const size_t at = (static_cast<size_t>(wall[1]) * page.width + wall[0]) * 4;
    EXPECT_EQ(std::vector<std::uint8_t>(page.rgba.begin() + static_cast<std::ptrdiff_t>(at),
                                        page.rgba.begin() + static_cast<std::ptrdiff_t>(at + 4)),
              (std::vector<std::uint8_t>{200, 40, 90, 255}));
    // Proof that the wall was not stored whole: its 100 x 70 = 7000 pixels and the tile's 3600
    // would need 10600, and the page has fewer than 7200.
    EXPECT_LT(page.width * page.height, 60 * 60 * 2);
    Reader p(built.pageFiles[0]);
    // Jumps over the page's width and height, two bytes each. The pixel block that follows has its
    // length in front, which lets it be skipped without inflating it.
    p.skip(4);
    ASSERT_EQ(p.u8(), 1u);
    p.skip(static_cast<size_t>(p.i32()));
    ASSERT_EQ(p.u8(), 1u);
    ASSERT_EQ(p.u8(), 2u);
    for (size_t r = 0; r < 2; ++r) {
        // The flag has to go before rounding up to cells of four pixels. The wall gives (100 + 3)
        // / 4 = 25 by (70 + 3) / 4 = 18 cells and the tile 15 by 15.
        const unsigned width = boxes[r][2] & ~content::kSolidRegion;
        ASSERT_EQ(p.u16(), (width + 3) / 4);
        ASSERT_EQ(p.u16(), (boxes[r][3] + 3) / 4);
        const auto mask = content::inflateRaw(p.bytes(static_cast<size_t>(p.i32())));
        // A mask has one byte per cell, 1 where the cell is covered. Every cell must be set, for
        // the wall too, so its shape does not depend on the pixels that were left out.
        EXPECT_EQ(std::count(mask.begin(), mask.end(), 1), static_cast<std::ptrdiff_t>(mask.size())) << r;
    }
}

// Reads the sample's first atlas and then its page file, both to the end. Banner is absent from
// them since it lives in the atlas of words, which leaves five frame lists. The two hats have the
// same shape, size and fill and must lead to one region, while the two frames of blink differ and
// keep one each.
TEST_F(Compile, AtlasSharesEqualFramesAndPlacesTrimmedRegions)
{
    compile();
    Reader d(content::readFile(_out / "data/sample/sample_atlas.atl"));
    d.skip(5);
    ASSERT_EQ(d.u16(), 1u);
    auto page = d.str();
    EXPECT_EQ(page, "sample_atlas_0.pag");
    auto regions = d.u16();
    std::vector<std::array<unsigned, 4>> boxes(regions);
    for (auto& b : boxes) {
        b = {d.u16(), d.u16(), d.u16(), d.u16()};
    }
    // card, apple, one shared hat, two blink frames
    EXPECT_EQ(regions, 5u);
    ASSERT_EQ(d.u16(), 5u);  // frame lists: card, apple, clown_hat, cowboy_hat, blink
    std::vector<std::vector<std::array<int, 4>>> lists;
    for (int l = 0; l < 5; ++l) {
        d.str();
        std::vector<std::array<int, 4>> frames(d.u16());
        for (auto& f : frames) {
            f = {static_cast<int>(d.u16()), static_cast<int>(d.u16()), d.i16(), d.i16()};
        }
        lists.push_back(frames);
    }
    // The description ends with the last frame list, so any field added after it shows up here.
    EXPECT_TRUE(d.atEnd());
    EXPECT_EQ(lists[2][0][1], lists[3][0][1]);  // the two hats are one region
    EXPECT_EQ(lists[4].size(), 2u);
    // A 40 x 40 circle, trimmed: the region is at most the canvas, its offset inside it.
    auto& hat = boxes[static_cast<size_t>(lists[2][0][1])];
    EXPECT_LE(hat[2], 40u);
    EXPECT_GE(lists[2][0][2], 0);

    // The page is opened under the name that the description gave, which proves that the two files
    // belong together.
    Reader p(content::readFile(_out / "data/sample" / page));
    auto w = p.u16(), h = p.u16();
    EXPECT_EQ(p.u8(), 1u);
    auto pixels = content::inflateRaw(p.bytes(static_cast<size_t>(p.i32())));
    // Four bytes a pixel once inflated, with no padding at the ends of rows.
    EXPECT_EQ(pixels.size(), static_cast<size_t>(w) * h * 4);
    ASSERT_EQ(p.u8(), 1u);  // masks
    EXPECT_EQ(p.u8(), 2u);  // 4 x 4 cells
    // The masks follow one another in the order of the regions in the description; nothing in the
    // page file names them. Their sizes are taken from the boxes without clearing `kSolidRegion`,
    // so a sample picture that became a one-colour region would fail here.
    for (unsigned r = 0; r < regions; ++r) {
        auto mw = p.u16(), mh = p.u16();
        EXPECT_EQ(mw, (boxes[r][2] + 3) / 4);
        auto mask = content::inflateRaw(p.bytes(static_cast<size_t>(p.i32())));
        EXPECT_EQ(mask.size(), static_cast<size_t>(mw) * mh);
    }
    EXPECT_EQ(p.u8(), 0u);  // no mip levels
    EXPECT_TRUE(p.atEnd());
}

// A font file is its metrics, one advance per character code, and an atlas description in the same
// form as that of the pictures. Its single frame list pairs with the advances: a code with an
// advance above 0 has a frame, and a code with 0 has none.
TEST_F(Compile, FontCoversSpanishLettersAndEmbedsItsGlyphAtlas)
{
    compile();
    Reader f(content::readFile(_out / "data/sample/sample_title.fnt"));
    auto height = f.u16(), ascent = f.u16(), descent = f.u16();
    EXPECT_EQ(height, ascent + descent);
    auto first = f.u16(), last = f.u16();
    EXPECT_EQ(first, 32u);
    EXPECT_EQ(last, 255u);
    // Covers both ends of the range: 255 - 32 + 1 = 224 codes.
    std::vector<unsigned> advances(last - first + 1);
    unsigned glyphs = 0;
    for (auto& a : advances) {
        a = f.u16();
        glyphs += a > 0;
    }
    // Each of these letters has a code between 32 and 255, so the index stays inside the table: ñ
    // is 241 and gives 209. A letter beyond that range would read past its end.
    for (char16_t c : std::u16string(u"ñÑáéíóúü¡¿A ")) {
        EXPECT_GT(advances[c - first], 0u) << static_cast<int>(c);
    }
    EXPECT_EQ(f.u8(), 1u);
    f.skip(5);
    ASSERT_EQ(f.u16(), 1u);
    EXPECT_EQ(f.str(), "sample_title_0.pag");
    // A region is four numbers of two bytes, hence 8 bytes each.
    f.skip(std::size_t{8} * f.u16());
    ASSERT_EQ(f.u16(), 1u);
    f.str();
    EXPECT_EQ(f.u16(), glyphs);  // one frame per code with an advance
    f.skip(std::size_t{8} * glyphs);
    EXPECT_TRUE(f.atEnd());
}

// Builds the bindings alone and searches both headers as one text. Constants must equal the
// positions in the scene file, since that is all the program has to find an entry by: blink is the
// sixth picture and so 5.
TEST_F(Compile, BindingsNameEveryEntryAtItsPosition)
{
    compile(true);
    std::string h;
    for (auto* file : {"tests/sample/SampleData.h", "tests/sample/SampleDataLayouts.h"}) {
        std::ifstream in(_generated / file);
        h += std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    for (auto* expected : {
             "static constexpr const char* TAG_COWBOY_HAT = \"cowboy_hat\";",
             "static constexpr std::int32_t ANIMATION_CARD = 0;",
             "static constexpr std::int32_t ANIMATION_BLINK = 5;",
             "static constexpr std::int32_t SEQUENCE_HATS_STATE_PLAY = 1;",
             "static constexpr std::int32_t ATLAS_WORDS = 1;",
             "VELBRIC_NODE(layout_S_main_S_panel, \"tests.sample.sampledata_layouts::layout$main$panel\")",
             "class layout_S_main_S_panel : public velbric::core::NodeGroup",
             "[[nodiscard]] const base::Ref<Label>& caption() const",
             "base::Ref<sampledata_layouts::layout_S_main> layout_main() const",
             "SCENE_FILE = \"data/sample/sample.dat\"",
         }) {
        EXPECT_NE(h.find(expected), std::string::npos) << expected;
    }
    // The panel's class comes before the root's, which uses it.
    EXPECT_LT(h.find("class layout_S_main_S_panel"), h.find("class layout_S_main :"));
    EXPECT_FALSE(fs::exists(_out));  // nothing rendered
}

// The tags are listed game, song and the buttons song, game, so the expected text shows which
// order the bindings take: that of the buttons. The same source with faults in it must name the
// line of the button at fault.
TEST_F(Compile, AMenusActivityButtonsGoIntoItsBindingsInTheirOrder)
{
    auto menu = [&](const std::string& activities) {
        write("menu/menu.yaml", "scene: tests.menu::MenuData\ntags: [game, song]\nactivities:\n" + activities +
                                    "audios:\n"
                                    "  vo_game: {en: Play!, es: ¡Juega!, speaker: mippo, within: 2}\n"
                                    "  vo_song: {en: Sing!, es: ¡Canta!, speaker: mippo, within: 2}\n");
    };
    menu("  - {tag: song, line: vo_song}\n  - {tag: game, line: vo_game}\n");
    compile(true);
    std::ifstream in(_generated / "tests/menu/MenuData.h");
    // The extra parentheses around the first argument are needed: without them C++ reads this line
    // as the declaration of a function called `h`.
    std::string h((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto* expected :
         {"        {TAG_SONG, &MenuData::audio_vo_song},\n        {TAG_GAME, &MenuData::audio_vo_game},\n",
          "        Maker song{};\n        Maker game{};\n", "const Maker all[] = {song, game};"}) {
        EXPECT_NE(h.find(expected), std::string::npos) << expected;
    }
    // A button without a line says nothing.
    menu("  - {tag: song, line: vo_song}\n  - {tag: game}\n");
    compile(true);
    std::ifstream again(_generated / "tests/menu/MenuData.h");
    h.assign(std::istreambuf_iterator<char>(again), std::istreambuf_iterator<char>());
    EXPECT_NE(h.find("        {TAG_SONG, &MenuData::audio_vo_song},\n        {TAG_GAME, nullptr},\n"),
              std::string::npos)
        << h;
    // A button is a tag of the scene, listed once, that says one of its lines or none.
    const std::pair<const char*, const char*> faults[] = {
        {"  - {tag: swim, line: vo_game}\n", "menu.yaml:4: the activity button's tag 'swim' is not a tag of the scene"},
        {"  - {tag: game, line: vo_game}\n  - {tag: game, line: vo_song}\n",
         "menu.yaml:5: a second activity button 'game'"},
        {"  - {tag: game, line: vo_swim}\n", "menu.yaml:4: no audio 'vo_swim' for the activity button 'game'"},
        {"  - {line: vo_game}\n", "menu.yaml:4: expected an activity button as {tag: game, line: vo_mm_button_game}"},
    };
    // Every round rewrites the same file, so a fault cannot carry over to the next.
    for (auto& [activities, message] : faults) {
        menu(activities);
        auto error = compileError();
        EXPECT_NE(error.find(message), std::string::npos) << activities << error;
    }
}

// A second build with nothing touched builds no scene. A change in the included kit builds the
// scene again, which shows that includes count as its inputs. With the old kit back in place, the
// scene file must match the first one byte for byte.
TEST_F(Compile, UnchangedInputsAreNotBuiltAgain)
{
    EXPECT_EQ(compile().built, 1);
    auto first = content::readFile(_out / "data/sample/sample.dat");
    auto report = compile();
    EXPECT_EQ(report.built, 0);
    EXPECT_EQ(report.unchanged, 1);
    write("sample/_kit.yaml", std::string(kKit) + "  extra: {shape: rect, size: 8}\n");
    EXPECT_EQ(compile().built, 1);
    // Same inputs, same bytes: a fresh build into another tree writes identical files.
    write("sample/_kit.yaml", kKit);
    compile();
    EXPECT_EQ(content::readFile(_out / "data/sample/sample.dat"), first);
}

/// A voice renderer that speaks a line in 0.1 s per letter, for the media seam.
class FakeVoice : public content::MediaRenderer {
public:
    std::string kind() const override { return "voice"; }
    std::string version() const override { return "fake-1"; }
    content::MediaResult render(const content::MediaRequest& r) const override
    {
        content::MediaResult out;
        // The file is simply the words, so a test can tell by its size which locale was rendered.
        // The time counts bytes, not letters: the opening mark of `¡Hola!` takes two in UTF-8,
        // which makes 7 bytes and 0.7 s. The entry's `within` is not looked at here.
        std::string words = r.entry.at(r.locale);
        out.file.assign(words.begin(), words.end());
        out.extension = ".ogg";
        out.seconds = 0.1 * static_cast<double>(words.size());
        return out;
    }
};

TEST_F(Compile, VoiceLinesAreRenderedPerLocaleAndMustFitTheirTime)
{
    // The registry outlives the test, so the renderer that was there is kept and put back further
    // down. `previous` owns it in the meantime.
    auto previous = content::MediaRegistry::instance().replace(std::make_unique<FakeVoice>());
    write("talk/talk.yaml", R"(scene: tests.talk::TalkData
audios:
  vo_hi: {en: Hi!, es: ¡Hola!, speaker: mippo, within: 1}
)");
    compile();
    // The content of the Spanish file is its wording, so equal sizes mean that it was rendered
    // from the Spanish text.
    EXPECT_EQ(content::readFile(_out / "data/talk/vo_hi_es.ogg").size(), std::string("¡Hola!").size());
    // The real voice renderer measures the line it made and refuses one that overruns its slot.
    ASSERT_TRUE(previous);
    content::MediaRegistry::instance().replace(std::move(previous));
    // The line has no room in English alone; the Spanish one is short. The message must therefore
    // name the locale as well as the line of the source.
    write("talk/talk.yaml", R"(scene: tests.talk::TalkData
audios:
  vo_hi: {en: Hello there my friend and all of you here today!, es: ¡Hola!, speaker: mippo, within: 1}
)");
    auto error = compileError();
    EXPECT_NE(error.find("talk.yaml:3: Line overruns its slot - vo_hi (en)"), std::string::npos) << error;
}

TEST_F(Compile, VideoPropsPopAndSpinAsTheirEntriesSay)
{
    write("film/backdrop.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="48"><rect width="64" )"
                               R"(height="48" fill="#ffffff"/></svg>)");
    write("film/bar.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="8"><rect width="40" )"
                          R"(height="8" fill="#ff0000"/></svg>)");
    // Writes the film with one variant of its prop, builds, and returns the clip's bytes.
    // Comparing whole files is enough, as two variants differ in nothing but the text passed in.
    // The film has 0.6 s at 5 frames a second, which is three frames.
    const auto film = [&](const std::string& prop) {
        write("film/film.yaml",
              "scene: tests.film::FilmData\nlocales: [en]\nvideos:\n  clip: {width: 64, height: 48, "
              "fps: 5, duration: 0.6, backdrop: film/backdrop.svg, props: [{svg: film/bar.svg, "
              "x: 32, y: 24, size: 8, " +
                  prop + "}]}\n");
        compile();
        return content::readFile(_out / "data/film/clip.mp4");  // one locale: one file
    };
    const auto still = film("pop: 0");
    // The bar is 40 x 8, so a turn changes the picture; a round prop would look the same at any
    // angle.
    EXPECT_NE(film("pop: 0, spin: 1"), still) << "a spinning prop turns";
    EXPECT_NE(film("pop: 0.4"), still) << "a prop that pops grows in";
}

TEST_F(Compile, AFilmShowsOnlyThePartOfItsBackdropThatItsEntryNames)
{
    // Red on the left half, blue on the right; a half-wide film of the right half is the film of
    // a plain blue backdrop, frame for frame.
    write("film/halves.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="48"><rect width="32" )"
          R"(height="48" fill="#ff0000"/><rect x="32" width="32" height="48" fill="#0000ff"/></svg>)");
    write("film/blue.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="48"><rect width="64" )"
                           R"(height="48" fill="#0000ff"/></svg>)");
    const auto film = [&](const std::string& backdrop) {
        write("film/film.yaml",
              "scene: tests.film::FilmData\nlocales: [en]\nvideos:\n  clip: {width: 32, height: 48, "
              "fps: 5, duration: 0.6, " +
                  backdrop + "}\n");
        compile();
        return content::readFile(_out / "data/film/clip.mp4");
    };
    const auto blue = film("backdrop: film/blue.svg");
    // Equality of whole clips needs the same input to give the same bytes every time. The part
    // starts at x = 32 and is 32 wide, which is just the blue half.
    EXPECT_EQ(film("backdrop: film/halves.svg, backdrop_part: [32, 0, 32, 48]"), blue);
    EXPECT_NE(film("backdrop: film/halves.svg, backdrop_part: [0, 0, 32, 48]"), blue);
    write("film/film.yaml",
          "scene: tests.film::FilmData\nlocales: [en]\nvideos:\n  clip: {width: 32, height: 48, "
          "fps: 5, duration: 0.6, backdrop: film/halves.svg, backdrop_part: [32, 0, 32]}\n");
    // Three numbers in place of four are refused with the expected form, and not filled up.
    EXPECT_NE(compileError().find("backdrop_part is [x, y, width, height]"), std::string::npos);
}

// Two films on one backdrop: the one without words gets a single file with no locale in its name,
// and the one with a caption gets a file for each locale. The scene file has to name the shared
// file, since that name is how the program finds it.
TEST_F(Compile, AFilmWithoutWordsIsStoredOnceForEveryLocale)
{
    write("film/backdrop.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="48"><rect width="64" )"
                               R"(height="48" fill="#88ccff"/></svg>)");
    write("film/film.yaml", R"(scene: tests.film::FilmData
videos:
  plain: {width: 64, height: 48, fps: 5, duration: 0.6, backdrop: film/backdrop.svg}
  worded: {width: 64, height: 48, fps: 5, duration: 0.6, backdrop: film/backdrop.svg,
           captions: [{text: {en: Hi, es: Hola}, x: 32, y: 24, size: 14}]}
)");
    compile();
    const auto folder = _out / "data/film";
    EXPECT_TRUE(fs::exists(folder / "plain.mp4"));
    EXPECT_FALSE(fs::exists(folder / "plain_en.mp4"));
    EXPECT_FALSE(fs::exists(folder / "plain_es.mp4"));
    ASSERT_TRUE(fs::exists(folder / "worded_en.mp4"));
    EXPECT_NE(content::readFile(folder / "worded_en.mp4"), content::readFile(folder / "worded_es.mp4"));
    const auto scene = content::readFile(folder / "film.dat");
    const auto text = [&] {
        // Names can be searched for only after inflating, as the stored bytes are compressed.
        auto inflated = content::inflateRaw(scene);
        return std::string(inflated.begin(), inflated.end());
    }();
    EXPECT_NE(text.find("plain.mp4"), std::string::npos) << "the scene file names the shared file";
}

/// Stands in for the video renderer: notes which films it is asked to render and asks the real
/// one which files a film reads.
class CountingVideo : public content::MediaRenderer {
public:
    // Keeps a plain reference, so the real renderer must outlive this one. After the swap the
    // registry no longer owns it; the test that did the swap has to hold on to it.
    explicit CountingVideo(const content::MediaRenderer& real) : _real(real) {}
    std::string kind() const override { return "video"; }
    std::string version() const override { return "counting-1"; }
    content::MediaResult render(const content::MediaRequest& r) const override
    {
        // Scenes and films may be rendered on several threads at once. The interface makes
        // `render` const, which is why the lock and the records are mutable.
        std::lock_guard lock(_mutex);
        _rendered.insert(r.id);
        ++_renders[r.id];
        content::MediaResult out;
        out.file.assign(r.id.begin(), r.id.end());
        out.extension = ".mp4";
        out.seconds = 1, out.width = 64, out.height = 48, out.fps = 5;
        return out;
    }
    // The question goes to the real renderer, so the build follows the same files as it would
    // without the swap, and an edit to any of them is noticed.
    std::vector<fs::path> reads(const content::MediaRequest& r) const override { return _real.reads(r); }
    bool sameInBoth(const content::MediaRequest& a, const content::MediaRequest& b) const override
    {
        // Whether two locales may share a render is also the real renderer's answer; this class
        // merely counts what comes of it.
        return _real.sameInBoth(a, b);
    }
    // Hands over the films noted since the last call and starts afresh, so one call after each
    // build tells what that build rendered.
    std::set<std::string> take() const
    {
        std::lock_guard lock(_mutex);
        return std::exchange(_rendered, {});
    }
    int renders(const std::string& id) const
    {
        std::lock_guard lock(_mutex);
        // A film that was never asked for gives 0: the lookup adds an empty count and does not
        // throw.
        return _renders[id];
    }

private:
    const content::MediaRenderer& _real;
    mutable std::mutex _mutex;
    mutable std::set<std::string> _rendered;
    mutable std::map<std::string, int> _renders;  // by film, over every locale
};

// Five films that differ in what could set the locales apart. The count of renders and the names
// of the files must agree: one render and `film.mp4`, or two renders and a name with the locale in
// it.
TEST_F(Compile, AFilmIsRenderedOnceForEveryLocaleWhenItsRequestsSaySo)
{
    auto& registry = content::MediaRegistry::instance();
    auto counting = std::make_unique<CountingVideo>(registry.get("video", {}));
    // Taken before the move, as `counting` is empty afterwards. The pointer stays good as long as
    // the registry, and later `counted`, owns the object.
    const auto* films = counting.get();
    auto real = registry.replace(std::move(counting));
    write("film/backdrop.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="48"/>)");
    write("film/film.yaml", R"(scene: tests.film::FilmData
audios:
  vo_hi: {en: Hi there, es: Hola a todos, speaker: mippo}
videos:
  plain: {width: 64, height: 48, fps: 5, duration: 0.6, backdrop: film/backdrop.svg}
  counted: {width: 64, height: 48, fps: 5, duration: 0.6, backdrop: film/backdrop.svg,
            captions: [{text: "3", x: 32, y: 24, size: 14}, {text: {all: "2"}, x: 32, y: 24, size: 14}]}
  worded: {width: 64, height: 48, fps: 5, duration: 0.6, backdrop: film/backdrop.svg,
           captions: [{text: "3", x: 32, y: 24, size: 14}, {text: {en: Hi, es: Hola}, x: 32, y: 24, size: 14}]}
  spoken: {width: 64, height: 48, fps: 5, duration: 0.6, backdrop: film/backdrop.svg,
           lines: [{at: 0, en: Mippo, es: Mippo, speaker: mippo}]}
  timed: {width: 64, height: 48, fps: 5, backdrop: film/backdrop.svg, sections: {hi: {lasts: vo_hi}}}
)");
    compile();
    const auto counted = registry.replace(std::move(real));  // alive while its counts are read
    // The same words in both, or none: one render and one file. Words of each, a voice, or times that
    // follow a voice's length in each: a render and a file per locale.
    const struct {
        // `counted` has captions, but they read the same in both locales. `spoken` has the same
        // words too, yet a voice says them, and `timed` has no words, yet its section lasts as
        // long as a line that does.
        const char* film;
        bool once;
    } cases[] = {{"plain", true}, {"counted", true}, {"worded", false}, {"spoken", false}, {"timed", false}};
    const auto folder = _out / "data/film";
    for (const auto& c : cases) {
        const std::string film = c.film;
        EXPECT_EQ(films->renders(film), c.once ? 1 : 2) << film;
        EXPECT_EQ(fs::exists(folder / (film + ".mp4")), c.once) << film;
        // The Spanish file exists exactly when the shared one does not, so a film stored both ways
        // would fail.
        EXPECT_EQ(fs::exists(folder / (film + "_es.mp4")), !c.once) << film;
    }
}

TEST_F(Compile, EditingAFileAFilmNamesRendersThatFilmAgainAndNothingElse)
{
    auto& registry = content::MediaRegistry::instance();
    auto counting = std::make_unique<CountingVideo>(registry.get("video", {}));
    auto* films = counting.get();
    auto real = registry.replace(std::move(counting));  // still alive: the counting one asks it
    ASSERT_TRUE(real);
    const auto svg = [](const char* colour) {
        return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" )") +
               "height=\"8\" fill=\"" + colour + "\"/></svg>";
    };
    for (auto* name : {"film/sky.svg", "film/ball.svg", "film/kite.svg", "film/cup.svg"}) {
        write(name, svg("#ffffff"));
    }
    // Ball and kite share a backdrop file and differ in their prop. Tea uses no file for its
    // backdrop, so an edit to the sky must leave it alone, and it names the cup and the spoken
    // line.
    write("film/film.yaml", R"(scene: tests.film::FilmData
locales: [en]
videos:
  ball: {backdrop: film/sky.svg, props: [{svg: film/ball.svg}]}
  kite: {backdrop: film/sky.svg, props: [{svg: film/kite.svg}]}
  tea: {backdrop: sky_hills, actors: [{name: m, cast: mippo, holds: film/cup.svg}], lines: [{id: vo_tea, at: 0, actor: m, en: Tea!}]}
)");
    compile();
    // The first build renders all three, and `take` clears the record, so what the edits below
    // report starts from nothing.
    EXPECT_EQ(films->take(), (std::set<std::string>{"ball", "kite", "tea"}));
    EXPECT_EQ(compile().built, 0);
    EXPECT_TRUE(films->take().empty());

    // The edits build on each other: a file keeps its new content for the following rounds. That
    // is why the last one renders nothing: a red ball under a white sky was made by the first
    // edit, and a kite under a white sky by the first build.
    struct Edit {
        const char* file;
        std::string bytes;
        std::set<std::string> rendered;
    };
    const Edit edits[] = {
        {"film/ball.svg", svg("#ff0000"), {"ball"}},           // a prop
        {"film/sky.svg", svg("#88ccff"), {"ball", "kite"}},    // a backdrop two films share
        {"film/cup.svg", svg("#00ff00"), {"tea"}},             // what an actor holds
        {"recordings/en/vo_tea.ogg", "a recording", {"tea"}},  // a line spoken by a person
        {"film/sky.svg", svg("#ffffff"), {}},                  // back as it was: the cache has both
    };
    for (const auto& edit : edits) {
        write(edit.file, edit.bytes);
        // The scene is built again after every edit, the last one included. Building the scene and
        // rendering its films are separate decisions, and the cache saves the second.
        EXPECT_EQ(compile().built, 1) << edit.file << ": the scene sees the change";
        EXPECT_EQ(films->take(), edit.rendered) << edit.file;
    }
    // The real renderer must be back before the test ends, since the counting one refers to an
    // object that this function owns.
    registry.replace(std::move(real));
}

/// Stands in for the video renderer: keeps what it was asked for in each locale.
class RecordingVideo : public content::MediaRenderer {
public:
    std::string kind() const override { return "video"; }
    std::string version() const override { return "recording-1"; }
    content::MediaResult render(const content::MediaRequest& r) const override
    {
        std::lock_guard lock(_mutex);
        // One entry per locale, so with several films the last one asked for would win. The scene
        // below has a single film.
        _asked[r.locale] = r.entry;
        content::MediaResult out;
        out.file = {1, 2, 3};
        out.extension = ".mp4";
        return out;
    }
    nlohmann::ordered_json asked(const std::string& locale) const
    {
        std::lock_guard lock(_mutex);
        // Returns a copy made under the lock, and throws when that locale was never asked for,
        // which shows up as a failed test.
        return _asked.at(locale);
    }

private:
    mutable std::mutex _mutex;
    mutable std::map<std::string, nlohmann::ordered_json> _asked;
};

// Section times may name a sound or another section, and the build turns them into numbers before
// it asks for the film. The two locales have sounds of different length, so each gets times of its
// own. Sequence states work the other way: one count of pictures serves both locales, and the
// longest sound decides it.
TEST_F(Compile, SectionsAndStatesLastAsLongAsTheirSoundInEachLocale)
{
    auto& registry = content::MediaRegistry::instance();
    auto voice = registry.replace(std::make_unique<FakeVoice>());  // 0.1 s a byte
    auto recording = std::make_unique<RecordingVideo>();
    auto* films = recording.get();
    auto video = registry.replace(std::move(recording));
    write("film/film.yaml", R"(scene: tests.film::FilmData
audios:
  vo_intro: {en: Hello!, es: ¡Hola a todos!, speaker: mippo}
  vo_song: {en: La la la la la la la la!, es: La la!, speaker: mippo}
animations:
  hop: {size: 10, frames: [{shape: circle}, {shape: rect}, {shape: circle}, {shape: rect}]}
sequences:
  song: {states: {stop: [hop], play: {repeat: hop, lasts: vo_song}}}
videos:
  intro:
    sections: {animacion: {lasts: vo_intro}, loop: {lasts: 2}, late: [animacion.end + 3, 9]}
    actors: [{name: m, cast: mippo, cues: [{at: animacion.end - 0.5, motion: wave}, {at: loop.start, motion: point}]}]
    lines: [{at: 1.25, en: Look!, es: ¡Mira!}]
)");
    compile();
    registry.replace(std::move(voice));
    auto kept = registry.replace(std::move(video));  // keeps what it was asked

    // "Hello!" takes 0.6 s and "¡Hola a todos!" (15 bytes) 1.5 s.
    const struct {
        const char* locale;
        nlohmann::ordered_json sections, cues;
    } expected[] = {
        {"en", {{"animacion", {"0", "0.6"}}, {"loop", {"0.6", "2.6"}}, {"late", {"3.6", "9"}}}, {"0.1", "0.6"}},
        {"es", {{"animacion", {"0", "1.5"}}, {"loop", {"1.5", "3.5"}}, {"late", {"4.5", "9"}}}, {"1", "1.5"}},
    };
    for (const auto& e : expected) {
        auto asked = films->asked(e.locale);
        EXPECT_EQ(asked["sections"], e.sections) << e.locale;
        EXPECT_EQ(asked["actors"][0]["cues"][0]["at"], e.cues[0]) << e.locale;
        EXPECT_EQ(asked["actors"][0]["cues"][1]["at"], e.cues[1]) << e.locale;
        EXPECT_EQ(asked["lines"][0]["at"], "1.25") << "a plain number stays as written";
    }
    // The song takes 2.5 s in English, its longest locale: four frames at twelve a second is a
    // third of a second a hop, so eight hops cover it.
    auto states = readScene(_out / "data/film/film.dat", true).sequenceStates.at("song");
    EXPECT_EQ(states.at("stop"), 1u);
    EXPECT_EQ(states.at("play"), 8u);
}

// A slot that an includer leaves as "" must vanish from the request, not just from the picture: an
// empty entry left in it would give the same film another key and render it again. Both the parsed
// request and the clip are therefore compared with those of a film written without the slots.
TEST_F(Compile, AVideosEmptySlotsAreNotInItsClipNorInItsKey)
{
    write("film/backdrop.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="48"><rect width="64" )"
                               R"(height="48" fill="#ffffff"/></svg>)");
    write("film/bar.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="8"><rect width="40" )"
                          R"(height="8" fill="#ff0000"/></svg>)");
    for (const char* member : {"mippo", "okki"}) {  // the cast's drawings, from the sources
        const auto to = _data / "cast" / (std::string(member) + ".svg");
        fs::create_directories(to.parent_path());
        // The drawings come from the source tree, so the test has to run from the folder that
        // holds `data/cast`. Copying over an existing file keeps this from failing if the fixture
        // put one there.
        fs::copy_file(fs::current_path() / "data/cast" / to.filename(), to, fs::copy_options::overwrite_existing);
    }
    struct Written {
        nlohmann::ordered_json request;
        content::Bytes clip;
    };
    const auto film = [&](const std::string& props, const std::string& actors) {
        write("film/film.yaml",
              "scene: tests.film::FilmData\nlocales: [en]\nvideos:\n  clip: {width: 64, height: 48, "
              "fps: 5, duration: 0.8, backdrop: film/backdrop.svg, props: [{svg: film/bar.svg, "
              "x: 32, y: 24, size: 8, pop: 0}" +
                  props + "], actors: [" + actors + "]}\n");
        compile();
        // The scene is parsed a second time, apart from the build, to get at the request itself;
        // the build hands back just the finished files.
        const auto scene = content::SceneParser::parse(_data, _data / "film/film.yaml");
        return Written{scene.videos.at(0).request, content::readFile(_out / "data/film/clip.mp4")};
    };
    // Left open inside its first cue on purpose. Each case closes it with `}]}` or first adds
    // keys, a second cue or another actor.
    const std::string mippo = "{name: m, cast: mippo, x: 20, y: 46, height: 30, cues: [{at: 0.2, motion: wave";
    const auto plain = film("", mippo + "}]}");
    // A shared source's slots left empty by its includer: the clip is the one written without them.
    const struct {
        const char* what;
        std::string props, actors;
    } empty[] = {
        {"a thing", R"(, {icon: "", x: 10, y: 10, size: 8, from: 0.2})", mippo + "}]}"},
        {"a second actor", "", mippo + R"(}]}, {name: f, cast: "", look: "", face: sad, x: 50, cues: [{at: 0.1}]})"},
        {"a cue", "", mippo + R"(}, {at: "", motion: "", face: ""}]})"},
        {"a cue's glide", "", mippo + R"(, x: "", move: ""}]})"},
    };
    for (const auto& e : empty) {
        const auto written = film(e.props, e.actors);
        EXPECT_EQ(written.request, plain.request) << e.what;
        EXPECT_EQ(written.clip, plain.clip) << e.what;
    }
    // Filled, they are in it: the actor glides across, a friend stands beside it.
    EXPECT_NE(film("", mippo + ", x: 44, move: 0.5}]}").clip, plain.clip);
    EXPECT_NE(film("", mippo + "}]}, {name: f, cast: okki, x: 48, y: 46, height: 30, mirrored: true}").clip,
              plain.clip);
}

// A scene below `unit3` is built into that unit's own folder and then packed into
// `data/unit3.zip`, with an index that describes the archive. The archive must come out the same
// on every build, because its digest is what gets published. Removing the unit's sources removes
// its folder and its archive.
TEST_F(Compile, UnitScenesGoIntoTheirArchive)
{
    write("unit3/menu/menu.yaml", "scene: units.unit3.menu::MenuData\nanimations:\n  dot: {shape: circle, size: 8}\n");
    auto report = compile();
    EXPECT_EQ(report.archives, 1);
    EXPECT_TRUE(fs::exists(_out / "unit3/data/menu/menu.dat"));
    auto zip = content::readFile(_out / "data/unit3.zip");
    std::string bytes(zip.begin(), zip.end());
    // A zip archive keeps the names of its files uncompressed, so a plain search of the bytes
    // finds the path. The name starts below the unit's folder, without `unit3`.
    EXPECT_NE(bytes.find("data/menu/menu.dat"), std::string::npos);
    // The index publishes beside the archive's size and digest what it unpacks to: the unit's files.
    std::uintmax_t unpacked = 0;
    for (const auto& e : fs::recursive_directory_iterator(_out / "unit3")) {
        unpacked += e.is_regular_file() ? e.file_size() : 0;
    }
    const auto index = nlohmann::json::parse(content::readFile(_out / "data/units.json"));
    EXPECT_EQ(index.at("unit3.zip").get<std::uintmax_t>(), zip.size());
    // SHA-256 gives 32 bytes, written as 64 hexadecimal digits.
    EXPECT_EQ(index.at("unit3.zip.sha256").get<std::string>().size(), 64U);
    EXPECT_GT(unpacked, 0U);
    EXPECT_EQ(index.at("unit3.zip.unpacked").get<std::uintmax_t>(), unpacked);
    // With the whole output gone, the archive has to be made anew rather than left in place, so
    // equal bytes mean that nothing such as the time of the build went into it.
    fs::remove_all(_out);
    compile();
    EXPECT_EQ(content::readFile(_out / "data/unit3.zip"), zip);  // the same bytes on every build
    // A unit whose sources are all gone takes its archive along.
    fs::remove_all(_data / "unit3");
    compile();
    EXPECT_FALSE(fs::exists(_out / "data/unit3.zip"));
    EXPECT_FALSE(fs::exists(_out / "unit3"));
}

// Sorting decides positions, not the order in which entries are read. In the first source the
// aliased sound would sort ahead of the alias, as `2` comes before `_` in ASCII, and the alias is
// still refused for standing above it.
TEST_F(Compile, SortedTablesFollowTheBytesOfTheirIds)
{
    write("sorted/sorted.yaml", R"(scene: tests.sorted::SortedData
audios:
  .sort: true
  vo_mm_button_activity: {alias: vo_mm2_erasepages}
  vo_mm2_erasepages: {effect: pop}
)");
    auto error = compileError();  // an alias must follow what it aliases, in the order written
    EXPECT_NE(error.find("sorted.yaml:4: unknown sound 'vo_mm2_erasepages' to alias"), std::string::npos) << error;
    write("sorted/sorted.yaml", R"(scene: tests.sorted::SortedData
animations:
  .sort: true
  b: {shape: rect, size: 4}
  a_b: {shape: rect, size: 4}
  a: {shape: rect, size: 4}
  a2: {shape: rect, size: 4}
)");
    compile(true);
    std::ifstream in(_generated / "tests/sorted/SortedData.h");
    std::string h((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A name before every longer one that begins with it, a digit before the underscore.
    for (auto* expected : {"ANIMATION_A = 0;", "ANIMATION_A2 = 1;", "ANIMATION_A_B = 2;", "ANIMATION_B = 3;"}) {
        EXPECT_NE(h.find(expected), std::string::npos) << expected;
    }
}

TEST_F(Compile, AnOrderPlacesEveryEntryOfATableWhereverItIsDefined)
{
    // Written 2 before 1, so neither the order in the file nor the include coming first could give
    // the expected positions by chance.
    write("ordered/_part.yaml", R"(animations:
  piece_2: {shape: rect, size: 4}
  piece_1: {shape: rect, size: 4}
)");
    auto scene = [&](const std::string& order) {
        write("ordered/ordered.yaml",
              "scene: tests.ordered::OrderedData\ninclude: [_part.yaml]\nanimations:\n"
              "  frame: {shape: rect, size: 4}\n  .order: " +
                  order + "\n");
    };
    // The order may use id patterns, which expand as they do for entries: piece_1, piece_2, then
    // frame.
    scene("[\"piece_{1..2}\", frame]");
    compile(true);
    std::ifstream in(_generated / "tests/ordered/OrderedData.h");
    std::string h((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto* expected : {"ANIMATION_PIECE_1 = 0;", "ANIMATION_PIECE_2 = 1;", "ANIMATION_FRAME = 2;"}) {
        EXPECT_NE(h.find(expected), std::string::npos) << expected;
    }
    // Every entry named once, and every name an entry: a catalogue that lacks or adds one is told.
    const std::pair<const char*, const char*> faults[] = {
        {"[piece_1, frame]", "_part.yaml:2: 'piece_2' is missing from the order of the animations"},
        {"[piece_1, piece_2, frame, piece_3]", "names 'piece_3', which no entry defines"},
        {"[piece_1, piece_2, frame, piece_1]", "'piece_1' is named twice in the order of the animations"},
    };
    for (auto& [order, message] : faults) {
        scene(order);
        auto error = compileError();
        EXPECT_NE(error.find(message), std::string::npos) << order << ": " << error;
    }
}

// A pattern as a node's name makes one node for each id. Its captures reach down to its children,
// so the dots of a row can be counted by the row's own number, and `step` moves each node on from
// the one before.
TEST_F(Compile, ANodeWrittenAsAnIdPatternIsOneNodePerIdPlacedAStepApart)
{
    write("rows/rows.yaml", R"(scene: tests.rows::RowsData
animations:
  dot: {shape: circle, size: 4}
layouts:
  main:
    group: main
    children:
      - group: "row{2..3}"
        at: [100, 10]
        children: [{group: "dot{1..$1}", at: [5, 0], step: [20, 0], children: [{image: dot}]}]
)");
    compile();
    auto s = readScene(_out / "data/rows/rows.dat");
    ASSERT_EQ(s.layouts.size(), 1u);
    const auto& rows = s.layouts[0].children;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, "row2");
    EXPECT_EQ(rows[1].id, "row3");
    EXPECT_EQ(rows[1].x, 100) << "a step places only the nodes that name one";
    ASSERT_EQ(rows[0].children.size(), 2u);
    ASSERT_EQ(rows[1].children.size(), 3u);  // $1 of the row sets how many dots it holds
    EXPECT_EQ(rows[1].children[2].id, "dot3");
    EXPECT_EQ(rows[1].children[0].x, 5);
    // The third dot stands two steps on: 5 + 2 x 20 = 45. The first is at `at` itself.
    EXPECT_EQ(rows[1].children[2].x, 45);
    // The expanded ids go into the class names too, so each node of a pattern has a class path of
    // its own.
    EXPECT_EQ(rows[1].children[2].cls, "tests.rows.rowsdata_layouts::layout$main$row3$dot3");

    write("rows/rows.yaml", R"(scene: tests.rows::RowsData
layouts:
  main:
    group: main
    children: [{group: one, step: [20, 0]}]
)");
    // A group with a plain name has no next node for the step to place, so the key is refused and
    // not ignored.
    EXPECT_NE(compileError().find("rows.yaml:5: a step places the nodes of an id pattern"), std::string::npos);
}

// `count_pitch` is the distance between neighbours. Counts of one, two, five and six are laid out
// as on a die; beyond that come rows of five. The number in each group's name sets how many dots
// it has, so one source gives all six cases.
TEST_F(Compile, CountPitchLaysAPatternOutAsDiceThenCentredRowsOfFive)
{
    write("count/count.yaml", R"(scene: tests.count::CountData
animations:
  dot: {shape: circle, size: 4}
layouts:
  main:
    group: main
    children:
      - group: "group{1,2,5,6,7,12}"
        children: [{image: "dot{1..$1}", show: dot, at: [500, 300], count_pitch: 40}]
)");
    compile();
    auto s = readScene(_out / "data/count/count.dat");
    const auto& groups = s.layouts.at(0).children;
    ASSERT_EQ(groups.size(), 6u);
    // Places around (500, 300): the dice faces, then full rows of five with the rest centred below.
    const std::vector<std::vector<std::pair<int, int>>> places = {
        {{500, 300}},
        {{460, 260}, {540, 340}},
        {{460, 260}, {540, 260}, {500, 300}, {460, 340}, {540, 340}},
        {{460, 260}, {540, 260}, {460, 300}, {540, 300}, {460, 340}, {540, 340}},
        {{420, 280}, {460, 280}, {500, 280}, {540, 280}, {580, 280}, {480, 320}, {520, 320}},
        {{420, 260},
         {460, 260},
         {500, 260},
         {540, 260},
         {580, 260},
         {420, 300},
         {460, 300},
         {500, 300},
         {540, 300},
         {580, 300},
         {480, 340},
         {520, 340}},
    };
    for (std::size_t g = 0; g < places.size(); ++g) {
        const auto& dots = groups[g].children;
        ASSERT_EQ(dots.size(), places[g].size()) << groups[g].id;
        for (std::size_t k = 0; k < dots.size(); ++k) {
            // Compared one by one, so the order of filling counts as well as the places: from left
            // to right, then down.
            EXPECT_EQ(std::make_pair(dots[k].x, dots[k].y), places[g][k]) << groups[g].id << " " << dots[k].id;
        }
    }

    write("count/count.yaml", R"(scene: tests.count::CountData
animations:
  dot: {shape: circle, size: 4}
layouts:
  main:
    group: main
    children: [{image: "dot{1..3}", show: dot, step: [5, 0], count_pitch: 40}]
)");
    // Both keys set a node's place, so having the two on one node is an error, with no rule for
    // which would win.
    EXPECT_NE(compileError().find("count_pitch and step both place"), std::string::npos);
}

TEST_F(Compile, AnIncludeWithFoldersIsNamedFromTheRootOfTheData)
{
    // One shared source, which includes a file beside it, read by scenes at two depths.
    write("shared/parts/_piece.yaml", "include: [_frame.yaml]\nanimations:\n  piece: {shape: rect, size: 4}\n");
    // The piece names this file without a folder, so it is looked for beside the piece and not
    // beside the scene. It is read before the piece's own entries, which puts frame at 0 and piece
    // at 1 in both scenes.
    write("shared/parts/_frame.yaml", "animations:\n  frame: {shape: rect, size: 4}\n");
    write("near/near.yaml", "scene: tests.near::NearData\ninclude: [shared/parts/_piece.yaml]\n");
    // The longer way to write an include, as a map with `file`. It must find the same source as
    // the plain name does.
    write("unit3/far/far.yaml", "scene: tests.far::FarData\ninclude: [{file: shared/parts/_piece.yaml}]\n");
    compile(true);
    for (const char* header : {"tests/near/NearData.h", "tests/far/FarData.h"}) {
        std::ifstream in(_generated / header);
        std::string h((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(h.find("ANIMATION_FRAME = 0;"), std::string::npos) << header;
        EXPECT_NE(h.find("ANIMATION_PIECE = 1;"), std::string::npos) << header;
    }
    // A name of the includer's own folder is not looked for beside it.
    write("near/shared/parts/_piece.yaml", "animations:\n  other: {shape: rect, size: 4}\n");
    compile(true);
    std::ifstream in(_generated / "tests/near/NearData.h");
    std::string h((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file just written has the same path below the scene's own folder. Had it been read, its
    // picture `other` would have a constant in the header.
    EXPECT_EQ(h.find("ANIMATION_OTHER"), std::string::npos);
}

// Three ways to name a drawing from a shared source: by a path from the root, by a bare name
// beside the source, and by a parameter that the including scene fills in. The parameter's path
// counts from the root as well, so star and card must end at the same file.
TEST_F(Compile, APictureWithFoldersIsNamedFromTheRootOfTheDataAndABareOneBesideItsSource)
{
    const std::string square = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" )"
                               R"(height="8" fill="#ff0000"/></svg>)";
    write("shared/stickers/star.svg", square);
    write("shared/parts/dot.svg", square);
    write("shared/parts/_piece.yaml",
          "animations:\n  star: {svg: shared/stickers/star.svg}\n"
          "  dot: {svg: dot.svg}\n  card: {size: 20, layers: [{svg: \"${face}\"}]}\n");
    write("unit3/far/far.yaml",
          "scene: tests.far::FarData\n"
          "include: [{file: shared/parts/_piece.yaml, params: {face: shared/stickers/star.svg}}]\n");
    compile(true);
    // A picture's cache key holds its file's name as the build reads it: from the working folder,
    // however deep the source that names it.
    auto scene = content::SceneParser::parse(_data, _data / "unit3/far/far.yaml");
    // The data folder as seen from the working folder, which is how the sources are expected to be
    // spelled. An absolute path here would not match.
    const fs::path shown = fs::relative(_data, fs::current_path());
    std::map<std::string, std::string> sources;
    for (auto& a : scene.animations) {
        sources[a.id] = a.frames.at(0).layers.at(0).source;
    }
    EXPECT_EQ(sources["star"], (shown / "shared/stickers/star.svg").string());
    EXPECT_EQ(sources["card"], sources["star"]);
    EXPECT_EQ(sources["dot"], (shown / "shared/parts/dot.svg").string());
}

// The bindings are written twice from the same scene, before and after the header of the shared
// class exists in the program's sources. Whether that header is found decides the base of the
// generated class.
TEST_F(Compile, AClassNamedAfterASharedOneIsDefinedAndKnownBeforeTheFileIsRead)
{
    write("named/named.yaml", R"(scene: tests.named::NamedData
register:
  - {class: "tests.named.dock::Dock", from: tests.shared::Dock}
  - tests.other::Panel
layouts:
  main: {group: main, typed: false, children: [{group: dock, class: "tests.named.dock::Dock"}]}
)");
    // Builds the bindings again and returns the new text; the differences between two calls come
    // from what was put into the source tree in between.
    auto header = [&] {
        compile(true);
        std::ifstream in(_generated / "tests/named/NamedData.h");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // Before the program has the shared class, the scene's class is a plain group; a class of the
    // program's own is neither included nor registered.
    auto before = header();
    for (auto* expected : {
             "class Dock : public velbric::core::NodeGroup {",
             "VELBRIC_NODE(Dock, \"tests.named.dock::Dock\")",              // under the file's name
             "velbric::core::NodeClass::add<tests::named::dock::Dock>();",  // known before the read
         }) {
        EXPECT_NE(before.find(expected), std::string::npos) << expected;
    }
    EXPECT_EQ(before.find("tests/other/Panel.h"), std::string::npos);
    // The scene file names its classes, so they have to be known before it is read. The linkage
    // may come later.
    EXPECT_LT(before.find("registerNodeClasses(), SCENE_FILE"),
              before.find("registerLinkage<tests::named::dock::Dock>"));
    // Once the sources hold the shared class, the bindings stand on it, in the header itself.
    std::filesystem::create_directories(_root / "src/tests/shared");
    std::ofstream(_root / "src/tests/shared/Dock.h") << "#pragma once\n";
    auto after = header();
    EXPECT_NE(after.find("#include \"tests/shared/Dock.h\""), std::string::npos);
    // The leading `::` makes the compiler look for `tests` from the global namespace. From inside
    // the scene's own nested namespaces, a plain name could find a nearer one first.
    EXPECT_NE(after.find("class Dock : public ::tests::shared::Dock {"), std::string::npos);
    write("named/named.yaml", "scene: tests.named::NamedData\nregister: [{class: Dock, from: tests.shared::Dock}]\n");
    EXPECT_NE(compileError().find("expected a registered class as package::Class"), std::string::npos);
}

// Here the program's class derives from the generated one, the reverse of a plain `class`. The
// layouts must then not depend on the class: they hold it through its generated base, and that
// base is not registered, since the scene file gives the name of the derived class. The child
// group `paper` has no such class and is registered as usual.
TEST_F(Compile, AClassOnItsGroupsLayoutStandsOnTheGeneratedClassWhichTheLayoutsHoldItAs)
{
    write("board/board.yaml", R"(scene: tests.board::BoardData
register: [tests.board::Board]
layouts:
  page:
    group: page
    children:
      - group: board
        class: "tests.board::Board"
        layout_base: true
        children: [{group: paper}, {button: pen, size: [10, 10], align: top_left}]
)");
    compile(true);
    // Gives an empty text when the header is missing. The searches for text that must be absent
    // mean something only beside those that must find some, as there are for both headers.
    auto read = [&](const char* name) {
        std::ifstream in(_generated / "tests/board" / name);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string layouts = read("BoardDataLayouts.h");
    for (auto* expected : {
             "class layout_S_page_S_board : public velbric::core::NodeGroup {",  // the base, with its children
             "const base::Ref<Button>& pen() const", "const base::Ref<layout_S_page_S_board_S_paper>& paper() const",
             "const base::Ref<layout_S_page_S_board>& board() const",  // the page holds the class as its base
         }) {
        EXPECT_NE(layouts.find(expected), std::string::npos) << expected;
    }
    // The class includes the layouts, so the layouts never include it; the file names the class,
    // so the base is never made by name.
    EXPECT_EQ(layouts.find("tests/board/Board.h"), std::string::npos);
    EXPECT_EQ(layouts.find("NodeClass::add<layout_S_page_S_board>"), std::string::npos);
    EXPECT_NE(layouts.find("NodeClass::add<layout_S_page_S_board_S_paper>"), std::string::npos);
    const std::string bindings = read("BoardData.h");
    EXPECT_EQ(bindings.find("registerLinkage<boarddata_layouts::layout_S_page_S_board>"), std::string::npos);
    EXPECT_NE(bindings.find("registerLinkage<boarddata_layouts::layout_S_page_S_board_S_paper>"), std::string::npos);

    write("board/board.yaml", "scene: tests.board::BoardData\nlayouts:\n  page: {group: page, layout_base: true}\n");
    EXPECT_NE(compileError().find("layout_base needs the class"), std::string::npos);
}

/// A voice renderer that counts its renders, slowly enough that scenes asking for the same line
/// ask while it renders.
class CountingVoice : public FakeVoice {
public:
    std::string version() const override { return "counting-1"; }
    content::MediaResult render(const content::MediaRequest& r) const override
    {
        // Sleeps before taking the lock, so several renders can be under way at the same time.
        // Under the lock they would wait in line and the overlap that the test needs would never
        // happen.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        {
            std::lock_guard lock(_mutex);
            // The key is the line's id and locale without the scene, so lines of the same name in
            // different scenes add up in one count.
            ++_renders[r.id + "_" + r.locale];
        }
        return FakeVoice::render(r);
    }
    std::map<std::string, int> renders() const
    {
        std::lock_guard lock(_mutex);
        // Returns a copy, which stays as it was however many renders follow.
        return _renders;
    }

private:
    mutable std::mutex _mutex;
    mutable std::map<std::string, int> _renders;
};

// Compares whole output trees by relative name and content. The build with one job is the standard
// for those with four and eight. The scenes share a film and pictures, so jobs ask for the same
// thing at once, and each also has a film of its own to keep the threads busy.
TEST_F(Compile, ScenesBuiltSideBySideWriteWhatOneAfterAnotherWrites)
{
    write("shared/backdrop.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="48"><rect width="64" )"
                                 R"(height="48" fill="#88ccff"/></svg>)");
    // Six scenes that share pictures and a film, each with a picture and a caption of its own.
    const auto writeScene = [&](int n) {
        // The number varies the size of a circle and the length of a film: scene 5 has a circle of
        // 25 and a film of 0.4 + 0.2 x 5 = 1.4 s. The name of the data class follows it too, such
        // as `S5Data`.
        const auto id = std::to_string(n);
        write("s" + id + "/s" + id + ".yaml", "scene: tests.s" + id + "::S" + id + R"(Data
include: [shared/_kit.yaml]
animations:
  apple: {icon: red-apple, size: 40, on: card}
  own: {shape: circle, size: )" + std::to_string(20 + n) +
                                                  R"(, fill: "#ff8800"}
audios:
  sfx: {effect: pop}
videos:
  film: {width: 64, height: 48, fps: 5, duration: 0.6, backdrop: shared/backdrop.svg}
  own_film: {width: 64, height: 48, fps: 5, duration: )" +
                                                  std::to_string(0.4 + 0.2 * n) +
                                                  R"(, backdrop: shared/backdrop.svg,
             captions: [{text: {en: Hi, es: Hola}, x: 32, y: 24, size: 14}]}
)");
    };
    for (int n = 0; n < 6; ++n) {
        writeScene(n);
    }
    write("shared/_kit.yaml", kKit);
    // The names are relative to the output folder, so trees built in different places can be
    // compared. The build's own stamp is left out of the comparison.
    auto tree = [&](const fs::path& out) {
        std::map<std::string, Bytes> files;
        for (auto& e : fs::recursive_directory_iterator(out)) {
            if (e.is_regular_file() && e.path().filename() != ".sources-stamp") {
                files[fs::relative(e.path(), out).generic_string()] = content::readFile(e.path());
            }
        }
        return files;
    };
    auto build = [&](unsigned jobs, const std::string& name) {
        auto o = options();
        // Each run has its own output and its own cache. With a shared cache the later builds
        // would fetch the films that the first one made, and nothing would be rendered side by
        // side.
        o.jobs = jobs, o.out = _root / name, o.cache = _root / (name + "-cache");
        EXPECT_EQ(content::Compiler(o).run().built, 7);  // with the fixture's sample scene
        return tree(o.out);
    };
    const auto oneByOne = build(1, "one");
    ASSERT_EQ(oneByOne.count("data/s5/own_film_es.mp4"), 1u);
    // Films drawn on busy threads may come out a pixel's shade apart (the 2D library's rounding follows
    // where its buffers happen to lie); their names and their times in the scene files must agree.
    for (unsigned jobs : {4u, 8u}) {
        const auto sideBySide = build(jobs, "side-" + std::to_string(jobs));
        std::string differing;
        for (const auto& [name, bytes] : oneByOne) {
            const auto at = sideBySide.find(name);
            // A clip has to exist in both trees, while its bytes are not compared. Every other
            // file must match exactly.
            if (at == sideBySide.end() || (at->second != bytes && !name.ends_with(".mp4"))) {
                differing += " " + name;
            }
        }
        // The second pass looks for files that only the parallel build wrote, marked with `+` in
        // the message; the first pass cannot see them.
        for (const auto& [name, bytes] : sideBySide) {
            if (!oneByOne.contains(name)) {
                differing += " +" + name;
            }
        }
        EXPECT_EQ(differing, "") << jobs << " jobs";
    }
}

// Two promises about scenes built at the same time: a line that many of them share is rendered
// once, with the others waiting for it or finding it done, and when several scenes fail the error
// does not depend on the timing.
TEST_F(Compile, ScenesSideBySideRenderASharedLineOnceAndReportTheFirstFailingScene)
{
    auto& registry = content::MediaRegistry::instance();
    auto counting = std::make_unique<CountingVoice>();
    const auto* voice = counting.get();
    auto previous = registry.replace(std::move(counting));
    const auto writeScene = [&](int n) {
        const auto id = std::to_string(n);
        write("s" + id + "/s" + id + ".yaml", "scene: tests.s" + id + "::S" + id + R"(Data
audios:
  vo_hello: {en: Hello!, es: ¡Hola!, speaker: mippo}
  vo_own: {en: Scene )" + id + ", es: Escena " + id +
                                                  R"(, speaker: mippo}
)");
    };
    for (int n = 0; n < 8; ++n) {
        writeScene(n);
    }
    auto o = options();
    o.jobs = 8;
    EXPECT_EQ(content::Compiler(o).run().built, 9);  // with the fixture's sample scene
    auto renders = voice->renders();
    EXPECT_EQ(renders["vo_hello_en"], 1);
    EXPECT_EQ(renders["vo_hello_es"], 1);
    // `vo_own` has the same id in all eight scenes but different words, so it must be rendered
    // eight times. A cache that went by the id alone would give fewer.
    EXPECT_EQ(renders["vo_own_es"], 8);
    // Two scenes fail; the one first in source order is reported, whatever finishes first. The
    // later one looks like more work (it starts first) and fails sooner.
    write("s2/s2.yaml", R"(scene: tests.s2::S2Data
audios:
  vo_x: {en: Far too long a line for its slot, es: Sí, speaker: mippo, within: 0.5}
  vo_a: {en: One more line to say first, es: Una línea más, speaker: mippo}
  vo_b: {en: And another line to say, es: Y otra línea, speaker: mippo}
)");
    std::string effects;
    // The effects make this scene the larger one. Their pitches run from 1 to 1.29, so no two are
    // the same sound.
    for (int n = 0; n < 30; ++n) {
        effects += "  sfx_" + std::to_string(n) + ": {effect: pop, pitch: " + std::to_string(1 + n / 100.0) + "}\n";
    }
    write("s6/s6.yaml",
          "scene: tests.s6::S6Data\naudios:\n  vo_x: {en: Si, es: Far too long a line for its slot, "
          "speaker: mippo, within: 0.5}\n" +
              effects);
    // The real voice is needed from here on, because it is the one that checks `within`. The
    // counting one is gone after this line, and `voice` must not be used any more.
    registry.replace(std::move(previous));
    // The order in which the jobs finish may change from run to run, so one good result would
    // prove little.
    for (int run = 0; run < 3; ++run) {
        std::string error;
        try {
            content::Compiler(o).run();
        } catch (const std::exception& e) {
            error = e.what();
        }
        EXPECT_NE(error.find("s2.yaml:3:"), std::string::npos) << error;
    }
}

TEST_F(Compile, AFailedBuildLeavesNoSceneFile)
{
    compile();
    ASSERT_TRUE(fs::exists(_out / "data/sample/sample.dat"));
    // The fonts and atlases are written before the labels are checked against them.
    write("sample/sample.yaml", std::regex_replace(kScene, std::regex("width: 400, lines: 1"), "width: 40, lines: 1"));
    EXPECT_NE(compileError().find("sample.yaml:"), std::string::npos);
    // The scene file from the first build has to go as well. Left there, it would be an old file
    // beside new atlases and fonts whose positions it does not know.
    EXPECT_FALSE(fs::exists(_out / "data/sample/sample.dat"));
    write("sample/sample.yaml", kScene);
    EXPECT_EQ(compile().built, 1);
    EXPECT_TRUE(fs::exists(_out / "data/sample/sample.dat"));
}

// The sources are the one record of what should exist: with the scene's folder gone, the next
// build deletes its scene file and its atlas.
TEST_F(Compile, ARemovedSceneTakesItsBuiltFilesAlong)
{
    compile();
    EXPECT_TRUE(fs::exists(_out / "data/sample/sample.dat"));
    fs::remove_all(_data / "sample");
    compile();
    EXPECT_FALSE(fs::exists(_out / "data/sample/sample.dat"));
    EXPECT_FALSE(fs::exists(_out / "data/sample/sample_atlas.atl"));
}

/// Reads a generated or built file whole ("" when it is missing).
std::string text(const fs::path& file)
{
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Uses the plain fixture, without the sample scene, so the two scenes here are all there is.
// `buildIfChanged` first decides whether anything changed at all; `progress` then tells which
// scenes were built. Each edit must build the scenes it feeds, and a second build right after must
// find nothing to do.
TEST_F(ContentTest, EachKindOfInputBuildsAgainWhatItFeedsAndNothingElse)
{
    write("one/one.yaml",
          "scene: tests.one::OneData\ninclude: [_book.yaml]\nregister: [tests.one::Draw]\n"
          "animations:\n  star: {svg: one/star.svg}\n");
    const std::string book =
        "layouts:\n  page:\n    group: page\n    children:\n"
        "      - {group: draw, class: \"tests.one::Draw\", at: [1, 2]}\n";
    write("one/_book.yaml", book);
    write("one/star.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)");
    write("two/two.yaml",
          "scene: tests.two::TwoData\nanimations:\n  dot: {shape: circle, size: 8, fill: \"#ff0000\"}\n");
    // An ordinary file plays the part of the compiler program, so the test can change it and see
    // that a new compiler builds everything again.
    const fs::path tool = _root / "tool";
    std::ofstream(tool) << "the compiler";

    std::mutex mutex;
    std::set<std::string> built;
    auto build = [&] {
        auto o = options();
        o.tool = tool;
        o.progress = [&](const std::string& what) {
            // Jobs may report at the same moment, so the set is guarded. The text before the
            // scene's name is cut off, which leaves `one` or `two`.
            std::lock_guard lock(mutex);
            built.insert(what.substr(std::string("building ").size()));
        };
        built.clear();
        return content::Compiler::buildIfChanged(o);
    };
    EXPECT_EQ(build().built, 2);
    EXPECT_TRUE(build().nothingChanged);
    const auto oneData = _generated / "tests/one/OneData.h";
    EXPECT_EQ(text(oneData).find("tests/one/Draw.h"), std::string::npos) << "no such class in the program yet";

    // Each edit keeps the other inputs as they are and changes the size of what it edits, so that
    // the stamp sees it as a developer's editor would.
    struct Edit {
        const char* what;
        std::function<void()> make;
        std::set<std::string> rebuilt;
    };
    const Edit edits[] = {
        {"a layout group's class in an include",
         [&] {
             write("one/_book.yaml", std::regex_replace(book, std::regex("tests.one::Draw"), "tests.one::Drawing"));
         },
         {"one"}},
        {"another key of that group",
         [&] { write("one/_book.yaml", std::regex_replace(book, std::regex("1, 2"), "10, 2")); },
         {"one"}},
        {"an SVG a picture draws",
         [&] {
             write("one/star.svg",
                   R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><circle r="4"/></svg>)");
         },
         {"one"}},
        {"the other scene's own source",
         [&] { write("two/two.yaml", "scene: tests.two::TwoData\nanimations:\n  dot: {shape: circle, size: 9}\n"); },
         {"two"}},
        {"the compiler", [&] { std::ofstream(tool) << "the compiler, built anew"; }, {"one", "two"}},
    };
    for (const auto& edit : edits) {
        edit.make();
        const auto report = build();
        EXPECT_FALSE(report.nothingChanged) << edit.what;
        EXPECT_EQ(built, edit.rebuilt) << edit.what;
        EXPECT_TRUE(build().nothingChanged) << edit.what << ": built once is enough";
    }

    // The class's header appearing in the program's sources changes only the bindings (they
    // include and register it from then on), and so does its going away.
    fs::create_directories(_root / "src/tests/one");
    std::ofstream(_root / "src/tests/one/Draw.h") << "#pragma once\n";
    EXPECT_FALSE(build().nothingChanged) << "a header the bindings looked for appeared";
    // No scene was built, yet the report says that something changed: the header was written again
    // without touching the scene's data.
    EXPECT_TRUE(built.empty());
    EXPECT_NE(text(oneData).find("#include \"tests/one/Draw.h\""), std::string::npos);
    EXPECT_TRUE(build().nothingChanged);
    fs::remove(_root / "src/tests/one/Draw.h");
    EXPECT_FALSE(build().nothingChanged) << "a header the bindings looked for went away";
    EXPECT_EQ(text(oneData).find("tests/one/Draw.h"), std::string::npos);

    // The build system learns every bindings header from the list; a removed scene's headers go.
    EXPECT_EQ(text(content::Compiler::headerList(_generated)),
              "tests/one/OneData.h\ntests/one/OneDataLayouts.h\ntests/two/TwoData.h\ntests/two/TwoDataLayouts.h\n");
    // The second scene leaves no trace in the list of headers or on disk, while the first one
    // keeps its files.
    fs::remove_all(_data / "two");
    build();
    EXPECT_EQ(text(content::Compiler::headerList(_generated)), "tests/one/OneData.h\ntests/one/OneDataLayouts.h\n");
    EXPECT_FALSE(fs::exists(_generated / "tests/two/TwoData.h"));
    EXPECT_FALSE(fs::exists(_generated / "tests/two/TwoDataLayouts.h"));
    EXPECT_TRUE(fs::exists(oneData));
}

// One faulty source with the message it must give. `name` becomes part of the test's name, for
// which GoogleTest takes letters, digits and underscores and wants no two alike.
struct BadInput {
    const char* name;
    const char* source;
    const char* expected;  // "<line>: <text>" after the file name
};

class BadInputs : public ContentTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BadInputs, FailWithFileLineAndWhatWasExpected)
{
    write("bad/bad.yaml", GetParam().source);
    auto error = compileError();
    // The file's name is put in front of the expected text, so the message has to point to the
    // right line as well as say the right thing.
    EXPECT_NE(error.find(std::string("bad.yaml:") + GetParam().expected), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Sources, BadInputs,
    ::testing::Values(
        BadInput{"unknown_icon", "animations:\n  x: {icon: no-such-thing-at-all, size: 10}\n",
                 "2: unknown icon 'no-such-thing-at-all'"},
        BadInput{"missing_translation", "strings:\n  hi: {en: Hi}\n", "2: missing es wording for the string 'hi'"},
        BadInput{"missing_line_wording", "audios:\n  vo: {en: Hi, speaker: mippo}\n",
                 "2: missing es wording for the line 'vo'"},
        BadInput{"dangling_animation",
                 "scene: a.b::C\nlayouts:\n  main:\n    group: main\n    children:\n      - {image: ghost}\n",
                 "6: unknown animation 'ghost'"},
        BadInput{"dangling_sequence_state",
                 "animations:\n  a: {shape: rect, size: 4}\nsequences:\n  s: {states: "
                 "{go: [a, b]}}\n",
                 "4: unknown animation 'b' in state 'go' of sequence 's'"},
        BadInput{"unlisted_tag", "tags: [one]\nanimations:\n  a: {shape: rect, size: 4, tag: two}\n",
                 "3: unknown tag 'two'"},
        BadInput{"duplicate_id", "animations:\n  a: {shape: rect, size: 4}\n  \"{a,b}\": {shape: rect, size: 4}\n",
                 "3: duplicate id 'a' among the animations"},
        BadInput{"overrunning_label",
                 "scene: a.b::C\nstrings:\n  t: {en: one two three four five six, es: uno dos tres cuatro cinco seis}\n"
                 "fonts:\n  f: {size: 20}\nlayouts:\n  main: {label: main, text: t, font: f, width: 120, lines: 2}\n",
                 "7: the en text of label 'main' takes"},
        BadInput{"letter_outside_font",
                 "scene: a.b::C\nstrings:\n  t: {all: \"→\"}\nfonts:\n  f: {size: 20}\nlayouts:\n"
                 "  main: {label: main, text: t, font: f}\n",
                 "7: font 'f' has no letter U+2192"},
        BadInput{"words_in_a_shared_atlas",
                 "atlases:\n  a: {}\nanimations:\n  w: {text: {en: Yes, es: Sí}, size: [200, 60]}\n",
                 "4: picture 'w' has words that differ by locale"},
        BadInput{"words_overrun_picture",
                 "atlases:\n  a: {locale: true}\nanimations:\n  w: {text: {en: A long "
                 "sentence here, es: Sí}, size: [40, 20]}\n",
                 "4: the en words \"A long sentence here\""},
        BadInput{"picture_without_size", "animations:\n  a: {shape: rect}\n", "2: picture 'a' needs a size"},
        BadInput{"plain_button_without_align",
                 "scene: a.b::C\nlayouts:\n  main:\n    group: main\n    children:\n      - {button: area, size: [90, "
                 "90]}\n",
                 "6: a button drawn as a plain rectangle needs align"},
        BadInput{"bad_colour", "animations:\n  a: {shape: rect, size: 4, fill: red}\n",
                 "2: expected a colour as #rrggbb"},
        BadInput{"unknown_key", "animations:\n  a: {shape: rect, size: 4, colour: \"#ffffff\"}\n",
                 "2: unknown key 'colour' in a picture"},
        BadInput{"unknown_parameter", "animations:\n  a: {shape: rect, size: \"${big}\"}\n",
                 "2: unknown parameter 'big'"},
        BadInput{"missing_include", "include: [nothing.yaml]\n", "1: included file not found: nothing.yaml"},
        BadInput{"missing_shared_include", "include: [shared/nothing.yaml]\n",
                 "1: included file not found: shared/nothing.yaml"},
        BadInput{
            "include_above_the_data", "include: [../kit/_kit.yaml]\n",
            "1: expected a file named from the root of the data, such as shared/menu/_menu.yaml: ../kit/_kit.yaml"},
        BadInput{"picture_above_the_data", "animations:\n  a: {svg: ../kit/star.svg}\n",
                 "2: expected a file named from the root of the data, such as shared/stickers/star.svg: "
                 "../kit/star.svg"},
        BadInput{"unknown_font_family", "fonts:\n  f: {family: Comic}\n", "2: unknown font family 'Comic'"},
        BadInput{"state_lasting_no_sound",
                 "animations:\n  a: {shape: rect, size: 4}\nsequences:\n  s: {states: {go: {repeat: a, lasts: vo}}}\n",
                 "4: unknown sound 'vo' for state 'go' of sequence 's'"},
        BadInput{"section_lasting_no_sound", "videos:\n  v: {sections: {a: {lasts: vo_none + 1}}}\n",
                 "2: video 'v', time 'vo_none + 1': unknown sound 'vo_none'"},
        BadInput{"unknown_cast_layer", "animations:\n  a: {size: 40, layers: [{cast: zebra}]}\n",
                 "2: unknown cast member 'zebra': expected one of"},
        BadInput{"not_yaml", "animations: [a: {\n", "2: not valid YAML"}),
    [](const auto& info) { return std::string(info.param.name); });

// A word sheet is asked for with pairs of the form `pictures=entries`. Both sides may be id
// patterns, and the entry may be anything in the scene that has wording: a string, a voice line or
// a video with captions.
TEST_F(ContentTest, AWordSheetPairsEachPictureWithTheWordsOfItsEntry)
{
    write("words/words.yaml", R"(scene: tests.words::WordsData
strings:
  title_dog: {en: Dog, es: Perro}
animations:
  "pic_{dog,cat,bus}": {shape: circle, size: 8}
audios:
  vo_cat: {en: "Cat!", es: "¡Gato!", speaker: narrator}
  sfx_pop: {effect: pop}
videos:
  clip_bus: {width: 64, height: 48, duration: 1, captions: [{text: {en: bus, es: autobús}, from: 0}]}
)");
    const auto scene = content::SceneParser::parse(_data, _data / "words/words.yaml");
    // A string, a voice line and a video's caption word the pictures, in the order the pairs give.
    const auto words = content::Sheet::wordsOf(scene, {"pic_{bus,cat}=clip_bus", "pic_dog=title_dog"});
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0].picture, "pic_bus");
    EXPECT_EQ(words[0].words, (std::vector<std::string>{"bus", "autobús"}));
    EXPECT_EQ(words[1].picture, "pic_cat");
    EXPECT_EQ(words[1].words, words[0].words);  // the pattern of one entry serves every picture
    EXPECT_EQ(words[2].words, (std::vector<std::string>{"Dog", "Perro"}));
    // With as many entries as pictures the two sides go together one to one: dog with title_dog
    // and cat with vo_cat, the second of which is checked.
    EXPECT_EQ(content::Sheet::wordsOf(scene, {"pic_{dog,cat}={title_dog,vo_cat}"})[1].words,
              (std::vector<std::string>{"Cat!", "¡Gato!"}));
    // In turn: a pair without an equals sign, two pictures for three entries, a picture that does
    // not exist, a sound effect that has no words, and an entry that does not exist.
    for (const auto* bad :
         {"pic_dog", "pic_{dog,cat}=title_{dog,cat,bus}", "pic_cow=title_dog", "pic_dog=sfx_pop", "pic_dog=vo_cow"}) {
        EXPECT_THROW(content::Sheet::wordsOf(scene, {bad}), content::ContentError) << bad;
    }
}

}  // namespace
}  // namespace content_test
