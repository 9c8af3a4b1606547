#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "FontFaces.h"
#include "IconLibrary.h"
#include "InputDigest.h"
#include "PictureRenderer.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

/// The colour at a pixel as 0xRRGGBB, and its alpha.
std::uint32_t colourAt(const content::Image& image, int x, int y)
{
    const auto* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
}

class Pictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Three bands in the key colours: body, shade, light.
        std::ofstream(_svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30 10" width="30" height="10">)"
                            << R"(<rect x="0" width="10" height="10" fill="#ff00ff"/>)"
                            << R"(<rect x="10" width="10" height="10" fill="#c000c0"/>)"
                            << R"(<rect x="20" width="10" height="10" fill="#ff80ff"/></svg>)";
    }

    content::Layer layer(bool placed) const
    {
        content::Layer l;
        l.kind = content::Layer::Kind::Svg;
        l.source = _svg.string();
        l.fill = "#4080c0";
        l.width = 30, l.height = 10;
        l.placed = placed;
        return l;
    }
    content::Image render(const content::Layer& l) const
    {
        content::Frame frame;
        frame.layers.push_back(l);
        return _pictures.render(frame, 60, 40, "en");
    }

    testing_support::ScratchFolder _scratch{"keys"};
    fs::path _svg = _scratch / "keys.svg";
    content::IconLibrary _icons{KIDORA_MATERIALS};
    content::FontFaces _faces{KIDORA_MATERIALS};
    content::PictureRenderer _pictures{_icons, _faces};
};

// An SVG layer with a fill draws its key colours as the fill, a darker and a lighter tone of it; a layer
// placed at (0, 0) stands in the top left corner, one without a place in the middle of the canvas.
TEST_F(Pictures, SvgLayersTakeTheirFillAndStandWhereTheyArePlaced)
{
    auto placed = render(layer(true));
    EXPECT_EQ(placed.alpha(5, 5), 255);
    EXPECT_EQ(colourAt(placed, 5, 5), 0x4080c0u);
    EXPECT_EQ(colourAt(placed, 15, 5), 0x306090u);  // three quarters of the fill
    EXPECT_EQ(colourAt(placed, 25, 5), 0x96b9dcu);  // 45 % of the way to white
    EXPECT_EQ(placed.alpha(45, 25), 0);

    auto centred = render(layer(false));
    EXPECT_EQ(centred.alpha(5, 5), 0);
    EXPECT_EQ(centred.alpha(20, 20), 255);
    EXPECT_EQ(colourAt(centred, 20, 20), 0x4080c0u);

    // Without a fill the SVG keeps its own colours, and the two pictures have different keys.
    auto plain = layer(true);
    plain.fill.clear();
    EXPECT_EQ(colourAt(render(plain), 5, 5), 0xff00ffu);
    content::Frame a, b;
    a.layers.push_back(layer(true));
    b.layers.push_back(layer(false));
    EXPECT_NE(_pictures.key(a, 60, 40, "en"), _pictures.key(b, 60, 40, "en"));
}

// A shape layer turns clockwise about the middle of its box: a long bar turned a quarter stands
// upright where it lay, and the turn is in the picture's key.
TEST_F(Pictures, AShapeLayerTurnsAboutTheMiddleOfItsBox)
{
    content::Layer bar;
    bar.kind = content::Layer::Kind::Shape;
    bar.source = "rect";
    bar.fill = "#204060";
    bar.x = 10, bar.y = 45, bar.width = 80, bar.height = 10, bar.placed = true;
    content::Frame flat, turned;
    flat.layers.push_back(bar);
    bar.rotation = 90;
    turned.layers.push_back(bar);
    const auto lying = _pictures.render(flat, 100, 100, "en");
    const auto standing = _pictures.render(turned, 100, 100, "en");
    EXPECT_EQ(lying.alpha(15, 50), 255);
    EXPECT_EQ(lying.alpha(50, 15), 0);
    EXPECT_EQ(standing.alpha(15, 50), 0);
    EXPECT_EQ(standing.alpha(50, 15), 255);
    EXPECT_EQ(standing.alpha(50, 85), 255);
    EXPECT_NE(_pictures.key(flat, 100, 100, "en"), _pictures.key(turned, 100, 100, "en"));
}

// The noto package keeps drawings of itself outside its view box: placed in a corner of a larger
// picture, it draws in its box and nowhere else.
TEST_F(Pictures, AnIconLayerDrawsOnlyInsideItsBox)
{
    content::Layer icon;
    icon.kind = content::Layer::Kind::Icon;
    icon.source = "noto:package";
    icon.x = 180, icon.y = 180, icon.width = 100, icon.height = 100, icon.placed = true;
    content::Frame frame;
    frame.layers.push_back(icon);
    auto image = _pictures.render(frame, 300, 300, "en");
    int inside = 0, outside = 0;
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 300; ++x) {
            bool in = x >= 180 && x < 280 && y >= 180 && y < 280;
            (in ? inside : outside) += image.alpha(x, y) > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 3000);
    EXPECT_EQ(outside, 0);
}

// A cast member as a layer stands in its box, on the box's floor, and draws nothing outside it.
TEST_F(Pictures, ACastMemberStandsInItsLayersBox)
{
    content::PictureRenderer pictures{_icons, _faces, fs::current_path() / "data"};
    content::Layer member;
    member.kind = content::Layer::Kind::Cast;
    member.source = "mippo";
    member.cast = {{"motion", "wave"}, {"face", "happy"}};
    member.x = 100, member.y = 40, member.width = 120, member.height = 150, member.placed = true;
    content::Frame frame;
    frame.layers.push_back(member);
    auto image = pictures.render(frame, 300, 220, "en");
    int inside = 0, outside = 0, lowest = 0;
    for (int y = 0; y < 220; ++y) {
        for (int x = 0; x < 300; ++x) {
            if (image.alpha(x, y) == 0) {
                continue;
            }
            bool in = x >= 100 && x < 220 && y >= 40 && y < 190;
            (in ? inside : outside) += 1;
            lowest = std::max(lowest, y);
        }
    }
    EXPECT_GT(inside, 4000);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(lowest, 175) << "the feet stand near the floor of the box";
    // Another face is another picture.
    auto sad = frame;
    sad.layers[0].cast["face"] = "sad";
    EXPECT_NE(pictures.key(frame, 300, 220, "en"), pictures.key(sad, 300, 220, "en"));
}

}  // namespace

namespace {

// The cast's motions as drawn now, with the crawl drawn once more.
int crawlRedrawn(const std::string& motion)
{
    return content::media::motionRevision(motion) + (motion == "crawl" ? 1 : 0);
}
// The same with the rest drawn once more: what a member without a motion shows.
int idleRedrawn(const std::string& motion)
{
    return content::media::motionRevision(motion) + (motion == "idle" ? 1 : 0);
}

}  // namespace

// A motion drawn anew changes the keys of the pictures, cast entries and films that show it, and
// no other: those are drawn again from a warm cache, the rest are not.
TEST_F(Pictures, AMotionDrawnAnewChangesTheKeysOfWhatShowsItAndNoOther)
{
    using Revisions = content::media::CastRevisions;
    const fs::path data = fs::current_path() / "data";
    const content::PictureRenderer now{_icons, _faces, data};
    const content::InputDigest digestNow(data, KIDORA_MATERIALS, _scratch.path());
    const auto picture = [](nlohmann::ordered_json cast) {
        content::Layer member;
        member.kind = content::Layer::Kind::Cast;
        member.source = "mippo";
        member.cast = std::move(cast);
        member.width = 120, member.height = 150, member.placed = true;
        content::Frame frame;
        frame.layers.push_back(member);
        return frame;
    };
    struct Case {
        const char* what;
        int (*revision)(const std::string&);
        nlohmann::ordered_json cast;  // a picture's cast layer, and the same as a cast entry
        bool changes;
    };
    const Case cases[] = {
        {"the crawl", &crawlRedrawn, {{"motion", "crawl"}, {"face", "happy"}}, true},
        {"a wave beside a redrawn crawl", &crawlRedrawn, {{"motion", "wave"}, {"face", "happy"}}, false},
        {"a member at rest, untold", &crawlRedrawn, {{"face", "sad"}}, false},
        {"a redrawn rest, untold", &idleRedrawn, {{"face", "sad"}}, true},
        {"a wave beside a redrawn rest", &idleRedrawn, {{"motion", "wave"}}, false},
    };
    for (const Case& c : cases) {
        const Revisions redrawn{.motion = c.revision};
        const content::PictureRenderer then{_icons, _faces, data, redrawn};
        const content::InputDigest digestThen(data, KIDORA_MATERIALS, _scratch.path(), redrawn);
        const auto frame = picture(c.cast);
        EXPECT_EQ(now.key(frame, 300, 220, "en") != then.key(frame, 300, 220, "en"), c.changes) << c.what;
        auto entry = c.cast;
        entry["cast"] = "mippo";
        EXPECT_EQ(digestNow.reads("cast", "a", "en", entry, {}) != digestThen.reads("cast", "a", "en", entry, {}),
                  c.changes)
            << c.what << " as a cast entry";
        // A film shows its actors' motions and cues, and rests untold.
        const nlohmann::ordered_json film{{"actors", {entry, {{"cast", "bommi"}, {"cues", {c.cast}}}}}};
        EXPECT_EQ(digestNow.reads("video", "v", "en", film, {}) != digestThen.reads("video", "v", "en", film, {}),
                  c.changes || c.revision == &idleRedrawn)
            << c.what << " in a film";
    }
}

// Words in the materials' title face are drawn again when that face's version changes; words in
// the system's faces keep their keys.
TEST_F(Pictures, WordsFollowTheVersionOfTheFaceFromTheMaterials)
{
    const auto materials = [&](const char* version) {
        const auto folder = _scratch.path() / version;
        fs::create_directories(folder / "node_modules/@fontsource/fredoka");
        std::ofstream(folder / "node_modules/@fontsource/fredoka/package.json")
            << R"({"name": "@fontsource/fredoka", "version": ")" << version << "\"}";
        return folder;
    };
    const content::FontFaces older(materials("5.3.0")), newer(materials("5.4.0"));
    const content::PictureRenderer before{_icons, older}, after{_icons, newer};
    for (const char* family : {"Rounded", "Andika"}) {
        content::Layer words;
        words.kind = content::Layer::Kind::Text;
        words.family = family;
        words.text = {{"en", "Hello"}};
        content::Frame frame;
        frame.layers.push_back(words);
        EXPECT_EQ(before.key(frame, 100, 40, "en") != after.key(frame, 100, 40, "en"), family == std::string("Rounded"))
            << family;
    }
    EXPECT_NE(content::InputDigest(_scratch.path(), materials("5.3.0"), _scratch.path()).scene({}),
              content::InputDigest(_scratch.path(), materials("5.4.0"), _scratch.path()).scene({}))
        << "a scene is built again with its fonts";
}

// Words asking for an outline have it drawn round every letter, over their fill, in the layer's
// colour and width: the numerals of a game stand out as a dark outline over a tinted fill.
TEST_F(Pictures, WordsWithAStrokeAreOutlinedInItsColourAndWidth)
{
    const auto drawn = [&](const char* fill, const char* stroke, double width) {
        content::Layer words;
        words.kind = content::Layer::Kind::Text;
        words.family = "Rounded";
        words.fontSize = 120;
        words.text = {{"en", "0"}};
        words.fill = fill, words.stroke = stroke, words.strokeWidth = width;
        content::Frame frame;
        frame.layers.push_back(words);
        return _pictures.render(frame, 170, 150, "en");
    };
    // The opaque pixels of a colour, and those of any other.
    const auto count = [](const content::Image& image, std::uint32_t colour) {
        int of = 0, others = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (image.alpha(x, y) == 255) {
                    (colourAt(image, x, y) == colour ? of : others) += 1;
                }
            }
        }
        return std::pair{of, others};
    };
    constexpr std::uint32_t kInk = 0x3b2c35, kWhite = 0xffffff;
    const auto thin = drawn("#ffffff00", "#3b2c35", 2);
    const auto thick = drawn("#ffffff00", "#3b2c35", 6);
    const auto filled = drawn("#ffffff", "#3b2c35", 6);
    const auto plain = drawn("#ffffff", "", 0);

    const int thinInk = count(thin, kInk).first;
    const auto [thickInk, thickOther] = count(thick, kInk);
    EXPECT_GT(thinInk, 100) << "an outline over a clear fill is drawn";
    EXPECT_EQ(thickOther, 0) << "and is all that shows";
    EXPECT_GT(thickInk, thinInk * 2) << "as wide as asked";

    const int inside = count(filled, kWhite).first;
    EXPECT_NEAR(count(filled, kInk).first, thickInk, thickInk / 10) << "over a fill, the same outline";
    EXPECT_GT(inside, 0) << "round the fill";
    EXPECT_LT(inside, count(plain, kWhite).first) << "whose edge the outline covers";
}

namespace {

// A solid layer draws its solid inside its box through the SVG path, and how it is seen is in the
// picture's key, so that a net drawn open is not the closed solid's cached picture.
TEST_F(Pictures, ASolidLayerDrawsInItsBoxAndItsViewIsInTheKey)
{
    content::Layer cube;
    cube.kind = content::Layer::Kind::Solid;
    cube.source = "cube";
    cube.solid = {{"shape", "cube"}, {"colours", {"#e85d5d"}}};
    cube.x = 50, cube.y = 0, cube.width = 50, cube.height = 50, cube.placed = true;
    content::Frame closed, open;
    closed.layers.push_back(cube);
    cube.solid["unfold"] = "1";
    open.layers.push_back(cube);
    const auto picture = _pictures.render(closed, 100, 50, "en");
    EXPECT_EQ(picture.alpha(75, 25), 255) << "the cube fills the middle of its box";
    EXPECT_EQ(picture.alpha(25, 25), 0) << "and nothing outside it";
    EXPECT_NE(_pictures.key(closed, 100, 50, "en"), _pictures.key(open, 100, 50, "en"));
}

}  // namespace
