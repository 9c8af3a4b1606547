#include "MediaTesting.h"
#include "media/Cast.h"

using namespace content::media;

namespace {

class CastTest : public media_testing::MediaTest {
protected:
    void SetUp() override
    {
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
            std::uint8_t alpha =
                image.pixels[static_cast<std::size_t>(y) * image.stride + static_cast<std::size_t>(x) * 4 + 3];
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
            for (double t : {0.0, motionLength(motion) * 0.37, motionLength(motion) * 0.81}) {
                Image image = renderCast({.cast = cast, .motion = motion, .face = "happy", .time = t}, 90, options);
                auto [inked, edge] = coverage(image);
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
    EXPECT_EQ(renderCast(pose, 120, options).pixels, base.pixels);
    std::vector<std::vector<std::uint8_t>> seen{base.pixels};
    for (const std::string& face : faces()) {
        if (face != "happy") {
            CastPose other = pose;
            other.face = face;
            seen.push_back(renderCast(other, 120, options).pixels);
        }
    }
    CastPose tinted = pose;
    tinted.tint = "#ff8844";
    seen.push_back(renderCast(tinted, 120, options).pixels);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        for (std::size_t j = i + 1; j < seen.size(); ++j) {
            EXPECT_NE(seen[i], seen[j]) << i << " and " << j << " look the same";
        }
    }
    CastPose doctor{.cast = "person", .look = "5:curly_black:doctor"}, chef{.cast = "person", .look = "1:bun_red:chef"};
    EXPECT_NE(renderCast(doctor, 120, options).pixels, renderCast(chef, 120, options).pixels);
}

// The middle of the picture's dark ink (outlines, pupils), in pixels.
std::pair<double, double> inkCentre(const Image& image)
{
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p =
                &image.pixels[static_cast<std::size_t>(y) * image.stride + static_cast<std::size_t>(x) * 4];
            if (p[3] > 200 && p[0] < 80 && p[1] < 80 && p[2] < 80) {
                sx += x, sy += y, ++n;
            }
        }
    }
    return {sx / n, sy / n};
}

TEST_F(CastTest, AGazeTurnsThePupilsThatWayOnTheScreenMirroredOrNot)
{
    for (bool mirrored : {false, true}) {
        auto looking = [&](double gaze) {
            CastPose pose{.cast = "drakko", .motion = "idle", .face = "happy", .mirrored = mirrored, .gaze = gaze};
            return inkCentre(renderCast(pose, 200, options));
        };
        EXPECT_GT(looking(90).first, looking(270).first) << "mirrored " << mirrored;
        EXPECT_GT(looking(180).second, looking(0).second) << "mirrored " << mirrored;
    }
    CastPose plain{.cast = "drakko", .motion = "idle", .face = "happy"};
    CastPose up = plain;
    up.gaze = 0;
    EXPECT_NE(renderCast(plain, 120, options).pixels, renderCast(up, 120, options).pixels);
}

TEST_F(CastTest, UnknownNamesAreErrors)
{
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
    CastPose mirrored = holding;
    mirrored.mirrored = true;
    EXPECT_NE(renderCast(mirrored, 120, options).pixels, b.pixels);
    CastPose lost = plain;
    lost.held = "kit/none.svg";
    EXPECT_THROW(renderCast(lost, 120, options), MediaError);
}

}  // namespace
