// kidora-cast-sheet OUT.png [DATA [MEMBER]]: draws the cast in its poses and faces, the people's looks and the
// tints, for review. With MEMBER, only that one.

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "media/Cast.h"

using namespace content::media;

namespace {

// One column of the pose grid: each cast member is drawn once with these values, so a motion can
// be compared down the sheet.
struct Cell {
    std::string motion, face;
    double time;
};

void label(cairo_t* cr, const std::string& text, double x, double y, double size, bool bold = true)
{
    cairo_select_font_face(cr, "Andika", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_set_source_rgb(cr, 0.3, 0.25, 0.35);
    // Centres the ink on x, with y as the baseline. The bearing is the gap between the pen and the
    // ink: at x 100, a width of 40 and a bearing of 2 put the pen at 78, so the ink runs from 80
    // to 120.
    cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y);
    cairo_show_text(cr, text.c_str());
}

// Draws single poses and goes on after one that cannot be drawn: a MediaError is printed and
// remembered in `failed`, which is not cleared again, while other exceptions pass through. It owns
// neither the context nor the options, so both must outlive it.
class Sheet {
public:
    Sheet(cairo_t* cr, const RenderOptions& options) : _cr(cr), _options(options) {}

    void draw(const CastPose& pose, double height, double x, double y)
    {
        try {
            drawCast(_cr, pose, height, x, y, _options);
        } catch (const MediaError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            failed = true;
        }
    }

    bool failed = false;

private:
    cairo_t* _cr;
    const RenderOptions& _options;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: kidora-cast-sheet OUT.png [DATA [MEMBER]]\n");
        return 2;
    }
    RenderOptions options;
    options.dataDir = argc > 2 ? argv[2] : "data";
    const std::vector<Cell> poses = {{"idle", "happy", 0},    {"wave", "excited", 0.3},  {"cheer", "delighted", 0.3},
                                     {"talk", "kind", 0.25},  {"point", "brave", 1},     {"clap", "proud", 0.05},
                                     {"dance", "happy", 0.4}, {"jump", "excited", 0.45}, {"walk", "happy", 0.2},
                                     {"sit", "shy", 0},       {"sleep", "happy", 1}};
    // Number, hair and outfit, joined by colons. There is one for each of the 11 poses, and the
    // literal 11 used below must follow the length of this list.
    const char* looks[] = {"1:short_blonde:casual", "5:curly_black:doctor",      "3:long_brown:teacher",
                           "2:bun_red:chef",        "6:short_black:firefighter", "4:curly_brown:builder",
                           "2:long_blonde:farmer",  "5:bun_black:police",        "1:short_grey:painter",
                           "3:short_black:pilot",   "6:curly_black:casual"};
    std::vector<std::string> cast = castNames();
    std::vector<std::string> faceCast = {"mippo", "rufa", "okki", "person"};
    bool one = argc > 3;
    if (one) {
        cast = faceCast = {argv[3]};
    }
    double zoom = std::getenv("KIDORA_SHEET_ZOOM") != nullptr ? std::atof(std::getenv("KIDORA_SHEET_ZOOM")) : 1;
    const double cellW = 150 * zoom, cellH = 180 * zoom, figure = 120 * zoom, head = 90 * zoom, left = 150 * zoom;
    std::vector<std::string> faceList = faces();
    double width = left + cellW * static_cast<double>(poses.size()) + 20 * zoom;
    // A member takes one row for poses and one for faces; the full sheet adds the people and the
    // tints. With MEMBER that makes 2 rows, so at zoom 1 the sheet is 90 + 360 + 30 = 480 high.
    double rows = static_cast<double>(cast.size() + faceCast.size()) + (one ? 0 : 2);
    double height = head + cellH * rows + 30 * zoom;
    // Cairo hands back a surface in an error state, not null, when it cannot make one; the write
    // at the end then reports that error.
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
    cairo_t* cr = cairo_create(surface);
    Sheet sheet(cr, options);
    cairo_set_source_rgb(cr, 1, 0.98, 0.94);
    cairo_paint(cr);
    label(cr, "The Kidora cast", width / 2, 34 * zoom, 28 * zoom);
    for (std::size_t c = 0; c < poses.size(); ++c) {
        label(cr, poses[c].motion + " · " + poses[c].face, left + cellW * (static_cast<double>(c) + 0.5),
              head - 16 * zoom, 12 * zoom, false);
    }
    double row = 0;
    // Captures `row` by reference, so it follows the row being drawn. Row 0 at zoom 1 gives 90 +
    // 180 - 22 = 248.
    auto rowBase = [&] { return head + cellH * (row + 1) - 22 * zoom; };
    for (const std::string& member : cast) {
        label(cr, member, left / 2, rowBase() - cellH / 2 + 6 * zoom, 18 * zoom);
        for (std::size_t c = 0; c < poses.size(); ++c) {
            CastPose pose{.cast = member, .motion = poses[c].motion, .face = poses[c].face, .time = poses[c].time};
            if (member == "person") {
                pose.look = looks[c % 11];
            }
            sheet.draw(pose, figure, left + cellW * (static_cast<double>(c) + 0.5), rowBase());
        }
        row += 1;
    }
    for (const std::string& member : faceCast) {
        label(cr, "faces", left / 2, rowBase() - cellH / 2 - 4 * zoom, 14 * zoom);
        label(cr, member, left / 2, rowBase() - cellH / 2 + 14 * zoom, 14 * zoom, false);
        double step = (width - left - 20 * zoom) / static_cast<double>(faceList.size());
        for (std::size_t c = 0; c < faceList.size(); ++c) {
            double x = left + step * (static_cast<double>(c) + 0.5);
            // Motion, time and look are held fixed, so only the face differs from cell to cell.
            CastPose pose{
                .cast = member, .motion = "idle", .face = faceList[c], .time = 0.5, .look = "3:curly_black:casual"};
            sheet.draw(pose, figure * 0.8, x, rowBase() - 18 * zoom);
            label(cr, faceList[c], x, rowBase() + 2 * zoom, 11 * zoom, false);
        }
        row += 1;
    }
    if (!one) {
        label(cr, "people", left / 2, rowBase() - cellH / 2 + 6 * zoom, 18 * zoom);
        for (std::size_t c = 0; c < 11; ++c) {
            // 7 and 11 share no factor, so the columns visit each look once in a mixed order: 3,
            // 10, 6 and so on. Only the outfit is taken from it.
            std::string look = looks[(c * 7 + 3) % 11];
            const char* hair[] = {"short_red",   "long_black", "bald_grey",  "curly_blonde", "bun_brown", "long_red",
                                  "short_brown", "curly_grey", "bald_black", "long_brown",   "bun_blonde"};
            // For column 0 the look is "2:bun_red:chef"; the part from the last colon is kept,
            // which gives "1:short_red:chef".
            look = std::to_string(c % 6 + 1) + ":" + hair[c] + look.substr(look.rfind(':'));
            sheet.draw({.cast = "person",
                        .face = c % 2 == 0 ? "happy" : "kind",
                        .time = 0.2 * static_cast<double>(c),
                        .look = look},
                       figure, left + cellW * (static_cast<double>(c) + 0.5), rowBase());
        }
        row += 1;
        label(cr, "tints", left / 2, rowBase() - cellH / 2 + 6 * zoom, 18 * zoom);
        const char* tints[] = {"#ff8a70", "#4fc3b0", "#ffb53d", "#4aa3df", "#f4a6b8"};
        // The same five tints on two members: column 7 is the martian in tints[2].
        for (std::size_t c = 0; c < 10; ++c) {
            sheet.draw({.cast = c < 5 ? "okki" : "martian", .face = "happy", .tint = tints[c % 5]}, figure,
                       left + cellW * (static_cast<double>(c) + 0.5), rowBase());
        }
    }
    cairo_destroy(cr);
    // The surface has a reference of its own, so it outlives the context. The status is kept
    // because the surface is gone before the return.
    cairo_status_t status = cairo_surface_write_to_png(surface, argv[1]);
    cairo_surface_destroy(surface);
    // A failed pose does not stop the PNG from being written, but it still makes the exit code 1.
    return status == CAIRO_STATUS_SUCCESS && !sheet.failed ? 0 : 1;
}
