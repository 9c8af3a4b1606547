#pragma once

// The one renderer of solid shapes: every picture of a solid (blueprints, a solid opening into
// its flat net frame by frame, the net's outline, toy parts, textures of faces) is drawn from a
// few values by projecting the solid's faces, sorting them back to front and handing the
// polygons over as SVG. A solid is a set of flat faces (round ones are made of many narrow
// faces, which belong to one surface and show no lines between them) with a net: every face but
// the first hangs on a hinge edge of another, and opening the solid turns each face about its
// hinge until it lies in the plane of the first.

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace content::media {

/// How a solid is drawn.
struct SolidView {
    std::string shape = "cube";        ///< one of `solidShapes()`
    glm::dvec3 size{1, 1, 1};          ///< width, height, depth of its bounding box, any unit
    int segments = 32;                 ///< faces round a round solid
    double yaw = 30;                   ///< degrees about the vertical axis, seen from the front
    double pitch = 20;                 ///< degrees the viewer looks down
    double roll = 0;                   ///< degrees the picture turns clockwise
    bool perspective = true;           ///< else a parallel projection
    double distance = 4;               ///< the eye's distance, in lengths of the solid's largest side
    double unfold = 0;                 ///< 0 the closed solid, 1 its flat net
    bool fitNet = false;               ///< place it so that every state from closed to open fits the same way
    double zoom = 1;                   ///< the fitted size, times this
    std::string style = "solid";       ///< "solid" (shaded faces), "blueprint" (lines on paper), "lines" (edges only)
    std::vector<std::string> colours;  ///< one a surface, in turn; the first is used when there are fewer
    std::string line = "#3b2c35";      ///< the colour of the edges
    double lineWidth = 3;              ///< canvas units
    double fillAlpha = 1;              ///< the faces' opacity
    std::vector<int> surfaces;         ///< only these surfaces are drawn; all when empty
    bool crop = false;                 ///< fit the drawn surfaces alone, not the whole solid
    std::string pattern;               ///< a motif over the faces: "stars", "dots", "stripes", "paws"; none when empty
    bool dashHidden = false;           ///< the hidden edges dashed over the faces, as a blueprint draws them
};

/// The shapes `SolidView::shape` may name.
const std::vector<std::string>& solidShapes();
/// Whether the shape has a net (every shape but the sphere).
bool solidUnfolds(const std::string& shape);

/// Reads a view from a picture layer's values: shape, size, segments, yaw, pitch, roll,
/// projection ("perspective" or "parallel"), distance, unfold (a number, or "open" to go from
/// closed at step 0 to open at the last step), spin (degrees turned over all steps), fit ("net"),
/// zoom, style, colours, line, line_width, fill_alpha, surfaces (a list of surface numbers), crop
/// (true or false), pattern, hidden ("dashed"); and "step" and "steps", which the picture
/// sets for each frame. Throws MediaError naming a key or value it does not take.
SolidView solidView(const nlohmann::ordered_json& values);

/// The picture of the view as an SVG document of `width` x `height`.
std::string solidSvg(const SolidView& view, double width, double height);

/// A face as the picture paints it: its corners toward the eye (x to the right, y up, z toward
/// the eye) and the surface it belongs to.
struct PaintedFace {
    std::vector<glm::dvec3> corners;
    int surface = 0;
};

/// What `solidSvg` paints, before it is fitted to the canvas: the faces in the order painted, the
/// last on top, and the eye's place on the z axis (0 for a parallel projection, which looks
/// along -z from infinitely far). A face's corner (x, y, z) lies on the picture at
/// (x, y) * eye / (eye - z), or at (x, y) without perspective.
struct PaintedSolid {
    double eye = 0;
    std::vector<PaintedFace> faces;
};
PaintedSolid solidPainting(const SolidView& view);

/// The closed solid as Wavefront OBJ text for the 3D view, centred on the origin and as big as
/// reaches `radius` from it at its farthest corner. Its objects, in order: the box (cube, prism)
/// and the sphere are one, each face of the box on its own cell of a 3 x 2 picture; the pyramid
/// is its base, then its sides; the cone and the cylinder their round side, then their flat ends.
/// A flat face covers the whole picture (a triangle its lower edge and top middle), a round side
/// wraps it once round from left to right and bottom to top, and the sphere's picture runs once
/// round its equator. Throws MediaError for a radius of 0 or less.
std::string solidObj(const SolidView& view, double radius);

/// Changes whenever the drawings do, so that cached pictures are drawn again.
const char* solidVersion();

}  // namespace content::media
