#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/Ref.h"
#include "velbric/display/Geometry.h"
#include "velbric/ui/GpuDisplayObjectNode.h"

namespace render {
class Container;
class Image;
class RenderTexture;
class Texture;
}  // namespace render

namespace units::shared {

/// A canvas painted with stamps of one round brush: each stamp lays the brush, tinted with the
/// brush's colour and scaled, centred on its point, over the paint there, or (the eraser) clears the
/// paint to transparent where the brush covers it, so that what lies under the canvas shows again.
/// A finger's way is stamped at least every `kSpacing` units, so a fast stroke leaves no gaps.
///
/// The paint lives in one texture of the canvas's size at the screen's resolution; the stamps of
/// one touch go into it as one batch, so a frame costs one picture however much has been painted.
/// Without a GL painter the stamps wait and are painted once one exists. Owned by its group.
class StampCanvas : public velbric::ui::GpuDisplayObjectNode {
    VELBRIC_NODE(StampCanvas, "units.shared::StampCanvas")
public:
    /// Most units between two stamps of a stroke.
    static constexpr float kSpacing = 5;
    /// The brush's width in units at scale 1; its edge softens over its outer eighth.
    static constexpr int kBrushSize = 64;

    enum class Blend : std::uint8_t { Paint, Erase };

    /// A transparent canvas of `width` x `height` units (at least 1 x 1). With `keepCoverage`, every
    /// stamp also goes into a copy in memory of how much paint covers each unit (see `coverage`).
    explicit StampCanvas(int width = 1, int height = 1, bool keepCoverage = false);

    [[nodiscard]] int canvasWidth() const { return _width; }
    [[nodiscard]] int canvasHeight() const { return _height; }

    /// The brush of the next stamps: its colour (RGB; the white brush paints exactly it), its scale
    /// and whether it paints or erases.
    void setBrush(std::uint32_t colour, float scale, Blend blend);
    [[nodiscard]] std::uint32_t colour() const { return _colour; }
    [[nodiscard]] float brushScale() const { return _scale; }
    [[nodiscard]] Blend blend() const { return _blend; }

    /// The finger is at `at` (canvas units): stamps from the stroke's last point towards it, every
    /// `kSpacing` units (the first on that last point), then one on `at`, which becomes the last.
    void stampTo(velbric::display::Point at);
    /// One stamp on `at` (canvas units), a dot of its own: a stroke under way goes on from its own
    /// last point.
    void stampAt(velbric::display::Point at);
    /// The finger has lifted: the next stamp begins a new stroke wherever it is.
    void endStroke() { _last.reset(); }
    /// Clears every stamp.
    void clear();
    /// Stamps laid since the canvas was made or cleared (painted or still waiting for a painter).
    [[nodiscard]] std::size_t stamps() const { return _stamps; }
    /// How much paint covers each unit, 0 (none) to 255, row by row from the top left, as the
    /// stamps laid it: a reader of the painting that needs no painter and reads nothing back.
    /// Empty unless the canvas keeps it.
    [[nodiscard]] const std::vector<std::uint8_t>& coverage() const noexcept { return _coverage; }
    /// Some unit of the canvas holds paint.
    [[nodiscard]] bool covered() const;

protected:
    void render() override;
    void onDispose() override;

private:
    struct Stamp {
        velbric::display::Point at;
        std::uint32_t colour;
        float scale;
        Blend blend;
    };
    bool ensureTexture();
    void paintPending();
    void lay(velbric::display::Point at);
    void cover(velbric::display::Point at);

    int _width;
    int _height;
    std::uint32_t _colour = 0x000000;
    float _scale = 1;
    Blend _blend = Blend::Paint;
    std::optional<velbric::display::Point> _last;
    std::size_t _stamps = 0;
    std::vector<Stamp> _pending;
    std::vector<std::uint8_t> _coverage;
    bool _cleared = false;
    base::Ref<render::Container> _layer;
    base::Ref<render::Image> _image;
    base::Ref<render::Image> _brush;
    base::Ref<render::RenderTexture> _texture;
};

}  // namespace units::shared
