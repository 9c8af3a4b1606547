/*
 * Draws a frame's layers over one another on a cairo surface and returns the pixels; it also
 * computes a hash that stands for the drawing. render() and key() go through the same layers and
 * share helpers for boxes, clipping and cast values, so that the hash follows what is drawn.
 * Whatever render() comes to depend on must also enter key(), or two different drawings get the
 * same key. Icons and solids arrive as SVG text and, like SVG files, are drawn through librsvg,
 * while shapes and words are drawn with cairo and pango directly. Errors are thrown with the
 * layer's place in the source.
 */
#include "PictureRenderer.h"

#include <librsvg/rsvg.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "Bytes.h"
#include "FontFaces.h"
#include "IsoArt.h"
#include "SourceContext.h"
#include "media/Cast.h"
#include "media/Solid.h"

namespace content {

namespace {

// Takes `#rrggbb`, or nine characters whose last two are the opacity: `#ff000080` is red at 128 /
// 255, about one half. Cairo wants each part from 0 to 1, hence the divisions.
void setColor(cairo_t* cr, const std::string& hex, const Where& where)
{
    auto rgb = SourceContext::parseColor(hex, where);
    double a = hex.size() == 9 ? static_cast<double>(std::stoul(hex.substr(7, 2), nullptr, 16)) / 255.0 : 1.0;
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a);
}

/// An SVG of ours drawn in a chosen colour: its key colours #ff00ff (the body), #c000c0 (its
/// shade) and #ff80ff (its light) become `fill`, a darker and a lighter tone of it.
std::string tinted(std::string svg, const std::string& fill, const Where& where)
{
    auto rgb = SourceContext::parseColor(fill, where);
    // Below 1 the factor scales each part down, above 1 it moves the part that far towards white.
    // A part of 128 becomes 96 at 0.75, and 128 + 127 * 0.45, rounded to 185, at 1.45.
    auto tone = [&](double f) {
        // Room for the hash sign, six digits and the closing zero. The clamp keeps each part to
        // two digits, so the text fits.
        char out[8];
        auto part = [&](int shift) {
            double v = (rgb >> shift) & 0xFF;
            v = f < 1 ? v * f : v + (255 - v) * (f - 1);
            return static_cast<unsigned>(std::lround(std::clamp(v, 0.0, 255.0)));
        };
        std::snprintf(out, sizeof out, "#%02x%02x%02x", part(16), part(8), part(0));
        return std::string(out);
    };
    const std::pair<const char*, std::string> keys[] = {
        {"#ff00ff", tone(1)}, {"#c000c0", tone(0.75)}, {"#ff80ff", tone(1.45)}};
    for (auto& [key, colour] : keys) {
        // The search goes on behind the colour just put in. Starting over at the same spot would
        // never end when the fill is itself a key colour. Keys are matched as exact lower-case
        // text.
        for (auto at = svg.find(key); at != std::string::npos; at = svg.find(key, at + colour.size())) {
            svg.replace(at, std::string_view(key).size(), colour);
        }
    }
    return svg;
}

// Fits the whole document into the given rectangle; librsvg keeps its proportions unless the SVG
// says otherwise.
void drawSvg(cairo_t* cr, RsvgHandle* handle, double x, double y, double w, double h, const Where& where)
{
    RsvgRectangle viewport{x, y, w, h};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(handle, cr, &viewport, &error)) {
        // The message is copied before the error that owns it is freed.
        std::string msg = error ? error->message : "unknown";
        g_clear_error(&error);
        throw ContentError(where, "cannot draw the SVG: " + msg);
    }
}

// The caller owns the handle it gets and must release it with g_object_unref.
RsvgHandle* openSvgData(const std::string& data, const Where& where)
{
    GError* error = nullptr;
    auto* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(data.data()), data.size(), &error);
    if (!handle) {
        std::string msg = error ? error->message : "unknown";
        g_clear_error(&error);
        throw ContentError(where, "not a valid SVG: " + msg);
    }
    return handle;
}

// A file that cannot be opened gives an empty text and no error; openSvgData() then refuses it as
// an SVG.
std::string slurp(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Box {
    double x, y, width, height;
};

/// Where a layer draws on a canvas: its box, the whole canvas, or a sized box centred.
Box layerBox(const Layer& l, int width, int height)
{
    // A size of 0 stands for the canvas's own. Without a place, a box of 40 by 20 on a canvas of
    // 100 by 100 is moved to 30, 40, while a placed one stays where its `at` puts it.
    Box b{l.x, l.y, l.width > 0 ? l.width : width, l.height > 0 ? l.height : height};
    if (l.width > 0 && !l.placed) {  // a sized layer without a place is centred
        b.x = (width - b.width) / 2, b.y = (height - b.height) / 2;
    }
    return b;
}

/// Some library icons keep drawings outside their view box, which the whole canvas hides but a
/// layer's box does not: such a layer is clipped to its box.
bool clipsIcon(const Layer& l, int width, int height)
{
    // Asked by both key() and render(), so the mark in the key and the clipping itself cannot
    // drift apart.
    auto b = layerBox(l, width, height);
    return l.kind == Layer::Kind::Icon && (b.x != 0 || b.y != 0 || b.width != width || b.height != height);
}

// A value that is missing or is not text counts as absent and gives the fallback.
std::string castText(const Layer& l, const char* key, const std::string& fallback = "")
{
    return l.cast.contains(key) && l.cast[key].is_string() ? l.cast[key].get<std::string>() : fallback;
}

// Text that is no number makes std::stod throw, so render() calls this inside the block that adds
// the layer's place to such errors.
double castNumber(const Layer& l, const char* key, double fallback)
{
    auto text = castText(l, key);
    return text.empty() ? fallback : std::stod(text);
}

}  // namespace

// Lists the files a cast layer draws from, so that key() can hash their contents: the member's own
// drawing and the things it holds or wears, if there are any.
std::vector<std::string> PictureRenderer::castFiles(const Layer& l, const std::filesystem::path& data)
{
    std::vector<std::string> files{(data / "cast" / (l.source + ".svg")).string()};
    for (const char* key : {"holds", "wears", "top"}) {
        if (auto thing = castText(l, key); !thing.empty()) {
            files.push_back((data / thing).string());
        }
    }
    return files;
}

// Leaves the two results untouched when it throws. Sizes are rounded up so that no edge is lost:
// 99.2 becomes 100.
void PictureRenderer::svgSize(const std::string& file, const Where& where, int& width, int& height)
{
    auto* handle = openSvgData(slurp(file), where);
    gdouble w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
        g_object_unref(handle);
        throw ContentError(where, "the SVG has no size of its own: give the picture a size");
    }
    g_object_unref(handle);
    width = static_cast<int>(std::ceil(w)), height = static_cast<int>(std::ceil(h));
}

// Fields go in one after another in a fixed order, so adding, removing or moving one changes the
// keys. That is why several later additions go in only under a condition, which leaves the keys of
// the other pictures as they were.
std::string PictureRenderer::key(const Frame& frame, int width, int height, const std::string& locale) const
{
    Hasher h;
    // Changing this word gives every picture a new key. The width may be 0 here for a lone SVG,
    // whose size then follows from the contents hashed below.
    h.add("picture-2").add(static_cast<std::uint64_t>(width)).add(static_cast<std::uint64_t>(height));
    for (auto& l : frame.layers) {
        h.add(static_cast<std::uint64_t>(l.kind)).add(l.source).add(l.family).add(l.fill).add(l.stroke);
        h.add(static_cast<std::uint64_t>(l.placed));
        // Measures are hashed in whole thousandths, so 12.5 goes in as 12500 and much smaller
        // differences do not change the key.
        for (double d : {l.fontSize, l.strokeWidth, l.radius, l.x, l.y, l.width, l.height}) {
            h.add(static_cast<std::uint64_t>(std::llround(d * 1000)));
        }
        h.add(static_cast<std::uint64_t>(l.bold));
        if (l.rotation != 0) {  // only turned layers have it in their keys
            h.add("rotation").add(static_cast<std::uint64_t>(std::llround(l.rotation * 1000)));
        }
        if (l.kind == Layer::Kind::Text) {
            // The words go in but not the locale's name, so locales that share their words share a
            // key. The text must have an entry for the locale, or at() throws.
            h.add(l.text.at(locale));
            if (!l.stroke.empty() && l.strokeWidth > 0) {
                h.add("outlined");  // only outlined words changed when their outline was first drawn
            }
            if (auto face = _faces.version(l.family); !face.empty()) {
                h.add(face);  // only the words of a face from the materials changed their keys
            }
        }
        if (l.kind == Layer::Kind::Svg) {
            // The path is already in the key; the contents make an edited file change it as well.
            h.add(slurp(l.source));
        }
        if (l.kind == Layer::Kind::Cast) {
            h.add("cast-layer-1").add(l.cast.dump());
            // A revision of 0 adds nothing, so faces and motions that were not revised keep their
            // keys. The defaults `happy` and `idle` must match those in render(), or the key would
            // follow another pose than the one drawn.
            if (const int revision = _revisions.face(castText(l, "face", "happy")); revision > 0) {
                h.add("face-" + std::to_string(revision));
            }
            const auto motion = castText(l, "motion", "idle");
            if (const int revision = _revisions.motion(motion); revision > 0) {
                h.add("motion-" + motion + "-" + std::to_string(revision));
            }
            for (auto& file : castFiles(l, _data)) {
                h.add(slurp(file));
            }
        }
        if (l.kind == Layer::Kind::Iso) {
            // The drawing itself is code elsewhere, so its version stands in the key for changes
            // that the layer's values do not show; solids and icons do likewise.
            h.add(isoArtVersion()).add(l.iso.dump());
        }
        if (l.kind == Layer::Kind::Solid) {
            h.add(media::solidVersion()).add(l.solid.dump());
        }
        if (l.kind == Layer::Kind::Icon) {
            h.add(_icons.version());
            if (clipsIcon(l, width, height)) {
                h.add("clipped");  // only these pictures changed when icons were clipped to their box
            }
        }
    }
    return h.hex();
}

// Layers are drawn in the frame's order, each within its own saved cairo state. A problem in one
// layer throws and gives up the whole picture.
Image PictureRenderer::render(const Frame& frame, int width, int height, const std::string& locale) const
{
    // Width and height are the method's own copies, so the size read from the file holds for the
    // canvas and for the layer's box alike.
    if (width == 0 && frame.layers.size() == 1 && frame.layers[0].kind == Layer::Kind::Svg) {
        svgSize(frame.layers[0].source, frame.layers[0].where, width, height);
    }
    // Owned here, so that a layer that throws leaves nothing behind.
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surfaceOwner(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), &cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> crOwner(cairo_create(surfaceOwner.get()), &cairo_destroy);
    cairo_surface_t* surface = surfaceOwner.get();
    cairo_t* cr = crOwner.get();
    for (auto& l : frame.layers) {
        const auto [lx, ly, lw, lh] = layerBox(l, width, height);
        // Paired with the restore at the end of the loop, so that a clip or a turn of one layer
        // does not reach the next.
        cairo_save(cr);
        switch (l.kind) {
            case Layer::Kind::Icon: {
                const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
                    openSvgData(_icons.svg(l.source, l.where), l.where), &g_object_unref);
                if (clipsIcon(l, width, height)) {
                    cairo_rectangle(cr, lx, ly, lw, lh);
                    cairo_clip(cr);
                }
                drawSvg(cr, handle.get(), lx, ly, lw, lh, l.where);
                break;
            }
            case Layer::Kind::Svg: {
                // Without a fill the file keeps its own colours; with one, its key colours are
                // replaced in the text before it is parsed.
                const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
                    openSvgData(l.fill.empty() ? slurp(l.source) : tinted(slurp(l.source), l.fill, l.where), l.where),
                    &g_object_unref);
                drawSvg(cr, handle.get(), lx, ly, lw, lh, l.where);
                break;
            }
            case Layer::Kind::Shape: {
                if (l.rotation != 0) {
                    // Moves the origin to the middle of the box, turns, and moves back, so the
                    // shape turns on its own centre. The angle is in degrees, and positive ones
                    // turn clockwise because y grows downwards.
                    cairo_translate(cr, lx + lw / 2, ly + lh / 2);
                    cairo_rotate(cr, l.rotation * M_PI / 180);
                    cairo_translate(cr, -(lx + lw / 2), -(ly + lh / 2));
                }
                // A line is drawn half on each side of the edge, so the shape shrinks by that half
                // to keep the line within its box: a line of 6 in a box 100 wide leaves a shape 94
                // wide that starts at 3.
                double inset = l.strokeWidth / 2;
                double x = lx + inset, y = ly + inset, w = lw - 2 * inset, h = lh - 2 * inset;
                if (l.source == "circle" || l.source == "ellipse") {
                    // A unit circle stretched to the box, so `circle` in a box that is not square
                    // comes out as an ellipse too.
                    cairo_translate(cr, x + w / 2, y + h / 2);
                    cairo_scale(cr, w / 2, h / 2);
                    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                    // The stretching ends before the line is drawn, or the line would be thicker
                    // along the longer side. The path outlives the restore, and the new save gives
                    // the restore after the switch its partner.
                    cairo_restore(cr);
                    cairo_save(cr);
                } else if (l.source == "rounded") {
                    // Without a radius the corners take a fifth of the shorter side, and no radius
                    // goes beyond half a side. For 100 by 40 the default is 8, and a radius of 30
                    // is cut to 20.
                    double r = std::min({l.radius > 0 ? l.radius : std::min(w, h) / 5, w / 2, h / 2});
                    // Starts a fresh path, so that no line leads in from an earlier point. Cairo
                    // joins the four arcs, which run clockwise from the top right, with the
                    // straight sides.
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
                    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
                    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
                    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
                    cairo_close_path(cr);
                } else {
                    cairo_rectangle(cr, x, y, w, h);
                }
                setColor(cr, l.fill.empty() ? "#ffffff" : l.fill, l.where);
                if (!l.stroke.empty() && l.strokeWidth > 0) {
                    // Keeps the path for the line, which is then drawn over the fill so that its
                    // inner half stays visible.
                    cairo_fill_preserve(cr);
                    setColor(cr, l.stroke, l.where);
                    cairo_set_line_width(cr, l.strokeWidth);
                    cairo_stroke(cr);
                } else {
                    cairo_fill(cr);
                }
                break;
            }
            case Layer::Kind::Text: {
                // Held to the end of this case, because the layout keeps using the font map that
                // is shared through FontFaces while it measures and draws.
                std::lock_guard guard(FontFaces::lock());
                const std::unique_ptr<PangoContext, decltype(&g_object_unref)> context(
                    pango_font_map_create_context(_faces.fontMap()), &g_object_unref);
                const std::unique_ptr<PangoLayout, decltype(&g_object_unref)> layoutOwner(
                    pango_layout_new(context.get()), &g_object_unref);
                PangoLayout* layout = layoutOwner.get();
                // The size is cut to whole pixels, so 32.9 is drawn at 32.
                auto desc = _faces.pangoFamily(l.family, l.where) + (l.bold ? " Bold " : " ") +
                            std::to_string(static_cast<int>(l.fontSize)) + "px";
                auto* fd = pango_font_description_from_string(desc.c_str());
                pango_layout_set_font_description(layout, fd);
                // Can go at once, since the layout has made its own copy.
                pango_font_description_free(fd);
                auto& words = l.text.at(locale);
                pango_layout_set_text(layout, words.c_str(), -1);
                pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
                // Pango counts in its own units, PANGO_SCALE to a pixel. The width sets both where
                // lines wrap and what they are centred in, so the drawing below starts at the
                // box's left edge.
                pango_layout_set_width(layout, static_cast<int>(lw * PANGO_SCALE));
                pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
                int tw = 0, th = 0;
                pango_layout_get_pixel_size(layout, &tw, &th);
                // Words that do not fit stop the build instead of being shrunk or cut. Lines wrap
                // between words only, so a single long word can overrun the width. The half pixel
                // makes up for sizes measured in whole pixels: 100 passes in a box of 99.6.
                if (tw > lw + 0.5 || th > lh + 0.5) {
                    throw ContentError(l.where, "the " + locale + " words \"" + words + "\" take " +
                                                    std::to_string(tw) + "x" + std::to_string(th) +
                                                    " pixels and overrun their " + std::to_string(int(lw)) + "x" +
                                                    std::to_string(int(lh)) + " box");
                }
                // Centred from top to bottom: words 50 high in a box of 80 start 15 below its top.
                cairo_move_to(cr, lx, ly + (lh - th) / 2);
                if (!l.stroke.empty() && l.strokeWidth > 0) {
                    // An outlined text: the letters' shapes filled, then their edges drawn over them.
                    pango_cairo_layout_path(cr, layout);
                    setColor(cr, l.fill.empty() ? "#333333" : l.fill, l.where);
                    cairo_fill_preserve(cr);
                    setColor(cr, l.stroke, l.where);
                    cairo_set_line_width(cr, l.strokeWidth);
                    // Round joins keep a thick line from growing spikes at the sharp corners of
                    // letters.
                    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                    cairo_stroke(cr);
                } else {
                    setColor(cr, l.fill.empty() ? "#333333" : l.fill, l.where);
                    pango_cairo_show_layout(cr, layout);
                }
                break;
            }
            case Layer::Kind::Iso:
                // Gets the size of the whole canvas and not the layer's box, unlike the other
                // kinds.
                drawIso(cr, l.source, l.iso, width, height);
                break;
            case Layer::Kind::Solid: {
                std::string svg;
                // Covers just the making of the SVG. The steps after it throw errors that already
                // carry the layer's place.
                try {
                    svg = media::solidSvg(media::solidView(l.solid), lw, lh);
                } catch (const std::exception& e) {
                    throw ContentError(l.where, std::string("cannot draw the solid: ") + e.what());
                }
                const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(openSvgData(svg, l.where),
                                                                                    &g_object_unref);
                drawSvg(cr, handle.get(), lx, ly, lw, lh, l.where);
                break;
            }
            case Layer::Kind::Cast: {
                // The member stands on the bottom of its box, centred, as tall as fits with room for its motion.
                media::CastPose pose;
                pose.cast = l.source;
                pose.motion = castText(l, "motion", "idle");
                pose.face = castText(l, "face", "happy");
                pose.tint = castText(l, "tint");
                pose.look = castText(l, "look");
                pose.mirrored = castText(l, "mirrored") == "true";
                // Covers the number parsing as well as the drawing, so that a bad `time` or
                // `height` is also reported at the layer.
                try {
                    pose.time = castNumber(l, "time", 0);
                    pose.heldSize = castNumber(l, "holds_size", 1);
                    // In a box 110 wide and 150 high the limits are 100 and 120, so the figure is
                    // 100 tall. A height from the source is taken as it is, without a check
                    // against the box.
                    const double tall = castNumber(l, "height", std::min(lh / 1.25, lw / 1.1));
                    if (auto held = castText(l, "holds"); !held.empty()) {
                        pose.held = (_data / held).string();
                    }
                    if (auto hat = castText(l, "wears"); !hat.empty()) {
                        pose.hat = (_data / hat).string();
                    }
                    if (auto top = castText(l, "top"); !top.empty()) {
                        pose.top = (_data / top).string();
                    }
                    media::RenderOptions options;
                    options.dataDir = _data;
                    // Clipped, so that a raised arm or a thing in the hand does not paint over the
                    // neighbours of the box.
                    cairo_rectangle(cr, lx, ly, lw, lh);
                    cairo_clip(cr);
                    // The point given is the middle of the box and a little above its bottom, by a
                    // twentieth of the height rounded up: 5 pixels for a figure 90 tall.
                    media::drawCast(cr, pose, tall, lx + lw / 2, ly + lh - std::ceil(tall * 0.05), options);
                } catch (const std::exception& e) {
                    throw ContentError(l.where, std::string("cannot draw the cast member: ") + e.what());
                }
                break;
            }
        }
        cairo_restore(cr);
    }
    // The context goes first and the surface is flushed, so that no drawing is still pending when
    // the pixels are read.
    crOwner.reset();
    cairo_surface_flush(surface);
    // The pixels belong to the surface, which is destroyed on return, so they have to be taken
    // over here. The stride is passed because a row's length in memory is cairo's choice.
    return fromCairo(cairo_image_surface_get_data(surface), width, height, cairo_image_surface_get_stride(surface));
}

}  // namespace content
