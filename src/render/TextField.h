#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "render/DisplayObject.h"

namespace render {

class Image;

enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class TextVerticalAlign : std::uint8_t { Top, Center, Bottom };

/// How a text field sets its text.
struct TextFormat {
    /// A font family: an installed one, one registered from a file, or an alias.
    std::string font = "Andika";
    float size = 12;
    Color color = 0x000000;
    bool bold = false;
    bool italic = false;
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    /// Extra space between lines, in points; negative draws lines closer.
    float leading = 0;
};

/// A box of outline text, wrapped to its width, laid out and drawn by Pango and Cairo into a
/// texture whenever the text, the format or its scale on screen changes. Only the painted part of
/// the box is kept; small texts share label pages, so that a screen's labels draw together. With `html`, the text may
/// hold `<br>`, `<b>`, `<i>`, `<u>` and `<font color="#rrggbb" size="n" face="family">`. Owned by its
/// container.
class TextField : public DisplayObject {
public:
    TextField(float width, float height, std::string text = {}, TextFormat format = {});

    [[nodiscard]] const std::string& text() const noexcept { return _text; }
    void setText(std::string text);
    [[nodiscard]] const TextFormat& format() const noexcept { return _format; }
    void setFormat(TextFormat format);
    [[nodiscard]] bool html() const noexcept { return _html; }
    void setHtml(bool value);
    [[nodiscard]] bool wordWrap() const noexcept { return _wordWrap; }
    void setWordWrap(bool value);
    [[nodiscard]] float boxWidth() const noexcept { return _boxWidth; }
    [[nodiscard]] float boxHeight() const noexcept { return _boxHeight; }
    void setBoxSize(float width, float height);
    /// The area the laid-out text covers, in the field's space.
    [[nodiscard]] Rect textBounds();

    /// Makes the fonts of a file available under their own family names; false if it failed.
    static bool registerFontFile(std::string_view path);
    /// Lets `alias` stand for an installed family (the catalogue's "Rounded" and "Condensed").
    static void setFontAlias(std::string_view alias, std::string_view family);
    /// The family that a name resolves to.
    [[nodiscard]] static std::string resolveFont(std::string_view name);

    [[nodiscard]] Rect getBounds(const DisplayObject* targetSpace) const override;
    [[nodiscard]] DisplayObject* hitTest(Point local) override;
    void render(Painter& painter) override;

protected:
    void onDispose() override;

private:
    void changed();
    void rasterise(float scale);

    std::string _text;
    TextFormat _format;
    bool _html = false;
    bool _wordWrap = true;
    float _boxWidth;
    float _boxHeight;
    base::Ref<Image> _image;
    bool _dirty = true;
    float _rasterScale = 0;
    std::uint64_t _rasterGeneration = 0;  // The painter it was drawn for.
    Point _rasterOrigin;                  // Where the painted part begins in the box.
    Rect _textBounds;
};

/// Turns the simple HTML of text fields into Pango markup, escaping everything else.
[[nodiscard]] std::string htmlToPangoMarkup(std::string_view html);

}  // namespace render
