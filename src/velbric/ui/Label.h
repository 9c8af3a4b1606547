#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/Ref.h"
#include "velbric/assets/Font.h"
#include "velbric/core/Node.h"
#include "velbric/display/MeshBatch.h"
#include "velbric/display/Sprite.h"

namespace velbric::ui {

/// A text node in a bitmap font: keeps a text and its layout settings and draws it again whenever
/// one of them changes. Not touchable when new. Owned by its group; the font belongs to the scene
/// data that read it.
class Label : public core::Node {
    VELBRIC_NODE(Label, "velbric.ui::Label")
public:
    explicit Label(std::optional<std::string> text = std::nullopt);

    [[nodiscard]] const std::optional<std::string>& text() const noexcept { return _text; }
    void setText(std::optional<std::string> text);
    [[nodiscard]] const base::Ref<assets::Font>& font() const noexcept { return _font; }
    void setFont(base::Ref<assets::Font> font);
    [[nodiscard]] std::uint32_t color() const noexcept { return _color; }
    void setColor(std::uint32_t color);
    /// Where the block sits against the origin; 0 is refused.
    [[nodiscard]] int align() const noexcept { return _align; }
    void setAlign(int align);
    /// Each line's alignment inside the block; vertical bits are refused.
    [[nodiscard]] int textAlign() const noexcept { return _textAlign; }
    void setTextAlign(int textAlign);
    [[nodiscard]] int kerning() const noexcept { return _kerning; }
    void setKerning(int kerning);
    [[nodiscard]] int leading() const noexcept { return _leading; }
    void setLeading(int leading);
    /// Lines wrap at this width; 0 or less never wraps.
    [[nodiscard]] int maxLineWidth() const noexcept { return _maxLineWidth; }
    void setMaxLineWidth(int width);
    /// The widest line, and the bottom of the last line, after the last redraw.
    [[nodiscard]] int textWidth() const noexcept { return _textWidth; }
    [[nodiscard]] int textHeight() const noexcept { return _textHeight; }

protected:
    void duplicateProperties(core::Node& copy) const override;
    void render() override;
    void createGpu() override;
    void disposeGpu() override;
    void createNative() override;
    void disposeNative() override;
    /// int16 string, int16 font, uint32 colour, uint8 align, uint8 text align, int8 kerning,
    /// int8 leading, uint16 maximum line width; the alignments are not validated here.
    void read(core::SceneData& data, io::DataInput& bytes) override;

private:
    std::optional<std::string> _text;
    base::Ref<assets::Font> _font;
    std::uint32_t _color = 0xFFFFFF;
    int _align = 17;
    int _textAlign = 1;
    int _kerning = 0;
    int _leading = 0;
    int _maxLineWidth = 0;
    int _textWidth = 0;
    int _textHeight = 0;
    base::Ref<display::MeshBatch> _batch;  // Every glyph, in the GPU container.
    base::Ref<display::Sprite> _sprite;    // One bitmap a glyph, in the native container.
};

}  // namespace velbric::ui
