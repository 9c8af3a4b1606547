/*
 * Paints the pieces of an isometric scene with cairo: boxes that become houses, vehicles or trees,
 * a ground, walking people and birds. drawIso wraps the JSON values in Values, which supplies
 * defaults for absent keys, and hands them to the function for the named drawing. Boxes and ground
 * turn cell positions into pixels through Projection, while walkers and birds are drawn in pixels
 * around the middle of their cell. Parts are painted from back to front, so the order of the calls
 * decides what hides what. Movement comes from `phase` alone, where 0 to 1 is one full cycle, so
 * equal values give an equal picture. checkIso tests the value names separately, and drawIso does
 * not call it.
 */
#include "IsoArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <vector>

#include "SourceContext.h"

namespace content {

namespace {

using Json = nlohmann::ordered_json;

// Half the width and half the height of a cell's diamond in pixels: one cell along x moves 44
// right and 22 down, one along y 44 left and 22 down.
constexpr double kHalfW = 44;
constexpr double kHalfH = 22;
constexpr const char* kInk = "#3b2f2f";

// Parts from 0 to 1, the range cairo takes; the default is opaque white.
struct Rgb {
    double r = 1, g = 1, b = 1, a = 1;
};

// Reads the red, green and blue through SourceContext, and the alpha here from the last two digits
// of the nine-character form: "#ff000080" gives 128 / 255, about 0.5. Shorter forms are opaque.
Rgb colour(const std::string& hex)
{
    auto rgb = SourceContext::parseColor(hex, Where{});
    Rgb c{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1};
    if (hex.size() == 9) {
        c.a = static_cast<double>(std::stoul(hex.substr(7, 2), nullptr, 16)) / 255.0;
    }
    return c;
}

// Darkens or lightens with one factor: below 1 it multiplies, from 1 up it moves that far towards
// white. A part of 0.5 becomes 0.4 at 0.8 and 0.6 at 1.2. The alpha stays as it was.
Rgb tone(Rgb c, double f)
{
    auto part = [&](double v) { return std::clamp(f < 1 ? v * f : v + (1 - v) * (f - 1), 0.0, 1.0); };
    return {part(c.r), part(c.g), part(c.b), c.a};
}

void use(cairo_t* cr, const Rgb& c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

/// Fills the current path, then outlines it in the drawings' ink.
void fillInk(cairo_t* cr, const Rgb& c, double line = 2)
{
    use(cr, c);
    // A width of 0 means a plain fill without an outline. Either branch uses up the path, so the
    // next shape starts afresh.
    if (line > 0) {
        // The path has to survive the fill, because the stroke below follows the same one.
        cairo_fill_preserve(cr);
        // The outline is a dark tone of the fill itself, so it suits whatever colour the values
        // ask for.
        use(cr, tone(c, 0.45));
        cairo_set_line_width(cr, line);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

// A point in the drawing's current coordinates, with y growing downwards.
struct P {
    double x, y;
};

/// The values of one drawing, read with defaults.
class Values {
public:
    // Keeps a reference and no copy, so the JSON must outlive this object.
    explicit Values(const Json& j) : _j(j) {}
    double number(const char* key, double fallback) const { return _j.contains(key) ? toNumber(_j.at(key)) : fallback; }
    std::string text(const char* key, const std::string& fallback) const
    {
        if (!_j.contains(key)) {
            return fallback;
        }
        const auto& v = _j.at(key);
        // Numbers and booleans come back as their JSON text, so `ball: true` and `ball: "true"`
        // both compare equal to "true".
        return v.is_string() ? v.get<std::string>() : v.dump();
    }
    bool has(const char* key) const { return _j.contains(key); }
    // The fallback stands in for an absent key; a colour that is present goes to the parser as
    // written.
    Rgb paint(const char* key, const std::string& fallback) const { return colour(text(key, fallback)); }
    std::array<double, 2> pair(const char* key, std::array<double, 2> fallback) const
    {
        if (!_j.contains(key)) {
            return fallback;
        }
        const auto& v = _j.at(key);
        // A present but malformed pair is an error and does not fall back to the default.
        if (!v.is_array() || v.size() != 2) {
            throw std::runtime_error(std::string("expected ") + key + ": [a, b]");
        }
        return {toNumber(v[0]), toNumber(v[1])};
    }
    // Throws when the key is absent, so optional keys are tested with has() first.
    const Json& raw(const char* key) const { return _j.at(key); }
    static double toNumber(const Json& v)
    {
        if (v.is_number()) {
            return v.get<double>();
        }
        if (v.is_string()) {
            // Numbers may be written as strings; std::stod throws when the text does not begin
            // with one.
            return std::stod(v.get<std::string>());
        }
        throw std::runtime_error("expected a number, not " + v.dump());
    }

private:
    const Json& _j;
};

/// Projection of cell positions (and a height in pixels) onto the canvas.
struct Projection {
    // Where the top corner of cell (0, 0) lies on the canvas.
    double ax, ay;
    // Height is subtracted because y grows downwards. With the anchor at (512, 362), the far
    // corner of a single cell, (1, 1), lands at (512, 406), and 40 pixels up at (512, 366).
    P at(double cx, double cy, double z = 0) const { return {ax + (cx - cy) * kHalfW, ay + (cx + cy) * kHalfH - z}; }
};

// Adds a closed outline to the current path without painting it; the caller fills or strokes it.
void polygon(cairo_t* cr, std::initializer_list<P> points)
{
    bool first = true;
    for (const P& p : points) {
        if (first) {
            cairo_move_to(cr, p.x, p.y);
            first = false;
        } else {
            cairo_line_to(cr, p.x, p.y);
        }
    }
    cairo_close_path(cr);
}

/// A point on a vertical face from `a` to `b` (ground points), `u` along it, `z` pixels up.
P facePoint(P a, P b, double u, double z)
{
    // Walls are upright, so height shifts y alone and the slope of the ground edge is kept along
    // the whole wall.
    return {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u - z};
}

// Outlines a patch of a wall: u0 to u1 are fractions of the ground edge, z0 to z1 are pixels above
// the ground. Windows, doors, stripes and lamps are all laid on with it, and so lean with their
// wall.
void faceQuad(cairo_t* cr, P a, P b, double u0, double u1, double z0, double z1)
{
    polygon(cr, {facePoint(a, b, u0, z0), facePoint(a, b, u1, z0), facePoint(a, b, u1, z1), facePoint(a, b, u0, z1)});
}

// Draws the shadow, then the two visible walls, the roof, and last the details that lie on them.
// Details must come after the walls, which would otherwise paint over them.
void drawBox(cairo_t* cr, const Values& v)
{
    const auto anchor = v.pair("anchor", {512, 362});
    const Projection pr{anchor[0], anchor[1]};
    const auto cells = v.pair("cells", {1, 1});
    const auto offset = v.pair("offset", {0, 0});
    const double w = cells[0], d = cells[1], ox = offset[0], oy = offset[1];
    const double lift = v.number("lift", 0);
    const double tall = v.number("tall", 40);
    const double phase = v.number("phase", 0);
    // The bob follows a sine over the phase: with bob 4 the box is 4 pixels higher at phase 0.25
    // and 4 lower at 0.75.
    const double bob = v.number("bob", 0) * std::sin(phase * 2 * M_PI);
    const double line = v.number("line", 2);
    // Both ends carry lift and bob, so the body moves as a whole and keeps its height.
    const double z0 = lift + bob, z1 = lift + tall + bob;

    if (v.has("shadow") || v.has("wheels")) {
        cairo_save(cr);
        // The shadow uses height 0, so it stays on the ground while the body is lifted or bobs.
        polygon(cr, {pr.at(ox, oy), pr.at(ox + w, oy), pr.at(ox + w, oy + d), pr.at(ox, oy + d)});
        cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    const Rgb walls = v.paint("walls", "#efe0c8");
    // Without a roof colour the roof takes that of the walls.
    const Rgb top = v.paint("roof", v.text("walls", "#efe0c8"));
    if (v.text("ball", "false") == "true") {
        // A ball standing on the footprint's centre: a tree's crown, a bush, a fountain's bowl.
        const P c = pr.at(ox + w / 2, oy + d / 2, (z0 + z1) / 2);
        // The radii follow the footprint and the height: one cell, 40 tall, gives 41.8 across and
        // 20 up.
        const double rx = (w + d) / 2 * kHalfW * 0.95, ry = (z1 - z0) / 2;
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // The scale is undone before painting: the path keeps its stretched shape, but the outline
        // gets an even width, which a scaled pen would not give.
        cairo_restore(cr);
        fillInk(cr, walls, line);
        cairo_save(cr);
        // A lighter spot up and to the left of the centre gives the ball its roundness.
        cairo_translate(cr, c.x - rx * 0.3, c.y - ry * 0.35);
        cairo_scale(cr, rx * 0.35, ry * 0.25);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        use(cr, tone(walls, 1.35));
        cairo_fill(cr);
        // A ball has no walls, so the roof, windows, door and other details below do not apply to
        // it.
        return;
    }
    // The two faces toward the viewer, then the top.
    polygon(cr, {pr.at(ox + w, oy, z0), pr.at(ox + w, oy + d, z0), pr.at(ox + w, oy + d, z1), pr.at(ox + w, oy, z1)});
    // The right-hand wall is darker than the left-hand one, as if the light came from the left.
    // The details on it are darkened to match.
    fillInk(cr, tone(walls, 0.78), line);
    polygon(cr, {pr.at(ox, oy + d, z0), pr.at(ox + w, oy + d, z0), pr.at(ox + w, oy + d, z1), pr.at(ox, oy + d, z1)});
    fillInk(cr, walls, line);
    const double peak = v.number("peak", 0);
    if (peak > 0) {
        // The four slopes meet above the centre of the footprint. The two far ones are painted
        // first, so that the near ones cover whatever part of them lies behind.
        const P apex = pr.at(ox + w / 2, oy + d / 2, z1 + peak);
        polygon(cr, {pr.at(ox, oy, z1), pr.at(ox + w, oy, z1), apex});
        fillInk(cr, tone(top, 1.15), line);
        polygon(cr, {pr.at(ox, oy, z1), pr.at(ox, oy + d, z1), apex});
        fillInk(cr, tone(top, 1.05), line);
        polygon(cr, {pr.at(ox + w, oy, z1), pr.at(ox + w, oy + d, z1), apex});
        fillInk(cr, tone(top, 0.8), line);
        polygon(cr, {pr.at(ox, oy + d, z1), pr.at(ox + w, oy + d, z1), apex});
        fillInk(cr, top, line);
    } else {
        polygon(cr, {pr.at(ox, oy, z1), pr.at(ox + w, oy, z1), pr.at(ox + w, oy + d, z1), pr.at(ox, oy + d, z1)});
        fillInk(cr, tone(top, 1.1), line);
    }
    // The ground edges of the right and left walls, both ending at the near corner. They are taken
    // at height 0 because z0 and z1 already hold lift and bob; adding them here would count them
    // twice.
    const P g10z = pr.at(ox + w, oy, 0), g11z = pr.at(ox + w, oy + d, 0);
    const P l0 = pr.at(ox, oy + d, 0), l1 = pr.at(ox + w, oy + d, 0);
    // A band of colour round the walls (a police car's stripe, a shop's awning).
    if (v.has("stripe")) {
        const Rgb s = v.paint("stripe", "#3070d0");
        // The stripe runs from 35 to 55 percent of the wall's height: 14 to 22 pixels up on a wall
        // of 40.
        const double s0 = z0 + (z1 - z0) * 0.35, s1 = z0 + (z1 - z0) * 0.55;
        faceQuad(cr, g10z, g11z, 0, 1, s0, s1);
        fillInk(cr, tone(s, 0.8), 0);
        faceQuad(cr, l0, l1, 0, 1, s0, s1);
        fillInk(cr, s, 0);
    }
    // Windows: columns along each face, rows up the wall.
    if (v.has("windows")) {
        // The first number is columns for each cell of length, the second is rows for the whole
        // wall.
        const auto grid = v.pair("windows", {2, 1});
        const Rgb glass = v.paint("glass", "#a8dcf0");
        const int cols = static_cast<int>(grid[0]), rows = static_cast<int>(grid[1]);
        for (int face = 0; face < 2; ++face) {
            const P a = face == 0 ? l0 : g10z, b = face == 0 ? l1 : g11z;
            const double length = face == 0 ? w : d;
            // Longer walls get more columns, so windows keep about the same width: 2 columns on a
            // wall of 3 cells make 6. A short wall still gets one.
            const int n = std::max(1, static_cast<int>(std::lround(cols * length)));
            for (int r = 0; r < rows; ++r) {
                for (int i = 0; i < n; ++i) {
                    // Leaves out the middle window of the lowest row on the left-hand wall, where
                    // the door goes.
                    if (face == 0 && v.has("door") && n > 1 && i == n / 2 && r == 0) {
                        continue;
                    }
                    const double cw = 1.0 / n;
                    const double h = (z1 - z0) / rows;
                    // Each window fills the middle part of its share of the wall. One row on a
                    // wall of 40 pixels puts the glass from 12 to 32 pixels up.
                    faceQuad(cr, a, b, cw * (i + 0.22), cw * (i + 0.78), z0 + h * (r + 0.3), z0 + h * (r + 0.8));
                    fillInk(cr, face == 0 ? glass : tone(glass, 0.85), 1.5);
                }
            }
        }
    }
    if (v.has("door")) {
        const Rgb door = v.paint("door", "#a0522d");
        // Sixty percent of the wall, but at most 56 pixels, so a tall building keeps a door of
        // human size: 24 on a wall of 40, 56 on one of 100.
        const double dh = std::min(56.0, (z1 - z0) * 0.6);
        // A share of the wall's length: 0.35 on a wall of one cell, 0.2 on one of three. On long
        // walls the door thus stays 0.6 of a cell wide.
        const double dw = std::min(0.35, 0.6 / std::max(w, 1.0));
        faceQuad(cr, l0, l1, 0.5 - dw / 2, 0.5 + dw / 2, z0, z0 + dh);
        fillInk(cr, door, 1.5);
    }
    // A vehicle's windscreen (front toward the viewer) or rear window, and its wheels.
    if (v.has("front")) {
        // The left-hand wall is the vehicle's visible end. Facing "s" makes it the front, with
        // bright glass and yellow lamps; another value makes it the rear, with darker glass and
        // red lamps.
        const bool toward = v.text("front", "s") == "s";
        const Rgb glass = v.paint("glass", "#bfe8f8");
        faceQuad(cr, l0, l1, 0.12, 0.88, z0 + (z1 - z0) * 0.45, z0 + (z1 - z0) * 0.9);
        fillInk(cr, toward ? glass : tone(glass, 0.8), 1.5);
        const Rgb lamp = colour(toward ? "#fff4a0" : "#e03030");
        // The lamps line up with the outer edges of the glass, which spans 0.12 to 0.88.
        for (double u : {0.12, 0.78}) {
            faceQuad(cr, l0, l1, u, u + 0.1, z0 + (z1 - z0) * 0.12, z0 + (z1 - z0) * 0.28);
            fillInk(cr, lamp, 1);
        }
        // Side windows along the other face.
        const int n = std::max(1, static_cast<int>(std::lround(d * 1.5)));
        for (int i = 0; i < n; ++i) {
            faceQuad(cr, g10z, g11z, (i + 0.15) / n, (i + 0.85) / n, z0 + (z1 - z0) * 0.5, z0 + (z1 - z0) * 0.88);
            fillInk(cr, tone(glass, 0.85), 1.5);
        }
    }
    if (v.text("wheels", "false") == "true") {
        // Wheels grow with the gap under the body, within limits: lift 0 gives a radius of 6, lift
        // 10 gives 9, lift 20 gives 14.
        const double rad = std::clamp(lift * 0.9, 6.0, 14.0);
        for (double u : {0.2, 0.8}) {
            for (int face = 0; face < 2; ++face) {
                const P a = face == 0 ? l0 : g10z, b = face == 0 ? l1 : g11z;
                // Measured from the ground without the bob, so the wheels stay put while the body
                // moves above them.
                const P c = facePoint(a, b, u, rad * 0.8);
                // An arc is joined by a line to a current point if there is one, so the path is
                // cleared first.
                cairo_new_path(cr);
                cairo_arc(cr, c.x, c.y, rad, 0, 2 * M_PI);
                fillInk(cr, colour("#2e2e34"), 1.5);
                cairo_arc(cr, c.x, c.y, rad * 0.4, 0, 2 * M_PI);
                use(cr, colour("#b8b8c0"));
                cairo_fill(cr);
            }
        }
    }
    // Lamps on the roof that take turns (a siren), or a still sign.
    if (v.has("lights")) {
        const auto& lights = v.raw("lights");
        const P c = pr.at(ox + w / 2, oy + d / 2, z1);
        for (std::size_t i = 0; i < lights.size(); ++i) {
            // A single lamp stays lit. With more, the even ones are lit in the first half of the
            // phase and the odd ones in the second.
            const bool lit = lights.size() == 1 || (phase < 0.5) == (i % 2 == 0);
            const Rgb lc = colour(lights[i].get<std::string>());
            // Centres the row, 14 pixels apart: two lamps stand at -7 and 7, three at -14, 0 and
            // 14.
            const double dx = (static_cast<double>(i) - (lights.size() - 1) / 2.0) * 14;
            cairo_new_path(cr);
            cairo_rectangle(cr, c.x + dx - 6, c.y - 9, 12, 9);
            fillInk(cr, lit ? tone(lc, 1.2) : tone(lc, 0.5), 1.5);
            // The see-through glow marks lamps that take turns; a lone, steady lamp has none.
            if (lit && lights.size() > 1) {
                cairo_arc(cr, c.x + dx, c.y - 5, 13, 0, 2 * M_PI);
                cairo_set_source_rgba(cr, lc.r, lc.g, lc.b, 0.35);
                cairo_fill(cr);
            }
        }
    }
    if (v.has("sign")) {
        // A round sign on the front wall: a cross, a letter, a paw stand for the place's job.
        const Rgb sc = v.paint("sign", "#e03030");
        // Hangs below the wall's top by a fifth of its height, at most 26 pixels: 8 on a wall of
        // 40.
        const P c = facePoint(l0, l1, 0.5, z1 - std::min(26.0, (z1 - z0) * 0.2));
        cairo_new_path(cr);
        cairo_arc(cr, c.x, c.y, 16, 0, 2 * M_PI);
        fillInk(cr, colour("#ffffff"), 2);
        const std::string mark = v.text("mark", "cross");
        use(cr, sc);
        if (mark == "cross") {
            cairo_rectangle(cr, c.x - 3.5, c.y - 10, 7, 20);
            cairo_rectangle(cr, c.x - 10, c.y - 3.5, 20, 7);
            cairo_fill(cr);
        } else if (mark == "paw") {
            cairo_arc(cr, c.x, c.y + 3, 6, 0, 2 * M_PI);
            cairo_fill(cr);
            for (int i = 0; i < 4; ++i) {
                // The toes fan out from 1.15 to 1.84 times pi. With y downwards, these angles lie
                // above the pad.
                const double a = M_PI * (1.15 + i * 0.23);
                cairo_arc(cr, c.x + std::cos(a) * 9, c.y + std::sin(a) * 9 + 1, 2.6, 0, 2 * M_PI);
                cairo_fill(cr);
            }
        } else if (mark == "letter") {
            // An envelope: a coloured sheet with its flap drawn in white lines.
            cairo_rectangle(cr, c.x - 10, c.y - 7, 20, 14);
            cairo_fill(cr);
            cairo_move_to(cr, c.x - 10, c.y - 7);
            cairo_line_to(cr, c.x, c.y + 1);
            cairo_line_to(cr, c.x + 10, c.y - 7);
            use(cr, colour("#ffffff"));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        } else {
            // A mark of another name becomes a plain dot.
            cairo_arc(cr, c.x, c.y, 8, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
}

/// A stable number from 0 to 1 for a cell, so that the ground's tufts fall the same every build.
double hashed(int a, int b, int salt)
{
    // The arithmetic is unsigned, so large products wrap in a defined way and the result is the
    // same on every machine. The salt gives one cell several unrelated numbers.
    std::uint32_t h = static_cast<std::uint32_t>(a) * 73856093U ^ static_cast<std::uint32_t>(b) * 19349663U ^
                      static_cast<std::uint32_t>(salt) * 83492791U;
    h ^= h >> 13;
    h *= 0x5bd1e995U;
    h ^= h >> 15;
    // The low 16 bits, divided by their largest value, so both 0 and 1 can occur.
    return (h & 0xFFFF) / 65535.0;
}

void drawGround(cairo_t* cr, const Values& v)
{
    // The canvas's top-left corner stands at `origin` in map pixels, where cell (0, 0) has its
    // top corner at (0, 0).
    const auto origin = v.pair("origin", {0, 0});
    // With origin (100, 50), the top corner of cell (0, 0) falls at (-100, -50). Canvases with
    // different origins therefore show matching pieces of one map.
    const Projection pr{-origin[0], -origin[1]};
    use(cr, v.paint("fill", "#8fcf6a"));
    // Covers the whole canvas, so it has to come before the areas and the tufts.
    cairo_paint(cr);
    if (v.has("areas")) {
        // Areas are painted in the order listed, so a later one covers an earlier one where they
        // overlap.
        for (const auto& area : v.raw("areas")) {
            const Values a(area);
            const auto& c = area.at("cells");
            // Two opposite corners in cells, the smaller x and y first, then the larger.
            const double x0 = Values::toNumber(c[0]), y0 = Values::toNumber(c[1]);
            const double x1 = Values::toNumber(c[2]), y1 = Values::toNumber(c[3]);
            polygon(cr, {pr.at(x0, y0), pr.at(x1, y0), pr.at(x1, y1), pr.at(x0, y1)});
            const Rgb fill = a.paint("fill", "#c8c8c8");
            use(cr, fill);
            if (a.has("edge")) {
                // The outline needs the path again, so this fill must keep it.
                cairo_fill_preserve(cr);
                use(cr, a.paint("edge", "#707070"));
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            } else {
                cairo_fill(cr);
            }
            if (a.has("dashes")) {
                // A dashed line along the area's long middle: the road's centre line.
                const bool alongY = (y1 - y0) >= (x1 - x0);
                const double mid = alongY ? (x0 + x1) / 2 : (y0 + y1) / 2;
                use(cr, a.paint("dashes", "#ffffff"));
                cairo_set_line_width(cr, 5);
                // One dash for each cell, from 0.2 to 0.7 of its length: a road from 0 to 3 has
                // dashes at 0.2, 1.2 and 2.2. The segments gather in one path and are stroked
                // together.
                for (double t = alongY ? y0 : x0; t < (alongY ? y1 : x1); t += 1) {
                    const P p0 = alongY ? pr.at(mid, t + 0.2) : pr.at(t + 0.2, mid);
                    const P p1 = alongY ? pr.at(mid, t + 0.7) : pr.at(t + 0.7, mid);
                    cairo_move_to(cr, p0.x, p0.y);
                    cairo_line_to(cr, p1.x, p1.y);
                }
                cairo_stroke(cr);
            }
            if (a.has("tiles")) {
                // Paving: the cells' own outlines.
                use(cr, a.paint("tiles", "#b0a890"));
                cairo_set_line_width(cr, 1.5);
                // The end is included so that the far border gets its line too: from 2 to 5 there
                // are four lines.
                for (double x = x0; x <= x1; x += 1) {
                    const P p0 = pr.at(x, y0), p1 = pr.at(x, y1);
                    cairo_move_to(cr, p0.x, p0.y);
                    cairo_line_to(cr, p1.x, p1.y);
                }
                for (double y = y0; y <= y1; y += 1) {
                    const P p0 = pr.at(x0, y), p1 = pr.at(x1, y);
                    cairo_move_to(cr, p0.x, p0.y);
                    cairo_line_to(cr, p1.x, p1.y);
                }
                cairo_stroke(cr);
            }
        }
    }
    if (v.has("tufts")) {
        // Small marks of darker grass and flowers over the plain green.
        const Rgb tuft = v.paint("tufts", "#6fb04e");
        const auto grid = v.pair("tuft_cells", {26, 90});
        for (int y = 0; y < static_cast<int>(grid[1]); ++y) {
            for (int x = 0; x < static_cast<int>(grid[0]); ++x) {
                // Keeps a little over half of the cells, chosen by hash and so the same in each
                // build.
                if (hashed(x, y, 1) > 0.55) {
                    continue;
                }
                bool covered = false;
                for (const auto& area : v.raw("areas")) {
                    const auto& c = area.at("cells");
                    // A cell counts as covered when its centre lies in an area. For an area from 0
                    // to 2, cell 1 with centre 1.5 is covered and cell 2 with centre 2.5 is not.
                    covered = covered || (x + 0.5 >= Values::toNumber(c[0]) && x + 0.5 <= Values::toNumber(c[2]) &&
                                          y + 0.5 >= Values::toNumber(c[1]) && y + 0.5 <= Values::toNumber(c[3]));
                }
                if (covered) {
                    continue;
                }
                // Salts 2 and 3 move the mark within its cell, so that the grid does not show.
                const P p = pr.at(x + hashed(x, y, 2), y + hashed(x, y, 3));
                // About one mark in five is a flower, white or yellow by a further hash; the rest
                // are blades of grass.
                const bool flower = hashed(x, y, 4) > 0.8;
                use(cr, flower ? (hashed(x, y, 5) > 0.5 ? colour("#ffffff") : colour("#ffd23c")) : tuft);
                if (flower) {
                    cairo_arc(cr, p.x, p.y, 3.5, 0, 2 * M_PI);
                    cairo_fill(cr);
                } else {
                    cairo_set_line_width(cr, 2.5);
                    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                    cairo_move_to(cr, p.x - 5, p.y);
                    cairo_line_to(cr, p.x - 2, p.y - 7);
                    cairo_move_to(cr, p.x + 1, p.y);
                    cairo_line_to(cr, p.x + 4, p.y - 8);
                    cairo_stroke(cr);
                }
            }
        }
    }
}

// Draws the person in layers: shadow, dog, legs, body, arms, held thing, head, hat. Lengths are
// for size 1, with the feet near y 0 and the head at negative y; the transforms set up first do
// the scaling and moving.
void drawWalker(cairo_t* cr, const Values& v)
{
    const auto anchor = v.pair("anchor", {512, 362});
    const double s = v.number("size", 1);  // 1: a grown-up of 66 pixels
    const double phase = v.number("phase", 0);
    const std::string pose = v.text("pose", "stand");
    const bool back = v.text("facing", "s") == "n";
    const Rgb skin = v.paint("skin", "#f1c8a0");
    const Rgb hair = v.paint("hair", "#4a3020");
    const Rgb shirt = v.paint("shirt", "#4a90d9");
    const Rgb trousers = v.paint("trousers", "#34495e");
    const Rgb shoes = v.paint("shoes", "#3a2a20");
    const double cycle = std::sin(phase * 2 * M_PI);
    // How far the pose moves the legs, arms, whole figure and upper body, in pixels at size 1. A
    // pose that sets none of them stands still.
    double swing = 0, arm = 0, hop = 0, lean = 0;
    if (pose == "walk") {
        swing = 6 * cycle, arm = 5 * cycle;
        // The absolute value lifts the figure twice in a cycle, once for each step.
        hop = 1.5 * std::abs(cycle);
    } else if (pose == "run") {
        swing = 10 * cycle, arm = 9 * cycle, lean = 3;
        hop = 4 * std::abs(cycle);
    } else if (pose == "work") {
        arm = 6 * cycle;
    } else if (pose == "wave" || pose == "cheer") {
        hop = pose == "cheer" ? 4 * std::abs(cycle) : 0;
    } else if (pose == "talk") {
        arm = 3 * cycle;
    }
    const double sit = pose == "sit" ? 12 : 0;
    const double lie = pose == "lie" ? 1 : 0;

    cairo_save(cr);
    cairo_translate(cr, anchor[0], anchor[1] + 22);  // The middle of the cell.
    // Its shadow on the ground.
    cairo_save(cr);
    cairo_scale(cr, 16 * s, 6 * s);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
    cairo_fill(cr);
    if (lie > 0) {
        // Turns the figure by 81 degrees so that the head points left. The shadow is already
        // painted and stays flat on the ground.
        cairo_rotate(cr, -M_PI / 2 * 0.9);
        cairo_translate(cr, 20 * s, -8 * s);
    }
    // The hop also comes after the shadow, so the figure leaves the ground and the shadow does
    // not.
    cairo_translate(cr, 0, -hop * s);
    cairo_scale(cr, s, s);
    if (v.has("dog")) {
        // The dog on its lead, beside the walker.
        const Rgb dog = v.paint("dog", "#c08040");
        // The dog goes right and a little nearer when the walker faces the viewer, left and a
        // little farther when he faces away.
        const double dx = back ? -24 : 24, dy = back ? -6 : 4;
        const double step = 2 * cycle;
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, dx, dy - 12);
        cairo_scale(cr, 12, 7);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        fillInk(cr, dog, 1.5);
        for (double lx : {-7.0, 7.0}) {
            // The two legs move in opposite directions, by up to 2 pixels.
            cairo_rectangle(cr, dx + lx - 2 + (lx > 0 ? step : -step), dy - 7, 4, 8);
            fillInk(cr, tone(dog, 0.8), 1);
        }
        cairo_arc(cr, dx + (back ? -10 : 10), dy - 20, 6.5, 0, 2 * M_PI);
        fillInk(cr, dog, 1.5);
        cairo_arc(cr, dx + (back ? -14 : 14), dy - 25, 2.5, 0, 2 * M_PI);
        fillInk(cr, tone(dog, 0.7), 1);
        use(cr, colour("#c03030"));
        cairo_set_line_width(cr, 1.5);
        cairo_move_to(cr, back ? -9 : 9, -30);
        cairo_curve_to(cr, dx * 0.5, -14, dx * 0.8, dy - 16, dx + (back ? -8 : 8), dy - 17);
        cairo_stroke(cr);
    }
    // Legs, swinging from the hips.
    const double hipY = -26 + sit * 0.3;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side = -1; side <= 1; side += 2) {
        // The sides get opposite signs. Walking at phase 0.25, the right foot is at x 8.6 and
        // raised to y -3.5, the left one at -8.6 and down at -2.
        const double sw = side * swing;
        const double footX = side * 5 + sw * 0.6 + (sit > 0 ? -side * 2 : 0);
        const double footY = sit > 0 ? hipY + 4 : -2 - (sw > 0 ? sw * 0.25 : 0);
        const double kneeX = sit > 0 ? footX + (back ? -10 : 10) : (side * 5 + footX) / 2;
        cairo_move_to(cr, side * 5, hipY);
        // Seated, the thigh runs level to the side the walker faces and the shin drops from there;
        // standing, the knee is halfway between hip and foot.
        cairo_line_to(cr, sit > 0 ? side * 5 + (back ? -11 : 11) : kneeX, sit > 0 ? hipY : (hipY + footY) / 2);
        cairo_line_to(cr, footX + (sit > 0 ? (back ? -11 : 11) : 0), footY + (sit > 0 ? 12 : 0));
        use(cr, tone(trousers, 0.5));
        cairo_set_line_width(cr, 9);
        // The limb is stroked twice along the same path, dark at 9 and then coloured at 6.5, which
        // leaves an outline of 1.25 pixels on either side. The arms are done the same way.
        cairo_stroke_preserve(cr);
        use(cr, trousers);
        cairo_set_line_width(cr, 6.5);
        cairo_stroke(cr);
        cairo_arc(cr, footX + (sit > 0 ? (back ? -11 : 11) : 0), footY + (sit > 0 ? 12 : 0), 3.6, 0, 2 * M_PI);
        use(cr, shoes);
        cairo_fill(cr);
    }
    // The body: a rounded coat, a dress when asked.
    cairo_translate(cr, lean * (back ? -1 : 1), 0);
    // A dress reaches below the hips and flares out; a coat ends just under the hip line.
    const double bodyTop = -50 + sit * 0.3, bodyBottom = v.text("dress", "false") == "true" ? -14 : hipY + 3;
    cairo_new_path(cr);
    cairo_move_to(cr, -9, bodyTop + 4);
    cairo_curve_to(cr, -9, bodyTop - 1, 9, bodyTop - 1, 9, bodyTop + 4);
    cairo_line_to(cr, v.text("dress", "false") == "true" ? 12 : 9.5, bodyBottom);
    cairo_line_to(cr, v.text("dress", "false") == "true" ? -12 : -9.5, bodyBottom);
    cairo_close_path(cr);
    fillInk(cr, shirt, 1.8);
    if (v.has("vest")) {
        // A high-visibility vest or apron over the coat.
        cairo_new_path(cr);
        cairo_rectangle(cr, -7, bodyTop + 3, 14, bodyBottom - bodyTop - 4);
        fillInk(cr, v.paint("vest", "#ffd23c"), 1.2);
        if (v.has("band")) {
            cairo_rectangle(cr, -7, bodyTop + 12, 14, 3);
            use(cr, v.paint("band", "#e0e0e0"));
            cairo_fill(cr);
        }
    }
    // Arms: a waving or raised arm, or swinging ones.
    const std::string holds = v.text("holds", "none");
    for (int side = -1; side <= 1; side += 2) {
        const double ax = side * 9, ay = bodyTop + 4;
        // A hanging hand is 18 pixels below its shoulder, and the two move up and down in turn.
        double hx = side * 11 - side * arm * (back ? -1 : 1) * 0.3, hy = ay + 18 + side * arm * 0.8;
        // Raised arms come first, so a waving or cheering pose wins over what the hands hold.
        // Waving lifts one arm, cheering both.
        if ((pose == "wave" && side == 1) || pose == "cheer") {
            hx = side * (14 + 3 * cycle), hy = ay - 16;
        } else if (pose == "work" || holds == "hose" || holds == "tray" || holds == "stretcher" || holds == "tool") {
            // Brings both hands together in front of the body, 2 and 10 pixels from its middle, so
            // that they meet the tool or tray.
            hx = (back ? -1 : 1) * (6 + side * 4), hy = ay + 10 + (side == 1 ? arm * 0.5 : 0);
        }
        cairo_move_to(cr, ax, ay);
        cairo_line_to(cr, hx, hy);
        use(cr, tone(shirt, 0.5));
        cairo_set_line_width(cr, 7);
        cairo_stroke_preserve(cr);
        use(cr, shirt);
        cairo_set_line_width(cr, 4.8);
        cairo_stroke(cr);
        cairo_arc(cr, hx, hy, 3, 0, 2 * M_PI);
        use(cr, skin);
        cairo_fill(cr);
    }
    // What the hands hold.
    const double handY = bodyTop + 22;
    // Mirrors things to the left when the walker faces away. A name not listed below draws
    // nothing.
    const double fx = back ? -1 : 1;
    if (holds == "bag") {
        cairo_rectangle(cr, 9, handY - 2, 10, 12);
        fillInk(cr, v.paint("thing", "#303030"), 1.5);
    } else if (holds == "letter" || holds == "map") {
        cairo_rectangle(cr, fx * 4 - 7, bodyTop + 9, 14, holds == "map" ? 11 : 9);
        fillInk(cr, colour(holds == "map" ? "#f8f0c0" : "#ffffff"), 1.2);
    } else if (holds == "hose") {
        use(cr, colour("#c03030"));
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, 0, bodyTop + 14);
        cairo_line_to(cr, fx * 24, bodyTop + 6);
        cairo_stroke(cr);
        cairo_rectangle(cr, fx * 24 - 3, bodyTop + 3, 6, 6);
        fillInk(cr, colour("#d8d8d8"), 1);
    } else if (holds == "tray") {
        cairo_rectangle(cr, fx * 6 - 10, bodyTop + 10, 20, 4);
        fillInk(cr, colour("#c0c0c0"), 1);
    } else if (holds == "tool") {
        use(cr, colour("#707070"));
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, fx * 8, bodyTop + 14);
        cairo_line_to(cr, fx * 16, bodyTop + 30);
        cairo_stroke(cr);
    } else if (holds == "case") {
        cairo_rectangle(cr, 8, handY, 14, 10);
        fillInk(cr, colour("#7a4a2a"), 1.5);
    } else if (holds == "bin") {
        cairo_rectangle(cr, fx * 4 - 9, bodyTop + 8, 18, 20);
        fillInk(cr, colour("#3a8a4a"), 1.5);
    } else if (holds == "sign") {
        use(cr, colour("#707070"));
        cairo_set_line_width(cr, 2.5);
        cairo_move_to(cr, 12, handY);
        cairo_line_to(cr, 12, handY - 34);
        cairo_stroke(cr);
        cairo_arc(cr, 12, handY - 38, 9, 0, 2 * M_PI);
        fillInk(cr, colour("#e03030"), 1.5);
        cairo_rectangle(cr, 6, handY - 40, 12, 4);
        use(cr, colour("#ffffff"));
        cairo_fill(cr);
    } else if (holds == "stretcher") {
        cairo_rectangle(cr, fx * 2 - 16, bodyTop + 12, 32, 5);
        fillInk(cr, colour("#f0f0f0"), 1.5);
    } else if (holds == "ball") {
        // The ball flies up to 6 pixels higher, twice in a cycle.
        cairo_arc(cr, fx * 12, bodyTop - 12 - 6 * std::abs(cycle), 5, 0, 2 * M_PI);
        fillInk(cr, colour("#ff5050"), 1.2);
    }
    // Head, face and hair.
    const double hy = bodyTop - 10;
    cairo_new_path(cr);
    cairo_arc(cr, 0, hy, 10, 0, 2 * M_PI);
    fillInk(cr, skin, 1.8);
    const std::string style = v.text("hair_style", "short");
    use(cr, hair);
    if (back) {
        if (style != "bald") {
            // From behind, the hair covers the crown and runs down to the neck, lower for long
            // hair, and no face is drawn.
            cairo_arc(cr, 0, hy, 10, M_PI * 0.9, M_PI * 2.1);
            cairo_line_to(cr, 9.5, hy + (style == "long" ? 10 : 4));
            cairo_line_to(cr, -9.5, hy + (style == "long" ? 10 : 4));
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    } else {
        if (style != "bald") {
            cairo_arc(cr, 0, hy, 10.5, M_PI, 2 * M_PI);
            // The curve back from right to left forms the fringe and leaves the face free.
            cairo_curve_to(cr, 8, hy - 3, -4, hy - 6, -10.5, hy);
            cairo_close_path(cr);
            cairo_fill(cr);
            if (style == "long") {
                cairo_rectangle(cr, -11.5, hy - 2, 4, 14);
                cairo_rectangle(cr, 7.5, hy - 2, 4, 14);
                cairo_fill(cr);
            }
        }
        // Eyes and a smile.
        use(cr, colour(kInk));
        for (double ex : {-3.8, 3.8}) {
            cairo_arc(cr, ex, hy + 1, 1.6, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        cairo_set_line_width(cr, 1.4);
        // A talking mouth is open in the second half of the phase and smiles in the first.
        const bool open = pose == "talk" && phase > 0.5;
        if (open) {
            cairo_arc(cr, 0, hy + 5.5, 2, 0, 2 * M_PI);
            cairo_fill(cr);
        } else {
            // With y downwards, the angles between 0 and pi are the lower part of the circle,
            // hence a smile.
            cairo_arc(cr, 0, hy + 3.5, 3.2, M_PI * 0.15, M_PI * 0.85);
            cairo_stroke(cr);
        }
        const Rgb cheek = colour("#f08080");
        cairo_set_source_rgba(cr, cheek.r, cheek.g, cheek.b, 0.5);
        for (double ex : {-6.5, 6.5}) {
            cairo_arc(cr, ex, hy + 4, 2, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    if (style == "bun") {
        cairo_arc(cr, 0, hy - 11, 4.5, 0, 2 * M_PI);
        use(cr, hair);
        cairo_fill(cr);
    }
    // Hats by job.
    const std::string hat = v.text("hat", "none");
    // The default depends on the hat, so a job is recognised without naming a colour.
    const Rgb hatColour = v.paint("hat_colour", hat == "hard_hat" ? "#ffc020"
                                                : hat == "chef"   ? "#ffffff"
                                                : hat == "helmet" ? "#e03030"
                                                : hat == "police" ? "#203060"
                                                : hat == "nurse"  ? "#ffffff"
                                                                  : "#e05040");
    cairo_new_path(cr);
    if (hat == "cap" || hat == "police") {
        cairo_arc(cr, 0, hy - 3, 10.5, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        fillInk(cr, hatColour, 1.5);
        cairo_rectangle(cr, back ? -14 : -2, hy - 4.5, 16, 3.5);
        fillInk(cr, tone(hatColour, 0.7), 1);
        if (hat == "police") {
            cairo_arc(cr, 0, hy - 8, 2.5, 0, 2 * M_PI);
            use(cr, colour("#ffd23c"));
            cairo_fill(cr);
        }
    } else if (hat == "hard_hat" || hat == "helmet") {
        // Both hats share this shape, with a brim on both sides, and differ in their default
        // colour.
        cairo_arc(cr, 0, hy - 2, 12, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        fillInk(cr, hatColour, 1.5);
        cairo_rectangle(cr, -14, hy - 3, 28, 3.5);
        fillInk(cr, tone(hatColour, 0.8), 1);
    } else if (hat == "chef") {
        cairo_rectangle(cr, -8, hy - 20, 16, 12);
        fillInk(cr, hatColour, 1.5);
        cairo_arc(cr, 0, hy - 21, 9, 0, 2 * M_PI);
        fillInk(cr, hatColour, 1.5);
    } else if (hat == "nurse") {
        cairo_rectangle(cr, -8, hy - 15, 16, 7);
        fillInk(cr, hatColour, 1.5);
        cairo_rectangle(cr, -1.5, hy - 14, 3, 5);
        cairo_rectangle(cr, -3.5, hy - 12, 7, 1.6);
        use(cr, colour("#e03030"));
        cairo_fill(cr);
    }
    // Undoes the move, turn, hop, scale and lean together, so that the caller's coordinates are as
    // before.
    cairo_restore(cr);
}

/// A small bird seen from above and the side, its wings beating with the phase.
void drawBird(cairo_t* cr, const Values& v)
{
    const auto anchor = v.pair("anchor", {512, 362});
    const double phase = v.number("phase", 0);
    const bool back = v.text("facing", "s") == "n";
    const Rgb body = v.paint("body", "#8a8a90");
    // The height above the ground; the shadow is painted before this shift and stays below.
    const double lift = v.number("lift", 120);
    const double beat = std::sin(phase * 2 * M_PI);
    cairo_save(cr);
    cairo_translate(cr, anchor[0], anchor[1] + 22);
    cairo_save(cr);
    cairo_scale(cr, 10, 4);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.15);
    cairo_fill(cr);
    cairo_translate(cr, 0, -lift);
    // The wings mirror each other and come before the body, which hides their roots. The tips move
    // from 16 pixels above the body's centre to 16 below, while the roots stay fixed.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 3, 0);
        cairo_curve_to(cr, side * 10, -10 * beat - 4, side * 18, -14 * beat - 2, side * 24, -16 * beat);
        cairo_curve_to(cr, side * 16, -6 * beat + 4, side * 8, 4, side * 3, 4);
        cairo_close_path(cr);
        fillInk(cr, tone(body, 0.85), 1.5);
    }
    cairo_save(cr);
    cairo_scale(cr, 7, 9);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    fillInk(cr, body, 1.5);
    // Towards the viewer, the head, beak and eyes lie below the body's centre; away from the
    // viewer, a tail above it takes their place.
    if (!back) {
        cairo_arc(cr, 0, 9, 5, 0, 2 * M_PI);
        fillInk(cr, body, 1.5);
        polygon(cr, {P{-2, 13}, P{2, 13}, P{0, 18}});
        fillInk(cr, colour("#f0a020"), 1);
        use(cr, colour(kInk));
        for (double ex : {-2.2, 2.2}) {
            cairo_arc(cr, ex, 8, 1.1, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    } else {
        polygon(cr, {P{-4, -8}, P{4, -8}, P{0, -15}});
        fillInk(cr, tone(body, 0.7), 1);
    }
    cairo_restore(cr);
}

}  // namespace

// The names that drawIso and checkIso know. A new drawing has to be added here, to the key table
// in checkIso and to the branches of drawIso.
const std::set<std::string>& isoDrawings()
{
    static const std::set<std::string> kinds{"box", "ground", "walker", "bird"};
    return kinds;
}

// Refuses value names the drawing does not know, so a misspelt key is reported and not passed over
// for a default. It looks at the outermost names alone, not at their types or at the keys inside
// an area.
void checkIso(const std::string& drawing, const nlohmann::ordered_json& values)
{
    // A key that a drawing function newly reads must be listed here too, or values that use it are
    // refused.
    static const std::map<std::string, std::set<std::string>> kKeys{
        {"box",
         {"anchor", "cells",  "offset",  "lift",  "tall", "bob",   "line",   "shadow", "walls", "roof", "ball",
          "peak",   "stripe", "windows", "glass", "door", "front", "wheels", "lights", "sign",  "mark", "phase"}},
        {"ground", {"origin", "fill", "areas", "tufts", "tuft_cells"}},
        {"bird", {"anchor", "facing", "body", "lift", "phase"}},
        {"walker",
         {"anchor", "size", "pose", "facing", "skin", "hair", "hair_style", "shirt", "trousers", "shoes", "dress",
          "vest", "band", "holds", "thing", "hat", "hat_colour", "dog", "phase"}},
    };
    // Throws for a drawing without an entry, so the name should be one from isoDrawings().
    const auto& keys = kKeys.at(drawing);
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (!keys.contains(it.key())) {
            std::string known;
            // The set is sorted, so the message lists the known names in alphabetical order.
            for (const auto& k : keys) {
                known += (known.empty() ? "" : ", ") + k;
            }
            throw std::runtime_error("unknown value '" + it.key() + "' of an iso " + drawing + ": expected " + known);
        }
    }
}

// A fixed text that depends on neither drawing nor values; it changes when it is edited here, not
// when the drawing code does.
const char* isoArtVersion()
{
    return "iso-art-1";
}

// The width and height are not used: sizes come from the values, and the ground paints whatever
// surface it is given.
void drawIso(cairo_t* cr, const std::string& drawing, const nlohmann::ordered_json& values, double /*width*/,
             double /*height*/)
{
    const Values v(values);
    if (drawing == "box") {
        drawBox(cr, v);
    } else if (drawing == "ground") {
        drawGround(cr, v);
    } else if (drawing == "bird") {
        drawBird(cr, v);
    } else {
        // A name not matched above ends here as a walker, so a new drawing needs its own branch
        // before this one.
        drawWalker(cr, v);
    }
}

}  // namespace content
