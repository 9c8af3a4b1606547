/*
 * Shows a block of text as a textured image. Setters just mark the field as changed; the text is
 * laid out with Pango and painted with cairo when it is next drawn or its bounds are asked for.
 * Painting is repeated when the drawing scale or the painter generation differs from that of the
 * last raster. HTML text is first rewritten as Pango markup, and font names pass through an alias
 * table shared by all fields.
 */
#include "render/TextField.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "base/Log.h"
#include "platform/drawing/Api.h"
#include "render/Mesh.h"
#include "render/Painter.h"
#include "render/detail/Raster.h"

namespace render {

namespace drawing = platform::drawing;
namespace {

// Built on first use. The transparent comparison lets resolveFont look up a string_view without
// making a string.
std::map<std::string, std::string, std::less<>>& aliases()
{
    static std::map<std::string, std::string, std::less<>> table{
        {"Rounded", "Andika"},
        {"Condensed", "DejaVu Sans Condensed"},
    };
    return table;
}

// Works byte by byte, so the result has the length of the input; attribute() relies on this to use
// positions from the lowered copy in the original. The unsigned char parameter keeps bytes above
// 127 valid for tolower.
std::string lower(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

void appendEscaped(std::string& out, char c)
{
    switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        default:
            out += c;
    }
}

/// The value of attribute `name` in a tag's text, without quotes; empty when absent.
std::string attribute(std::string_view tag, std::string_view name)
{
    // The search runs on the lowered copy and the value is cut from the original, which keeps its
    // case. The name must therefore be passed in lower case.
    const std::string low = lower(tag);
    std::size_t at = 0;
    while ((at = low.find(name, at)) != std::string::npos) {
        // The name must start the tag text or follow a blank, so "size" is not found inside
        // "fontsize=12".
        const bool boundary = at == 0 || low[at - 1] == ' ' || low[at - 1] == '\t';
        std::size_t p = at + name.size();
        while (p < low.size() && low[p] == ' ') {
            ++p;
        }
        if (boundary && p < low.size() && low[p] == '=') {
            ++p;
            while (p < low.size() && low[p] == ' ') {
                ++p;
            }
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                const char q = tag[p];
                const std::size_t end = tag.find(q, p + 1);
                // With no closing quote, the rest of the tag is the value.
                return std::string(tag.substr(p + 1, end == std::string::npos ? std::string::npos : end - p - 1));
            }
            std::size_t end = p;
            while (end < tag.size() && tag[end] != ' ') {
                ++end;
            }
            return std::string(tag.substr(p, end - p));
        }
        // Goes on behind the rejected match, so the search moves forward each time.
        at = p;
    }
    return {};
}

// The result goes between double quotes in the markup, where a bare quote would end the value
// early.
std::string escapeAttribute(std::string_view s)
{
    std::string out;
    for (char c : s) {
        if (c == '"') {
            out += "&quot;";
        } else {
            appendEscaped(out, c);
        }
    }
    return out;
}

}  // namespace

// Walks the text once, treating each position as a tag, an entity or a plain character. For
// example, "a<br>b & c" becomes "a", a newline and "b &amp; c".
std::string htmlToPangoMarkup(std::string_view html)
{
    std::string out;
    out.reserve(html.size() + 16);
    // Counts spans still open, so that closing tags without a partner can be ignored and missing
    // ones added at the end.
    int openFonts = 0;
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<') {
            const std::size_t end = html.find('>', i);
            // A "<" that no ">" follows is ordinary text: "a < b" becomes "a &lt; b".
            if (end == std::string_view::npos) {
                appendEscaped(out, c);
                ++i;
                continue;
            }
            std::string_view tag = html.substr(i + 1, end - i - 1);
            i = end + 1;
            const bool closing = !tag.empty() && tag[0] == '/';
            if (closing) {
                tag.remove_prefix(1);
            }
            std::size_t nameEnd = 0;
            // Stopping at a slash as well makes "br/" and "br /" both read as "br".
            while (nameEnd < tag.size() && tag[nameEnd] != ' ' && tag[nameEnd] != '/') {
                ++nameEnd;
            }
            const std::string name = lower(tag.substr(0, nameEnd));
            // Paragraphs break at their closing tag; the opening one adds nothing.
            if (name == "br" || (name == "p" && closing)) {
                out += '\n';
            } else if (name == "b" || name == "i" || name == "u") {
                out += closing ? "</" + name + ">" : "<" + name + ">";
            } else if (name == "font") {
                if (closing) {
                    // A closing span without an opening one would make Pango reject the markup.
                    if (openFonts > 0) {
                        out += "</span>";
                        --openFonts;
                    }
                } else {
                    std::string span = "<span";
                    const std::string color = attribute(tag, "color");
                    if (!color.empty()) {
                        span += " foreground=\"" + escapeAttribute(color) + "\"";
                    }
                    const std::string face = attribute(tag, "face");
                    const std::string size = attribute(tag, "size");
                    if (!face.empty()) {
                        span += " font_family=\"" + escapeAttribute(TextField::resolveFont(face)) + "\"";
                    }
                    if (!size.empty()) {
                        // atof reads the leading number, so "12px" gives 12, while text without a
                        // number gives 0 and sets no size. The px suffix makes Pango take the size
                        // as absolute rather than in points.
                        const double px = std::atof(size.c_str());
                        if (px > 0) {
                            span += " font_desc=\"" + std::to_string(px) + "px\"";
                        }
                    }
                    out += span + ">";
                    ++openFonts;
                }
            }
            continue;  // Other tags are dropped.
        }
        if (c == '&') {
            const std::size_t end = html.find(';', i);
            // The limit keeps a plain "&" from pairing with a semicolon much further on. It still
            // admits "&#x1F600;", whose semicolon is 8 places after the "&".
            if (end != std::string_view::npos && end - i <= 8) {
                const std::string_view entity = html.substr(i, end - i + 1);
                if (entity == "&nbsp;") {
                    // Pango markup does not know this entity, so the no-break space is written
                    // directly as UTF-8.
                    out += "\xC2\xA0";
                    i = end + 1;
                    continue;
                }
                // Entities that Pango's parser can read pass through unchanged. Others fall to the
                // escape below, so "&copy;" is shown as typed.
                if (entity == "&amp;" || entity == "&lt;" || entity == "&gt;" || entity == "&quot;" ||
                    entity == "&apos;" || (entity.size() > 3 && entity[1] == '#')) {
                    out += entity;
                    i = end + 1;
                    continue;
                }
            }
        }
        appendEscaped(out, c);
        ++i;
    }
    while (openFonts-- > 0) {
        out += "</span>";
    }
    return out;
}

TextField::TextField(float width, float height, std::string text, TextFormat format)
    : _text(std::move(text)), _format(std::move(format)), _boxWidth(width), _boxHeight(height)
{
}

// Defers the work: several setters in a row cost one raster at the next use.
void TextField::changed()
{
    _dirty = true;
    setRequiresRedraw();
}

void TextField::setText(std::string text)
{
    if (_text != text) {
        _text = std::move(text);
        changed();
    }
}

// The format is not compared with the old one, so even an equal format causes a new raster.
void TextField::setFormat(TextFormat format)
{
    _format = std::move(format);
    changed();
}

void TextField::setHtml(bool value)
{
    if (_html != value) {
        _html = value;
        changed();
    }
}

void TextField::setWordWrap(bool value)
{
    if (_wordWrap != value) {
        _wordWrap = value;
        changed();
    }
}

void TextField::setBoxSize(float width, float height)
{
    _boxWidth = width;
    _boxHeight = height;
    changed();
}

Rect TextField::textBounds()
{
    if (_dirty) {
        // Reuses the last drawing scale, or 1 before the first raster, so that render() need not
        // paint again if its scale is the same.
        rasterise(_rasterScale > 0 ? _rasterScale : 1);
    }
    return _textBounds;
}

// Returns false when fontconfig does not accept the file. A new font counts from the next raster
// of a field.
bool TextField::registerFontFile(std::string_view path)
{
    const std::string file(path);
    if (drawing::api().FcConfigAppFontAddFile(drawing::api().FcConfigGetCurrent(),
                                              reinterpret_cast<const FcChar8*>(file.c_str())) == FcFalse) {
        return false;
    }
    PangoFontMap* map = drawing::api().pango_cairo_font_map_get_default();
    // The type check and cast of PANGO_IS_FC_FONT_MAP and PANGO_FC_FONT_MAP, through the table.
    const auto& lib = drawing::api();
    // The default font map may use a backend other than fontconfig, and the cast is valid just for
    // that kind. The notice makes Pango drop font choices cached before the file was added.
    if (map != nullptr &&
        lib.g_type_check_instance_is_a(reinterpret_cast<GTypeInstance*>(map), lib.pango_fc_font_map_get_type()) != 0) {
        lib.pango_fc_font_map_config_changed(reinterpret_cast<PangoFcFontMap*>(map));
    }
    return true;
}

void TextField::setFontAlias(std::string_view alias, std::string_view family)
{
    aliases()[std::string(alias)] = std::string(family);
}

namespace {

/// Says once per family when no installed font has it: the text is then set in another face,
/// which may be wider than its box was made for.
void checkInstalled(const std::string& family)
{
    // A family is entered before it is looked up, so the font listing and the warning happen at
    // most once for each name.
    static std::set<std::string, std::less<>> checked;
    if (family.empty() || !checked.insert(family).second) {
        return;
    }
    FcPattern* pattern = drawing::api().FcPatternCreate();
    drawing::api().FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // The argument list is variable and must end with a null pointer.
    FcObjectSet* fields = drawing::api().FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = drawing::api().FcFontList(nullptr, pattern, fields);
    const bool found = fonts != nullptr && fonts->nfont > 0;
    if (fonts != nullptr) {
        drawing::api().FcFontSetDestroy(fonts);
    }
    drawing::api().FcObjectSetDestroy(fields);
    drawing::api().FcPatternDestroy(pattern);
    if (!found) {
        base::log::warning("TextField: no installed font has the family '" + family +
                           "'; its texts are set in another face (install its package)");
    }
}

}  // namespace

// Aliases are resolved one step deep, and a name that is not in the table is itself taken as the
// family. "Rounded" gives "Andika" unless setFontAlias has replaced the entry, and it is the
// resulting family that is checked.
std::string TextField::resolveFont(std::string_view name)
{
    auto& table = aliases();
    auto it = table.find(name);
    std::string family = it != table.end() ? it->second : std::string(name);
    checkInstalled(family);
    return family;
}

// Uses the box rather than the painted text, so no raster is needed and text overflowing the box
// does not count.
Rect TextField::getBounds(const DisplayObject* targetSpace) const
{
    return getTransformationMatrix(targetSpace).transformRect({0, 0, _boxWidth, _boxHeight});
}

// The whole box takes the touch, including places with no letters.
DisplayObject* TextField::hitTest(Point local)
{
    if (!visible() || !touchable() || !hitTestMask(local)) {
        return nullptr;
    }
    return Rect{0, 0, _boxWidth, _boxHeight}.contains(local) ? this : nullptr;
}

void TextField::rasterise(float scale)
{
    // Records what this raster was made for; render() compares these values to decide whether it
    // is still good.
    _dirty = false;
    _rasterScale = scale;
    _rasterGeneration = Painter::currentGeneration();
    // Rounds up so that a fractional box is not cut: 100.5 at scale 1.5 is 150.75 and gets 151
    // pixels. An empty box still gets one pixel.
    const int w = std::max(1, static_cast<int>(std::ceil(_boxWidth * scale)));
    const int h = std::max(1, static_cast<int>(std::ceil(_boxHeight * scale)));
    cairo_surface_t* surface = drawing::api().cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = drawing::api().cairo_create(surface);
    // From here on, coordinates are in box units and the scale just adds pixels. It is set before
    // the layout is created because Pango takes the context's transformation into account.
    drawing::api().cairo_scale(cr, scale, scale);
    PangoLayout* layout = drawing::api().pango_cairo_create_layout(cr);
    PangoFontDescription* font = drawing::api().pango_font_description_new();
    drawing::api().pango_font_description_set_family(font, resolveFont(_format.font).c_str());
    // Pango counts in units of 1 / PANGO_SCALE. An absolute size is independent of the screen's
    // resolution setting.
    drawing::api().pango_font_description_set_absolute_size(font, static_cast<double>(_format.size) * PANGO_SCALE);
    drawing::api().pango_font_description_set_weight(font, _format.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    drawing::api().pango_font_description_set_style(font, _format.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    drawing::api().pango_layout_set_font_description(layout, font);
    // The layout keeps its own copy of the description.
    drawing::api().pango_font_description_free(font);
    if (_wordWrap) {
        drawing::api().pango_layout_set_width(layout, static_cast<int>(_boxWidth * PANGO_SCALE));
        // Breaks between words, and inside a word when it is too long for a line.
        drawing::api().pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    switch (_format.align) {
        case TextAlign::Left:
            drawing::api().pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
            break;
        case TextAlign::Center:
            drawing::api().pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
            break;
        case TextAlign::Right:
            drawing::api().pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);
            break;
    }
    drawing::api().pango_layout_set_spacing(layout, static_cast<int>(_format.leading * PANGO_SCALE));
    if (_html) {
        const std::string markup = htmlToPangoMarkup(_text);
        drawing::api().pango_layout_set_markup(layout, markup.c_str(), static_cast<int>(markup.size()));
    } else {
        drawing::api().pango_layout_set_text(layout, _text.c_str(), static_cast<int>(_text.size()));
    }
    PangoRectangle ink, logical;
    // Placement uses the logical rectangle, which covers full line heights, so the text does not
    // shift with the letters it happens to contain.
    drawing::api().pango_layout_get_pixel_extents(layout, &ink, &logical);
    float top = 0;
    switch (_format.verticalAlign) {
        case TextVerticalAlign::Top:
            break;
        case TextVerticalAlign::Center:
            // A text 16 high in a box 40 high starts at 12. A taller text gets a negative top and
            // overflows equally above and below.
            top = (_boxHeight - static_cast<float>(logical.height)) / 2;
            break;
        case TextVerticalAlign::Bottom:
            top = _boxHeight - static_cast<float>(logical.height);
            break;
    }
    float left = static_cast<float>(logical.x);
    if (!_wordWrap) {
        // Without a wrap width Pango aligns nothing: place the block in the box.
        if (_format.align == TextAlign::Center) {
            left = (_boxWidth - static_cast<float>(logical.width)) / 2;
        } else if (_format.align == TextAlign::Right) {
            left = _boxWidth - static_cast<float>(logical.width);
        }
        // The layout draws its block at logical.x, so that offset is taken off to make the block
        // start exactly at left.
        drawing::api().cairo_translate(cr, left - static_cast<double>(logical.x), 0);
    }
    // With wrapping, Pango has already aligned the lines in the width, and its own x is the right
    // one. The bounds are in box units, whatever the raster scale.
    _textBounds = {_wordWrap ? static_cast<float>(logical.x) : left, top + static_cast<float>(logical.y),
                   static_cast<float>(logical.width), static_cast<float>(logical.height)};
    drawing::api().cairo_translate(cr, 0, top);
    const Color c = _format.color;
    // This is the default colour; markup spans with a foreground of their own override it.
    drawing::api().cairo_set_source_rgb(cr, static_cast<double>((c >> 16) & 0xFF) / 255.0,
                                        static_cast<double>((c >> 8) & 0xFF) / 255.0,
                                        static_cast<double>(c & 0xFF) / 255.0);
    drawing::api().pango_cairo_show_layout(cr, layout);
    drawing::api().g_object_unref(layout);
    drawing::api().cairo_destroy(cr);
    // The surface must outlive this call, so it is destroyed last. When nothing is shown, the
    // origin is reset so that no offset from an earlier raster remains.
    if (!detail::showPainted(surface, scale, _image, _rasterOrigin)) {
        _rasterOrigin = {};
    }
    drawing::api().cairo_surface_destroy(surface);
}

void TextField::render(Painter& painter)
{
    if (painter.outsideTarget({0, 0, _boxWidth, _boxHeight})) {
        return;  // Set when it comes into view: a text off screen holds no texture for nothing.
    }
    const Matrix& m = painter.state().matrix;
    // The square root of the determinant is the mean scale of the matrix. It is rounded up to
    // quarters and held between 0.25 and 4: a zoom of 1.3 gives ceil(5.2) / 4 = 1.5. The steps
    // keep a smooth zoom from painting the text anew every frame.
    const float scale = std::clamp(std::ceil(std::sqrt(std::abs(m.a * m.d - m.b * m.c)) * 4.0f) / 4.0f, 0.25f, 4.0f);
    // A changed generation means another GL context, in which the old texture cannot be used.
    if (_dirty || scale != _rasterScale || _rasterGeneration != Painter::currentGeneration()) {
        rasterise(scale);
    }
    if (!_image || !_image->texture()) {
        return;
    }
    // The shift to the raster's origin applies to this image alone; popping the state keeps it
    // from whatever is drawn next.
    painter.pushState();
    painter.mutableState().matrix.prepend(Matrix::translation(_rasterOrigin.x, _rasterOrigin.y));
    painter.batchMesh(*_image);
    painter.popState();
}

void TextField::onDispose()
{
    // Gives up the raster image before the base class disposes of the rest.
    detail::releaseImage(_image);
    DisplayObject::onDispose();
}

}  // namespace render
