#pragma once

// The town's isometric drawings, made from a few values each: boxes (buildings, vehicles, walls,
// trees as a trunk and a ball), the ground's areas in cells, and one walker for every person
// (skin, hair and clothes by job, in a pose). Cells project as the map does: a cell's top corner
// at the drawing's anchor, x toward the lower right (44, 22), y toward the lower left (-44, 22).

#include <cairo.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace content {

/// The drawings an `iso:` layer can name.
const std::set<std::string>& isoDrawings();
/// Throws std::runtime_error naming a value the drawing does not take or cannot read.
void checkIso(const std::string& drawing, const nlohmann::ordered_json& values);
/// Changes whenever the drawings do, so that cached pictures are drawn again.
const char* isoArtVersion();
/// Draws onto a canvas of that size; `values` may hold "phase" (0 to 1) for pictures in motion.
void drawIso(cairo_t* cr, const std::string& drawing, const nlohmann::ordered_json& values, double width,
             double height);

}  // namespace content
