/*
 * Cuts a 600 x 450 picture into jigsaw pieces with cairo, then paints their rims by hand on float
 * pixels. A picture is first copied into a cairo surface as premultiplied ARGB, and a piece's
 * outline is filled with it on a surface of its own. Those pixels are read into planes, where
 * glow, shadow and glow are laid in turn, and the result is written back as straight RGBA. Colours
 * stay premultiplied from the first copy until that last write, and the blending sums rely on it.
 * Cairo must be flushed before its pixels are read directly.
 */
#include "units/unit7/puzzle/PieceCutter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Error.h"
#include "platform/drawing/Api.h"
#include "render/Bitmap.h"

namespace units::unit7::puzzle {

namespace {

// The rim, from the inside out: a blue glow hugging the edge, the shadow that a light from the
// upper left casts inside the lower and right edges, and a white glow round both.
constexpr std::uint32_t kGlowBlue = 0x5B9DD1;
// The blur turns this into a reach of 1 pixel, run three times, so a glow fades out at most 3
// pixels from the edge.
constexpr int kGlowBlur = 2;
constexpr float kGlowStrength = 2;
constexpr float kShadowOpacity = 0.6F;
constexpr float kShadowShift = 1.4142F;  // 2 px toward the upper left, at 225 degrees
// This gives a reach of 2 pixels a pass, so the three passes spread the shadow by up to 6 pixels.
constexpr int kShadowBlur = 4;
constexpr double kBoardLine = 1.5;

/// A cairo image surface, released with its holder.
class Surface {
public:
    // Cairo hands out a new image surface fully transparent, so whatever is not drawn on later
    // keeps alpha 0.
    Surface(int width, int height)
        : _api(platform::drawing::api()), _surface(_api.cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height))
    {
    }
    // A copy would hold the same pointer, and the surface would be destroyed twice.
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    ~Surface() { _api.cairo_surface_destroy(_surface); }

    [[nodiscard]] cairo_surface_t* get() const { return _surface; }
    [[nodiscard]] int width() const { return _api.cairo_image_surface_get_width(_surface); }
    [[nodiscard]] int height() const { return _api.cairo_image_surface_get_height(_surface); }
    [[nodiscard]] int stride() const { return _api.cairo_image_surface_get_stride(_surface); }
    [[nodiscard]] unsigned char* data() const { return _api.cairo_image_surface_get_data(_surface); }

    /// Cairo's premultiplied native-endian ARGB from straight RGBA.
    void fill(const render::Bitmap& bitmap)
    {
        // Cairo requires a flush before its pixels are touched directly and a mark_dirty
        // afterwards, or it may go on using what it held before the change.
        _api.cairo_surface_flush(_surface);
        const auto rgba = bitmap.rgba();
        unsigned char* rows = data();
        for (int y = 0; y < bitmap.height(); ++y) {
            // The stride counts bytes and may be larger than width x 4, so the row is found on the
            // byte pointer before the cast to 32-bit pixels.
            auto* row = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * stride());
            for (int x = 0; x < bitmap.width(); ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width()) +
                                       static_cast<std::size_t>(x)) *
                                      4;
                const std::uint32_t a = rgba[i + 3];
                // Adding 127 rounds the division to the nearest value: 200 at alpha 128 gives
                // 25727 / 255 = 100, and at alpha 255 it stays 200.
                auto pre = [&](std::size_t c) { return (rgba[i + c] * a + 127) / 255; };
                row[x] = (a << 24) | (pre(0) << 16) | (pre(1) << 8) | pre(2);
            }
        }
        _api.cairo_surface_mark_dirty(_surface);
    }

private:
    // Must stay declared before `_surface`: members are initialised in this order, and creating
    // the surface already calls through `_api`.
    const platform::drawing::Api& _api;
    cairo_surface_t* _surface;
};

/// A cairo context on a surface, released with its holder.
class Context {
public:
    explicit Context(const Surface& surface) : _api(platform::drawing::api()), _cr(_api.cairo_create(surface.get())) {}
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    ~Context() { _api.cairo_destroy(_cr); }
    [[nodiscard]] cairo_t* get() const { return _cr; }

private:
    const platform::drawing::Api& _api;
    cairo_t* _cr;
};

/// Traces `outline`, each quadratic step as the cubic that draws the same curve.
void trace(const platform::drawing::Api& api, cairo_t* cr, const Outline& outline)
{
    api.cairo_new_path(cr);
    api.cairo_move_to(cr, outline.start.x, outline.start.y);
    velbric::display::Point from = outline.start;
    for (const Outline::Step& step : outline.steps) {
        if (step.curve) {
            // Each cubic control point lies two thirds of the way from an end of the curve to the
            // quadratic control. From 0 to 60 with the control at 30, they fall at 20 and 40.
            const double c1x = from.x + 2.0 / 3 * (step.control.x - from.x);
            const double c1y = from.y + 2.0 / 3 * (step.control.y - from.y);
            const double c2x = step.end.x + 2.0 / 3 * (step.control.x - step.end.x);
            const double c2y = step.end.y + 2.0 / 3 * (step.control.y - step.end.y);
            api.cairo_curve_to(cr, c1x, c1y, c2x, c2y, step.end.x, step.end.y);
        } else {
            api.cairo_line_to(cr, step.end.x, step.end.y);
        }
        // The next curve's first control point is measured from here, so this must move on after
        // straight steps too.
        from = step.end;
    }
    api.cairo_close_path(cr);
}

/// A picture's pixels as premultiplied floats, 0 to 1: red, green, blue, alpha.
struct Planes {
    int width = 0;
    int height = 0;
    std::vector<float> r, g, b, a;

    [[nodiscard]] std::size_t at(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
    /// Alpha at a point between pixels, 0 beyond the edges.
    [[nodiscard]] float alphaAt(float x, float y) const
    {
        // Floor, unlike a plain cast, keeps the fraction between 0 and 1 left of zero as well:
        // -0.5 gives pixel -1 and fraction 0.5.
        const int x0 = static_cast<int>(std::floor(x));
        const int y0 = static_cast<int>(std::floor(y));
        const float fx = x - static_cast<float>(x0);
        const float fy = y - static_cast<float>(y0);
        auto get = [&](int px, int py) {
            return px < 0 || py < 0 || px >= width || py >= height ? 0.0F : a[at(px, py)];
        };
        return (get(x0, y0) * (1 - fx) + get(x0 + 1, y0) * fx) * (1 - fy) +
               (get(x0, y0 + 1) * (1 - fx) + get(x0 + 1, y0 + 1) * fx) * fy;
    }
};

// The surface must have been flushed by the caller. The values are only scaled to 0 to 1 and stay
// premultiplied.
Planes planesOf(const Surface& surface)
{
    Planes p{surface.width(), surface.height(), {}, {}, {}, {}};
    const std::size_t n = static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height);
    p.r.resize(n);
    p.g.resize(n);
    p.b.resize(n);
    p.a.resize(n);
    for (int y = 0; y < p.height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(surface.data() + static_cast<std::ptrdiff_t>(y) * surface.stride());
        for (int x = 0; x < p.width; ++x) {
            const std::uint32_t v = row[x];
            const std::size_t i = p.at(x, y);
            p.a[i] = static_cast<float>(v >> 24) / 255;
            p.r[i] = static_cast<float>((v >> 16) & 0xFF) / 255;
            p.g[i] = static_cast<float>((v >> 8) & 0xFF) / 255;
            p.b[i] = static_cast<float>(v & 0xFF) / 255;
        }
    }
    return p;
}

/// Lays a glow of `rgb` round what the planes hold, beneath it: their alpha blurred and made
/// `strength` times as strong, showing only where they are not solid.
void outerGlow(Planes& p, std::uint32_t rgb, int blur, float strength)
{
    // Blurs a copy, because the unblurred alpha is still needed below to keep the glow beneath the
    // picture.
    std::vector<float> glow = p.a;
    boxBlur(glow, p.width, p.height, blur);
    const float cr = static_cast<float>((rgb >> 16) & 0xFF) / 255;
    const float cg = static_cast<float>((rgb >> 8) & 0xFF) / 255;
    const float cb = static_cast<float>(rgb & 0xFF) / 255;
    for (std::size_t i = 0; i < glow.size(); ++i) {
        // The factor 1 - alpha keeps the summed alpha from passing 1. With alpha 0.5, blurred
        // alpha 0.4 and strength 2, the glow adds 0.8 x 0.5 = 0.4, making 0.9; a solid pixel gets
        // nothing.
        const float g = std::min(1.0F, glow[i] * strength) * (1 - p.a[i]);
        p.r[i] += cr * g;
        p.g[i] += cg * g;
        p.b[i] += cb * g;
        p.a[i] += g;
    }
}

/// Darkens the inside of what the planes hold where the outside, shifted up and to the left and
/// blurred, reaches in: the lower and right inner edges.
void innerShadow(Planes& p)
{
    std::vector<float> shade(p.a.size());
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            // Looks down and to the right of the pixel: near a lower or right edge that point is
            // already outside, so the shade nears 1, while deep inside it is 0. Points beyond the
            // plane count as outside.
            shade[p.at(x, y)] =
                1 - p.alphaAt(static_cast<float>(x) + kShadowShift, static_cast<float>(y) + kShadowShift);
        }
    }
    boxBlur(shade, p.width, p.height, kShadowBlur);
    for (std::size_t i = 0; i < shade.size(); ++i) {
        // At full shade the colour keeps 0.4 of its value. Alpha is left alone, so the rim gets
        // darker but not more transparent.
        const float s = kShadowOpacity * std::clamp(shade[i], 0.0F, 1.0F);
        p.r[i] *= 1 - s;
        p.g[i] *= 1 - s;
        p.b[i] *= 1 - s;
    }
}

/// The planes as straight RGBA at (`x`, `y`) of `into`.
void put(const Planes& p, render::Bitmap& into, int x, int y)
{
    auto rgba = into.rgba();
    for (int py = 0; py < p.height; ++py) {
        for (int px = 0; px < p.width; ++px) {
            const std::size_t i = p.at(px, py);
            const float a = std::clamp(p.a[i], 0.0F, 1.0F);
            const std::size_t o = (static_cast<std::size_t>(y + py) * static_cast<std::size_t>(into.width()) +
                                   static_cast<std::size_t>(x + px)) *
                                  4;
            // Divides the alpha back out, with 0 for a transparent pixel to avoid dividing by
            // zero. A colour of 0.25 at alpha 0.5 becomes 0.5, stored as 128.
            auto channel = [a](float c) {
                return static_cast<std::uint8_t>(a > 0 ? std::lround(std::clamp(c / a, 0.0F, 1.0F) * 255) : 0);
            };
            rgba[o] = channel(p.r[i]);
            rgba[o + 1] = channel(p.g[i]);
            rgba[o + 2] = channel(p.b[i]);
            rgba[o + 3] = static_cast<std::uint8_t>(std::lround(a * 255));
        }
    }
}

Planes cut(const Surface& picture, const Grid& grid, const Tabs& tabs, int col, int row)
{
    const auto& api = platform::drawing::api();
    Surface piece(grid.pieceWidth(), grid.pieceHeight());
    {
        Context context(piece);
        cairo_t* cr = context.get();
        // The piece's window over the picture: one unit left of and above its cell.
        const double left = col * 3 * grid.m1() - grid.m1();
        // With m2 at 10, row 2 starts at 50 and row 0 at -10. That strip above the picture has no
        // source pixels and stays transparent.
        const double top = row * 3 * grid.m2() - grid.m2();
        // The offset is negated so that the picture's point (left, top) lands on the piece's own
        // origin, where the outline is measured from.
        api.cairo_set_source_surface(cr, picture.get(), -left, -top);
        trace(api, cr, pieceOutline(grid, tabs, col, row));
        api.cairo_fill_preserve(cr);
        api.cairo_new_path(cr);
    }
    api.cairo_surface_flush(piece.get());
    Planes planes = planesOf(piece);
    // The order matters: each step works on the alpha left by the one before. The shadow therefore
    // also darkens the blue glow, and the white glow spreads from the blue one's outer edge
    // without being darkened.
    outerGlow(planes, kGlowBlue, kGlowBlur, kGlowStrength);
    innerShadow(planes);
    outerGlow(planes, 0xFFFFFF, kGlowBlur, kGlowStrength);
    return planes;
}

// The grid's cells are laid out for this size, so both cutting methods check it before they do any
// work.
void checkPicture(const render::Bitmap& picture)
{
    if (picture.width() != Grid::kWidth || picture.height() != Grid::kHeight) {
        throw base::ArgumentError("PieceCutter.cut()", "A room picture is 600 x 450",
                                  std::to_string(picture.width()) + " x " + std::to_string(picture.height()));
    }
}

}  // namespace

void boxBlur(std::vector<float>& plane, int width, int height, int size)
{
    // The box is always odd, so that it stays centred: sizes 2 and 3 both give a reach of 1 and a
    // box of 3, and smaller sizes are raised to that.
    const int reach = std::max(1, size / 2);
    const float share = 1.0F / static_cast<float>(2 * reach + 1);
    std::vector<float> line;
    // Blurs `count` lines of `length` values; `index(n, i)` finds value i of line n, so the same
    // code serves rows and columns.
    auto pass = [&](int count, int length, auto index) {
        line.resize(static_cast<std::size_t>(length));
        for (int n = 0; n < count; ++n) {
            for (int i = 0; i < length; ++i) {
                // The plane is overwritten as the box moves, yet values behind it must still be
                // subtracted as they were, hence the copy.
                line[static_cast<std::size_t>(i)] = plane[index(n, i)];
            }
            float sum = 0;
            for (int i = -reach; i < reach; ++i) {
                sum += i >= 0 && i < length ? line[static_cast<std::size_t>(i)] : 0;
            }
            for (int i = 0; i < length; ++i) {
                const int in = i + reach;
                const int out = i - reach - 1;
                sum += in < length ? line[static_cast<std::size_t>(in)] : 0;
                sum -= out >= 0 ? line[static_cast<std::size_t>(out)] : 0;
                plane[index(n, i)] = std::max(0.0F, sum * share);  // No trace of rounding below 0.
            }
        }
    };
    auto across = [width](int y, int x) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    };
    auto down = [width](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    };
    // Repeating a box blur brings it close to a smooth bell-shaped one, at a cost that does not
    // grow with the box.
    for (int round = 0; round < 3; ++round) {
        pass(height, width, across);
        pass(width, height, down);
    }
}

base::Ref<render::Bitmap> PieceCutter::piece(const render::Bitmap& picture, const Grid& grid, const Tabs& tabs, int col,
                                             int row)
{
    checkPicture(picture);
    Surface source(picture.width(), picture.height());
    source.fill(picture);
    auto out = base::make<render::Bitmap>(grid.pieceWidth(), grid.pieceHeight());
    put(cut(source, grid, tabs, col, row), *out, 0, 0);
    return out;
}

base::Ref<render::Bitmap> PieceCutter::sheet(const render::Bitmap& picture, const Grid& grid, const Tabs& tabs)
{
    checkPicture(picture);
    Surface source(picture.width(), picture.height());
    // Converted once here and then shared by all the cuts, which only read from it.
    source.fill(picture);
    auto out = base::make<render::Bitmap>(grid.columns * grid.pieceWidth(), grid.rows * grid.pieceHeight());
    for (int row = 0; row < grid.rows; ++row) {
        for (int col = 0; col < grid.columns; ++col) {
            put(cut(source, grid, tabs, col, row), *out, col * grid.pieceWidth(), row * grid.pieceHeight());
        }
    }
    return out;
}

base::Ref<render::Bitmap> PieceCutter::board()
{
    const auto& api = platform::drawing::api();
    Surface surface(Grid::kWidth, Grid::kHeight);
    {
        Context context(surface);
        cairo_t* cr = context.get();
        api.cairo_set_source_rgb(cr, 1, 1, 1);
        api.cairo_paint(cr);
        // A stroke is centred on its path, so insetting by half the line width keeps the whole 1.5
        // pixel line on the board instead of losing its outer half.
        api.cairo_rectangle(cr, kBoardLine / 2, kBoardLine / 2, Grid::kWidth - kBoardLine, Grid::kHeight - kBoardLine);
        api.cairo_set_source_rgb(cr, ((kGlowBlue >> 16) & 0xFF) / 255.0, ((kGlowBlue >> 8) & 0xFF) / 255.0,
                                 (kGlowBlue & 0xFF) / 255.0);
        api.cairo_set_line_width(cr, kBoardLine);
        api.cairo_stroke_preserve(cr);
        api.cairo_new_path(cr);
    }
    api.cairo_surface_flush(surface.get());
    auto out = base::make<render::Bitmap>(Grid::kWidth, Grid::kHeight);
    put(planesOf(surface), *out, 0, 0);
    return out;
}

}  // namespace units::unit7::puzzle
