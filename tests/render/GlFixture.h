#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "render/Bitmap.h"
#include "render/OffscreenContext.h"
#include "render/Painter.h"
#include "support/Testing.h"

namespace render_test {

/// A real GL ES context without a window, and the painter on it; every test draws into render
/// textures or the pbuffer and reads the pixels back.
class GlTest : public testing_support::EngineTest {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 64;

    void SetUp() override
    {
        EngineTest::SetUp();
        _context = std::make_unique<render::OffscreenContext>(kWidth, kHeight);
        ASSERT_TRUE(_context->ok()) << _context->error();
        _painter = std::make_unique<render::Painter>();
    }

    void TearDown() override
    {
        base::ReleasePool::drain();
        _painter.reset();
        _context.reset();
        EngineTest::TearDown();
    }

    render::Painter& painter() { return *_painter; }
    /// Makes the fixture's context and painter current again (after a test made another).
    void makeCurrent()
    {
        _context->makeCurrent();
        _painter->makeCurrent();
    }

private:
    std::unique_ptr<render::OffscreenContext> _context;
    std::unique_ptr<render::Painter> _painter;
};

/// A pixel as 0xAARRGGBB, for readable failures.
inline std::string hex(std::uint32_t argb)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08X", argb);
    return text;
}

/// Whether each channel of two ARGB values differs by at most `tolerance`.
inline bool near(std::uint32_t a, std::uint32_t b, int tolerance = 3)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF);
        const int cb = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > tolerance) {
            return false;
        }
    }
    return true;
}

#define EXPECT_PIXEL(bitmap, x, y, argb)                                                                 \
    EXPECT_TRUE(render_test::near((bitmap).getPixel32((x), (y)), (argb)))                                \
        << "pixel (" << (x) << ", " << (y) << ") is " << render_test::hex((bitmap).getPixel32((x), (y))) \
        << ", expected " << render_test::hex(argb)

}  // namespace render_test
