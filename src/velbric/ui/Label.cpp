/*
 * Lays out a text with a font and draws it into a mesh batch on the GPU path or a sprite on the
 * native path. Setters only store a value and ask for a repaint. `render` then rebuilds all glyphs
 * and measures the text, so the text size is current only after a render.
 */
#include "velbric/ui/Label.h"

#include <algorithm>
#include <utility>

#include "render/Filter.h"
#include "velbric/core/Align.h"
#include "velbric/core/SceneData.h"
#include "velbric/io/DataInput.h"

namespace velbric::ui {

Label::Label(std::optional<std::string> text) : _text(std::move(text))
{
    setTouchable(false);
}

void Label::setText(std::optional<std::string> text)
{
    _text = std::move(text);
    repaint();
}

void Label::setFont(base::Ref<assets::Font> font)
{
    _font = std::move(font);
    repaint();
}

void Label::setColor(std::uint32_t color)
{
    _color = color;
    repaint();
}

void Label::setAlign(int align)
{
    // Checked before storing, so a value that makes the check throw leaves the old alignment in
    // place.
    core::Align::check(align);
    _align = align;
    repaint();
}

void Label::setTextAlign(int textAlign)
{
    core::Align::checkH(textAlign);
    _textAlign = textAlign;
    repaint();
}

void Label::setKerning(int kerning)
{
    _kerning = kerning;
    repaint();
}

void Label::setLeading(int leading)
{
    _leading = leading;
    repaint();
}

void Label::setMaxLineWidth(int width)
{
    _maxLineWidth = width;
    repaint();
}

void Label::duplicateProperties(core::Node& copy) const
{
    // The measured size is not copied, since the copy works it out in its own `render`.
    Node::duplicateProperties(copy);
    auto& other = static_cast<Label&>(copy);
    other._text = _text;
    other._font = _font;
    other._color = _color;
    other._align = _align;
    other._textAlign = _textAlign;
    other._kerning = _kerning;
    other._leading = _leading;
    other._maxLineWidth = _maxLineWidth;
}

void Label::render()
{
    // The old glyphs go first, so that a label that lost its text or font shows nothing stale.
    if (_batch) {
        _batch->clear();
    }
    if (_sprite) {
        _sprite->removeChildren(true);
    }
    // Only a missing text stops here. An empty string still goes through the font's layout.
    if (!_text || !_font) {
        _textWidth = 0;
        _textHeight = 0;
        if (_batch) {
            _batch->setVisible(false);
        }
        if (_sprite) {
            _sprite->setVisible(false);
        }
        return;
    }
    if (_batch) {
        _batch->setVisible(true);
    }
    if (_sprite) {
        _sprite->setVisible(true);
    }
    const auto lines = _font->getTextLines(*_text, _align, _textAlign, _kerning, _leading, _maxLineWidth);
    _font->renderTextLines(_batch.get(), _sprite.get(), lines, _color);
    int width = 0;
    for (const auto& line : lines) {
        width = std::max(width, line.width);
    }
    _textWidth = width;
    // The bottom of the last line: at y 24 with height 20 the text is 44 high. `back()` relies on
    // the font returning at least one line.
    _textHeight = lines.back().y + lines.back().height;
}

void Label::createGpu()
{
    _batch = base::make<display::MeshBatch>();
    getGpu()->addChild(_batch);
}

void Label::disposeGpu()
{
    if (_batch) {
        _batch->removeFromParent(true);
        _batch = nullptr;
    }
}

void Label::createNative()
{
    _sprite = base::make<display::Sprite>();
    _sprite->setFilter(base::make<render::CacheFilter>());  // The glyphs are drawn as one cached picture.
    getNative()->addChild(_sprite);
}

void Label::disposeNative()
{
    if (_sprite) {
        _sprite->removeChildren(true);
        _sprite->removeFromParent(true);
        _sprite = nullptr;
    }
}

// The order and widths of these reads are the stored format, 14 bytes in all, so changing one
// shifts everything after it. The values go straight into the fields, without the setters'
// alignment checks or repaints. Kerning and leading are signed bytes, from -128 to 127.
void Label::read(core::SceneData& data, io::DataInput& bytes)
{
    _text = data.getString(bytes.readInt16(), true);
    _font = data.getFont(bytes.readInt16(), true);
    _color = bytes.readUint32();
    _align = bytes.readUint8();
    _textAlign = bytes.readUint8();
    _kerning = bytes.readInt8();
    _leading = bytes.readInt8();
    _maxLineWidth = bytes.readUint16();
}

}  // namespace velbric::ui
