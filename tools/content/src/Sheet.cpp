#include "Sheet.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>

#include "Cache.h"
#include "FontBuilder.h"
#include "FontFaces.h"
#include "IconFiles.h"
#include "MediaRegistry.h"
#include "PictureRenderer.h"

namespace content {

void Sheet::write(const Scene& scene, const PictureRenderer& pictures, const FontFaces& faces,
                  const std::filesystem::path& dataDir, const std::filesystem::path& png)
{
    struct Cell {
        std::string label;
        Image image;
        bool glyphs = false;  // white glyphs: shown on a dark ground, enlarged
    };
    std::vector<Cell> cells;
    for (auto& a : scene.animations) {
        if (!a.castRequest.is_null()) {  // a cast member: its first frame, as its renderer draws it
            auto request =
                IconFiles::withIconFiles(a.castRequest, pictures.icons(), Cache::defaultFolder() / "icons", a.where);
            MediaRequest req{"cast", a.id,    scene.locales.front(), request,
                             "",     a.where, dataDir.string(),      Cache::defaultFolder().string()};
            auto result = MediaRegistry::instance().get("cast", a.where).render(req);
            cells.push_back({a.id + " x" + std::to_string(result.frames.size()), result.frames.front(), false});
            continue;
        }
        auto locales = a.localized ? scene.locales : std::vector{scene.locales.front()};
        for (auto& l : locales) {
            auto image = pictures.render(a.frames.front(), a.width, a.height, l);
            auto label = a.id + (a.localized ? " (" + l + ")" : "") +
                         (a.frames.size() > 1 ? " x" + std::to_string(a.frames.size()) : "");
            cells.push_back({label, std::move(image), false});
        }
    }
    for (auto& f : scene.fonts) {  // a font shows its glyph page as the engine will load it
        auto font = FontBuilder::build(f, faces, "sheet");
        auto label = "font " + f.id + " (" + f.family + " " + std::to_string(static_cast<int>(f.size)) + ")";
        cells.push_back({label, font.atlas.pages.front(), true});
    }
    const int cellW = 220, cellH = 250, pic = 180, columns = 6;
    int rows = std::max<int>(1, static_cast<int>((cells.size() + columns - 1) / columns));
    auto* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cellW * columns, cellH * rows + 40);
    auto* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
    cairo_paint(cr);
    std::lock_guard guard(FontFaces::lock());  // pictures with words take it too: draw them first
    auto* layout = pango_cairo_create_layout(cr);
    auto* fd = pango_font_description_from_string("DejaVu Sans 10");
    pango_layout_set_font_description(layout, fd);
    pango_font_description_free(fd);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_move_to(cr, 8, 8);
    pango_layout_set_text(layout, (scene.sceneFile() + " - " + std::to_string(cells.size()) + " cells").c_str(), -1);
    pango_cairo_show_layout(cr, layout);
    for (size_t i = 0; i < cells.size(); ++i) {
        int cx = static_cast<int>(i % columns) * cellW, cy = 40 + static_cast<int>(i / columns) * cellH;
        if (cells[i].glyphs) {
            cairo_set_source_rgb(cr, 0.15, 0.2, 0.3);
            cairo_rectangle(cr, cx + 20, cy + 10, pic, pic);
            cairo_fill(cr);
        }
        // A checkerboard shows what is transparent.
        for (int y = 0; y < (cells[i].glyphs ? 0 : pic); y += 10) {
            for (int x = 0; x < pic; x += 10) {
                bool dark = ((x + y) / 10) % 2;
                cairo_set_source_rgb(cr, dark ? 0.82 : 0.97, dark ? 0.82 : 0.97, dark ? 0.82 : 0.97);
                cairo_rectangle(cr, cx + 20 + x, cy + 10 + y, 10, 10);
                cairo_fill(cr);
            }
        }
        auto& img = cells[i].image;
        if (!img.empty()) {
            int stride = 0;
            auto data = toCairo(img, stride);
            auto* s =
                cairo_image_surface_create_for_data(data.data(), CAIRO_FORMAT_ARGB32, img.width, img.height, stride);
            double fit = std::min(double(pic) / img.width, double(pic) / img.height);
            double scale = std::min(cells[i].glyphs ? 3.0 : 1.0, fit);
            cairo_save(cr);
            cairo_translate(cr, cx + 20 + (pic - img.width * scale) / 2, cy + 10 + (pic - img.height * scale) / 2);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, s, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(s);
        }
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        cairo_move_to(cr, cx + 20, cy + pic + 16);
        auto text = cells[i].label + "\n" + std::to_string(img.width) + " x " + std::to_string(img.height);
        pango_layout_set_width(layout, (cellW - 24) * PANGO_SCALE);
        pango_layout_set_text(layout, text.c_str(), -1);
        pango_cairo_show_layout(cr, layout);
    }
    g_object_unref(layout);
    cairo_destroy(cr);
    if (png.has_parent_path()) {
        std::filesystem::create_directories(png.parent_path());
    }
    auto temp = png.string() + ".tmp";
    cairo_surface_write_to_png(surface, temp.c_str());
    cairo_surface_destroy(surface);
    std::filesystem::rename(temp, png);
}

}  // namespace content
