/*
 * Draws figures with renderCast and judges the pictures by their pixels, with no stored reference
 * images. Some tests compare whole pictures with one another for equality or difference. Others
 * dress a figure in small SVG files of pure green or blue, written to the scratch folder, and find
 * those colours again to learn where the clothing went. Bad names and missing files are expected
 * to throw MediaError.
 */
#include <fstream>

#include "MediaTesting.h"
#include "media/Cast.h"

using namespace content::media;

namespace {

class CastTest : public media_testing::MediaTest {
protected:
    void SetUp() override
    {
        // The base fixture points dataDir at an empty scratch folder, so the repository's folder
        // has to be set after it; called last, the base would overwrite it. The cache stays in the
        // scratch folder.
        MediaTest::SetUp();
        options.dataDir = repoData();
    }
};

// Counts opaque pixels, and those on the picture's edge (a cut-off figure touches it).
std::pair<long, long> coverage(const Image& image)
{
    long inked = 0, edge = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Rows are a stride apart, which may be more than width * 4, and alpha is the last of
            // a pixel's four bytes.
            std::uint8_t alpha =
                image.pixels[static_cast<std::size_t>(y) * image.stride + static_cast<std::size_t>(x) * 4 + 3];
            // Any alpha above 0 counts, so even a faint smoothed pixel on the border makes the
            // edge count nonzero.
            if (alpha > 0) {
                ++inked;
                if (x == 0 || y == 0 || x == image.width - 1 || y == image.height - 1) {
                    ++edge;
                }
            }
        }
    }
    return {inked, edge};
}

TEST_F(CastTest, EveryFigureDrawsEveryMotionWithinItsPicture)
{
    for (const std::string& cast : castNames()) {
        for (const std::string& motion : motions()) {
            // Samples the start and two uneven points within the motion: one lasting 2 seconds is
            // drawn at 0, 0.74 and 1.62.
            for (double t : {0.0, motionLength(motion) * 0.37, motionLength(motion) * 0.81}) {
                Image image = renderCast({.cast = cast, .motion = motion, .face = "happy", .time = t}, 90, options);
                auto [inked, edge] = coverage(image);
                // A picture of 60 by 90, for instance, needs more than 450 inked pixels, so a
                // blank or nearly blank figure fails.
                EXPECT_GT(inked, image.width * image.height / 12) << cast << " " << motion << " " << t;
                EXPECT_EQ(edge, 0) << cast << " " << motion << " at " << t << " is cut off";
            }
        }
    }
}

TEST_F(CastTest, FacesLooksAndTintsChangeThePictureAndTheSamePoseGivesTheSameBytes)
{
    CastPose pose{.cast = "okki", .motion = "idle", .face = "happy", .time = 0.3};
    Image base = renderCast(pose, 120, options);
    // Repeatability comes first: without it, the differences looked for below could be mere noise
    // between two renders.
    EXPECT_EQ(renderCast(pose, 120, options).pixels, base.pixels);
    std::vector<std::vector<std::uint8_t>> seen{base.pixels};
    for (const std::string& face : faces()) {
        // The base picture already has the happy face; adding it again would put two equal
        // pictures in the list and fail the comparison.
        if (face != "happy") {
            CastPose other = pose;
            other.face = face;
            seen.push_back(renderCast(other, 120, options).pixels);
        }
    }
    CastPose tinted = pose;
    tinted.tint = "#ff8844";
    seen.push_back(renderCast(tinted, 120, options).pixels);
    // Compares every pair, not just each picture with the base, so two faces drawn alike are
    // caught too.
    for (std::size_t i = 0; i < seen.size(); ++i) {
        for (std::size_t j = i + 1; j < seen.size(); ++j) {
            EXPECT_NE(seen[i], seen[j]) << i << " and " << j << " look the same";
        }
    }
    CastPose doctor{.cast = "person", .look = "5:curly_black:doctor"}, chef{.cast = "person", .look = "1:bun_red:chef"};
    EXPECT_NE(renderCast(doctor, 120, options).pixels, renderCast(chef, 120, options).pixels);
}

TEST_F(CastTest, UnknownNamesAreErrors)
{
    // Each pose spoils one value. The last three change one part each of the look
    // "2:short_brown:casual", so every part of a look has to be checked by the renderer.
    for (const CastPose& bad : {CastPose{.cast = "unicorn"}, CastPose{.cast = "mippo", .motion = "fly"},
                                CastPose{.cast = "mippo", .face = "bored"}, CastPose{.cast = "okki", .tint = "violet"},
                                CastPose{.cast = "person", .look = "9:short_brown:casual"},
                                CastPose{.cast = "person", .look = "2:spiky_brown:casual"},
                                CastPose{.cast = "person", .look = "2:short_brown:astronaut"}}) {
        EXPECT_THROW(renderCast(bad, 100, options), MediaError) << bad.cast << " " << bad.motion << " " << bad.face;
    }
}

TEST_F(CastTest, HeldThingsAndHatsGoWhereTheFigureSaysAndMissingOnesAreErrors)
{
    CastPose plain{.cast = "mippo", .motion = "wave", .face = "happy", .time = 0.2};
    CastPose holding = plain, wearing = plain;
    holding.held = "kit/effects/star.svg";
    wearing.hat = "kit/effects/heart.svg";
    Image a = renderCast(plain, 120, options), b = renderCast(holding, 120, options),
          c = renderCast(wearing, 120, options);
    EXPECT_NE(a.pixels, b.pixels);
    EXPECT_NE(a.pixels, c.pixels);
    EXPECT_NE(b.pixels, c.pixels);
    // Starts from the pose that holds the star, so the comparison is with that picture and
    // mirroring is the only difference.
    CastPose mirrored = holding;
    mirrored.mirrored = true;
    EXPECT_NE(renderCast(mirrored, 120, options).pixels, b.pixels);
    // The rest of this pose was drawn without error above, so the exception can only come from the
    // missing held file.
    CastPose lost = plain;
    lost.held = "kit/none.svg";
    EXPECT_THROW(renderCast(lost, 120, options), MediaError);
}

// Whether a pixel (Cairo's BGRA) is opaque and of one pure colour, to within rounding.
bool isColour(const std::uint8_t* p, std::uint32_t rgb)
{
    // Red is at p[2] and blue at p[0]. Each channel may be off by up to 7: for 0x00ff00, green
    // from 248 and red and blue up to 7 pass. Smoothed border pixels that are partly transparent
    // are left out by the alpha test.
    return p[3] == 255 && std::abs(p[2] - int((rgb >> 16) & 0xff)) < 8 && std::abs(p[1] - int((rgb >> 8) & 0xff)) < 8 &&
           std::abs(p[0] - int(rgb & 0xff)) < 8;
}

// How many pixels of one pure colour there are, and their mean row.
std::pair<long, double> colourPixels(const Image& image, std::uint32_t rgb)
{
    long count = 0;
    double rows = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (isColour(&image.pixels[static_cast<std::size_t>(y) * image.stride + static_cast<std::size_t>(x) * 4],
                         rgb)) {
                ++count;
                rows += y;
            }
        }
    }
    // With no matching pixel the mean is 0, which reads like the top row, so callers must check
    // the count as well before trusting the row.
    return {count, count > 0 ? rows / count : 0};
}

// How many pixels show that colour in both pictures.
long sharedPixels(const Image& a, const Image& b, std::uint32_t rgb)
{
    long both = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            // One offset serves both pictures, so b must have the same size and stride as a.
            const std::size_t at = static_cast<std::size_t>(y) * a.stride + static_cast<std::size_t>(x) * 4;
            both += isColour(&a.pixels[at], rgb) && isColour(&b.pixels[at], rgb) ? 1 : 0;
        }
    }
    return both;
}

TEST_F(CastTest, ATopCoversTheBodyOfEveryFigureAndItsSleevesRiseWithTheArms)
{
    // A green torso and blue sleeves, so that each shows by its colour alone.
    const auto top = _root / "top.svg";
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before a render reads it.
    std::ofstream(top) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100">
        <g id="sleeve_l"><rect x="0" y="0" width="50" height="100" fill="#0000ff"/></g>
        <g id="torso"><rect x="50" y="0" width="100" height="100" fill="#00ff00"/></g>
        <g id="sleeve_r"><rect x="150" y="0" width="50" height="100" fill="#0000ff"/></g></svg>)";
    constexpr double kHeight = 200;
    for (const char* cast : {"mippo", "bommi", "chick"}) {
        Image still = renderCast({.cast = cast, .motion = "idle", .top = top.string()}, kHeight, options);
        Image raised =
            renderCast({.cast = cast, .motion = "cheer", .time = 0.3, .top = top.string()}, kHeight, options);
        auto [torso, torsoRow] = colourPixels(still, 0x00ff00);
        auto [sleeves, stillRow] = colourPixels(still, 0x0000ff);
        auto [sleevesUp, raisedRow] = colourPixels(raised, 0x0000ff);
        // The torso must fill more than a sixtieth of the picture, so a few stray green pixels
        // don't pass.
        EXPECT_GT(torso, still.width * still.height / 60) << cast << ": the torso hardly shows";
        EXPECT_GT(sleeves, 0) << cast << ": no sleeves";
        EXPECT_GT(sleevesUp, 0) << cast << ": no sleeves on raised arms";
        // Rows count downward, so a smaller mean row is higher up: the raised sleeves must lie, on
        // average, above the resting torso.
        EXPECT_LT(raisedRow, torsoRow) << cast << ": the sleeves stayed down with the arms up";
        // Most of a raised sleeve lies where no resting sleeve did: it turned with its arm (the
        // chick's short wings turn about their middle, so theirs keep much of their place).
        if (std::string(cast) != "chick") {
            // If 400 blue pixels show with the arms up, fewer than 200 of them may be blue in the
            // resting picture too.
            EXPECT_LT(sharedPixels(still, raised, 0x0000ff), sleevesUp / 2) << cast;
        }
    }
}

TEST_F(CastTest, AMaskSitsOverTheEyesWhereAHatSitsOnTheHeadAndATopWithoutTorsoIsAnError)
{
    const auto mask = _root / "mask.svg", hat = _root / "hat.svg", bad = _root / "bad.svg";
    // Mask and hat share this band, so data-fit="eyes" is the only difference between the two
    // files and must account for any difference in height.
    const char* rest = R"(viewBox="0 0 120 40"><rect width="120" height="40" fill="#00ff00"/></svg>)";
    std::ofstream(mask) << R"(<svg xmlns="http://www.w3.org/2000/svg" data-fit="eyes" )" << rest;
    std::ofstream(hat) << R"(<svg xmlns="http://www.w3.org/2000/svg" )" << rest;
    std::ofstream(bad) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100"><g id="shirt"/></svg>)";
    // Over the eyes, the band sits well below where a hat does.
    auto band = [&](const std::filesystem::path& worn) {
        return colourPixels(renderCast({.cast = "mippo", .hat = worn.string()}, 200, options), 0x00ff00);
    };
    auto [maskPixels, maskRow] = band(mask);
    auto [hatPixels, hatRow] = band(hat);
    EXPECT_GT(maskPixels, 0);
    EXPECT_GT(hatPixels, 0);
    // The margin is 20 rows of a picture drawn at 200: with the hat's mean at row 40, the mask's
    // must be beyond 60.
    EXPECT_GT(maskRow, hatRow + 20) << "the mask sits no lower than the hat";
    EXPECT_THROW(renderCast({.cast = "bommi", .top = bad.string()}, 120, options), MediaError);
    EXPECT_THROW(renderCast({.cast = "bommi", .top = (_root / "none.svg").string()}, 120, options), MediaError);
}

}  // namespace
