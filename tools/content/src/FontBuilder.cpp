/*
 * Draws each usable character of a font's code range into a padded cell, packs the cells into an
 * atlas and writes metrics, advances and atlas description as one font file. Measuring a text
 * reads only the advances of such a finished font, so it draws nothing. An advance of 0 is the
 * agreed sign for "no glyph" between the two halves: drawing stores it for skipped codes, and
 * measuring reports or skips those codes. Texts come in as UTF-16, which the conversion helper
 * makes from UTF-8.
 */
#include "FontBuilder.h"

#include <pango/pangocairo.h>

#include <cmath>

namespace content {

BuiltFont FontBuilder::build(const FontEntry& font, const FontFaces& faces, const std::string& stem)
{
    BuiltFont out;
    out.firstChar = font.firstChar, out.lastChar = font.lastChar;
    // Held from before the font map is fetched until the last Pango object is released, because
    // the map is shared by the threads of the process.
    std::unique_lock guard(FontFaces::lock());
    auto* context = pango_font_map_create_context(faces.fontMap());
    auto descText =
        faces.pangoFamily(font.family, font.where) + (font.bold ? " Bold " : " ") + std::to_string(font.size) + "px";
    auto* desc = pango_font_description_from_string(descText.c_str());
    auto* metrics = pango_context_get_metrics(context, desc, nullptr);
    // Pango counts in units of PANGO_SCALE to the pixel. Both parts are rounded up before they are
    // added, so 18.2 above and 4.6 below the baseline give 19 + 5 = 24 rows.
    out.ascent = static_cast<int>(std::ceil(pango_font_metrics_get_ascent(metrics) / double(PANGO_SCALE)));
    out.descent = static_cast<int>(std::ceil(pango_font_metrics_get_descent(metrics) / double(PANGO_SCALE)));
    out.height = out.ascent + out.descent;
    pango_font_metrics_unref(metrics);

    auto* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, desc);
    FrameListInput glyphs{"glyphs", {}};
    const int pad = static_cast<int>(font.size);
    for (unsigned code = font.firstChar; code <= font.lastChar; ++code) {
        // Control codes and surrogate halves have no picture. They still get an advance of 0,
        // since `advances` is indexed by code minus `firstChar` and needs one entry for every
        // code; they get no frame, so frames and advances do not share an index.
        if (code < 32 || (code >= 0x7F && code < 0xA0) || (code >= 0xD800 && code < 0xE000)) {
            out.advances.push_back(0);
            continue;
        }
        char utf8[8] = {};
        // The no-break space is drawn and measured as a plain space but keeps its own place in the
        // range.
        g_unichar_to_utf8(static_cast<gunichar>(code == 0xA0 ? 0x20 : code), utf8);
        pango_layout_set_text(layout, utf8, -1);
        if (pango_layout_get_unknown_glyphs_count(layout) > 0) {
            out.advances.push_back(0);
            continue;
        }
        PangoRectangle ink, logical;
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        // At least 1, as 0 would make a zero-width character count as missing.
        int advance = std::max(1, logical.width);
        out.advances.push_back(advance);
        // The margin on every side keeps ink that reaches beyond the advance or the line height,
        // such as an overhanging stroke.
        int w = advance + 2 * pad, h = out.height + 2 * pad;
        auto* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        auto* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        int baseline = pango_layout_get_baseline(layout) / PANGO_SCALE;
        // Puts every baseline at row pad + ascent: with pad 20, ascent 19 and a layout baseline of
        // 18, the layout starts at row 21 and its baseline lands on 39.
        cairo_move_to(cr, pad, pad + out.ascent - baseline);
        pango_cairo_show_layout(cr, layout);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        auto image = fromCairo(cairo_image_surface_get_data(surface), w, h, cairo_image_surface_get_stride(surface));
        cairo_surface_destroy(surface);
        // The frame origin is the cell's top-left: move the drawing so that it sits at (pad, pad).
        Image cell(w, h);
        cell = std::move(image);
        glyphs.frames.push_back(std::move(cell));
    }
    g_object_unref(layout);
    pango_font_description_free(desc);
    g_object_unref(context);
    // Packing needs no Pango, so other threads may draw words meanwhile.
    guard.unlock();

    AtlasOptions options;
    options.masks = false;
    out.atlas = AtlasBuilder::build({glyphs}, options, stem);

    // Shift the frame offsets back by the drawing margin: rewrite them in the description.
    ByteWriter w;
    w.u16(static_cast<unsigned>(out.height)), w.u16(static_cast<unsigned>(out.ascent));
    w.u16(static_cast<unsigned>(out.descent));
    w.u16(font.firstChar), w.u16(font.lastChar);
    for (int a : out.advances) {
        w.u16(static_cast<unsigned>(a));
    }
    w.u8(1);
    auto desc2 = out.atlas.description;
    // Frames are the last records: 8 bytes each (page, region, offset x, offset y).
    size_t frames = static_cast<size_t>(out.atlas.frames);
    size_t start = desc2.size() - frames * 8;
    for (size_t i = 0; i < frames; ++i) {
        // Skips page and region to reach the two offsets, signed 16-bit numbers with the high byte
        // first. With pad 20, an offset of 23 becomes 3, and 18 becomes -2, stored as FF FE.
        auto* p = &desc2[start + i * 8 + 4];
        for (std::size_t k = 0; k < 2; ++k) {
            auto v = static_cast<std::int16_t>((p[k * 2] << 8) | p[k * 2 + 1]);
            v = static_cast<std::int16_t>(v - pad);
            p[k * 2] = static_cast<std::uint8_t>((static_cast<std::uint16_t>(v) >> 8) & 0xFF);
            p[k * 2 + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) & 0xFF);
        }
    }
    out.atlas.description = desc2;
    w.bytes(desc2);
    out.file = w.take();
    return out;
}

std::u16string utf16(const std::string& utf8)
{
    // `n` counts UTF-16 units, so a character above U+FFFF takes two. `build` gives surrogates no
    // advance, hence measuring reports both halves as missing.
    glong n = 0;
    auto* s = g_utf8_to_utf16(utf8.c_str(), -1, nullptr, &n, nullptr);
    std::u16string out(reinterpret_cast<const char16_t*>(s), static_cast<size_t>(n));
    g_free(s);
    return out;
}

TextFit measureText(const BuiltFont& font, const std::u16string& text, int maxWidth, int kerning)
{
    // The engine's line layout, step for step, keeping only what the slot check needs: the lines'
    // characters and widths. Words are never broken; blanks at a wrap are dropped.
    struct Char {
        char16_t code;
        int x, width;
    };
    struct Line {
        std::vector<Char> chars;
        int width = 0;
    };
    TextFit fit;
    const long limit = maxWidth > 0 ? maxWidth : (1L << 40);
    std::vector<Line> lines(1);
    bool wordOpen = false;
    size_t wordStart = 0;
    // Takes blanks off the end only and works the width out again from the last character left;
    // blanks that lead a line stay.
    auto trim = [](Line& line) {
        while (!line.chars.empty() && line.chars.back().code <= 32) {
            line.chars.pop_back();
        }
        line.width = line.chars.empty() ? 0 : line.chars.back().x + line.chars.back().width;
    };
    auto append = [&](Line& line, char16_t code, int adv) {
        line.width += line.chars.empty() ? adv : kerning + adv;
        line.chars.push_back({code, line.width - adv, adv});
    };
    const size_t n = text.size();
    // One step past the end acts as a closing line feed: it trims the last line but opens no new
    // one. An empty text therefore counts as one line of width 0, and "a" with a line feed as two.
    for (size_t pos = 0; pos <= n; ++pos) {
        char16_t code = pos < n ? text[pos] : u'\n';
        if (code == u'\n') {
            bool real = pos < n;
            if (real || !lines.back().chars.empty()) {
                trim(lines.back());
            }
            if (real) {
                lines.emplace_back();
            }
            wordOpen = false;
            continue;
        }
        int adv = code == u'\t' ? 4 * font.advance(32) : font.advance(code);
        // A control code or a blank without a glyph is passed over silently; only codes above 32
        // are reported.
        if (adv == 0) {
            if (code > 32) {
                fit.missing.push_back(code);
            }
            continue;
        }
        bool blank = code <= 32;
        auto& line = lines.back();
        if (line.width + kerning + adv <= limit) {
            append(line, code, adv);
            if (!blank && !wordOpen) {
                wordOpen = true, wordStart = line.chars.size() - 1;
            }
            if (blank) {
                wordOpen = false;
            }
            continue;
        }
        if (!blank && wordOpen) {
            if (wordStart == 0) {
                append(line, code, adv);  // the word began the line: it overflows
                continue;
            }
            // The open word moves down whole. With advances of 10, no kerning and a limit of 50,
            // "ab cde" overflows at "e": "c" and "d" move from x 30 and 40 to 0 and 10, "e"
            // follows at 20, and the widths are 20 and 30.
            std::vector<Char> cut(line.chars.begin() + static_cast<long>(wordStart), line.chars.end());
            line.chars.resize(wordStart);
            trim(line);
            Line next;
            int shift = cut.front().x;
            for (auto c : cut) {
                c.x -= shift;
                next.chars.push_back(c);
            }
            next.width = next.chars.back().x + next.chars.back().width + kerning + adv;
            next.chars.push_back({code, next.width - adv, adv});
            // This may move the lines in memory, so `line` must not be used after it.
            lines.push_back(std::move(next));
            wordStart = 0;
            continue;
        }
        // A character wider than the limit is placed on an empty line all the same, otherwise the
        // scan would never get past it.
        if (!blank && line.chars.empty()) {
            append(line, code, adv);
            wordOpen = true, wordStart = 0;
            continue;
        }
        trim(line);
        // Blanks at the wrap are swallowed. A new line opens only if a word follows, because a
        // line feed opens its own: at the limit of 50, "abcde fg" and "abcde", blank, line feed,
        // "fg" both make two lines.
        size_t k = blank ? pos + 1 : pos;
        while (k < n && text[k] <= 32 && text[k] != u'\n') {
            ++k;
        }
        if (k < n && text[k] > 32) {
            lines.emplace_back();
            wordOpen = false;
        }
        pos = k - 1;  // go on with the word character, the line feed or the end
    }
    fit.lines = static_cast<int>(lines.size());
    for (auto& l : lines) {
        fit.widest = std::max(fit.widest, l.width);
    }
    return fit;
}

}  // namespace content
