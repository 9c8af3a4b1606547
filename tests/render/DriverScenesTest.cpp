#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "GlFixture.h"
#include "platform/DriverScenes.h"
#include "render/Mesh.h"
#include "render/RenderTexture.h"
#include "render/Texture.h"
#include "slow-signals.h"

namespace {

using base::make;
using render::Image;
using render::RenderTexture;
using render::Texture;

class DriverScenesTest : public render_test::GlTest {};

#if !defined(__SANITIZE_THREAD__)  // The thread checker has the condition variable calls of its own.
/// The rasteriser's signals slowed while it lives (tools/slow-signals.c, linked into the tests).
struct SlowSignals {
    SlowSignals() { slow_signals_start(300, 1); }
    ~SlowSignals() { slow_signals_stop(); }
    SlowSignals(const SlowSignals&) = delete;
    SlowSignals& operator=(const SlowSignals&) = delete;
};
#endif

// A film's screen, frame after frame: its picture drawn into one target and another by turns,
// each change of target sending the driver a scene; the next picture uploaded while a scene that
// drew the last may still be rasterised; a picture drawn into, then read by a draw onto another
// target; the frame sent as a present sends it. The rasteriser's signals slowed, a scene's fence
// that this thread lets go of too early is freed under its signaller.
TEST_F(DriverScenesTest, NoScenesFenceIsFreedWhileTheRasterisersThreadsSignalIt)
{
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the thread checker has condition variable calls of its own";
#else
    ASSERT_TRUE(platform::DriverScenes::holding()) << "the tests' machines draw in software, with fences";
    constexpr int kSize = 32;
    base::Ref<Texture> film = Texture::empty(kSize, kSize);
    std::vector<std::uint8_t> picture(std::size_t{kSize} * kSize * 4, 255);
    auto shown = make<Image>(film);
    auto canvas = make<RenderTexture>(kSize, kSize);
    auto screen = make<RenderTexture>(kSize, kSize);
    auto drawn = make<Image>(canvas);
    const SlowSignals slow;
    for (int frame = 0; frame < 100; ++frame) {
        painter().planFrame({}, 0);
        for (int i = 0; i < 4; ++i) {
            canvas->draw(*shown);
            screen->draw(*shown);
        }
        if (frame % 10 == 9) {
            std::fill_n(picture.begin(), kSize * 4, static_cast<std::uint8_t>(frame));
            film->base().uploadRegion(0, 0, kSize, kSize, picture);
            screen->draw(*drawn);
        }
        glFlush();                       // The present,
        platform::DriverScenes::hold();  // and the display's hold of what it sent.
    }
    glFinish();
    EXPECT_GT(slow_signals_slowed(), 100) << "the rasteriser's threads signal through the test program's calls";
    EXPECT_EQ(slow_signals_destroyed(), 0);
#endif
}

// The driver frees the fence of a scene it takes up again while the last of its threads to
// signal it may still be inside: each scene sent stays held until a later one has passed, so that
// few stay held.
TEST_F(DriverScenesTest, ASceneStaysHeldUntilALaterOnePassed)
{
    ASSERT_TRUE(platform::DriverScenes::holding()) << "the tests' machines draw in software, with fences";
    for (int frame = 0; frame < 30; ++frame) {
        glClear(GL_COLOR_BUFFER_BIT);
        glFlush();                       // As a present sends the frame,
        platform::DriverScenes::hold();  // and the display holds it.
        ASSERT_GT(platform::DriverScenes::held(), 0U) << frame;
    }
    glFinish();
    platform::DriverScenes::hold();
    ASSERT_EQ(platform::DriverScenes::held(), 1U) << "those before the newest passed one go";
    EXPECT_TRUE(platform::DriverScenes::oldestPassed());
}

}  // namespace
