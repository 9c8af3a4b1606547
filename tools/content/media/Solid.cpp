/*
 * Builds a box, pyramid, cone, cylinder or sphere as a mesh and turns it into an SVG picture, a
 * list of faces ready to paint or an OBJ model. `solidView` checks the JSON values and fills a
 * SolidView; from that `build` makes the mesh, `placements` turns its faces about their hinges and
 * `draw` puts them before the camera. `solidSvg` and `solidPainting` take that whole path, while
 * `solidObj` writes the closed mesh without a camera. The mesh, the placements and the drawn faces
 * share one index, so a face's number means the same in all three.
 */
#include "media/Solid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <numbers>
#include <set>
#include <tuple>
#include <utility>

#include "media/Media.h"

namespace content::media {

namespace {

using glm::dmat4;
using glm::dvec2;
using glm::dvec3;
using glm::dvec4;

constexpr double kPi = std::numbers::pi;

/// A flat face: its corners counter-clockwise seen from outside, the surface it belongs to (the
/// narrow faces of one round surface share one and show no lines between them), and its hinge
/// in the net: the face it hangs on and the edge they share.
struct Face {
    std::vector<int> corners;
    int surface = 0;
    // -1 for the root of the net, and for the faces of a solid without one. The hinge below is
    // given as two point indices, and both must be corners of this face and of its parent.
    int parent = -1;
    int hingeA = -1;
    int hingeB = -1;
};

// Faces name their corners by index into `points`, and neighbours name the same points. That is
// how `solidSvg` finds the faces that meet at an edge, so a point must not be entered twice.
struct Mesh {
    std::vector<dvec3> points;
    std::vector<Face> faces;
    bool unfolds = true;

    // Returns the new face's index, which the faces that hang on it then pass as `parent`; a
    // parent is therefore added before its children.
    int face(std::vector<int> corners, int surface, int parent = -1, int a = -1, int b = -1)
    {
        faces.push_back({std::move(corners), surface, parent, a, b});
        return static_cast<int>(faces.size()) - 1;
    }
};

/// A box of w x h x d round the origin; the bottom is the root of the net, the four sides hang on
/// it and the top on the front, so that it opens into a cross.
Mesh box(const dvec3& s)
{
    Mesh m;
    const double x = s.x / 2, y = s.y / 2, z = s.z / 2;
    // Points 0 to 3 go round the bottom and 4 to 7 stand above them in the same order. The viewer
    // looks from +z, so 3, 2, 6, 7 is the front.
    m.points = {{-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}, {-x, y, -z}, {x, y, -z}, {x, y, z}, {-x, y, z}};
    // The second argument numbers the surfaces: 0 bottom, 1 front, 2 back, 3 right, 4 left, 5 top.
    // A SolidView picks its colours and its drawn surfaces by these numbers, so changing the order
    // changes existing pictures.
    const int bottom = m.face({0, 1, 2, 3}, 0);
    const int front = m.face({3, 2, 6, 7}, 1, bottom, 3, 2);
    m.face({1, 0, 4, 5}, 2, bottom, 1, 0);
    m.face({2, 1, 5, 6}, 3, bottom, 2, 1);
    m.face({0, 3, 7, 4}, 4, bottom, 0, 3);
    m.face({4, 7, 6, 5}, 5, front, 7, 6);
    return m;
}

// A base of w x d with the apex above its middle. The base is the root and each side hangs on its
// own base edge, so the net opens into a star; the surfaces are 0 for the base, then front, right,
// back and left.
Mesh pyramid(const dvec3& s)
{
    Mesh m;
    const double x = s.x / 2, y = s.y / 2, z = s.z / 2;
    m.points = {{-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}, {0, y, 0}};
    const int base = m.face({0, 1, 2, 3}, 0);
    m.face({3, 2, 4}, 1, base, 3, 2);
    m.face({2, 1, 4}, 2, base, 2, 1);
    m.face({1, 0, 4}, 3, base, 1, 0);
    m.face({0, 3, 4}, 4, base, 0, 3);
    return m;
}

/// The corners of a round base at height y, the first edge facing the viewer.
void ring(Mesh& m, const dvec3& s, int n, double y)
{
    for (int i = 0; i < n; ++i) {
        // Half a step back from the +z direction, so that the edge from corner 0 to corner 1 lies
        // squarely across it. With n = 6 the first two corners stand at 60 and 120 degrees, on
        // either side of 90.
        const double a = kPi / 2 - kPi / n + 2 * kPi * i / n;
        m.points.emplace_back(s.x / 2 * std::cos(a), y, s.z / 2 * std::sin(a));
    }
}

/// The narrow faces of a round side hang on one another from the first, both ways round, so that
/// the side unrolls to either hand of the edge on which it hangs.
template <class Corners>
void roundSide(Mesh& m, int n, int surface, int first, int firstHingeA, int firstHingeB, Corners corners,
               const std::function<std::pair<int, int>(int)>& shared)
{
    // Maps a place in the ring to the index of its face in the mesh. The two differ past the
    // middle, because the second loop adds its faces from the far end.
    std::vector<int> ids(static_cast<size_t>(n));
    ids[0] = m.face(corners(0), surface, first, firstHingeA, firstHingeB);
    // `shared(i)` is the edge between face i - 1 and face i. With n = 6, faces 1, 2 and 3 hang on
    // 0, 1 and 2.
    for (int i = 1; i <= n / 2; ++i) {
        auto [a, b] = shared(i);
        ids[static_cast<size_t>(i)] = m.face(corners(i), surface, ids[static_cast<size_t>(i - 1)], a, b);
    }
    // The other way round, each face hangs on the one after it: with n = 6, face 5 hangs on 0 and
    // face 4 on 5. Faces 3 and 4 have no hinge between them, and there the net is cut.
    for (int i = n - 1; i > n / 2; --i) {
        auto [a, b] = shared((i + 1) % n);
        ids[static_cast<size_t>(i)] = m.face(corners(i), surface, ids[static_cast<size_t>((i + 1) % n)], a, b);
    }
}

// The base ring is points 0 to n - 1 and the apex is point n. The side is one surface, number 1,
// whose first face hangs on the base edge from 0 to 1, the edge toward the viewer.
Mesh cone(const dvec3& s, int n)
{
    Mesh m;
    ring(m, s, n, -s.y / 2);
    const int apex = static_cast<int>(m.points.size());
    m.points.emplace_back(0, s.y / 2, 0);
    std::vector<int> base(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        base[static_cast<size_t>(i)] = i;
    }
    const int root = m.face(base, 0);
    roundSide(
        m, n, 1, root, 0, 1,
        [&](int i) {
            return std::vector<int>{(i + 1) % n, i, apex};
        },
        [&](int i) {
            return std::pair{i, apex};
        });
    return m;
}

// The bottom ring is points 0 to n - 1 and the top ring n to 2n - 1, each top corner n above the
// one below it. Surfaces are 0 for the bottom, 1 for the side and 2 for the top.
Mesh cylinder(const dvec3& s, int n)
{
    Mesh m;
    ring(m, s, n, -s.y / 2);
    ring(m, s, n, s.y / 2);
    std::vector<int> bottom(static_cast<size_t>(n));
    std::vector<int> top(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        bottom[static_cast<size_t>(i)] = i;
        // The top runs the other way round than the bottom, so that its corners are
        // counter-clockwise from above and its normal points up.
        top[static_cast<size_t>(i)] = 2 * n - 1 - i;
    }
    const int root = m.face(bottom, 0);
    roundSide(
        m, n, 1, root, 0, 1,
        [&](int i) {
            return std::vector<int>{(i + 1) % n, i, n + i, n + (i + 1) % n};
        },
        [&](int i) {
            return std::pair{i, n + i};
        });
    // The side's first face is root + 1, and its upper edge joins n and n + 1. The top must stay
    // the last face added, as `solidObj` takes it from the back of the list.
    m.face(top, 2, root + 1, n, n + 1);
    return m;
}

/// A sphere of rings between its two poles; its two halves are surfaces of their own, so that
/// the equator shows.
Mesh sphere(const dvec3& s, int n)
{
    Mesh m;
    // The faces have no hinges, so `draw` keeps this solid closed whatever the view asks for.
    m.unfolds = false;
    // Made even, so that ring rings / 2 lies exactly on the equator where the two surfaces meet: n
    // = 14 gives 7 + 1 = 8 rings, n = 32 gives 16.
    const int rings = std::max(4, n / 2 + n / 2 % 2);
    m.points.emplace_back(0, s.y / 2, 0);
    for (int r = 1; r < rings; ++r) {
        const double polar = kPi * r / rings;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * kPi * i / n;
            m.points.emplace_back(s.x / 2 * std::sin(polar) * std::cos(a), s.y / 2 * std::cos(polar),
                                  s.z / 2 * std::sin(polar) * std::sin(a));
        }
    }
    const int south = static_cast<int>(m.points.size());
    m.points.emplace_back(0, -s.y / 2, 0);
    // The corner's index in `points`, past the north pole at 0. The remainder lets i + 1 run over
    // the end of a ring and come back to its first corner.
    auto at = [n](int r, int i) { return 1 + (r - 1) * n + (i % n); };
    for (int i = 0; i < n; ++i) {
        m.face({0, at(1, i + 1), at(1, i)}, 0);
    }
    for (int r = 1; r < rings - 1; ++r) {
        for (int i = 0; i < n; ++i) {
            m.face({at(r, i), at(r, i + 1), at(r + 1, i + 1), at(r + 1, i)}, r < rings / 2 ? 0 : 1);
        }
    }
    for (int i = 0; i < n; ++i) {
        m.face({at(rings - 1, i), at(rings - 1, i + 1), south}, 1);
    }
    return m;
}

// Cube and prism are the same box, and a cube's three sizes are not made equal. A shape with none
// of the names tested here becomes a sphere; `solidView` lets only known names through.
Mesh build(const SolidView& v)
{
    // `solidObj` repeats these limits to find its way round the sphere's rings, so both must
    // change together.
    const int n = std::clamp(v.segments, 6, 96);
    if (v.shape == "cube" || v.shape == "prism") {
        return box(v.size);
    }
    if (v.shape == "pyramid") {
        return pyramid(v.size);
    }
    if (v.shape == "cone") {
        return cone(v.size, n);
    }
    if (v.shape == "cylinder") {
        return cylinder(v.size, n);
    }
    return sphere(v.size, n);
}

// The unit normal, pointing to the side from which the corners run counter-clockwise. The sum's
// length is twice the face's area, so the face must have some area: the bottom of a 2 x 2 x 2 box
// sums to (0, -8, 0), which gives straight down.
dvec3 normalOf(const Face& f, const std::vector<dvec3>& p)
{
    dvec3 sum{0, 0, 0};  // Newell's sum: any flat polygon, whatever its first corners
    for (size_t i = 0; i < f.corners.size(); ++i) {
        const dvec3& a = p[static_cast<size_t>(f.corners[i])];
        const dvec3& b = p[static_cast<size_t>(f.corners[(i + 1) % f.corners.size()])];
        sum += dvec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    return glm::normalize(sum);
}

/// Each face's place when the solid is opened by `t` (0 closed, 1 flat): every hinge turned by
/// `t` of the angle that lays the face in its parent's plane, outward.
std::vector<dmat4> placements(const Mesh& m, double t)
{
    // Sized once and never grown, because `place` hands out references into it.
    std::vector<dmat4> out(m.faces.size(), dmat4(1));
    std::vector<bool> done(m.faces.size(), false);
    std::function<const dmat4&(size_t)> place = [&](size_t i) -> const dmat4& {
        if (done[i]) {
            return out[i];
        }
        const Face& f = m.faces[i];
        done[i] = true;  // A hinge never leads back to its own face.
        // At t = 0 each face keeps the identity, and a root keeps it at any t.
        if (f.parent >= 0 && t > 0) {
            const Face& p = m.faces[static_cast<size_t>(f.parent)];
            const dvec3 a = m.points[static_cast<size_t>(f.hingeA)];
            const dvec3 axis = glm::normalize(m.points[static_cast<size_t>(f.hingeB)] - a);
            const dvec3 nc = normalOf(f, m.points), np = normalOf(p, m.points);
            // The signed angle about the hinge that brings this face's normal onto its parent's.
            // Between a cube's side and its bottom it is a quarter turn, so t = 0.5 turns the side
            // by 45 degrees.
            const double angle = std::atan2(glm::dot(axis, glm::cross(nc, np)), glm::dot(nc, np));
            dmat4 turn =
                glm::translate(dmat4(1), a) * glm::rotate(dmat4(1), angle * t, axis) * glm::translate(dmat4(1), -a);
            // The hinge is given where it lies in the closed solid. So the face's own turn comes
            // first and the parent's whole placement after it, which carries the box's top along
            // with the front on which it hangs.
            out[i] = place(static_cast<size_t>(f.parent)) * turn;
        }
        return out[i];
    };
    for (size_t i = 0; i < m.faces.size(); ++i) {
        place(i);
    }
    return out;
}

/// A face as it is drawn: its corners on the canvas, its depth and normal toward the eye.
struct Drawn {
    std::vector<dvec2> corners;
    // In camera space, before projection: x to the right, y up and z toward the eye.
    std::vector<dvec3> eyes;  ///< the corners toward the eye
    // The mean z of the corners; a larger one is nearer the eye.
    double depth = 0;
    dvec3 normal{};
    bool front = true;
};

// The solid is turned round the origin and the eye stands still on the z axis at `eye`, looking
// toward -z.
struct Camera {
    dmat4 view;
    double eye;
    bool perspective;

    dvec3 toEye(const dvec3& p) const { return dvec3(view * dvec4(p, 1)); }
    dvec2 project(const dvec3& e) const
    {
        // What lies in the plane z = 0 keeps its size. With the eye at 4, a point at z = 1 grows
        // by 4/3 and one at z = -1 shrinks to 4/5. The lower limit keeps the divisor above 0 when
        // an opened face reaches the eye or passes it.
        const double k = perspective ? eye / std::max(eye - e.z, 1e-6) : 1;
        return {e.x * k, e.y * k};
    }
};

Camera cameraOf(const SolidView& v)
{
    Camera c;
    // The rightmost turn acts first: yaw about the solid's own upright axis, then pitch, then roll
    // in the plane of the picture. A positive pitch tips the top toward the eye, and a positive
    // yaw carries the front to the left.
    c.view = glm::rotate(dmat4(1), glm::radians(-v.roll), dvec3(0, 0, 1)) *
             glm::rotate(dmat4(1), glm::radians(v.pitch), dvec3(1, 0, 0)) *
             glm::rotate(dmat4(1), glm::radians(-v.yaw), dvec3(0, 1, 0));
    // At least 1.5 times the largest size. No point of a closed solid is further from the origin
    // than half the diagonal of its box, at most 0.87 of that size, so the eye stays outside it.
    c.eye = std::max({v.size.x, v.size.y, v.size.z}) * std::max(v.distance, 1.5);
    c.perspective = v.perspective;
    return c;
}

// Gives one Drawn for each face of the mesh, in the mesh's order; callers use one index for both.
// `t` is how far the solid is opened and counts only for a mesh that unfolds.
std::vector<Drawn> draw(const Mesh& m, const Camera& cam, double t)
{
    const auto places = placements(m, m.unfolds ? t : 0);
    std::vector<Drawn> out;
    out.reserve(m.faces.size());
    for (size_t i = 0; i < m.faces.size(); ++i) {
        Drawn d;
        std::vector<dvec3> eyes;
        for (int c : m.faces[i].corners) {
            const dvec3 e = cam.toEye(dvec3(places[i] * dvec4(m.points[static_cast<size_t>(c)], 1)));
            eyes.push_back(e);
            d.corners.push_back(cam.project(e));
            d.depth += e.z;
        }
        d.depth /= static_cast<double>(eyes.size());
        // `eyes` holds this face's corners alone, so a copy of the face with its corners numbered
        // from 0 is what `normalOf` can look up there.
        Face local = m.faces[i];
        for (size_t k = 0; k < local.corners.size(); ++k) {
            local.corners[k] = static_cast<int>(k);
        }
        d.normal = normalOf(local, eyes);
        // Twice the signed area of the projected corners: positive while they still run
        // counter-clockwise, that is, while the outside is seen. The sign of the normal's z would
        // not do in perspective, where a face to the side can turn away although its normal leans
        // toward the eye.
        double area = 0;
        for (size_t k = 0; k < d.corners.size(); ++k) {
            const dvec2& a = d.corners[k];
            const dvec2& b = d.corners[(k + 1) % d.corners.size()];
            area += a.x * b.y - b.x * a.y;
        }
        d.front = area > 0;
        d.eyes = std::move(eyes);
        out.push_back(std::move(d));
    }
    return out;
}

/// The faces back to front, as the painter lays them down.
std::vector<size_t> paintingOrder(const std::vector<Drawn>& faces)
{
    std::vector<size_t> order(faces.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // Faces at equal depth keep the mesh's order, so the same view gives the same picture each
    // time.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return faces[a].depth < faces[b].depth; });
    return order;
}

// Channels from 0 to 1, so that shading can multiply them; `hex` turns them back into bytes.
struct Rgb {
    double r, g, b;
};

Rgb parse(const std::string& s)
{
    // The six digits are read as one number and split by shifts: #f2b134 has 0xF2 = 242 for red,
    // which becomes 0.949.
    unsigned v = 0;
    if (s.size() == 7 && s[0] == '#' && std::sscanf(s.c_str() + 1, "%6x", &v) == 1) {
        return {(v >> 16 & 0xFF) / 255.0, (v >> 8 & 0xFF) / 255.0, (v & 0xFF) / 255.0};
    }
    throw MediaError("expected a colour as #rrggbb, not '" + s + "'");
}

std::string hex(Rgb c)
{
    // Rounded to the nearest byte: 0.5 gives 127.5, which becomes 128 and is written as 80.
    auto byte = [](double x) { return static_cast<unsigned>(std::lround(std::clamp(x, 0.0, 1.0) * 255)); };
    char out[8];
    std::snprintf(out, sizeof out, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return out;
}

// Two decimals for every number in the SVG. Hundredths of a canvas unit are fine enough for
// corners, and they keep the text short.
std::string num(double x)
{
    char out[32];
    std::snprintf(out, sizeof out, "%.2f", x);
    return out;
}

// Takes a JSON number, or a string that is a number to its very end: \"12\" gives 12, while
// \"12px\" and the empty string throw. `key` only serves the message.
double number(const nlohmann::ordered_json& v, const std::string& key)
{
    if (v.is_number()) {
        return v.get<double>();
    }
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        char* end = nullptr;
        const double x = std::strtod(s.c_str(), &end);
        if (!s.empty() && end == s.c_str() + s.size()) {
            return x;
        }
    }
    throw MediaError("expected a number for the solid's '" + key + "'");
}

std::string text(const nlohmann::ordered_json& v, const std::string& key)
{
    if (!v.is_string()) {
        throw MediaError("expected a word for the solid's '" + key + "'");
    }
    return v.get<std::string>();
}

/// The tile of a motif laid over faces, `s` canvas units square, in white.
std::string patternTile(const std::string& pattern, double s)
{
    // The tile is measured on the canvas and not on each face, so the motif runs on from one face
    // to the next. The id is the one that `solidSvg` names in its fills.
    std::string out = "<defs><pattern id=\"motif\" patternUnits=\"userSpaceOnUse\" width=\"" + num(s) + "\" height=\"" +
                      num(s) + "\"" + (pattern == "stripes" ? " patternTransform=\"rotate(45)\"" : "") + ">";
    // Places and radii are fractions of the tile, so each motif grows with `s`.
    auto circle = [&](double x, double y, double r) {
        return "<circle cx=\"" + num(x * s) + "\" cy=\"" + num(y * s) + "\" r=\"" + num(r * s) + "\"/>";
    };
    out += "<g fill=\"#ffffff\" fill-opacity=\"0.9\">";
    if (pattern == "dots") {
        out += circle(0.25, 0.25, 0.13) + circle(0.75, 0.75, 0.13);
    } else if (pattern == "stripes") {
        out += "<rect x=\"0\" y=\"0\" width=\"" + num(s * 0.42) + "\" height=\"" + num(s) + "\"/>";
    } else if (pattern == "stars") {
        // Two five-pointed stars on the diagonal, a big one and a small one.
        for (auto [cx, cy, r] : {std::tuple{0.32, 0.32, 0.26}, std::tuple{0.78, 0.78, 0.15}}) {
            std::string points;
            for (int i = 0; i < 10; ++i) {
                // Ten corners, 36 degrees apart, that start straight up, as y points down in an
                // SVG. Even ones lie at the full radius and odd ones at 0.45 of it, which makes
                // the five points.
                const double a = -kPi / 2 + kPi * i / 5;
                const double k = (i % 2 == 0 ? r : r * 0.45) * s;
                points += num(cx * s + k * std::cos(a)) + "," + num(cy * s + k * std::sin(a)) + " ";
            }
            out += "<polygon points=\"" + points + "\" stroke=\"#ffffff\" stroke-width=\"" + num(s * 0.02) +
                   "\" stroke-linejoin=\"round\"/>";
        }
    } else {  // paws: a pad and four toes
        out += "<ellipse cx=\"" + num(0.5 * s) + "\" cy=\"" + num(0.62 * s) + "\" rx=\"" + num(0.17 * s) + "\" ry=\"" +
               num(0.14 * s) + "\"/>";
        out +=
            circle(0.29, 0.42, 0.065) + circle(0.42, 0.3, 0.065) + circle(0.58, 0.3, 0.065) + circle(0.71, 0.42, 0.065);
    }
    out += "</g></pattern></defs>\n";
    return out;
}

}  // namespace

const std::vector<std::string>& solidShapes()
{
    static const std::vector<std::string> shapes{"cube", "prism", "pyramid", "cone", "cylinder", "sphere"};
    return shapes;
}

// Answers by name, before there is a mesh; it must agree with the `unfolds` that the shape's own
// builder sets.
bool solidUnfolds(const std::string& shape)
{
    return shape != "sphere";
}

// Reads the values in the order they are written and throws a MediaError for an unknown key or a
// value of the wrong kind. Whatever depends on several values waits until the loop is over, so
// that those keys may come in any order.
SolidView solidView(const nlohmann::ordered_json& values)
{
    SolidView v;
    if (!values.is_object()) {
        throw MediaError("expected the solid's values: {shape: cube, ...}");
    }
    // The place in a series of pictures, counted from 0, the number of pictures and the whole turn
    // in degrees. They only serve to work out `unfold` and `yaw` at the end.
    double step = 0, steps = 1, spin = 0;
    bool opening = false;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const std::string& k = it.key();
        const auto& x = it.value();
        if (k == "shape") {
            v.shape = text(x, k);
            const auto& all = solidShapes();
            if (std::find(all.begin(), all.end(), v.shape) == all.end()) {
                throw MediaError("unknown solid '" + v.shape +
                                 "': expected cube, prism, pyramid, cone, cylinder or sphere");
            }
        } else if (k == "size") {
            if (!x.is_array() || x.size() != 3) {
                throw MediaError("expected the solid's size as [width, height, depth]");
            }
            v.size = {number(x[0], k), number(x[1], k), number(x[2], k)};
            // A size of 0 would leave faces without area, for which `normalOf` has no direction,
            // and `solidObj` divides by the sizes.
            if (v.size.x <= 0 || v.size.y <= 0 || v.size.z <= 0) {
                throw MediaError("a solid's size is above 0 in every direction");
            }
        } else if (k == "segments") {
            v.segments = static_cast<int>(number(x, k));
        } else if (k == "yaw") {
            v.yaw = number(x, k);
        } else if (k == "pitch") {
            v.pitch = number(x, k);
        } else if (k == "roll") {
            v.roll = number(x, k);
        } else if (k == "projection") {
            const auto p = text(x, k);
            if (p != "perspective" && p != "parallel") {
                throw MediaError("expected the projection 'perspective' or 'parallel', not '" + p + "'");
            }
            v.perspective = p == "perspective";
        } else if (k == "distance") {
            v.distance = number(x, k);
        } else if (k == "unfold") {
            // The word \"open\" asks for a share that follows from step and steps, which may not
            // have been read yet; a number is taken as it is, held between 0 and 1.
            if (x.is_string() && x.get<std::string>() == "open") {
                opening = true;
            } else {
                v.unfold = std::clamp(number(x, k), 0.0, 1.0);
            }
            // A `fit` written after `unfold` overrides this, while one written before it is
            // replaced.
            v.fitNet = true;  // every picture of an opening solid stands where the others do
        } else if (k == "spin") {
            spin = number(x, k);
        } else if (k == "fit") {
            if (text(x, k) != "net" && text(x, k) != "shape") {
                throw MediaError("expected the fit 'net' or 'shape'");
            }
            v.fitNet = text(x, k) == "net";
        } else if (k == "zoom") {
            v.zoom = number(x, k);
        } else if (k == "style") {
            v.style = text(x, k);
            if (v.style != "solid" && v.style != "blueprint" && v.style != "lines") {
                throw MediaError("expected the style 'solid', 'blueprint' or 'lines', not '" + v.style + "'");
            }
        } else if (k == "colours") {
            if (!x.is_array()) {
                throw MediaError("expected the solid's colours as a list: [\"#rrggbb\", ...]");
            }
            v.colours.clear();
            for (const auto& c : x) {
                v.colours.push_back(text(c, k));
                // Called for its check alone: a colour of the wrong form throws here and not
                // halfway through a drawing.
                parse(v.colours.back());
            }
        } else if (k == "line") {
            v.line = text(x, k);
            parse(v.line);
        } else if (k == "line_width") {
            v.lineWidth = number(x, k);
        } else if (k == "fill_alpha") {
            v.fillAlpha = std::clamp(number(x, k), 0.0, 1.0);
        } else if (k == "surfaces") {
            if (!x.is_array() || x.empty()) {
                throw MediaError("expected the solid's surfaces as a list of numbers: [1, 5]");
            }
            v.surfaces.clear();
            for (const auto& n : x) {
                v.surfaces.push_back(static_cast<int>(number(n, k)));
            }
        } else if (k == "crop") {
            // The words \"true\" and \"false\" count as well as the JSON values, much as `number`
            // takes numbers written as strings.
            const bool word = x.is_string() && (x.get<std::string>() == "true" || x.get<std::string>() == "false");
            if (!x.is_boolean() && !word) {
                throw MediaError("expected true or false for the solid's 'crop'");
            }
            v.crop = x.is_boolean() ? x.get<bool>() : x.get<std::string>() == "true";
        } else if (k == "pattern") {
            v.pattern = text(x, k);
            if (v.pattern != "stars" && v.pattern != "dots" && v.pattern != "stripes" && v.pattern != "paws") {
                throw MediaError("expected the pattern 'stars', 'dots', 'stripes' or 'paws', not '" + v.pattern + "'");
            }
        } else if (k == "hidden") {
            const std::string how = text(x, k);
            if (how != "dashed" && how != "none") {
                throw MediaError("expected the hidden edges 'dashed' or 'none', not '" + how + "'");
            }
            v.dashHidden = how == "dashed";
        } else if (k == "step") {
            step = number(x, k);
        } else if (k == "steps") {
            steps = number(x, k);
        } else {
            throw MediaError("unknown value '" + k +
                             "' of a solid: expected shape, size, segments, yaw, pitch, roll, projection, distance, "
                             "unfold, spin, fit, zoom, style, colours, line, line_width, fill_alpha, surfaces, crop, "
                             "pattern or hidden");
        }
    }
    // A sphere with an `unfold` of 0 is accepted, since it asks for nothing that needs a net.
    if ((opening || v.unfold > 0) && !solidUnfolds(v.shape)) {
        throw MediaError("a " + v.shape + " has no net to unfold");
    }
    if (opening) {
        // Divided by steps - 1, so that the series starts closed and ends flat: with 5 steps, step
        // 2 gives 0.5 and step 4 gives 1. A single picture shows the solid fully open.
        v.unfold = steps > 1 ? step / (steps - 1) : 1;
    }
    if (steps > 0) {
        // Divided by steps and not by steps - 1: a spin of 360 in 4 steps turns by 0, 90, 180 and
        // 270, so a series that repeats does not show its first picture twice.
        v.yaw += spin * step / steps;
    }
    // Left to the end because the default depends on the style. The list must not be empty, as
    // `solidSvg` takes a surface's number modulo its length.
    if (v.colours.empty()) {
        v.colours = {v.style == "blueprint" ? "#ffffff" : "#f2b134"};
    }
    if (v.crop && v.surfaces.empty()) {
        throw MediaError("a solid cropped to its surfaces names them: surfaces: [1]");
    }
    return v;
}

// Draws the view in stages: fit the solid to the canvas, work out which edges show, paint the
// faces from back to front with their edges, then lay the hidden edges over them. The view needs
// at least one colour.
std::string solidSvg(const SolidView& v, double width, double height)
{
    const Mesh mesh = build(v);
    const Camera cam = cameraOf(v);
    auto faces = draw(mesh, cam, v.unfold);
    // An empty list of surfaces means that the whole solid is drawn.
    auto drawn = [&](size_t i) {
        return v.surfaces.empty() ||
               std::find(v.surfaces.begin(), v.surfaces.end(), mesh.faces[i].surface) != v.surfaces.end();
    };

    // The place on the canvas: the bounds of this state, or of every state from closed to open,
    // fitted inside a margin that holds the line; on a canvas of some size the margin is the
    // same for thin and thick lines, so that an outline lies over the faces it goes round.
    dvec2 lo{1e300, 1e300}, hi{-1e300, -1e300};
    auto grow = [&](const std::vector<Drawn>& all) {
        for (const auto& d : all) {
            for (const auto& c : d.corners) {
                lo = glm::min(lo, c), hi = glm::max(hi, c);
            }
        }
    };
    // Cropping fits the canvas to the chosen surfaces alone; otherwise they keep the place they
    // have in the whole solid, even when the rest is not drawn.
    if (v.crop) {
        std::vector<Drawn> shown;
        for (size_t i = 0; i < faces.size(); ++i) {
            if (drawn(i)) {
                shown.push_back(faces[i]);
            }
        }
        grow(shown);
    } else {
        grow(faces);
    }
    if (v.fitNet && mesh.unfolds && !v.crop) {
        // Five states stand for the whole opening, so that the pictures of a series share much the
        // same scale and middle and the solid does not jump between them.
        for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            grow(draw(mesh, cam, t));
        }
    }
    const double margin = std::max(v.lineWidth / 2 + 1, 0.03 * std::min(width, height));
    // The tighter direction decides: bounds of 2 x 4 on a 200 x 200 canvas with a margin of 6 give
    // min(94, 47) = 47. The small lower limits avoid a division by 0. Zoom comes after the fit, so
    // above 1 it may push the solid over the margin.
    const double scale = std::min((width - 2 * margin) / std::max(hi.x - lo.x, 1e-9),
                                  (height - 2 * margin) / std::max(hi.y - lo.y, 1e-9)) *
                         v.zoom;
    const dvec2 mid = (lo + hi) / 2.0;
    auto canvas = [&](const dvec2& p) {
        // The middle of the bounds goes to the middle of the canvas, and y is turned over because
        // it points down in an SVG.
        return dvec2(width / 2 + (p.x - mid.x) * scale, height / 2 - (p.y - mid.y) * scale);
    };

    // Which edges show: those between surfaces, those the net cuts open, and the outline of a
    // round surface where it turns away.
    std::map<std::pair<int, int>, std::vector<int>> sharing;
    for (size_t i = 0; i < mesh.faces.size(); ++i) {
        const auto& c = mesh.faces[i].corners;
        for (size_t k = 0; k < c.size(); ++k) {
            const int a = c[k], b = c[(k + 1) % c.size()];
            // The smaller index comes first, because two neighbours run along their common edge in
            // opposite directions and must still find the same entry.
            sharing[{std::min(a, b), std::max(a, b)}].push_back(static_cast<int>(i));
        }
    }
    // Whether faces f and g hang together at exactly the edge a-b, whichever of them is the
    // parent. In an opened solid such an edge is still joined, while the others have come apart.
    auto hinged = [&](int f, int g, int a, int b) {
        auto is = [&](int x, int y) {
            const Face& face = mesh.faces[static_cast<size_t>(x)];
            return face.parent == y && std::min(face.hingeA, face.hingeB) == std::min(a, b) &&
                   std::max(face.hingeA, face.hingeB) == std::max(a, b);
        };
        return is(f, g) || is(g, f);
    };
    const bool opened = mesh.unfolds && v.unfold > 1e-4;
    // Whether face f draws its edge a-b. The order of the tests matters: first an edge is left to
    // the neighbour that faces the eye, then edges between surfaces and cut edges show, and last
    // comes the outline of a round surface. Two neighbouring side faces of a cylinder that both
    // face the eye show no line; where one of them turns away, the front one draws it.
    auto shows = [&](int f, int a, int b) {
        const auto& with = sharing[{std::min(a, b), std::max(a, b)}];
        for (int g : with) {
            if (g == f) {
                continue;
            }
            const Face& ff = mesh.faces[static_cast<size_t>(f)];
            const Face& gf = mesh.faces[static_cast<size_t>(g)];
            const bool turnedAway = !faces[static_cast<size_t>(f)].front && faces[static_cast<size_t>(g)].front;
            if (turnedAway && (!opened || hinged(f, g, a, b))) {
                return false;  // the face toward the eye draws the edge they still share
            }
            if (ff.surface != gf.surface) {
                return true;
            }
            if (opened && !hinged(f, g, a, b)) {
                return true;
            }
            return faces[static_cast<size_t>(f)].front != faces[static_cast<size_t>(g)].front;
        }
        return true;
    };

    const std::vector<size_t> order = paintingOrder(faces);

    // Given in camera space, like the normals: from the upper left and in front. It stays there
    // while the solid turns, so the shading changes with the view.
    const dvec3 light = glm::normalize(dvec3(-0.35, 0.6, 0.7));
    const Rgb ink = parse(v.line);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(width) + "\" height=\"" + num(height) +
                      "\" viewBox=\"0 0 " + num(width) + " " + num(height) + "\">\n";
    if (!v.pattern.empty()) {
        svg += patternTile(v.pattern, std::max(22.0, std::min(width, height) / 6));  // a motif a finger wide at least
    }
    for (size_t i : order) {
        // Drawn alone, a surface of the closed solid shows only its side toward the eye: nothing
        // in front of it covers what lies behind.
        if (!drawn(i) || (!v.surfaces.empty() && !opened && !faces[i].front)) {
            continue;
        }
        const Drawn& d = faces[i];
        const Face& f = mesh.faces[i];
        std::string points;
        for (const auto& c : d.corners) {
            const dvec2 p = canvas(c);
            points += num(p.x) + "," + num(p.y) + " ";
        }
        if (v.style != "lines") {
            // The colours are used in turn: with three of them, surface 4 takes the one at index
            // 1.
            Rgb base = parse(v.colours[static_cast<size_t>(f.surface) % v.colours.size()]);
            if (v.style == "solid") {
                // The side that is seen gets the light, so a face seen from within is shaded by
                // its reversed normal.
                const dvec3 n = d.front ? d.normal : -d.normal;
                // Between 0.6 for a face turned away from the light and 1 for one that looks
                // straight at it, so no face goes dark.
                const double k = 0.6 + 0.4 * std::max(0.0, glm::dot(n, light));
                if (!d.front) {  // the inside of an opened face, a little paler
                    base = {base.r * 0.8 + 0.2, base.g * 0.8 + 0.2, base.b * 0.8 + 0.2};
                }
                base = {base.r * k, base.g * k, base.b * k};
            }
            // A blueprint's faces are only a tint: a full fill alpha becomes 0.18, and the dashed
            // edges painted earlier show through.
            const double alpha = v.style == "blueprint" ? v.fillAlpha * 0.18 : v.fillAlpha;
            // A hair of stroke in the fill's colour closes the seams between narrow faces.
            svg += "<polygon points=\"" + points + "\" fill=\"" + hex(base) + "\" fill-opacity=\"" + num(alpha) + "\"" +
                   (alpha >= 1 ? " stroke=\"" + hex(base) + "\" stroke-width=\"0.8\" stroke-linejoin=\"round\"" : "") +
                   "/>\n";
            if (!v.pattern.empty()) {
                // The motif's own hair of stroke closes the seams between narrow faces too.
                svg += "<polygon points=\"" + points + "\" fill=\"url(#motif)\" fill-opacity=\"" + num(alpha) + "\"" +
                       (alpha >= 1 ? " stroke=\"url(#motif)\" stroke-width=\"0.8\" stroke-linejoin=\"round\"" : "") +
                       "/>\n";
            }
        }
        std::string path;
        for (size_t k = 0; k < f.corners.size(); ++k) {
            const size_t k2 = (k + 1) % f.corners.size();
            if (!shows(static_cast<int>(i), f.corners[k], f.corners[k2])) {
                continue;
            }
            const dvec2 a = canvas(d.corners[k]), b = canvas(d.corners[k2]);
            path += "M" + num(a.x) + "," + num(a.y) + "L" + num(b.x) + "," + num(b.y);
        }
        if (!path.empty()) {
            // A blueprint draws the edges of faces turned away thinner and dashed. An edge shared
            // with a front face is not among them, as `shows` leaves it to that face.
            const bool hidden = v.style == "blueprint" && !d.front;
            svg += "<path d=\"" + path + "\" fill=\"none\" stroke=\"" + hex(ink) + "\" stroke-width=\"" +
                   num(hidden ? v.lineWidth * 0.6 : v.lineWidth) +
                   "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"" +
                   (hidden ? " stroke-dasharray=\"" + num(v.lineWidth * 2.5) + "," + num(v.lineWidth * 2) + "\"" : "") +
                   "/>\n";
        }
    }
    // Only for a closed solid, whose corners lie where the mesh has them. A blueprint has already
    // dashed its own hidden edges in the loop above.
    if (v.dashHidden && !opened && v.style != "blueprint") {
        // The edges behind: between two surfaces whose faces both turn away, drawn over the
        // faces in front, so that a hidden corner is where dashed edges meet.
        std::string path;
        for (const auto& [edge, with] : sharing) {
            const bool behind =
                std::all_of(with.begin(), with.end(), [&](int f) { return !faces[static_cast<size_t>(f)].front; });
            // Edges inside one round surface are left out, so the back of a cylinder shows only
            // its rims and not a line for each narrow face. For a cube with three faces in view,
            // the three edges that remain meet in the far corner.
            const bool between = std::any_of(with.begin(), with.end(), [&](int f) {
                return mesh.faces[static_cast<size_t>(f)].surface !=
                       mesh.faces[static_cast<size_t>(with.front())].surface;
            });
            if (!behind || !between || !drawn(static_cast<size_t>(with.front()))) {
                continue;
            }
            // Straight from the mesh without `placements`, which is right only because the solid
            // is closed here.
            const dvec3 a3 = cam.toEye(mesh.points[static_cast<size_t>(edge.first)]);
            const dvec3 b3 = cam.toEye(mesh.points[static_cast<size_t>(edge.second)]);
            const dvec2 a = canvas(cam.project(a3)), b = canvas(cam.project(b3));
            path += "M" + num(a.x) + "," + num(a.y) + "L" + num(b.x) + "," + num(b.y);
        }
        if (!path.empty()) {
            svg += "<path d=\"" + path + "\" fill=\"none\" stroke=\"" + hex(ink) +
                   "\" stroke-opacity=\"0.7\" stroke-width=\"" + num(v.lineWidth * 0.6) +
                   "\" stroke-linecap=\"round\" stroke-dasharray=\"" + num(v.lineWidth * 2.2) + "," +
                   num(v.lineWidth * 1.8) + "\"/>\n";
        }
    }
    svg += "</svg>\n";
    return svg;
}

// Gives the faces from back to front with their corners in camera space, for a caller that does
// the projecting and painting itself. Faces turned away are among them, and the view's choice of
// surfaces is not applied.
PaintedSolid solidPainting(const SolidView& v)
{
    const Mesh mesh = build(v);
    const Camera cam = cameraOf(v);
    const auto faces = draw(mesh, cam, v.unfold);
    PaintedSolid out;
    // 0 stands for a parallel projection, which has no eye distance.
    out.eye = cam.perspective ? cam.eye : 0;
    for (size_t i : paintingOrder(faces)) {
        out.faces.push_back({faces[i].eyes, mesh.faces[i].surface});
    }
    return out;
}

// Writes the closed solid round the origin as OBJ text with texture points. Of the view only
// shape, size and segments count; turning, unfolding and colours play no part.
std::string solidObj(const SolidView& v, double radius)
{
    // Written as a negation so that a NaN is refused too.
    if (!(radius > 0)) {
        throw MediaError("a solid's model needs a radius above 0");
    }
    const Mesh m = build(v);
    double reach = 0;
    for (const dvec3& p : m.points) {
        reach = std::max(reach, glm::length(p));
    }
    // Puts the point furthest from the origin at `radius`. For a cube of size 2 the corners reach
    // 1.732, so a radius of 1 scales by 0.577.
    const double k = radius / reach;
    std::string out = "# " + v.shape + "\n";
    char line[128];
    for (const dvec3& p : m.points) {
        std::snprintf(line, sizeof line, "v %.5f %.5f %.5f\n", p.x * k, p.y * k, p.z * k);
        out += line;
    }
    // Each texture point is written once and named by every face corner that has it, so that
    // neighbouring faces share their corners' vertices: the sphere's 1,984 corners are 559
    // vertices, each shaded once a frame where it was shaded four times.
    std::map<std::string, int> uvs;
    // `uv` holds one texture point for each corner, in the face's order. New points are written
    // before the face that names them, and their numbers count from 1 in the order of writing, as
    // OBJ expects. The key is the printed line, so points that agree to five decimals are one.
    const auto faceWith = [&](const Face& f, const std::vector<dvec2>& uv) {
        std::vector<int> named;
        for (const dvec2& t : uv) {
            std::snprintf(line, sizeof line, "vt %.5f %.5f\n", t.x, t.y);
            const auto [it, added] = uvs.try_emplace(line, static_cast<int>(uvs.size()) + 1);
            if (added) {
                out += line;
            }
            named.push_back(it->second);
        }
        out += "f";
        for (size_t i = 0; i < f.corners.size(); ++i) {
            // The mesh counts its points from 0 and OBJ counts from 1.
            std::snprintf(line, sizeof line, " %d/%d", f.corners[i] + 1, named[i]);
            out += line;
        }
        out += "\n";
    };
    // A flat round end: the picture laid over it from above.
    const auto disc = [&](const Face& f) {
        std::vector<dvec2> uv;
        for (int c : f.corners) {
            const dvec3& p = m.points[static_cast<size_t>(c)];
            // The end's box fills the whole picture: x from -w/2 to w/2 becomes 0 to 1, and z does
            // the same over the depth.
            uv.emplace_back(0.5 + p.x / v.size.x, 0.5 + p.z / v.size.z);
        }
        faceWith(f, uv);
    };
    const auto object = [&](const char* name) { out += std::string("o ") + name + "\n"; };
    // The base has one corner for each segment, so this is the number that `build` settled on
    // after its limits.
    const int n = v.shape == "cone" || v.shape == "cylinder" ? static_cast<int>(m.faces.front().corners.size()) : 0;
    if (v.shape == "cube" || v.shape == "prism") {
        object("box");
        constexpr double kInset = 0.004;  // keeps each face off its neighbour's cell
        for (size_t i = 0; i < m.faces.size(); ++i) {
            // The picture is split into three columns and two rows, one cell for each face in the
            // mesh's order. Face 4, the left side, takes column 1 of row 1: u from 0.337 to 0.663
            // and v from 0.504 to 0.996.
            const double u0 = static_cast<double>(i % 3) / 3 + kInset, u1 = static_cast<double>(i % 3 + 1) / 3 - kInset;
            const double v0 = static_cast<double>(i / 3) / 2 + kInset, v1 = static_cast<double>(i / 3 + 1) / 2 - kInset;
            faceWith(m.faces[i], {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}});
        }
    } else if (v.shape == "pyramid") {
        object("base");
        faceWith(m.faces[0], {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        object("sides");
        for (size_t i = 1; i < m.faces.size(); ++i) {
            // Each side shows the whole picture, its base edge along the bottom and the apex at
            // the middle of the top.
            faceWith(m.faces[i], {{0, 0}, {1, 0}, {0.5, 1}});
        }
    } else if (v.shape == "cone" || v.shape == "cylinder") {
        // The round side's faces follow the base's corners; face i spans i/n to (i + 1)/n.
        object("side");
        for (size_t f = 1; f <= static_cast<size_t>(n); ++f) {
            const Face& face = m.faces[f];
            // Taken from the corners because `roundSide` does not add the faces in ring order, so
            // f says nothing about the place. The end is first + 1 and not the wrapped corner:
            // with n = 8 the last face spans 0.875 to 1 and does not run back to 0.
            const int first = face.corners[1];  // corner i of the base ring
            const double a = static_cast<double>(first) / n, b = static_cast<double>(first + 1) / n;
            if (v.shape == "cone") {
                faceWith(face, {{b, 0}, {a, 0}, {(a + b) / 2, 1}});
            } else {
                faceWith(face, {{b, 0}, {a, 0}, {a, 1}, {b, 1}});
            }
        }
        object("ends");
        disc(m.faces[0]);
        if (v.shape == "cylinder") {
            disc(m.faces.back());
        }
    } else {
        object("ball");
        // Corner c of ring r is 1 + (r - 1) n + i, at i / n of the way round; the poles are the
        // first and last points. A face that closes the ring takes its corner 0 as n, so that no
        // face spans the whole picture back.
        const int rn = static_cast<int>(m.points.size()) - 2;
        const int around = std::clamp(v.segments, 6, 96);  // as `build` makes it
        for (const Face& f : m.faces) {
            // Only the face that closes a ring holds both the last corner and corner 0. A ring has
            // at least 6 corners, so no other face can have the two.
            bool closing = false, startsRing = false;
            for (int c : f.corners) {
                if (c > 0 && c <= rn) {
                    const int i = (c - 1) % around;
                    closing = closing || i == around - 1;
                    startsRing = startsRing || i == 0;
                }
            }
            std::vector<dvec2> uv;
            double sum = 0;
            int counted = 0;
            for (int c : f.corners) {
                const dvec3& p = m.points[static_cast<size_t>(c)];
                if (c > 0 && c <= rn) {
                    int i = (c - 1) % around;
                    if (i == 0 && closing && startsRing) {
                        // With 32 corners round, the closing face runs from 31/32 to 1 and not
                        // back to 0.
                        i = around;
                    }
                    uv.emplace_back(static_cast<double>(i) / around, 0.5 + p.y / v.size.y);
                    sum += uv.back().x, ++counted;
                } else {
                    // A pole has no place of its own round the ring; -1 marks it until the face's
                    // other corners are known, as real values start at 0.
                    uv.emplace_back(-1, 0.5 + p.y / v.size.y);
                }
            }
            for (dvec2& t : uv) {
                if (t.x < 0) {
                    // In the closing face of 32 the pole lies between 0.969 and 1, at 0.984, so
                    // the picture narrows evenly toward it.
                    t.x = counted > 0 ? sum / counted : 0.5;  // a pole takes the middle of its face
                }
            }
            faceWith(f, uv);
        }
    }
    return out;
}

const char* solidVersion()
{
    return "solid-4";
}

}  // namespace content::media
