/*
 * Reads a bitmap font from a stream, breaks text into positioned lines and draws the glyphs into a
 * mesh batch, a sprite or both. Text passes from toUtf16() through getTextLines() to
 * renderTextLine(). Advances and glyphs are parallel tables indexed by the character code less
 * `_minChar`. An advance of 0 marks a code the font does not have, both when glyphs are assigned
 * and when text is laid out.
 */
#include "velbric/assets/Font.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "base/Error.h"
#include "base/Log.h"
#include "velbric/core/Align.h"
#include "velbric/display/Bitmap.h"
#include "velbric/display/Image.h"
#include "velbric/display/MeshBatch.h"
#include "velbric/display/Sprite.h"
#include "velbric/io/FileStream.h"

namespace velbric::assets {

Font::Font(std::string id, std::string tag, std::string file) : Asset(std::move(id), std::move(tag), std::move(file))
{
    try {
        read();
    } catch (const std::exception& e) {
        base::log::write(base::log::Level::Error, "Font(): " + this->id() + " - " + this->file() + ": " + e.what());
        throw;
    }
}

void Font::read()
{
    // The reads follow the order of the fields in the file, and the atlas is read from the same
    // stream right after the antialias flag, so no read can be moved.
    io::FileStream fs(file());
    _height = fs.readUint16();
    _ascent = fs.readUint16();
    _descent = fs.readUint16();
    _minChar = fs.readUint16();
    _maxChar = fs.readUint16();
    // Checked before the subtraction below, which is unsigned and would wrap to a huge count.
    if (_maxChar < _minChar) {
        throw base::RangeError("Font.read()", "Last character before the first",
                               std::to_string(_minChar) + " to " + std::to_string(_maxChar));
    }
    // Both ends are included: 32 to 126 gives 95 characters.
    const auto count = static_cast<std::size_t>(_maxChar) - _minChar + 1;
    fs.requireRecords(count, 2, "advances");
    _advances.resize(count);
    for (auto& advance : _advances) {
        advance = fs.readUint16();
    }
    _antialias = fs.readUint8() != 0;
    _atlas = TextureAtlas::fromFileStream("font_" + id() + "@atlas", {}, file(), fs);
    fs.close();

    const auto& lists = _atlas->animations();
    const std::vector<base::Ref<TextureAtlasFrame>> none;
    // An atlas without animations counts as having no glyphs, which passes only if every advance
    // is 0.
    const auto& frames = lists.empty() ? none : lists.front()->frames();
    _glyphs.resize(count);
    std::size_t next = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Frames are stored only for characters with an advance: advances 5, 0, 7 take frame 0,
        // none and frame 1. The skipped character keeps a null glyph.
        if (_advances[i] == 0) {
            continue;
        }
        if (next >= frames.size()) {
            throw base::RangeError("Font.read()", "Fewer glyphs than characters",
                                   std::to_string(frames.size()) + " glyphs");
        }
        _glyphs[i] = frames[next++];
    }
}

// Returns 0 for a code outside the range, which getTextLines() treats like a character without an
// advance.
int Font::charWidth(int code) const noexcept
{
    if (code < _minChar || code > _maxChar) {
        return 0;
    }
    return _advances[static_cast<std::size_t>(code - _minChar)];
}

TextureAtlasFrame* Font::glyph(int code) const noexcept
{
    if (code < _minChar || code > _maxChar) {
        return nullptr;
    }
    return _glyphs[static_cast<std::size_t>(code - _minChar)].get();
}

// The `index` of each resulting character counts UTF-16 units, not bytes of `text`.
std::vector<TextLine> Font::getTextLines(std::string_view text, int align, int textAlign, int kerning, int leading,
                                         int maxLineWidth) const
{
    return getTextLines(toUtf16(text), align, textAlign, kerning, leading, maxLineWidth);
}

// Fills lines greedily and moves a word that does not fit to the next line whole. Lines are first
// laid out from 0, 0, and the alignment shifts are applied at the end, when the block size is
// known. With a `maxLineWidth` of 0 or less only line feeds break lines.
std::vector<TextLine> Font::getTextLines(const std::u16string& text, int align, int textAlign, int kerning, int leading,
                                         int maxLineWidth) const
{
    core::Align::check(align);
    core::Align::checkH(textAlign);
    const bool unlimited = maxLineWidth <= 0;
    const int tab = 4 * charWidth(32);
    const int lineStep = _height + leading;

    std::vector<TextLine> lines(1);
    lines.back().height = _height;
    int y = 0;
    bool wordOpen = false;
    // Position in the current line's `chars` of the first character of the open word; meaningful
    // only while `wordOpen` is true.
    std::size_t wordStart = 0;
    auto newLine = [&] {
        lines.emplace_back();
        lines.back().y = y;
        lines.back().height = _height;
        wordOpen = false;
    };
    auto append = [&](TextLine& line, std::uint16_t code, int index, int advance, int step) {
        // Kerning goes between characters, so the first one adds its bare advance. With kerning 1
        // and advances 10 and 8, the characters sit at x 0 and 11 and the width becomes 19.
        line.width += line.chars.empty() ? advance : step;
        line.chars.push_back(TextChar{.code = code, .index = index, .x = line.width - advance, .width = advance});
    };

    const std::size_t n = text.size();
    std::size_t i = 0;
    // Runs one step past the end, where a made-up line feed trims the last line without opening
    // another.
    while (i <= n) {
        const bool real = i < n;
        const std::uint16_t code = real ? text[i] : 10;
        if (code == 10) {
            TextLine& line = lines.back();
            if (real || !line.chars.empty()) {
                line.trim();
                y += lineStep;
                if (real) {
                    newLine();
                }
            }
            wordOpen = false;
            ++i;
            continue;
        }
        const int advance = code == 9 ? tab : charWidth(code);
        // Skipped without closing the open word, so an unknown character is no place to wrap.
        if (advance == 0) {
            ++i;
            continue;
        }
        const int step = kerning + advance;
        const bool blank = code <= 32;
        TextLine& line = lines.back();
        const bool fits = unlimited || line.width + step <= maxLineWidth;
        if (fits) {
            append(line, code, static_cast<int>(i), advance, step);
            if (blank) {
                wordOpen = false;
            } else if (!wordOpen) {
                wordOpen = true;
                wordStart = line.chars.size() - 1;
            }
            ++i;
            continue;
        }
        if (!blank && wordOpen) {
            // The word already starts its line, so moving it would gain nothing; it runs over the
            // limit instead of being split.
            if (wordStart == 0) {
                append(line, code, static_cast<int>(i), advance, step);
            } else {
                // Copied out before newLine(), which may reallocate `lines` and leave `line`
                // dangling; from there on only `next` is used.
                std::vector<TextChar> moved(line.chars.begin() + static_cast<std::ptrdiff_t>(wordStart),
                                            line.chars.end());
                line.chars.resize(wordStart);
                line.trim();
                y += lineStep;
                newLine();
                TextLine& next = lines.back();
                // Moves the word to the left edge. With advance 10 and kerning 1, characters at 30
                // and 41 go to 0 and 11, the new width is 11 + 10 + 11 = 32, and the added
                // character sits at 22.
                const int shift = moved.front().x;
                for (auto& c : moved) {
                    c.x -= shift;
                }
                next.width = moved.back().x + moved.back().width + step;
                next.chars = std::move(moved);
                next.chars.push_back(
                    TextChar{.code = code, .index = static_cast<int>(i), .x = next.width - advance, .width = advance});
                wordOpen = true;
                wordStart = 0;
            }
            ++i;
            continue;
        }
        // The first character of a line is placed however wide it is; wrapping would leave `i`
        // where it was and loop forever.
        if (!blank && line.chars.empty()) {
            append(line, code, static_cast<int>(i), advance, step);
            wordOpen = true;
            wordStart = 0;
            ++i;
            continue;
        }
        // A blank that does not fit, or a word character that starts a new word: wrap here, and
        // carry no blanks over.
        line.trim();
        // A blank that does not fit is dropped with the blanks after it, up to a line feed.
        std::size_t j = blank ? i + 1 : i;
        while (j < n && text[j] <= 32 && text[j] != 10) {
            ++j;
        }
        // Before a line feed no line is opened here, because the line feed opens it itself; doing
        // both would leave an empty line.
        if (j < n && text[j] != 10) {
            y += lineStep;
            newLine();
        }
        i = j;
    }

    int blockWidth = 0;
    for (const auto& line : lines) {
        blockWidth = std::max(blockWidth, line.width);
    }
    // Leading after the last line does not count: three lines of height 20 with leading 4 make 48
    // + 20 = 68.
    const int blockHeight = lines.back().y + _height;
    // Bits 2 and 4 move the block left by half or all of its width, and bits 32 and 64 move it up
    // likewise. A width of 101 with bit 2 gives -50.
    const int dx = (align & 2) != 0 ? -(blockWidth >> 1) : (align & 4) != 0 ? -blockWidth : 0;
    const int dy = (align & 32) != 0 ? -(blockHeight >> 1) : (align & 64) != 0 ? -blockHeight : 0;
    for (auto& line : lines) {
        // Places each line within the block before the block is shifted: a line of 60 in a block
        // of 100 starts at 20 for 2 and at 40 for 4.
        line.x = textAlign == 2 ? (blockWidth - line.width) >> 1 : textAlign == 4 ? blockWidth - line.width : 0;
        line.x += dx;
        line.y += dy;
    }
    return lines;
}

void Font::renderTextLine(display::MeshBatch* batch, display::Sprite* sprite, const TextLine& line,
                          std::uint32_t color) const
{
    // One image is made on first use and refilled for every glyph that goes to a batch.
    if (batch != nullptr && !_image) {
        const_cast<Font*>(this)->_image = base::make<display::Image>();
    }
    for (const auto& c : line.chars) {
        TextureAtlasFrame* frame = c.code > 32 ? glyph(c.code) : nullptr;
        if (frame == nullptr) {
            continue;
        }
        // Each glyph needs a bitmap of its own here, because the bitmap stays in the sprite as a
        // child.
        base::Ref<display::Bitmap> bitmap = sprite != nullptr ? base::make<display::Bitmap>() : nullptr;
        frame->render(batch != nullptr ? _image.get() : nullptr, bitmap.get(), -(line.x + c.x), -line.y, color,
                      _antialias);
        if (batch != nullptr) {
            // A glyph the batch cannot take is left out of it with a warning, but still reaches
            // the sprite.
            if (batch->canAddMesh(*_image)) {
                batch->addMesh(*_image);
            } else {
                base::log::warning("Font.renderTextLine(): glyph on another page - " + id() + " " + file());
            }
        }
        if (bitmap) {
            sprite->addChild(bitmap);
        }
    }
}

void Font::renderTextLines(display::MeshBatch* batch, display::Sprite* sprite, const std::vector<TextLine>& lines,
                           std::uint32_t color) const
{
    for (const auto& line : lines) {
        renderTextLine(batch, sprite, line, color);
    }
}

void Font::renderText(display::MeshBatch* batch, display::Sprite* sprite, std::string_view text, std::uint32_t color,
                      int align, int textAlign, int kerning, int leading, int maxLineWidth) const
{
    if (text.empty()) {
        return;
    }
    renderTextLines(batch, sprite, getTextLines(text, align, textAlign, kerning, leading, maxLineWidth), color);
}

void Font::renderChar(display::Image* image, display::Bitmap* bitmap, int code, std::uint32_t color, int align) const
{
    core::Align::check(align, true);
    TextureAtlasFrame* frame = glyph(code);
    // Clears the targets, so that a character without a glyph does not leave the previous one
    // showing.
    if (frame == nullptr) {
        if (image != nullptr) {
            image->setTexture(nullptr);
        }
        if (bitmap != nullptr) {
            bitmap->setBitmapData(nullptr);
        }
        return;
    }
    if (align == 0) {
        frame->render(image, bitmap, 0, 0, color, _antialias);
    } else {
        frame->renderAlign(image, bitmap, align, color, _antialias);
    }
}

void Font::loadResources()
{
    if (_atlas) {
        _atlas->loadResources();
    }
}

void Font::loadResourcesAside()
{
    if (_atlas) {
        _atlas->loadResourcesAside();
    }
}

void Font::unloadResources()
{
    if (_atlas) {
        _atlas->unloadResources();
    }
}

// Clearing `_atlas` turns the three resource methods above into no-ops.
void Font::onDispose()
{
    if (_atlas) {
        _atlas->dispose();
    }
    _atlas = nullptr;
    _glyphs.clear();
    if (_image) {
        _image->dispose();
        _image = nullptr;
    }
}

// Turns each malformed byte into 0xFFFD and goes on with the byte after it.
std::u16string Font::toUtf16(std::string_view text)
{
    std::u16string out;
    // Enough for any input: one byte gives at most one unit, and four bytes give two.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::uint32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (b < 0x80) {
            cp = b;
        } else if ((b >> 5) == 0x6) {
            len = 2;
        } else if ((b >> 4) == 0xE) {
            len = 3;
        } else if ((b >> 3) == 0x1E) {
            len = 4;
        }
        if (len > 1) {
            bool ok = i + len <= text.size();
            // Keeps the payload bits of the lead byte. For E2 82 AC the mask is 0x0F, and `v` goes
            // from 2 to 0x82 to 0x20AC.
            std::uint32_t v = b & (0xFF >> (len + 1));
            for (std::size_t k = 1; ok && k < len; ++k) {
                const auto c = static_cast<unsigned char>(text[i + k]);
                ok = (c >> 6) == 0x2;
                v = (v << 6) | (c & 0x3F);
            }
            if (ok) {
                cp = v;
            } else {
                // Only the lead byte is consumed, so the bytes after it are decoded afresh and a
                // valid character among them survives.
                len = 1;
            }
        }
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            // Splits the code into a surrogate pair: 0x1F600 becomes 0xF600, which gives 0xD83D
            // and 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            // Four bytes can encode values above 0x10FFFF, which UTF-16 cannot express.
            out.push_back(static_cast<char16_t>(cp > 0x10FFFF ? 0xFFFD : cp));
        }
        i += len;
    }
    return out;
}

}  // namespace velbric::assets
