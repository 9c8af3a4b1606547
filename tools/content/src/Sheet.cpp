/*
 * Draws a scene's pictures as labelled cells on one PNG, in two stages. First the choice of
 * pictures is made and each is rendered into a cell in memory; then the grid is sized from the
 * number of cells and painted with Cairo and Pango. Word pairs, once resolved and checked, switch
 * the whole sheet over: they replace the list of pictures, leave out the fonts and make the cells
 * taller. The stages must stay apart, because painting holds the font lock that rendering may
 * need.
 */
#include "Sheet.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <map>
#include <set>

#include "Cache.h"
#include "FontBuilder.h"
#include "FontFaces.h"
#include "IconFiles.h"
#include "IdPattern.h"
#include "Image.h"
#include "MediaRegistry.h"
#include "PictureRenderer.h"

namespace content {

namespace {

/// A wording in one locale: a plain string, or one of a map of locales (or "all").
std::string wordIn(const nlohmann::ordered_json& j, const std::string& locale)
{
    // A plain string serves every locale. In a map the locale's own wording is tried before "all",
    // and a value of another type is passed over; if nothing fits, the result is empty and not an
    // error.
    if (j.is_string()) {
        return j.get<std::string>();
    }
    for (const char* key : {locale.c_str(), "all"}) {
        if (j.is_object() && j.contains(key) && j[key].is_string()) {
            return j[key].get<std::string>();
        }
    }
    return "";
}

/// The words of the entry `id` in each locale of the scene; empty if it has none.
std::vector<std::string> wordsOfEntry(const Scene& scene, const std::string& id)
{
    // The lookup order decides when tables share an id: strings, then audios, then videos. An
    // audio that is not a voice line does not end the search, so a video of the same id can still
    // supply its captions.
    std::vector<std::string> out;
    auto each = [&](auto&& in) {
        for (auto& l : scene.locales) {
            out.push_back(in(l));
        }
    };
    if (auto s = std::find_if(scene.strings.begin(), scene.strings.end(), [&](auto& e) { return e.id == id; });
        s != scene.strings.end()) {
        each([&](const std::string& l) {
            auto t = s->text.find(l);
            return t != s->text.end() ? t->second : "";
        });
    } else if (auto a = std::find_if(scene.audios.begin(), scene.audios.end(), [&](auto& e) { return e.id == id; });
               a != scene.audios.end() && a->type == AudioEntry::Type::Voice) {
        each([&](const std::string& l) { return wordIn(a->request, l); });
    } else if (auto v = std::find_if(scene.videos.begin(), scene.videos.end(), [&](auto& e) { return e.id == id; });
               v != scene.videos.end() && v->request.contains("captions") && !v->request["captions"].empty()) {
        auto& caption = v->request["captions"].front();
        // A caption is either an object with its wording under "text" or the wording itself.
        each([&](const std::string& l) { return wordIn(caption.contains("text") ? caption["text"] : caption, l); });
    }
    // Wordings missing in some locales stay as empty strings, so positions still match the locale
    // list. Only when all are empty is the list cleared, which wordsOf() takes as an entry without
    // words.
    if (std::all_of(out.begin(), out.end(), [](auto& w) { return w.empty(); })) {
        out.clear();
    }
    return out;
}

}  // namespace

// Resolves and checks all pairs before anything is drawn. No pairs give an empty list, which
// write() reads as a request for the ordinary sheet.
std::vector<Sheet::Word> Sheet::wordsOf(const Scene& scene, const std::vector<std::string>& wordPairs)
{
    Where where{scene.sourceFile, 0};
    std::vector<Word> out;
    for (auto& pair : wordPairs) {
        auto eq = pair.find('=');
        if (eq == std::string::npos) {
            throw ContentError(where, "expected PICTURES=WORDS in the word pair '" + pair + "'");
        }
        auto pictures = IdPattern::expand(pair.substr(0, eq), where);
        auto words = IdPattern::expand(pair.substr(eq + 1), where);
        // Three pictures with three words pair up one to one, and three with one word share it;
        // three with two have no clear pairing and are refused.
        if (pictures.size() != words.size() && words.size() != 1) {
            throw ContentError(where, "the word pair '" + pair + "' names " + std::to_string(pictures.size()) +
                                          " pictures and " + std::to_string(words.size()) + " words");
        }
        for (size_t i = 0; i < pictures.size(); ++i) {
            auto& id = pictures[i].id;
            if (std::none_of(scene.animations.begin(), scene.animations.end(), [&](auto& a) { return a.id == id; })) {
                throw ContentError(where, "no picture '" + id + "' in the scene");
            }
            auto& entry = words[words.size() == 1 ? 0 : i].id;
            auto w = wordsOfEntry(scene, entry);
            if (w.empty()) {
                throw ContentError(where,
                                   "no string, voice line or captioned video '" + entry + "' with words in the scene");
            }
            out.push_back({id, std::move(w)});
        }
    }
    return out;
}

// Each picture becomes cells in one of three ways: a cast member gives one cell, a frame sheet
// gives one per distinct frame, and otherwise there is one cell or one per locale.
void Sheet::write(const Scene& scene, const PictureRenderer& pictures, const FontFaces& faces,
                  const std::filesystem::path& dataDir, const std::filesystem::path& png,
                  const std::vector<std::string>& wordPairs, bool frames)
{
    struct Cell {
        std::string label;
        Image image;
        bool glyphs = false;  // white glyphs: shown on a dark ground, enlarged
    };
    std::vector<Cell> cells;
    auto words = wordsOf(scene, wordPairs);
    // A word sheet: the pictures named, in that order, each labelled with its words.
    std::vector<const AnimationEntry*> shown;
    // Keyed by address, which stays valid because the scene is const here and its animations do
    // not move.
    std::map<const AnimationEntry*, std::string> wordings;
    for (auto& w : words) {
        auto a =
            std::find_if(scene.animations.begin(), scene.animations.end(), [&](auto& e) { return e.id == w.picture; });
        std::string text;
        for (auto& each : w.words) {
            // Joins the locales' words into one line, such as "Yes / Sí".
            text += (text.empty() ? "" : " / ") + each;
        }
        // The search result can be dereferenced without a check, since wordsOf() has already
        // refused ids that are not among the animations.
        shown.push_back(&*a);
        wordings[&*a] = text;
    }
    if (words.empty()) {
        for (auto& a : scene.animations) {
            shown.push_back(&a);
        }
    }
    for (const auto* entry : shown) {
        auto& a = *entry;
        auto wording = wordings.count(entry) ? "\n" + wordings[entry] : std::string();
        if (!a.castRequest.is_null()) {  // a cast member: its first frame, as its renderer draws it
            // The cast renderer takes a request, not frames, so icon files are filled in first.
            // This branch comes before the frame sheet's, so a cast member shows its first frame
            // and the frame count even there.
            auto request =
                IconFiles::withIconFiles(a.castRequest, pictures.icons(), Cache::defaultFolder() / "icons", a.where);
            MediaRequest req{"cast", a.id,    scene.locales.front(), request,
                             "",     a.where, dataDir.string(),      Cache::defaultFolder().string()};
            auto result = MediaRegistry::instance().get("cast", a.where).render(req);
            cells.push_back(
                {a.id + " x" + std::to_string(result.frames.size()) + wording, result.frames.front(), false});
            continue;
        }
        if (frames && a.frames.size() > 1) {  // each distinct frame once, where it first appears
            std::set<std::string> drawn;
            for (size_t f = 0; f < a.frames.size(); ++f) {
                // insert() reports whether the key is new. For frames A, A, B the second is
                // skipped, leaving cells #1 and #3, so gaps in the numbers mean repeated frames.
                if (!drawn.insert(pictures.key(a.frames[f], a.width, a.height, scene.locales.front())).second) {
                    continue;
                }
                // Frame numbers start at 1, and a section's first and last frame both belong to
                // it.
                const int number = static_cast<int>(f) + 1;
                auto section = std::find_if(a.sections.begin(), a.sections.end(),
                                            [&](auto& s) { return s.first <= number && number <= s.last; });
                auto label = a.id + " #" + std::to_string(number) +
                             (section != a.sections.end() ? " " + section->name : std::string());
                cells.push_back({label, pictures.render(a.frames[f], a.width, a.height, scene.locales.front()), false});
            }
            continue;
        }
        // Only an ordinary sheet repeats a localized picture for each locale. A word sheet draws
        // it once, in the first locale, as its label already lists the words of all of them.
        auto locales = a.localized && words.empty() ? scene.locales : std::vector{scene.locales.front()};
        for (auto& l : locales) {
            auto image = pictures.render(a.frames.front(), a.width, a.height, l);
            auto label = a.id + (a.localized ? " (" + l + ")" : "") +
                         (a.frames.size() > 1 ? " x" + std::to_string(a.frames.size()) : "") + wording;
            cells.push_back({label, std::move(image), false});
        }
    }
    // The conditional yields a copy of the fonts or an empty list, and the range-for keeps that
    // temporary alive for the loop.
    for (auto& f : words.empty()
                       ? scene.fonts
                       : std::vector<FontEntry>{}) {  // a font shows its glyph page as the engine will load it
        auto font = FontBuilder::build(f, faces, "sheet");
        auto label = "font " + f.id + " (" + f.family + " " + std::to_string(static_cast<int>(f.size)) + ")";
        cells.push_back({label, font.atlas.pages.front(), true});
    }
    // Cells of a word sheet are 35 pixels taller to make room for the wording in the label.
    const int cellW = 220, cellH = words.empty() ? 250 : 285, pic = 180, columns = 6;
    // Rounds up: 13 cells give (13 + 5) / 6 = 3 rows. At least one row is kept, so a scene without
    // pictures still gives a sheet. The extra 40 pixels of height hold the heading.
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
        // Cells fill row by row. On an ordinary sheet, index 7 lands in column 1 of row 1, at x
        // 220 and y 40 + 250 = 290.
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
        // Taken before the crop below, so the label gives the picture's full size and not that of
        // the visible part.
        const auto size = std::to_string(img.width) + " x " + std::to_string(img.height);
        if (!words.empty() && !img.empty()) {  // a place's piece on its whole page: only what it draws
            // A fully transparent picture has no box and stays uncropped.
            if (auto box = opaqueBox(img); box.width > 0) {
                img = crop(img, box);
            }
        }
        if (!img.empty()) {
            int stride = 0;
            // Cairo draws from this buffer without copying it, so `data` must live until the
            // surface made from it is destroyed.
            auto data = toCairo(img, stride);
            auto* s =
                cairo_image_surface_create_for_data(data.data(), CAIRO_FORMAT_ARGB32, img.width, img.height, stride);
            double fit = std::min(double(pic) / img.width, double(pic) / img.height);
            // Shrinks to fit but enlarges only glyph pages, up to three times. A 360 x 90 picture
            // gets min(0.5, 2) = 0.5 and is drawn at 180 x 45, centred with 67.5 pixels above and
            // below.
            double scale = std::min(cells[i].glyphs ? 3.0 : 1.0, fit);
            cairo_save(cr);
            cairo_translate(cr, cx + 20 + (pic - img.width * scale) / 2, cy + 10 + (pic - img.height * scale) / 2);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, s, 0, 0);
            cairo_paint(cr);
            // Restoring also drops the context's hold on the source surface, so the destroy that
            // follows really releases it before the buffer goes.
            cairo_restore(cr);
            cairo_surface_destroy(s);
        }
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        cairo_move_to(cr, cx + 20, cy + pic + 16);
        auto text = cells[i].label + "\n" + size;
        // Pango measures in units of 1/PANGO_SCALE. Long labels wrap within the cell; the heading
        // was laid out before a width was set and stays on one line.
        pango_layout_set_width(layout, (cellW - 24) * PANGO_SCALE);
        pango_layout_set_text(layout, text.c_str(), -1);
        pango_cairo_show_layout(cr, layout);
    }
    g_object_unref(layout);
    cairo_destroy(cr);
    if (png.has_parent_path()) {
        std::filesystem::create_directories(png.parent_path());
    }
    // Written under a temporary name in the same folder and then renamed, so the target path does
    // not show a half-written image while the writing is under way.
    auto temp = png.string() + ".tmp";
    cairo_surface_write_to_png(surface, temp.c_str());
    cairo_surface_destroy(surface);
    std::filesystem::rename(temp, png);
}

}  // namespace content
