// kidora-cast-sheet OUT.png [DATA]: draws every cast member in its poses and faces, for review.

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "media/Cast.h"

using namespace content::media;

namespace {

struct Cell {
    std::string motion, face;
    double time;
    std::string look;
};

void label(cairo_t* cr, const std::string& text, double x, double y, double size)
{
    cairo_select_font_face(cr, "Andika", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_set_source_rgb(cr, 0.3, 0.25, 0.35);
    cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y);
    cairo_show_text(cr, text.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: kidora-cast-sheet OUT.png [DATA]\n");
        return 2;
    }
    RenderOptions options;
    options.dataDir = argc > 2 ? argv[2] : "data";
    const std::vector<Cell> poses = {
        {"idle", "happy", 0, ""},    {"wave", "excited", 0.3, ""},  {"cheer", "delighted", 0.3, ""},
        {"talk", "kind", 0.25, ""},  {"point", "brave", 1, ""},     {"clap", "proud", 0.05, ""},
        {"dance", "happy", 0.4, ""}, {"jump", "excited", 0.45, ""}, {"walk", "happy", 0.2, ""},
        {"sit", "shy", 0, ""},       {"sleep", "happy", 1, ""}};
    std::vector<std::string> cast = castNames();
    std::vector<std::string> faceCast = {"mippo", "rufa", "person"};
    if (argc > 3) {
        cast = faceCast = {argv[3]};  // one member only, while drawing it
    }
    double zoom = std::getenv("KIDORA_SHEET_ZOOM") != nullptr ? std::atof(std::getenv("KIDORA_SHEET_ZOOM")) : 1;
    const double cellW = 150 * zoom, cellH = 175 * zoom, figure = 120 * zoom, head = 40;
    std::vector<std::string> faceList = faces();
    int columns = static_cast<int>(std::max(poses.size(), faceList.size() / 2 + 0));
    int rows = static_cast<int>(cast.size() + faceCast.size()) + 1;
    int width = static_cast<int>(cellW * columns + 140), height = static_cast<int>(cellH * rows + head);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    bool failed = false;
    cairo_set_source_rgb(cr, 1, 0.98, 0.94);
    cairo_paint(cr);
    label(cr, "Kidora cast", width / 2.0, 30, 26);
    for (std::size_t c = 0; c < poses.size(); ++c) {
        label(cr, poses[c].motion, 140 + cellW * (c + 0.5), head + 14, 14);
    }
    for (std::size_t r = 0; r < cast.size(); ++r) {
        double y = head + cellH * static_cast<double>(r + 1) - 12;
        label(cr, cast[r], 64, y - cellH / 2, 18);
        for (std::size_t c = 0; c < poses.size(); ++c) {
            CastPose pose{.cast = cast[r], .motion = poses[c].motion, .face = poses[c].face, .time = poses[c].time};
            if (cast[r] == "person") {
                static const char* looks[] = {
                    "1:short_blonde:casual",     "5:curly_black:doctor",  "3:long_brown:teacher", "2:bun_red:chef",
                    "6:short_black:firefighter", "4:curly_brown:builder", "2:long_blonde:farmer", "5:bun_black:police",
                    "1:short_grey:painter",      "3:short_black:pilot",   "6:curly_black:casual"};
                pose.look = looks[c % 11];
            }
            try {
                drawCast(cr, pose, figure, 140 + cellW * (c + 0.5), y, options);
            } catch (const MediaError& e) {
                std::fprintf(stderr, "%s\n", e.what());
                failed = true;
            }
        }
    }
    // Every face on three figures.
    for (std::size_t r = 0; r < faceCast.size(); ++r) {
        double y0 = head + cellH * static_cast<double>(cast.size() + 1 + r) - 12;
        label(cr, "faces: " + faceCast[r], 64, y0 - cellH / 2, 14);
        for (std::size_t c = 0; c < faceList.size(); ++c) {
            double x = 140 + (cellW * columns) / faceList.size() * (c + 0.5);
            CastPose pose{.cast = faceCast[r],
                          .motion = "idle",
                          .face = faceList[c],
                          .time = 0.5,
                          .look = "3:curly_black:casual"};
            try {
                drawCast(cr, pose, figure * 0.8, x, y0 - 16, options);
            } catch (const MediaError& e) {
                std::fprintf(stderr, "%s\n", e.what());
                failed = true;
            }
            label(cr, faceList[c], x, y0, 11);
        }
    }
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_write_to_png(surface, argv[1]);
    cairo_surface_destroy(surface);
    return status == CAIRO_STATUS_SUCCESS && !failed ? 0 : 1;
}
