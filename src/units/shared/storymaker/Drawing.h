#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/Ref.h"
#include "velbric/display/Geometry.h"
#include "velbric/ui/GpuDisplayObjectNode.h"

namespace render {
class Canvas;
class Container;
class Image;
class RenderTexture;
}  // namespace render

namespace units::shared::storymaker {

/// What a pencil of the drawing tab lays down: one of the eight colours, or the eraser, which
/// clears paint and nothing else.
enum class Paint : std::uint8_t { Black, Blue, Brown, Green, Orange, Purple, Red, Yellow, Eraser };

/// One line of the child's drawing: the pencil and the finger's path in page units.
struct Stroke {
    Paint paint = Paint::Black;
    /// Line width in page units; 0 takes the paint's own.
    float width = 0;
    std::vector<velbric::display::Point> points;
};

/// The child's drawing on a story page: the strokes as data (what the story file keeps) and their
/// paint, which the eraser clears without touching the stickers beneath.
///
/// A page being drawn on (`Mode::Live`) paints into one texture of the page's size at the screen's
/// resolution: each new piece of a stroke is painted once, so a frame costs one picture however
/// much has been drawn. A page that is only shown (`Mode::Still`, the gallery's small pages) keeps
/// its strokes as vector paths, drawn at whatever scale the page shows at: small and cheap as a
/// thumbnail, sharp as a full-size picture. Without a GL painter the strokes are kept and painted
/// once one exists. Owned by its page.
class Drawing : public velbric::ui::GpuDisplayObjectNode {
    VELBRIC_NODE(Drawing, "units.shared.storymaker::Drawing")
public:
    static constexpr float kPageWidth = 1024;
    static constexpr float kPageHeight = 768;
    /// The eight pencil colours (RGB), in the order of `Paint`.
    static constexpr std::array<std::uint32_t, 8> kColours{0x262626, 0x1F6FE5, 0x8B5A2B, 0x2FA84F,
                                                           0xFF8A1F, 0x8E44C4, 0xE53935, 0xFFD21F};
    /// Line widths in page units.
    static constexpr float kPencilWidth = 14;
    static constexpr float kEraserWidth = 46;
    /// The most points a drawing keeps; later segments are dropped (a story file cannot make a
    /// page hold more).
    static constexpr std::size_t kMaxPoints = 200000;

    enum class Mode : std::uint8_t { Live, Still };

    explicit Drawing(Mode mode = Mode::Live);
    [[nodiscard]] Mode mode() const { return _mode; }

    /// Paints a piece of stroke from `from` to `to` (page units). A piece that starts where the
    /// last one of the same paint ended continues its stroke; any other starts a new one.
    void segment(velbric::display::Point from, velbric::display::Point to, Paint paint);
    /// Ends the stroke under way: the next piece begins a new one wherever it starts.
    void endStroke() { _strokeOpen = false; }
    [[nodiscard]] const std::vector<Stroke>& strokes() const { return _strokes; }
    /// Replaces the drawing (a story read from its file); points past `kMaxPoints` are dropped.
    void setStrokes(std::vector<Stroke> strokes);
    [[nodiscard]] std::size_t pointCount() const { return _points; }

    [[nodiscard]] static float widthOf(Paint paint) { return paint == Paint::Eraser ? kEraserWidth : kPencilWidth; }

protected:
    void render() override;
    void onDispose() override;

private:
    /// Makes the texture once a painter exists, then paints what waits.
    bool ensureTexture();
    /// Adds the stroke's points from `first` on to `canvas` as one path; the eraser clears the
    /// canvas with `clears`, else it paints opaque (for a texture to be erased with).
    static void trace(render::Canvas& canvas, const Stroke& stroke, std::size_t first, bool clears);
    void paint(const Stroke& stroke, std::size_t first);
    void paintPending();

    Mode _mode = Mode::Live;
    std::vector<Stroke> _strokes;
    std::size_t _points = 0;
    bool _strokeOpen = false;
    /// Painted so far: whole strokes before `_paintedStroke`, and `_paintedPoint` points of it.
    std::size_t _paintedStroke = 0;
    std::size_t _paintedPoint = 0;
    base::Ref<render::Container> _layer;
    base::Ref<render::Image> _image;
    /// Live: the one piece being painted into the texture. Still: the whole drawing.
    base::Ref<render::Canvas> _brush;
    base::Ref<render::RenderTexture> _texture;
};

}  // namespace units::shared::storymaker
