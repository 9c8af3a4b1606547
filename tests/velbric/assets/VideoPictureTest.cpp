/*
 * Plays clips generated on the spot through VideoTexture and compares the colours that reach the
 * screen with the ones each clip was made from. Both tests take the same path: MediaFolder writes
 * the file, play() opens it, device->wait() runs frames until a picture is there, the subtexture
 * is wrapped in an Image on a Stage, and the painter renders it and reads the pixels back. The
 * subtexture is read only after the wait. Comparisons allow a few levels a channel, because the
 * colours pass through YUV and back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "render/GlFixture.h"
#include "render/Stage.h"
#include "support/DeviceStage.h"
#include "support/FrameLoop.h"
#include "support/MediaFiles.h"
#include "velbric/animator/AnimatorManager.h"
#include "velbric/assets/VideoManager.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/display/Image.h"

namespace {

using base::make;
using velbric::assets::VideoManager;

class VideoPictureTest : public testing_support::DeviceStageOn<render_test::GlTest> {
protected:
    // The managers are static and outlive a test, so videos and animators still running are
    // dropped here, before the device and stage they work with go away.
    void TearDown() override
    {
        VideoManager::reset();
        velbric::animator::AnimatorManager::stop();
        DeviceStageOn::TearDown();
    }
};

TEST_F(VideoPictureTest, AVideoTextureShowsTheVideosPicture)
{
    // The size, rate and length given to VideoTexture below repeat what these clip arguments
    // produce: 64 by 64, 30 frames a second, one second.
    testing_support::MediaFolder media;
    makeDevice({.gl = false});
    // Left half red, right half blue.
    const std::string clip =
        media.make("halves.mp4",
                   "-f lavfi -i \"color=red:s=64x64:r=30:d=1,drawbox=x=32:y=0:w=32:h=64:color=blue:t=fill\" "
                   "-c:v libx264 -preset ultrafast -qp 0 -pix_fmt yuv420p");
    auto video = make<velbric::assets::VideoTexture>(
        "v", "", velbric::assets::VideoLocales{{"en", {clip, 64, 64, 30, 1.0, std::nullopt}}}, "en");
    // -1 loops without end, so the clip cannot finish before it is drawn.
    video->play(-1);
    testing_support::FrameLoop loop;
    device->wait(loop, 0.2);

    auto stage = make<render::Stage>(kWidth, kHeight);
    // White matches neither half, so a picture that is absent or transparent fails both
    // comparisons.
    stage->setColor(0xFFFFFF);
    auto image = make<velbric::display::Image>(base::ref(video->subtexture()));
    stage->addChild(image);
    painter().renderStage(*stage);
    auto bitmap = painter().readBackBuffer(0, 0, kWidth, kHeight);
    // With the variable set, the rendered frame is also kept as a PNG in that folder; the checks
    // are the same either way.
    if (const char* dir = std::getenv("KIDORA_SHOTS")) {
        bitmap->savePng(std::string(dir) + "/video-texture.png");
    }
    // Columns 10 and 50 lie well inside the halves, away from the edge at 32 where the two colours
    // may blend. The expected values are one level short of full red and blue, as the round trip
    // through YUV leaves them.
    EXPECT_TRUE(render_test::near(bitmap->getPixel32(10, 32), 0xFFFE0000U, 12))
        << render_test::hex(bitmap->getPixel32(10, 32));
    EXPECT_TRUE(render_test::near(bitmap->getPixel32(50, 32), 0xFF0000FEU, 12))
        << render_test::hex(bitmap->getPixel32(50, 32));
}

// Eight bars made in RGB and encoded losslessly as 4:2:0 with the matrix and range each clip names,
// so the picture reaches the screen only through the conversion of the stream's colours.
TEST_F(VideoPictureTest, ColourBarsComeOutInTheirColoursWhateverTheStreamsMatrixAndRange)
{
    // All eight on and off combinations of the three channels, as opaque ARGB.
    constexpr std::uint32_t kBars[] = {0xFFFFFFFF, 0xFFFFFF00, 0xFF00FFFF, 0xFF00FF00,
                                       0xFFFF00FF, 0xFFFF0000, 0xFF0000FF, 0xFF000000};
    struct Encoding {
        const char* name;
        const char* scale;   // How RGB becomes YUV.
        const char* colors;  // What the stream says of it.
        int tolerance;       // Levels a channel may be off.
    };
    // Converted on the CPU (software GL), limited-range BT.709 takes libyuv's matrix, whose blue
    // term is held at 2 (its SIMD coefficients are signed bytes) where it is 2.112: a saturated
    // blue comes out up to 12 levels short.
    constexpr Encoding kEncodings[] = {
        {"bt601-limited.mp4", "out_color_matrix=bt601:out_range=tv", "-colorspace smpte170m -color_range tv", 6},
        {"bt709-limited.mp4", "out_color_matrix=bt709:out_range=tv", "-colorspace bt709 -color_range tv", 13},
        {"bt601-full.mp4", "out_color_matrix=bt601:out_range=pc", "-colorspace smpte170m -color_range pc", 6},
    };
    // Two parts of one filter graph: bars defines a labelled source for each colour, inputs lists
    // the labels in order for hstack. For i = 1 they gain
    // "color=c=0xFFFF00:s=8x64:r=30:d=1,format=rgb24[b1];" and "[b1]".
    std::string bars;
    std::string inputs;
    for (int i = 0; i < 8; ++i) {
        char colour[16];
        std::snprintf(colour, sizeof colour, "0x%06X", kBars[i] & 0xFFFFFFU);
        bars += std::string("color=c=") + colour + ":s=8x64:r=30:d=1,format=rgb24[b" + std::to_string(i) + "];";
        inputs += "[b" + std::to_string(i) + "]";
    }
    testing_support::MediaFolder media;
    makeDevice({.gl = false});
    // Left open after "scale=": each encoding appends its own scale options and the closing quote.
    // Eight bars of 8 pixels make the 64 the texture is told.
    const std::string bands = "-f lavfi -i \"" + bars + inputs + "hstack=inputs=8,scale=";
    for (const Encoding& e : kEncodings) {
        SCOPED_TRACE(e.name);
        std::string args = bands;
        args += e.scale;
        args += ",format=yuv420p\" -c:v libx264 -preset ultrafast -qp 0 ";
        args += e.colors;
        const std::string clip = media.make(e.name, args);
        auto video = make<velbric::assets::VideoTexture>(
            "v", "", velbric::assets::VideoLocales{{"en", {clip, 64, 64, 30, 1.0, std::nullopt}}}, "en");
        video->play(-1);
        testing_support::FrameLoop loop;
        device->wait(loop, 0.2);
        // Ends the whole test, since without a subtexture there is nothing to draw for this
        // encoding.
        ASSERT_NE(video->subtexture(), nullptr);
        auto stage = make<render::Stage>(kWidth, kHeight);
        auto image = make<velbric::display::Image>(base::ref(video->subtexture()));
        stage->addChild(image);
        painter().renderStage(*stage);
        auto bitmap = painter().readBackBuffer(0, 0, kWidth, kHeight);
        if (const char* dir = std::getenv("KIDORA_SHOTS")) {
            bitmap->savePng(std::string(dir) + "/video-bars-" + e.name + ".png");
        }
        for (int i = 0; i < 8; ++i) {
            // The middle of each bar: bar 3 covers columns 24 to 31 and is read at 28. Bars start
            // on even columns, so no 4:2:0 chroma sample is shared by two of them.
            const std::uint32_t got = bitmap->getPixel32(i * 8 + 4, 32);
            EXPECT_TRUE(render_test::near(got, kBars[i], e.tolerance)) << "bar " << i << ": " << render_test::hex(got);
        }
        // A video looping for ever does not end of itself, so it is stopped before the next
        // encoding starts its own.
        video->stop();
    }
}

}  // namespace
