#include <gtest/gtest.h>

#include <future>
#include <span>
#include <vector>

#include "GlFixture.h"
#include "base/Error.h"
#include "platform/EglSharedContext.h"
#include "platform/PictureConverter.h"
#include "render/Bitmap.h"
#include "render/Container.h"
#include "render/Mesh.h"
#include "render/RenderTexture.h"
#include "render/TextureUploader.h"
#include "render/YuvTexture.h"

namespace {

using base::make;
using render::Bitmap;
using render::Image;
using render::RenderTexture;
using render::Texture;

class TextureTest : public render_test::GlTest {};

TEST_F(TextureTest, AccountsForBytesAndRegions)
{
    const auto before = Texture::totalBytes();
    const int liveBefore = Texture::liveTextures();
    std::vector<std::uint8_t> px(std::size_t{64} * 32 * 4, 255);
    auto page = Texture::fromPixels(64, 32, px);
    auto mipmapped = Texture::empty(16, 16, {.mipmaps = true});
    EXPECT_EQ(Texture::totalBytes() - before, 64 * 32 * 4 + 16 * 16 * 4 * 4 / 3);
    EXPECT_EQ(Texture::liveTextures() - liveBefore, 2);
    // A video texture counts what it holds: planes, a byte a sample (Y of 33 x 17, U and V of
    // 17 x 9 each); a picture converted to RGBA, 4 bytes a pixel, once its planes are gone; both
    // while both exist.
    constexpr std::int64_t kAtlases = 64 * 32 * 4 + 16 * 16 * 4 * 4 / 3;
    constexpr std::int64_t kPlanes = 33 * 17 + 2 * 17 * 9;
    constexpr std::int64_t kRgba = std::int64_t{33} * 17 * 4;
    auto video = make<render::YuvTexture>(33, 17);
    const std::vector<std::uint8_t> luma(33UL * 17, 90), chroma(17UL * 9, 128), rgba(33UL * 17 * 4, 255);
    video->uploadPlanes(33, 17, luma, chroma, chroma);
    EXPECT_EQ(Texture::totalBytes() - before, kAtlases + kPlanes);
    video->uploadRgb(33, 17, rgba);
    EXPECT_EQ(Texture::totalBytes() - before, kAtlases + kRgba);
    video->uploadPlanes(33, 17, luma, chroma, chroma);
    EXPECT_EQ(Texture::totalBytes() - before, kAtlases + kRgba + kPlanes);
    video->dispose();
    EXPECT_EQ(Texture::liveTextures() - liveBefore, 2);
    // Made before any picture, it counts the form the pictures will come in.
    auto waiting = make<render::YuvTexture>(33, 17);
    EXPECT_EQ(Texture::totalBytes() - before,
              kAtlases + (render::YuvTexture::pictureFormat() == platform::PictureFormat::Rgba ? kRgba : kPlanes));
    waiting->dispose();

    auto frame = Texture::fromTexture(page, {16, 8, 32, 16});
    auto inner = Texture::fromTexture(frame, {8, 4, 8, 8});  // Regions of regions.
    EXPECT_EQ(&inner->base(), page.get());
    const render::Rect uv = inner->uvRegion();
    EXPECT_FLOAT_EQ(uv.x, 24.0f / 64);
    EXPECT_FLOAT_EQ(uv.y, 12.0f / 32);
    EXPECT_FLOAT_EQ(uv.width, 8.0f / 64);
    auto image = make<Image>(inner);
    EXPECT_EQ(image->width(), 8);

    auto scaled = Texture::fromPixels(64, 32, px, {.scale = 2});
    EXPECT_EQ(scaled->width(), 32);  // Points, not pixels.

    page->dispose();
    mipmapped->dispose();
    scaled->dispose();
    EXPECT_EQ(Texture::totalBytes(), before);
    EXPECT_THROW(Texture::empty(0, 10), base::ArgumentError);
    EXPECT_THROW(Texture::fromPixels(4, 4, std::vector<std::uint8_t>(10)), base::ArgumentError);
}

TEST_F(TextureTest, BundledDrawsIntoARenderTextureAreOneDrawCall)
{
    auto canvas = make<RenderTexture>(64, 64);
    canvas->clear();
    std::vector<std::uint8_t> px(std::size_t{4} * 4 * 4, 255);
    auto brush = make<Image>(Texture::fromPixels(4, 4, px));
    brush->setColor(0xFF0000);
    const auto calls = painter().totalDrawCalls();
    canvas->drawBundled([&] {
        for (int i = 0; i < 50; ++i) {
            brush->setPosition(static_cast<float>(i), static_cast<float>(i));
            canvas->draw(*brush);
        }
    });
    EXPECT_EQ(painter().totalDrawCalls() - calls, 1);
    auto pixels = canvas->readPixels();
    EXPECT_PIXEL(*pixels, 20, 21, 0xFFFF0000u);
    EXPECT_EQ(pixels->getPixel32(40, 2), 0u);
    auto corner = canvas->readPixels({48, 48, 8, 8});
    EXPECT_EQ(corner->width(), 8);
    EXPECT_PIXEL(*corner, 2, 2, 0xFFFF0000u);  // (50, 50) lies on the stroke.
}

TEST_F(TextureTest, VideoFramesGoIntoTheCornerOfTheirTexture)
{
    // A 6 x 3 picture in an 8 x 4 texture, shown through the region of its own size.
    auto frameTexture = Texture::empty(8, 4);
    auto picture = Texture::fromTexture(frameTexture, {0, 0, 6, 3});
    auto screen = make<Image>(picture);
    auto canvas = make<RenderTexture>(6, 3);
    for (std::uint8_t shade : {std::uint8_t{40}, std::uint8_t{200}}) {
        std::vector<std::uint8_t> frame(std::size_t{6} * 3 * 4, shade);
        for (std::size_t i = 3; i < frame.size(); i += 4) {
            frame[i] = 255;
        }
        auto& base = static_cast<render::ConcreteTexture&>(frameTexture->base());
        base.uploadRegion(0, 0, 6, 3, frame);
        canvas->clear();
        canvas->draw(*screen);
        auto pixels = canvas->readPixels();
        const std::uint32_t grey = 0xFF000000u | shade * 0x010101u;
        EXPECT_PIXEL(*pixels, 0, 0, grey);
        EXPECT_PIXEL(*pixels, 5, 2, grey);
    }
    // A part of a bigger picture, read out of its rows: pixel (x, y) of the frame is red x, green y.
    std::vector<std::uint8_t> frame(std::size_t{6} * 3 * 4);
    for (std::size_t i = 0; i < frame.size(); i += 4) {
        frame[i] = static_cast<std::uint8_t>(40 * (i / 4 % 6));
        frame[i + 1] = static_cast<std::uint8_t>(40 * (i / 4 / 6));
        frame[i + 3] = 255;
    }
    // Straight alpha is premultiplied on the way; premultiplied rows go as they are.
    for (const bool premultiplied : {false, true}) {
        SCOPED_TRACE(premultiplied ? "premultiplied" : "straight alpha");
        auto part = Texture::empty(8, 4, {.premultipliedAlpha = premultiplied});
        auto& partBase = static_cast<render::ConcreteTexture&>(part->base());
        partBase.uploadRegion(0, 0, 6, 3, std::vector<std::uint8_t>(std::size_t{6} * 3 * 4, 255));
        partBase.uploadRegion(2, 1, 3, 2, std::span<const std::uint8_t>(frame).subspan(std::size_t{6 + 2} * 4), 6);
        auto partScreen = make<Image>(Texture::fromTexture(part, {0, 0, 6, 3}));
        canvas->clear();
        canvas->draw(*partScreen);
        auto pixels = canvas->readPixels();
        EXPECT_PIXEL(*pixels, 2, 1, 0xFF502800u);
        EXPECT_PIXEL(*pixels, 4, 2, 0xFFA05000u);
        EXPECT_PIXEL(*pixels, 1, 1, 0xFFFFFFFFu) << "left as it was";
        // A first picture that covers the whole texture is what the texture is made from.
        auto whole = Texture::empty(6, 3, {.premultipliedAlpha = premultiplied});
        static_cast<render::ConcreteTexture&>(whole->base()).uploadRegion(0, 0, 6, 3, frame);
        auto wholeScreen = make<Image>(whole);
        canvas->clear();
        canvas->draw(*wholeScreen);
        pixels = canvas->readPixels();
        EXPECT_PIXEL(*pixels, 0, 0, 0xFF000000u);
        EXPECT_PIXEL(*pixels, 2, 1, 0xFF502800u);
        EXPECT_PIXEL(*pixels, 5, 2, 0xFFC85000u);
    }
    auto& base = static_cast<render::ConcreteTexture&>(frameTexture->base());
    EXPECT_THROW(base.uploadRegion(4, 0, 6, 3, std::vector<std::uint8_t>(std::size_t{6} * 3 * 4)), base::ArgumentError);
    EXPECT_THROW(base.uploadRegion(0, 0, 2, 3, std::vector<std::uint8_t>(std::size_t{6} * 2 * 4), 6),
                 base::ArgumentError)
        << "too few rows for the row length";
}

TEST_F(TextureTest, AnOpaquePictureReplacesWhatIsBelowUnlessFaded)
{
    // A converted video picture is drawn without blending; faded or tinted with alpha, it blends.
    auto video = make<render::YuvTexture>(4, 4);
    const std::vector<std::uint8_t> rgba = [] {
        std::vector<std::uint8_t> px(4UL * 4 * 4);
        for (std::size_t i = 0; i < px.size(); i += 4) {
            px[i] = 0;
            px[i + 1] = 0;
            px[i + 2] = 255;
            px[i + 3] = 255;
        }
        return px;
    }();
    video->uploadRgb(4, 4, rgba);
    EXPECT_TRUE(video->opaque());
    auto scene = make<render::Container>();
    scene->addChild(make<render::Quad>(4, 4, 0xFF0000));
    auto picture = make<Image>(video);
    scene->addChild(picture);
    auto canvas = make<RenderTexture>(4, 4);
    for (const float alpha : {1.0f, 0.5f}) {
        picture->setAlpha(alpha);
        canvas->clear();
        canvas->draw(*scene);
        EXPECT_PIXEL(*canvas->readPixels(), 2, 2, alpha == 1 ? 0xFF0000FFu : 0xFF800080u);
    }
}

TEST_F(TextureTest, PlanarPicturesConvertToRgbAsTheirColoursSay)
{
    using render::YuvColors;
    using render::YuvMatrix;
    struct Case {
        YuvColors colors;
        std::uint8_t y, u, v;
        std::uint32_t rgb;
    };
    constexpr Case kCases[] = {
        {{YuvMatrix::Bt601, false}, 235, 128, 128, 0xFFFFFFFF}, {{YuvMatrix::Bt601, false}, 16, 128, 128, 0xFF000000},
        {{YuvMatrix::Bt601, false}, 81, 90, 240, 0xFFFF0000},   {{YuvMatrix::Bt601, false}, 145, 54, 34, 0xFF00FF00},
        {{YuvMatrix::Bt709, false}, 63, 102, 240, 0xFFFF0000},  {{YuvMatrix::Bt709, false}, 173, 42, 26, 0xFF00FF00},
        {{YuvMatrix::Bt601, true}, 76, 85, 255, 0xFFFF0000},    {{YuvMatrix::Bt709, true}, 255, 128, 128, 0xFFFFFFFF},
    };
    // A 4 x 2 picture in the corner of a 5 x 3 texture (odd, so U and V cover one pixel more),
    // drawn beside an RGBA texture that must keep its own program.
    auto planes = make<render::YuvTexture>(5, 3);
    auto picture = Texture::fromTexture(planes, {0, 0, 4, 2});
    auto video = make<Image>(picture);
    auto plain = make<Image>(Texture::fromPixels(1, 1, std::vector<std::uint8_t>{10, 20, 30, 255}));
    plain->setX(4);
    auto both = make<render::Container>();
    both->addChild(video);
    both->addChild(plain);
    auto canvas = make<RenderTexture>(5, 2);
    for (const Case& c : kCases) {
        const std::vector<std::uint8_t> y(std::size_t{4} * 2, c.y);
        const std::vector<std::uint8_t> u(2, c.u);
        const std::vector<std::uint8_t> v(2, c.v);
        planes->uploadPlanes(4, 2, y, u, v, c.colors);
        canvas->clear();
        canvas->draw(*both);
        auto pixels = canvas->readPixels();
        SCOPED_TRACE(testing::Message() << "Y " << int{c.y} << " U " << int{c.u} << " V " << int{c.v});
        EXPECT_TRUE(render_test::near(pixels->getPixel32(0, 0), c.rgb, 4))
            << render_test::hex(pixels->getPixel32(0, 0));
        EXPECT_TRUE(render_test::near(pixels->getPixel32(3, 1), c.rgb, 4))
            << render_test::hex(pixels->getPixel32(3, 1));
        EXPECT_PIXEL(*pixels, 4, 0, 0xFF0A141E);
    }
    EXPECT_THROW(planes->uploadPlanes(4, 2, std::vector<std::uint8_t>(7), std::vector<std::uint8_t>(2),
                                      std::vector<std::uint8_t>(2)),
                 base::ArgumentError);
}

TEST_F(TextureTest, PicturesConvertedOnceShowThePixelsOfTheirPlanes)
{
    // A 7 x 5 picture (odd: chroma covers one pixel more) with hard light edges, in the corner of
    // an 8 x 8 texture. Converted once on the CPU it must draw as its planes do: to a level at its
    // own size, with colours that jump from sample to sample; and three times as large, where the
    // smoothed edge meets the texture's unused rest, with colours that change gently (there the
    // colour blends between converted pixels, not between samples: a hard colour edge would be
    // softened differently, and colours that overshoot are cut at another step; the two
    // roundings, the GPU's between samples and the converter's, then part by up to 4 levels).
    constexpr int kW = 7;
    constexpr int kH = 5;
    struct Case {
        bool hardColours;
        float scale;
        render::YuvColors colors;
    };
    constexpr Case kCases[] = {
        {true, 1, {render::YuvMatrix::Bt601, false}},
        {true, 1, {render::YuvMatrix::Bt709, true}},
        {false, 3, {render::YuvMatrix::Bt601, false}},
        {false, 3, {render::YuvMatrix::Bt709, true}},
    };
    std::vector<std::uint8_t> y(std::size_t{kW} * kH), u(std::size_t{4} * 3), v(std::size_t{4} * 3);
    for (std::size_t i = 0; i < y.size(); ++i) {
        y[i] = static_cast<std::uint8_t>(i % 3 == 0 ? 200 : 60 + 4 * i);
    }
    auto planes = make<render::YuvTexture>(8, 8);
    auto converted = make<render::YuvTexture>(8, 8);
    auto planesImage = make<Image>(Texture::fromTexture(planes, {0, 0, kW, kH}));
    auto convertedImage = make<Image>(Texture::fromTexture(converted, {0, 0, kW, kH}));
    platform::PictureConverter converter;
    std::vector<std::uint8_t> rgba(std::size_t{kW} * kH * 4);
    for (const Case& c : kCases) {
        for (std::size_t i = 0; i < u.size(); ++i) {
            u[i] = static_cast<std::uint8_t>(c.hardColours ? (i % 2 == 0 ? 16 : 240) : 120 + 2 * i);
            v[i] = static_cast<std::uint8_t>(c.hardColours ? 255 - 20 * i : 136 - 2 * i);
        }
        planes->uploadPlanes(kW, kH, y, u, v, c.colors);
        converter.convert({{y.data(), u.data(), v.data()}, {kW, 4, 4}}, kW, kH,
                          c.colors.matrix == render::YuvMatrix::Bt709, c.colors.fullRange, rgba.data());
        converted->uploadRgb(kW, kH, rgba);
        EXPECT_EQ(planes->shading(), planes.get());
        EXPECT_EQ(converted->shading(), nullptr);
        const int w = static_cast<int>(kW * c.scale);
        const int h = static_cast<int>(kH * c.scale);
        auto canvas = make<RenderTexture>(w, h);
        for (auto* image : {planesImage.get(), convertedImage.get()}) {
            image->setScaleX(c.scale);
            image->setScaleY(c.scale);
        }
        canvas->clear();
        canvas->draw(*planesImage);
        auto expected = canvas->readPixels();
        canvas->clear();
        canvas->draw(*convertedImage);
        auto shown = canvas->readPixels();
        int wrong = 0;
        for (int py = 0; py < h; ++py) {
            for (int px = 0; px < w; ++px) {
                const std::uint32_t a = expected->getPixel32(px, py);
                const std::uint32_t b = shown->getPixel32(px, py);
                if (!render_test::near(a, b, c.scale == 1 ? 1 : 4) && wrong++ == 0) {
                    ADD_FAILURE() << "scale " << c.scale << " at " << px << ", " << py << ": " << render_test::hex(a)
                                  << " against " << render_test::hex(b);
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
    // New planes bring the fragment program back.
    converted->uploadPlanes(kW, kH, y, u, v);
    EXPECT_EQ(converted->shading(), converted.get());
    EXPECT_THROW(converted->uploadRgb(kW, kH, std::vector<std::uint8_t>(kW * kH * 4 - 1)), base::ArgumentError);
}

TEST_F(TextureTest, AConvertedPictureSendsOnlyItsChangedCells)
{
    // A 70 x 40 picture (cells of 64 and 6 columns, in bands of 16, 16 and 8 rows) in the corner
    // of a 72 x 48 texture, drawn whole so that the repeated edges show. Red first; then blue,
    // said to have changed only in one cell, then in another: only those turn blue, with the
    // edges beside them.
    constexpr int kW = 70;
    constexpr int kH = 40;
    const auto solid = [](std::uint8_t r, std::uint8_t b) {
        std::vector<std::uint8_t> px(std::size_t{kW} * kH * 4);
        for (std::size_t i = 0; i < px.size(); i += 4) {
            px[i] = r;
            px[i + 2] = b;
            px[i + 3] = 255;
        }
        return px;
    };
    const std::vector<std::uint8_t> red = solid(255, 0);
    const std::vector<std::uint8_t> blue = solid(0, 255);
    auto video = make<render::YuvTexture>(72, 48);
    auto image = make<Image>(video);
    auto canvas = make<RenderTexture>(72, 48);
    image->setTextureSmoothing(render::TextureSmoothing::None);
    const auto colourAt = [&](int x, int y) {
        canvas->clear();
        canvas->draw(*image);
        return canvas->readPixels()->getPixel32(x, y);
    };
    constexpr std::uint32_t kRed = 0xFFFF0000;
    constexpr std::uint32_t kBlue = 0xFF0000FF;
    // Band by band, two columns each.
    const std::vector<std::uint8_t> middleRight{0, 0, 0, 1, 0, 0};
    video->uploadRgb(kW, kH, red, middleRight);  // Holds no picture yet: all of it is sent.
    EXPECT_EQ(colourAt(3, 20), kRed);
    video->uploadRgb(kW, kH, blue, middleRight);
    EXPECT_EQ(colourAt(66, 20), kBlue);
    EXPECT_EQ(colourAt(63, 20), kRed) << "the cell to the left";
    EXPECT_EQ(colourAt(66, 15), kRed) << "the cell above";
    EXPECT_EQ(colourAt(66, 32), kRed) << "the cell below";
    EXPECT_EQ(colourAt(70, 16), kBlue) << "the right edge repeated";
    EXPECT_EQ(colourAt(70, 32), kRed);
    EXPECT_EQ(colourAt(66, 40), kRed) << "the last row, below a cell left out";
    video->uploadRgb(kW, kH, blue, std::vector<std::uint8_t>{0, 0, 0, 0, 1, 0});
    EXPECT_EQ(colourAt(3, 39), kBlue);
    EXPECT_EQ(colourAt(63, 40), kBlue) << "the last row repeated";
    EXPECT_EQ(colourAt(64, 39), kRed);
    EXPECT_EQ(colourAt(70, 39), kRed);
    EXPECT_EQ(colourAt(3, 5), kRed);
    // Cells that do not fit the picture, or a picture of another size, send all of it.
    video->uploadRgb(kW, kH, red, std::vector<std::uint8_t>{0, 0, 0});
    EXPECT_EQ(colourAt(3, 5), kRed);
    EXPECT_EQ(colourAt(66, 20), kRed);
    video->uploadRgb(kW, 30, std::vector<std::uint8_t>(blue.begin(), blue.begin() + std::ptrdiff_t{kW} * 30 * 4),
                     middleRight);
    EXPECT_EQ(colourAt(3, 5), kBlue);
}

/// Converted pictures sent by the worker beside the fixture's context.
class UploaderTest : public TextureTest {
protected:
    static constexpr int kW = 70;  // In a 72 x 48 texture: cells of 64 and 6 columns, bands of 16, 16 and 8 rows.
    static constexpr int kH = 40;
    using Picture = std::vector<std::uint8_t>;

    void SetUp() override
    {
        TextureTest::SetUp();
        auto uploader = std::make_unique<render::TextureUploader>(platform::EglSharedContext::shareCurrent());
        ASSERT_TRUE(uploader->ok());
        painter().setUploader(std::move(uploader));
    }

    static Picture solid(std::uint32_t rgb)
    {
        Picture px(std::size_t{kW} * kH * 4);
        for (std::size_t i = 0; i < px.size(); i += 4) {
            px[i] = static_cast<std::uint8_t>(rgb >> 16);
            px[i + 1] = static_cast<std::uint8_t>(rgb >> 8);
            px[i + 2] = static_cast<std::uint8_t>(rgb);
            px[i + 3] = 255;
        }
        return px;
    }
    /// Paints the cell at column `column`, band `band` of `picture`.
    static void paintCell(Picture& picture, int column, int band, std::uint32_t rgb)
    {
        for (int y = band * 16; y < std::min(kH, band * 16 + 16); ++y) {
            for (int x = column * 64; x < std::min(kW, column * 64 + 64); ++x) {
                auto* p = &picture[(static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)) * 4];
                p[0] = static_cast<std::uint8_t>(rgb >> 16);
                p[1] = static_cast<std::uint8_t>(rgb >> 8);
                p[2] = static_cast<std::uint8_t>(rgb);
            }
        }
    }
    /// Checks the texture drawn whole against `picture`, in every cell and on the repeated edges.
    static void expectShows(const base::Ref<render::YuvTexture>& video, const Picture& picture, const std::string& step)
    {
        auto image = make<Image>(video);
        image->setTextureSmoothing(render::TextureSmoothing::None);
        auto canvas = make<RenderTexture>(72, 48);
        canvas->draw(*image);
        const auto shown = canvas->readPixels();
        for (const int x : {3, 63, 66, 70}) {
            for (const int y : {5, 20, 39, 40}) {
                const auto* p = &picture[(static_cast<std::size_t>(std::min(y, kH - 1)) * kW +
                                          static_cast<std::size_t>(std::min(x, kW - 1))) *
                                         4];
                const std::uint32_t want =
                    0xFF000000U | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
                EXPECT_EQ(render_test::hex(shown->getPixel32(x, y)), render_test::hex(want))
                    << step << ", at " << x << ", " << y;
            }
        }
    }
};

TEST_F(UploaderTest, PicturesShowInOrderFromTheSettleAfterTheirUpload)
{
    // The worker fills the second texture, which holds the picture before the one shown: it takes
    // what changed in both, or all of it after a picture that came whole (a seek).
    constexpr std::uint32_t kRed = 0xFF0000;
    const std::vector<std::uint8_t> none;
    const auto cells = [](int column, int band) {
        std::vector<std::uint8_t> c(6, 0);
        c[(static_cast<std::size_t>(band) * 2) + static_cast<std::size_t>(column)] = 1;
        return c;
    };
    Picture p2 = solid(kRed);
    paintCell(p2, 1, 1, 0x0000FF);
    Picture p3 = p2;
    paintCell(p3, 0, 2, 0x00FF00);
    Picture p5 = solid(0xFFFF00);
    paintCell(p5, 0, 0, 0xFF00FF);
    struct Step {
        const char* what;
        Picture picture;
        std::vector<std::uint8_t> cells;
    };
    const std::vector<Step> steps{
        {"first, into the texture made on the worker", solid(kRed), none},
        {"one cell, into a new second texture", p2, cells(1, 1)},
        {"another cell, over the picture two before", p3, cells(0, 2)},
        {"after a seek", solid(0xFFFF00), none},
        {"one cell after the seek", p5, cells(0, 0)},
        {"one cell more", p5, cells(1, 2)},
    };
    auto video = make<render::YuvTexture>(72, 48);
    const Picture* before = nullptr;
    for (const Step& step : steps) {
        Picture pixels = step.picture;
        video->uploadRgb(kW, kH, pixels, step.cells);
        if (before != nullptr) {
            expectShows(video, *before, std::string(step.what) + ", before it settles");
        } else {
            EXPECT_FALSE(video->showsPicture()) << "nothing to show before the first picture is there";
        }
        video->settleAll();
        EXPECT_TRUE(video->showsPicture());
        expectShows(video, step.picture, step.what);
        before = &step.picture;
    }
}

TEST_F(UploaderTest, ABusyWorkerHoldsTheNewestPictureAndKeepsTheFrameWaitingForNothing)
{
    // While the worker is busy, settling keeps the picture shown, and pictures given meanwhile
    // wait: the newest replaces the one held, their changed cells adding up, so that the second
    // texture (two pictures behind) takes every cell that changed since.
    const auto cells = [](std::initializer_list<std::pair<int, int>> changed) {
        std::vector<std::uint8_t> c(6, 0);
        for (const auto& [column, band] : changed) {
            c[(static_cast<std::size_t>(band) * 2) + static_cast<std::size_t>(column)] = 1;
        }
        return c;
    };
    Picture p1 = solid(0xFF0000);
    Picture p2 = p1;
    paintCell(p2, 1, 1, 0x0000FF);
    Picture p3 = p2;
    paintCell(p3, 0, 0, 0x00FF00);
    Picture p4 = p3;
    paintCell(p4, 1, 2, 0xFFFF00);
    Picture p5 = p4;
    paintCell(p5, 0, 2, 0xFF00FF);
    auto video = make<render::YuvTexture>(72, 48);
    for (const auto& [picture, changed] : {std::pair{&p1, std::vector<std::uint8_t>{}}, {&p2, cells({{1, 1}})}}) {
        Picture pixels = *picture;
        video->uploadRgb(kW, kH, pixels, changed);
        video->settleAll();
    }
    expectShows(video, p2, "settled");

    std::promise<void> release;
    auto busy = painter().uploader()->send([wait = release.get_future().share()] { wait.wait(); });
    for (const auto& [picture, changed] :
         {std::pair{&p3, cells({{0, 0}})}, {&p4, cells({{1, 2}})}, {&p5, cells({{0, 2}})}}) {
        Picture pixels = *picture;
        video->uploadRgb(kW, kH, pixels, changed);  // p3 goes behind the busy task, p4 and p5 wait here.
        video->settle();
        expectShows(video, p2, "while the worker is busy");
    }
    release.set_value();
    painter().uploader()->wait(*busy);
    video->settleAll();
    expectShows(video, p5, "the newest, over the picture two before it");

    // The first picture of a texture behind a busy worker: nothing shows until it is there.
    std::promise<void> again;
    busy = painter().uploader()->send([wait = again.get_future().share()] { wait.wait(); });
    auto fresh = make<render::YuvTexture>(72, 48);
    Picture pixels = p1;
    fresh->uploadRgb(kW, kH, pixels);
    fresh->settle();
    EXPECT_FALSE(fresh->showsPicture());
    again.set_value();
    fresh->settleAll();
    EXPECT_TRUE(fresh->showsPicture());
    expectShows(fresh, p1, "the first, once there");
}

TEST_F(UploaderTest, AnUploadUnderWayIsSafeToLeave)
{
    const std::int64_t bytes = Texture::totalBytes();
    const std::vector<std::uint8_t> none;
    auto video = make<render::YuvTexture>(72, 48);
    Picture first = solid(0xFF0000);
    Picture second = solid(0x0000FF);
    Picture third = solid(0x00FF00);
    Picture again = first;
    video->uploadRgb(kW, kH, first, none);
    video->dispose();  // Its first picture still on its way.
    EXPECT_EQ(Texture::totalBytes(), bytes);
    video = make<render::YuvTexture>(72, 48);
    video->uploadRgb(kW, kH, again, none);
    video->settleAll();
    video->uploadRgb(kW, kH, second, none);
    video->uploadRgb(kW, kH, third, none);  // Held while the second is on its way.
    EXPECT_EQ(Texture::totalBytes() - bytes, 2 * render::YuvTexture::rgbaBytes(72, 48)) << "both textures";
    video->dispose();  // Its second texture still on its way.
    EXPECT_EQ(Texture::totalBytes(), bytes);

    // The uploader replaced while a picture is on its way (as when the painter goes): it finishes
    // the picture first, and the texture shows it.
    auto other = make<render::YuvTexture>(72, 48);
    Picture fourth = solid(0xFFFFFF);
    third = solid(0x00FF00);  // Its buffer went to the texture above.
    other->uploadRgb(kW, kH, third, none);
    other->settleAll();
    other->uploadRgb(kW, kH, fourth, none);
    painter().setUploader(nullptr);
    other->settle();
    expectShows(other, solid(0xFFFFFF), "after the uploader went");
    Picture fifth = solid(0x000000);
    other->uploadRgb(kW, kH, fifth, none);  // Sent here now.
    expectShows(other, solid(0x000000), "sent here");
}

TEST_F(TextureTest, SmallTexturesSurviveANewContext)
{
    // A shared white pixel made once, as the engine keeps one for the whole run.
    const std::vector<std::uint8_t> white{255, 255, 255, 255};
    auto pixel = Texture::fromPixels(1, 1, white);
    auto image = make<Image>(pixel);
    image->setScale(4);
    auto first = make<RenderTexture>(4, 4);
    first->clear();
    first->draw(*image);
    EXPECT_PIXEL(*first->readPixels(), 2, 2, 0xFFFFFFFFu);
    {
        render::OffscreenContext other(16, 16);
        ASSERT_TRUE(other.ok());
        render::Painter painter2;
        auto second = make<RenderTexture>(4, 4);
        second->clear();
        second->draw(*image);
        EXPECT_PIXEL(*second->readPixels(), 2, 2, 0xFFFFFFFFu);
        second->dispose();
    }
    makeCurrent();
    first->clear();
    first->draw(*image);
    EXPECT_PIXEL(*first->readPixels(), 2, 2, 0xFFFFFFFFu);
}

TEST_F(TextureTest, BitmapsDrawWithColourTransformAndErase)
{
    auto paper = make<Bitmap>(8, 8, 0xFFFFFFFFu);
    auto stamp = make<Bitmap>(2, 2, 0xFF000000u);
    render::ColorTransform red;
    red.redOffset = 255;
    paper->draw(*stamp, render::Matrix::translation(2, 2), red, render::BlendMode::Normal, false);
    EXPECT_EQ(paper->getPixel32(2, 2), 0xFFFF0000u);
    EXPECT_EQ(paper->getPixel32(4, 4), 0xFFFFFFFFu);
    auto half = make<Bitmap>(2, 2, 0x80000000u);
    paper->draw(*half, render::Matrix::translation(5, 5), {}, render::BlendMode::Erase, false);
    EXPECT_EQ(paper->getPixel32(5, 5) >> 24, 0x7Fu);
    paper->draw(*stamp, render::Matrix::scaling(4, 4), {}, render::BlendMode::Normal, true);
    EXPECT_EQ(paper->getPixel32(3, 3), 0xFF000000u);  // Scaled up to 8 x 8.
    EXPECT_EQ(paper->getPixel32(-1, 0), 0u);

    auto copy = make<Bitmap>(4, 4);
    copy->copyPixels(*paper, {2, 2, 2, 2}, {1, 1});
    EXPECT_EQ(copy->getPixel32(1, 1), 0xFF000000u);
    EXPECT_EQ(copy->getPixel32(0, 0), 0u);
    auto texture = Texture::fromBitmap(*paper);
    EXPECT_EQ(texture->width(), 8);
}

}  // namespace

TEST_F(UploaderTest, PicturesSentAsideDrawOnceThereAndKeepTheirOrder)
{
    // A page's pixels (premultiplied, with a mip level) made into a texture on the worker: drawn
    // at once, the draw waits for them; then a picture sent here after another sent aside shows,
    // not the one still on its way; and one disposed on its way gives its memory back.
    const auto half = [](std::uint32_t rgb, int w, int h) {
        Picture px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        for (std::size_t i = 0; i < px.size(); i += 4) {
            px[i] = static_cast<std::uint8_t>((rgb >> 16) / 2);
            px[i + 1] = static_cast<std::uint8_t>(((rgb >> 8) & 0xFF) / 2);
            px[i + 2] = static_cast<std::uint8_t>((rgb & 0xFF) / 2);
            px[i + 3] = 128;
        }
        return px;
    };
    auto page = Texture::empty(8, 8, {.premultipliedAlpha = true, .mipmaps = true});
    page->base().uploadAside({half(0xFF0000, 8, 8), half(0xFF0000, 4, 4), half(0xFF0000, 2, 2), half(0xFF0000, 1, 1)});
    auto image = make<Image>(page);
    auto canvas = make<RenderTexture>(8, 8);
    canvas->clear(0xFFFFFF, 1);
    canvas->draw(*image);
    EXPECT_FALSE(page->base().uploadingAside());
    EXPECT_TRUE(render_test::near(canvas->readPixels()->getPixel32(4, 4), 0xFFFF7F7F, 2))
        << render_test::hex(canvas->readPixels()->getPixel32(4, 4));

    page->base().uploadAside({half(0x0000FF, 8, 8), half(0x0000FF, 4, 4), half(0x0000FF, 2, 2), half(0x0000FF, 1, 1)});
    page->base().upload(Picture(std::size_t{8} * 8 * 4, 0));  // Clear, sent after the blue one.
    canvas->clear(0xFFFFFF, 1);
    canvas->draw(*image);
    EXPECT_PIXEL(*canvas->readPixels(), 4, 4, 0xFFFFFFFF);

    const std::int64_t bytes = Texture::totalBytes();
    auto gone = Texture::empty(8, 8, {.premultipliedAlpha = true});
    gone->base().uploadAside({half(0x00FF00, 8, 8)});
    gone->dispose();
    EXPECT_EQ(Texture::totalBytes(), bytes);
    EXPECT_THROW(Texture::empty(8, 8)->base().uploadAside({Picture(10)}), base::ArgumentError);

    // Without a worker, the pixels go at once.
    painter().setUploader(nullptr);
    auto here = Texture::empty(8, 8, {.premultipliedAlpha = true});
    here->base().uploadAside({half(0x0000FF, 8, 8)});
    EXPECT_FALSE(here->base().uploadingAside());
    canvas->clear(0xFFFFFF, 1);
    canvas->draw(*make<Image>(here));
    EXPECT_TRUE(render_test::near(canvas->readPixels()->getPixel32(4, 4), 0xFF7F7FFF, 2))
        << render_test::hex(canvas->readPixels()->getPixel32(4, 4));
}
