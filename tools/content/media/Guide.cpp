// PDF guides for grown-ups: A4 pages of titles, headings, paragraphs, bullets and pictures, through Cairo and
// Pango, in the unit's accent colour.

#include <cairo-pdf.h>
#include <librsvg/rsvg.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <sstream>

#include "Cast.h"
#include "RenderCache.h"

namespace content::media {

namespace {

// Lays a guide's blocks out down A4 pages and writes them as a PDF through the render cache. The
// entry point builds a cache key from the guide's content and its picture files, and draws only on
// a miss. The page writer then takes the blocks in order, each with its successor, and moves a
// shared vertical cursor down as it measures, breaks the page and paints. Its constructor opens
// the first page, and finishing it must come last, as that puts the footer on the page still open.
// Bad input throws out of the drawing, and the caller then frees the Cairo objects and removes the
// scratch file.
constexpr double kWidth = 595.28, kHeight = 841.89;  // A4 in points
constexpr double kMargin = 56, kBand = 18, kFooter = 40;
// 841.89 - 40 - 8 = 793.89. The footer's text starts at 809.89, so 16 points stay clear between
// them.
constexpr double kBottom = kHeight - kFooter - 8;  // where the last line of a page ends
constexpr double kFigure = 140;                    // a cast member's height

struct Rgb {
    double r, g, b;
};

Rgb colour(const std::string& hex)
{
    // The full check comes first because stoul alone would stop quietly at the first bad digit and
    // accept a short number. "#ff7a59" gives 1.0, 122/255 = 0.478 and 89/255 = 0.349.
    if (hex.size() != 7 || hex[0] != '#' || hex.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        throw MediaError("A colour is written #rrggbb - " + hex);
    }
    unsigned v = static_cast<unsigned>(std::stoul(hex.substr(1), nullptr, 16));
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

// Borrows the Cairo context, which must outlive it. Each page's footer is drawn just before the
// page is emitted; the last page is left for the caller to emit after finish().
class Pages {
public:
    Pages(cairo_t* cr, const Guide& guide) : _cr(cr), _guide(guide), _accent(colour(guide.accent)) { startPage(); }

    /// Draws `b`; a title or heading goes to a new page with what follows it (`next`) when the
    /// two do not fit below, so that no heading stands alone at the bottom of a page.
    void block(const GuideBlock& b, const GuideBlock* next, const RenderOptions& options)
    {
        bool heading = b.kind == GuideBlock::Kind::Heading || b.kind == GuideBlock::Kind::Title;
        // At the top of a page there is nothing to gain from moving on, and a page break needs no
        // company.
        if (heading && next != nullptr && next->kind != GuideBlock::Kind::PageBreak && _y > kMargin) {
            double air = b.kind == GuideBlock::Kind::Heading ? 10 : 0;
            // The gap after the next block is taken off, since blank space may run past the
            // bottom. For a heading 27 high and a paragraph 40 high this is 10 + (27 + 6) + (40 +
            // 8) - 8 = 83, so the pair moves when _y is above 710.89.
            double kept = air + height(b) + height(*next) - after(*next);
            if (_y + kept > kBottom) {
                newPage();
            }
        }
        // Air above a heading, and between a list and what follows it.
        bool list = b.kind == GuideBlock::Kind::Bullet;
        // The two gaps do not add up: a heading after a list gets 10, not 16. At the top of a page
        // a heading gets no air.
        if (b.kind == GuideBlock::Kind::Heading && _y > kMargin) {
            _y += 10;
        } else if (_afterList && !list) {
            _y += 6;
        }
        // Set only after the test above, which needs the previous block's value.
        _afterList = list;
        if (b.kind == GuideBlock::Kind::Picture) {
            picture(b.picture, options);
        } else if (b.kind == GuideBlock::Kind::PageBreak) {
            newPage();
        } else {
            text(b);
        }
    }

    // Draws the last footer and returns the page count. A guide without blocks still has one page,
    // opened by the constructor.
    int finish()
    {
        footer();
        return _page;
    }

private:
    void startPage()
    {
        ++_page;
        cairo_set_source_rgb(_cr, _accent.r, _accent.g, _accent.b);
        cairo_rectangle(_cr, 0, 0, kWidth, kBand);
        cairo_fill(_cr);
        _y = kMargin;
    }

    void footer()
    {
        PangoLayout* layout = pango_cairo_create_layout(_cr);
        PangoFontDescription* font = pango_font_description_from_string("Andika 9");
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        std::string text = "Kidora  ·  " + std::to_string(_page);
        pango_layout_set_text(layout, text.c_str(), -1);
        int w = 0, h = 0;
        pango_layout_get_pixel_size(layout, &w, &h);
        cairo_set_source_rgb(_cr, 0.45, 0.4, 0.45);
        cairo_move_to(_cr, (kWidth - w) / 2, kHeight - kFooter + 8);
        pango_cairo_show_layout(_cr, layout);
        g_object_unref(layout);
    }

    void newPage()
    {
        // The footer must go on before cairo_show_page, which closes the page, and before
        // startPage() raises the number it prints.
        footer();
        cairo_show_page(_cr);
        startPage();
    }

    /// How a text block is set: face, size, colour, indent and the space after it.
    struct Style {
        const char* family;
        double size;
        bool accent;
        double indent, after;
    };
    // Pictures and page breaks are handled before this is asked, so the default serves paragraphs.
    static Style style(GuideBlock::Kind kind)
    {
        switch (kind) {
            case GuideBlock::Kind::Title:
                return {"Andika Bold", 26, true, 0, 14};
            case GuideBlock::Kind::Heading:
                return {"Andika Bold", 16, true, 0, 6};
            case GuideBlock::Kind::Bullet:
                return {"Andika", 11.5, false, 18, 5};
            default:
                return {"Andika", 11.5, false, 0, 8};
        }
    }

    // The caller owns the returned layout and must unref it. Text wraps at 595.28 - 112 = 483.28
    // points, or 465.28 for a bullet with its indent of 18.
    PangoLayout* layout(const std::string& markup, const Style& st) const
    {
        PangoLayout* layout = pango_cairo_create_layout(_cr);
        PangoFontDescription* font = pango_font_description_from_string(st.family);
        pango_font_description_set_size(font, static_cast<int>(st.size * PANGO_SCALE));
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        double width = kWidth - 2 * kMargin - st.indent;
        pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        GError* error = nullptr;
        // Parsed once just to catch errors: pango_layout_set_markup only logs a warning on bad
        // markup and gives the caller nothing to throw on. The message is copied before the error
        // that holds it is freed.
        if (!pango_parse_markup(markup.c_str(), -1, 0, nullptr, nullptr, nullptr, &error)) {
            std::string why = error != nullptr ? error->message : "";
            g_clear_error(&error);
            g_object_unref(layout);
            throw MediaError("A guide's text is not valid markup - " + why);
        }
        pango_layout_set_markup(layout, markup.c_str(), -1);
        return layout;
    }

    /// The space a block takes, with the space after it.
    double height(const GuideBlock& b) const
    {
        switch (b.kind) {
            case GuideBlock::Kind::PageBreak:
                return 0;
            case GuideBlock::Kind::Picture:
                // These must agree with what the drawing methods add to _y. A cast member takes
                // 168 + 8 = 176; a picture file takes at most 170 + 12 = 182, and less when the
                // page's width limits it.
                return b.picture.starts_with("cast:") ? kFigure * 1.2 + 8 : 170 + 12;
            default: {
                PangoLayout* l = layout(b.text, style(b.kind));
                int w = 0, h = 0;
                pango_layout_get_pixel_size(l, &w, &h);
                g_object_unref(l);
                return h + style(b.kind).after;
            }
        }
    }
    // The trailing gap alone, so that block() can take it off height(). Keep it in step with
    // height(), picture() and castPicture().
    static double after(const GuideBlock& b)
    {
        return b.kind == GuideBlock::Kind::Picture     ? (b.picture.starts_with("cast:") ? 8 : 12)
               : b.kind == GuideBlock::Kind::PageBreak ? 0
                                                       : style(b.kind).after;
    }

    void text(const GuideBlock& b)
    {
        const Style st = style(b.kind);
        const double size = st.size, indent = st.indent, after = st.after;
        const bool accent = st.accent;
        PangoLayout* layout = this->layout(b.text, st);
        int w = 0, h = 0;
        pango_layout_get_pixel_size(layout, &w, &h);
        // Without the second test, a block too tall for a page would leave an empty page before
        // it.
        if (_y + h > kBottom && _y > kMargin) {
            newPage();
        }
        if (accent) {
            cairo_set_source_rgb(_cr, _accent.r * 0.75, _accent.g * 0.75, _accent.b * 0.75);
        } else {
            cairo_set_source_rgb(_cr, 0.23, 0.17, 0.21);
        }
        if (indent > 0) {
            // The baseline is that of the first line, in Pango units, so the dot stays by that
            // line when the bullet wraps. At size 11.5 its centre is 3.68 above the baseline and
            // its radius 2.53.
            double baseline = pango_layout_get_baseline(layout) / static_cast<double>(PANGO_SCALE);
            cairo_arc(_cr, kMargin + indent / 2 - 2, _y + baseline - size * 0.32, size * 0.22, 0, 2 * M_PI);
            cairo_set_source_rgb(_cr, _accent.r, _accent.g, _accent.b);
            cairo_fill(_cr);
            // The dot changed the source colour, so the text's own is set again.
            cairo_set_source_rgb(_cr, 0.23, 0.17, 0.21);
        }
        // A layout is placed by its top left corner, not its baseline. This follows the dot
        // because cairo_fill clears the current point.
        cairo_move_to(_cr, kMargin + indent, _y);
        pango_cairo_show_layout(_cr, layout);
        g_object_unref(layout);
        _y += h + after;
    }

    void picture(const std::string& svg, const RenderOptions& options)
    {
        if (svg.starts_with("cast:")) {
            castPicture(svg, options);
            return;
        }
        std::filesystem::path file =
            std::filesystem::path(svg).is_absolute() ? std::filesystem::path(svg) : options.dataDir / svg;
        GError* error = nullptr;
        RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
        if (handle == nullptr) {
            g_clear_error(&error);
            throw MediaError("Picture missing - " + file.string());
        }
        double w = 100, h = 100;
        rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h);
        // Fits the picture into 170 high by 483.28 wide, keeping its proportions. At 200 x 100 it
        // is drawn 340 x 170; at 800 x 200 the width is cut from 680 to 483.28 and the height
        // follows as 120.82.
        double boxH = 170, boxW = std::min(kWidth - 2 * kMargin, boxH * w / std::max(1.0, h));
        boxH = boxW * h / std::max(1.0, w);
        if (_y + boxH > kBottom && _y > kMargin) {
            newPage();
        }
        RsvgRectangle box{(kWidth - boxW) / 2, _y, boxW, boxH};
        rsvg_handle_render_document(handle, _cr, &box, &error);
        g_clear_error(&error);
        g_object_unref(handle);
        _y += boxH + 12;
    }

    // "cast:<member>[:<motion>[:<face>]]": a cast member posed, with its face.
    void castPicture(const std::string& source, const RenderOptions& options)
    {
        CastPose pose;
        // Drops "cast:". An empty or absent part keeps the pose's default, so "cast:okki::happy"
        // stays idle.
        std::istringstream in(source.substr(5));
        std::getline(in, pose.cast, ':');
        std::string part;
        if (std::getline(in, part, ':') && !part.empty()) {
            pose.motion = part;
        }
        if (std::getline(in, part, ':') && !part.empty()) {
            pose.face = part;
        }
        // A fixed moment of the motion, so the picture is repeatable. "point" has just reached its
        // full reach here, as ease(0.3 / 0.3) is 1.
        pose.time = 0.3;
        if (_y + kFigure * 1.2 > kBottom && _y > kMargin) {
            newPage();
        }
        drawCast(_cr, pose, kFigure, kWidth / 2, _y + kFigure * 1.1, options);
        _y += kFigure * 1.2 + 8;
    }

    cairo_t* _cr;
    const Guide& _guide;
    Rgb _accent;
    // Where the next block starts, measured down from the top of the page.
    double _y = 0;
    int _page = 0;
    bool _afterList = false;
};

}  // namespace

RenderedFile renderGuide(const Guide& guide, const RenderOptions& options)
{
    // Called only for its check, so a bad accent throws before files are hashed or the cache is
    // asked.
    colour(guide.accent);
    nlohmann::json blocks = nlohmann::json::array();
    for (const GuideBlock& b : guide.blocks) {
        // The kind goes in as its number, so reordering the enum changes the keys of guides.
        nlohmann::json j = {static_cast<int>(b.kind), b.text, b.picture};
        if (b.kind == GuideBlock::Kind::Picture && b.picture.starts_with("cast:")) {
            // For "cast:mippo:wave" the second colon is at 10, so 5 characters are taken. Without
            // one, npos - 5 is still a huge count and substr stops at the end.
            std::string member = b.picture.substr(5, b.picture.find(':', 5) - 5);
            j.push_back(fileHash(options.dataDir / "cast" / (member + ".svg")));
        } else if (b.kind == GuideBlock::Kind::Picture) {
            // Hashing the contents makes an edited picture render again under the same name. The
            // path must be resolved as picture() does it.
            j.push_back(fileHash(std::filesystem::path(b.picture).is_absolute() ? std::filesystem::path(b.picture)
                                                                                : options.dataDir / b.picture));
        }
        blocks.push_back(j);
    }
    // Sizes, fonts and spacing in this code are not part of the key. Raise "layout" when they
    // change, or old PDFs are served from the cache.
    RenderCache cache(options, "guide",
                      {{"language", languageCode(guide.language)},
                       {"accent", guide.accent},
                       {"blocks", blocks},
                       {"layout", 2}},  // 2: a heading keeps with what follows it
                      ".pdf");
    if (!cache.hit()) {
        cairo_surface_t* surface = cairo_pdf_surface_create(cache.scratch().c_str(), kWidth, kHeight);
        // A fixed date: the same guide gives the same bytes.
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, "2024-01-01T00:00:00");
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_MOD_DATE, "2024-01-01T00:00:00");
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Kidora");
        cairo_t* cr = cairo_create(surface);
        int pages = 0;
        try {
            Pages writer(cr, guide);
            for (std::size_t i = 0; i < guide.blocks.size(); ++i) {
                writer.block(guide.blocks[i], i + 1 < guide.blocks.size() ? &guide.blocks[i + 1] : nullptr, options);
            }
            pages = writer.finish();
        } catch (...) {
            // Destroying the surface finishes the PDF and may still write to the scratch file, so
            // the file is removed after it.
            cairo_destroy(cr);
            cairo_surface_destroy(surface);
            std::filesystem::remove(cache.scratch());
            throw;
        }
        cairo_show_page(cr);
        cairo_destroy(cr);
        // Finishing writes out the rest of the PDF, so the status is read after it to include
        // write errors, and before the surface is destroyed.
        cairo_surface_finish(surface);
        cairo_status_t status = cairo_surface_status(surface);
        cairo_surface_destroy(surface);
        if (status != CAIRO_STATUS_SUCCESS) {
            throw MediaError("A guide could not be written - " + guide.id);
        }
        cache.store({{"duration", pages}});
    }
    // A fresh render and a cache hit both read the page count back from the stored facts.
    return {.file = cache.file(), .duration = cache.facts().at("duration").get<double>()};
}

}  // namespace content::media
