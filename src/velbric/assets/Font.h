#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "velbric/assets/Asset.h"
#include "velbric/assets/TextLine.h"
#include "velbric/assets/TextureAtlas.h"

namespace velbric::display {
class Bitmap;
class Image;
class MeshBatch;
class Sprite;
}  // namespace velbric::display

namespace velbric::assets {

/// A bitmap font: line metrics, the advances of a contiguous range of character codes, and an
/// embedded atlas whose first frame list holds the glyphs. Lays text out into lines (line feeds,
/// word wrap, tabs, kerning, leading, block and line alignment). Owned by its scene data, or by
/// the code that made it; owns its glyph atlas.
class Font : public Asset {
public:
    /// Reads the whole font file; the glyph pages are read only when the font loads.
    Font(std::string id, std::string tag, std::string file);

    [[nodiscard]] int height() const noexcept { return _height; }
    [[nodiscard]] int ascent() const noexcept { return _ascent; }
    [[nodiscard]] int descent() const noexcept { return _descent; }
    [[nodiscard]] int minChar() const noexcept { return _minChar; }
    [[nodiscard]] int maxChar() const noexcept { return _maxChar; }
    [[nodiscard]] bool antialias() const noexcept { return _antialias; }
    [[nodiscard]] const base::Ref<TextureAtlas>& atlas() const noexcept { return _atlas; }

    /// The advance of a code; 0 outside minChar..maxChar or without glyph.
    [[nodiscard]] int charWidth(int code) const noexcept;
    /// The glyph of a code, or none.
    [[nodiscard]] TextureAtlasFrame* glyph(int code) const noexcept;

    /// Lays `text` (UTF-8) out. `align` is the block's alignment against the anchor, `textAlign`
    /// each line's inside the block; a `maxLineWidth` of 0 or less never wraps.
    [[nodiscard]] std::vector<TextLine> getTextLines(std::string_view text, int align = 17, int textAlign = 1,
                                                     int kerning = 0, int leading = 0, int maxLineWidth = 0) const;
    [[nodiscard]] std::vector<TextLine> getTextLines(const std::u16string& text, int align = 17, int textAlign = 1,
                                                     int kerning = 0, int leading = 0, int maxLineWidth = 0) const;

    /// Draws laid-out lines: every glyph is added to `batch` through the font's one reusable image
    /// and, on the native path, added to `sprite` as a bitmap of its own; either may be none.
    /// Blanks and control codes draw nothing.
    void renderTextLine(display::MeshBatch* batch, display::Sprite* sprite, const TextLine& line,
                        std::uint32_t color = 0xFFFFFF) const;
    void renderTextLines(display::MeshBatch* batch, display::Sprite* sprite, const std::vector<TextLine>& lines,
                         std::uint32_t color = 0xFFFFFF) const;
    /// Lays out and draws a non-empty text.
    void renderText(display::MeshBatch* batch, display::Sprite* sprite, std::string_view text,
                    std::uint32_t color = 0xFFFFFF, int align = 17, int textAlign = 1, int kerning = 0, int leading = 0,
                    int maxLineWidth = 0) const;
    /// Draws one glyph into an image and/or a bitmap, by its offsets (align 0) or an alignment;
    /// clears them for a code without glyph.
    void renderChar(display::Image* image, display::Bitmap* bitmap, int code, std::uint32_t color = 0xFFFFFF,
                    int align = 0) const;

    void loadResources() override;
    /// Its glyph pages sent on the renderer's upload worker (`TextureAtlas::loadResourcesAside`).
    void loadResourcesAside() override;
    void unloadResources() override;
    [[nodiscard]] std::string_view className() const override { return "velbric.assets::Font"; }

    /// The UTF-16 code units of a UTF-8 text; malformed bytes become U+FFFD.
    static std::u16string toUtf16(std::string_view text);

protected:
    void onDispose() override;

private:
    void read();

    int _height = 0;
    int _ascent = 0;
    int _descent = 0;
    int _minChar = 0;
    int _maxChar = -1;
    std::vector<std::uint16_t> _advances;
    bool _antialias = false;
    base::Ref<TextureAtlas> _atlas;
    std::vector<base::Ref<TextureAtlasFrame>> _glyphs;
    base::Ref<display::Image> _image;  // Glyphs pass through it on their way into mesh batches.
};

}  // namespace velbric::assets
