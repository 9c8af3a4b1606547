#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <numbers>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "media/Media.h"
#include "media/Solid.h"

using namespace content::media;

namespace {

struct Polygon {
    std::vector<std::pair<double, double>> points;
    [[nodiscard]] double area() const
    {
        double twice = 0;
        for (size_t i = 0; i < points.size(); ++i) {
            const auto& [ax, ay] = points[i];
            const auto& [bx, by] = points[(i + 1) % points.size()];
            twice += ax * by - bx * ay;
        }
        return std::abs(twice) / 2;
    }
};

std::vector<Polygon> polygons(const std::string& svg)
{
    std::vector<Polygon> out;
    const std::regex polygon("<polygon points=\"([^\"]*)\"");
    const std::regex point("(-?[0-9.]+),(-?[0-9.]+)");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), polygon); it != std::sregex_iterator(); ++it) {
        Polygon p;
        const std::string list = (*it)[1];
        for (auto pt = std::sregex_iterator(list.begin(), list.end(), point); pt != std::sregex_iterator(); ++pt) {
            p.points.emplace_back(std::stod((*pt)[1]), std::stod((*pt)[2]));
        }
        out.push_back(std::move(p));
    }
    return out;
}

/// The solid opened flat and seen straight from above, without perspective: its faces as drawn.
std::vector<Polygon> flatNet(const std::string& shape, const std::string& size = "[1, 1, 1]")
{
    const auto view = solidView(nlohmann::ordered_json::parse(R"({"shape": ")" + shape + R"(", "size": )" + size +
                                                              R"(, "unfold": "1", "pitch": "90", "yaw": "0",
                                                                  "projection": "parallel", "segments": "48"})"));
    return polygons(solidSvg(view, 600, 600));
}

double total(const std::vector<Polygon>& ps)
{
    double sum = 0;
    for (const auto& p : ps) {
        sum += p.area();
    }
    return sum;
}

TEST(Solid, OpenNetsLieFlatWithEveryFaceAtItsTrueSize)
{
    // A cube's six squares seen from above are equal, and its cross is three squares by four.
    const auto cube = flatNet("cube");
    ASSERT_EQ(cube.size(), 6U);
    for (const auto& face : cube) {
        EXPECT_NEAR(face.area(), cube[0].area(), cube[0].area() * 0.01);
    }
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const auto& face : cube) {
        for (const auto& [x, y] : face.points) {
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    const double side = std::sqrt(cube[0].area());
    EXPECT_NEAR((maxX - minX) / side, 3, 0.02);
    EXPECT_NEAR((maxY - minY) / side, 4, 0.02);

    // A pyramid of height 1 on a square of 1: four triangles of slant sqrt(1.25) round the base.
    const auto pyramid = flatNet("pyramid");
    ASSERT_EQ(pyramid.size(), 5U);
    EXPECT_NEAR((total(pyramid) - pyramid[0].area()) / pyramid[0].area(), 2 * std::sqrt(1.25), 0.01);

    // A cylinder's side unrolls to a rectangle of 2 pi r by h; its two ends are whole circles. The
    // round faces are the polygons of many corners (faces come back to front, not in order).
    auto split = [](const std::vector<Polygon>& ps, std::vector<Polygon>& round, std::vector<Polygon>& side) {
        for (const auto& p : ps) {
            (p.points.size() > 4 ? round : side).push_back(p);
        }
    };
    std::vector<Polygon> ends, strip;
    split(flatNet("cylinder"), ends, strip);
    ASSERT_EQ(ends.size(), 2U);
    ASSERT_EQ(strip.size(), 48U);
    EXPECT_NEAR(ends[1].area(), ends[0].area(), ends[0].area() * 0.01);
    EXPECT_NEAR(total(strip) / ends[0].area(), 2 * 1 / 0.5, 0.05);

    // A cone's side unrolls to a sector of area pi r l, l its slant.
    std::vector<Polygon> base, sector;
    split(flatNet("cone"), base, sector);
    ASSERT_EQ(base.size(), 1U);
    ASSERT_EQ(sector.size(), 48U);
    EXPECT_NEAR(total(sector) / base[0].area(), std::sqrt(1.25) / 0.5, 0.05);
}

/// The dashed edges of a picture, each as its two ends' text, the lesser first.
std::set<std::string> dashedEdges(const std::string& svg)
{
    const std::regex dashed("<path d=\"([^\"]*)\"[^>]*stroke-dasharray");
    std::set<std::string> out;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), dashed); it != std::sregex_iterator(); ++it) {
        const std::string d = (*it)[1];
        const std::regex segment("M([^L]*)L([^M]*)");
        for (auto s = std::sregex_iterator(d.begin(), d.end(), segment); s != std::sregex_iterator(); ++s) {
            const std::string a = (*s)[1], b = (*s)[2];
            out.insert(std::min(a, b) + "-" + std::max(a, b));
        }
    }
    return out;
}

TEST(Solid, AClosedBlueprintDashesTheEdgesBehindAndEveryStepOfAnOpeningStandsInOnePlace)
{
    const auto svg = solidSvg(solidView(nlohmann::ordered_json::parse(R"({"shape": "cube", "style": "blueprint",
                                                                          "yaw": "30", "pitch": "20"})")),
                              200, 200);
    const auto hidden = dashedEdges(svg);
    EXPECT_EQ(hidden.size(), 3U) << "a cube seen from above and aside hides three edges";

    // The first frame of an opening is the closed solid where the still of it would be smaller:
    // every frame is fitted over the whole opening, so the last frame is the open net's still.
    auto frame = [](int step) {
        return solidSvg(solidView(nlohmann::ordered_json::parse(R"({"shape": "cube", "unfold": "open", "step": ")" +
                                                                std::to_string(step) + R"(", "steps": "40"})")),
                        300, 300);
    };
    const auto open =
        solidSvg(solidView(nlohmann::ordered_json::parse(R"({"shape": "cube", "unfold": "1"})")), 300, 300);
    EXPECT_EQ(frame(39), open);
    EXPECT_NE(frame(0), open);
}

std::string drawn(const std::string& values, double width = 400, double height = 400)
{
    return solidSvg(solidView(nlohmann::ordered_json::parse(values)), width, height);
}

TEST(Solid, ASurfaceDrawnAloneLiesExactlyWhereItLiesInTheWholeSolidAndACropFillsTheCanvas)
{
    // A sticker over a face is that face alone, in the whole solid's place.
    const auto whole = polygons(drawn(R"({"shape": "cube", "yaw": 32, "pitch": 24})"));
    const auto front = polygons(drawn(R"({"shape": "cube", "yaw": 32, "pitch": 24, "surfaces": [1]})"));
    ASSERT_EQ(front.size(), 1U);
    EXPECT_EQ(std::count_if(whole.begin(), whole.end(), [&](const Polygon& p) { return p.points == front[0].points; }),
              1);
    // The closed solid's far side is hidden from the eye, alone as well: nothing in front covers it.
    EXPECT_TRUE(polygons(drawn(R"({"shape": "cube", "yaw": 32, "pitch": 24, "surfaces": [2]})")).empty());
    const auto side = polygons(drawn(R"({"shape": "cylinder", "pitch": 26, "surfaces": [1]})"));
    EXPECT_GT(side.size(), 8U);
    EXPECT_LT(side.size(), 32U) << "only the narrow faces toward the eye";

    // Cropped, a flat square seen from above fills the canvas but for the margin.
    const auto square = polygons(
        drawn(R"({"shape": "cube", "pitch": 90, "yaw": 0, "projection": "parallel", "surfaces": [5], "crop": "true"})",
              100, 100));
    ASSERT_EQ(square.size(), 1U);
    EXPECT_NEAR(square[0].area(), 94.0 * 94.0, 94.0 * 94.0 * 0.02);
}

TEST(Solid, APatternLaysItsMotifOverEveryFaceDrawn)
{
    for (const char* pattern : {"stars", "dots", "stripes", "paws"}) {
        const std::string svg =
            drawn(std::string(R"({"shape": "prism", "surfaces": [1, 5], "pattern": ")") + pattern + R"("})");
        EXPECT_NE(svg.find("<pattern id=\"motif\""), std::string::npos) << pattern;
        const auto uses = [&] {
            std::size_t n = 0;
            const std::string fill = "fill=\"url(#motif)\"";
            for (auto at = svg.find(fill); at != std::string::npos; at = svg.find(fill, at + 1)) {
                ++n;
            }
            return n;
        }();
        EXPECT_EQ(uses, 2U) << pattern << ": one motif over each face";
    }
    EXPECT_EQ(drawn(R"({"shape": "prism"})").find("motif"), std::string::npos);
}

TEST(Solid, ShadedFacesDashTheEdgesBehindWhereTheBlueprintDoes)
{
    // Over opaque faces the hidden edges lead the eye to the corner behind: the same edges, in
    // the same places, as the blueprint's; a pyramid seen from above hides the base's back edges.
    const std::string view = R"("yaw": "30", "pitch": "20", "line_width": "5")";
    const auto blueprint = dashedEdges(drawn(R"({"shape": "cube", "style": "blueprint", )" + view + "}"));
    const auto shaded = dashedEdges(drawn(R"({"shape": "cube", "hidden": "dashed", )" + view + "}"));
    EXPECT_EQ(shaded.size(), 3U);
    EXPECT_EQ(shaded, blueprint);
    EXPECT_TRUE(dashedEdges(drawn(R"({"shape": "cube", )" + view + "}")).empty()) << "dashed only when asked";
    EXPECT_EQ(dashedEdges(drawn(R"({"shape": "pyramid", "hidden": "dashed", )" + view + "}")),
              dashedEdges(drawn(R"({"shape": "pyramid", "style": "blueprint", )" + view + "}")));
    EXPECT_EQ(
        dashedEdges(drawn(R"({"shape": "prism", "size": ["1.6", "0.8", "0.9"], "hidden": "dashed", )" + view + "}"))
            .size(),
        3U);
}

/// Where a face lies on the picture, and its plane toward the eye.
struct Seen {
    std::vector<glm::dvec2> corners;
    glm::dvec3 normal{};
    glm::dvec3 corner{};
};

Seen seen(const PaintedFace& f, double eye)
{
    Seen s;
    for (const auto& c : f.corners) {
        s.corners.push_back(eye > 0 ? glm::dvec2(c) * (eye / (eye - c.z)) : glm::dvec2(c));
    }
    for (size_t i = 0; i < f.corners.size(); ++i) {
        s.normal += glm::cross(f.corners[i], f.corners[(i + 1) % f.corners.size()]);
    }
    s.corner = f.corners[0];
    return s;
}

/// Whether p lies inside the face's picture, farther than `margin` from its every edge.
bool inside(const Seen& s, glm::dvec2 p, double margin)
{
    double turn = 0;
    for (size_t i = 0; i < s.corners.size(); ++i) {
        const glm::dvec2 a = s.corners[i], b = s.corners[(i + 1) % s.corners.size()];
        turn += a.x * b.y - b.x * a.y;
    }
    if (std::abs(turn) < 1e-12) {
        return false;  // seen edge on
    }
    for (size_t i = 0; i < s.corners.size(); ++i) {
        const glm::dvec2 a = s.corners[i], b = s.corners[(i + 1) % s.corners.size()];
        const double side = ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / glm::length(b - a);
        if ((turn > 0 ? side : -side) < margin) {
            return false;
        }
    }
    return true;
}

/// The z of the face's plane where the eye's ray through p meets it.
double depthAt(const Seen& s, glm::dvec2 p, double eye)
{
    const glm::dvec3 from = eye > 0 ? glm::dvec3(0, 0, eye) : glm::dvec3(p, 0);
    const glm::dvec3 along = eye > 0 ? glm::dvec3(p, -eye) : glm::dvec3(0, 0, -1);
    const double k = glm::dot(s.normal, s.corner - from) / glm::dot(s.normal, along);
    return (from + along * k).z;
}

TEST(Solid, EveryFrameOfAnOpeningPaintsTheNearerFaceOverTheFarther)
{
    // At points spread over the picture, the face painted last among those that cover a point is
    // the one the eye meets first there, in every frame of the unfold scene's five openings and
    // of two views from elsewhere. Half open, the cylinder's lid stands up at the front and
    // covers the front of its bottom: it is painted over the bottom, as the nearer face.
    const struct {
        const char* values;
        int steps;
    } views[] = {
        {R"("shape": "cube", "pitch": 58, "yaw": 22)", 40},
        {R"("shape": "cone", "pitch": 58, "yaw": 0)", 31},
        {R"("shape": "cylinder", "pitch": 58, "yaw": 0)", 40},
        {R"("shape": "prism", "pitch": 58, "yaw": 18, "size": [1.6, 0.8, 0.9])", 31},
        {R"("shape": "pyramid", "pitch": 58, "yaw": 22)", 31},
        {R"("shape": "cylinder", "pitch": 20, "yaw": 30, "projection": "parallel")", 12},
        {R"("shape": "cone", "pitch": -25, "yaw": 40)", 12},
    };
    for (const auto& v : views) {
        for (int step = 0; step < v.steps; ++step) {
            const auto painted = solidPainting(solidView(nlohmann::ordered_json::parse(
                std::string("{") + v.values + R"(, "unfold": "open", "step": )" + std::to_string(step) +
                R"(, "steps": )" + std::to_string(v.steps) + "}")));
            std::vector<Seen> faces;
            glm::dvec2 lo{1e9, 1e9}, hi{-1e9, -1e9};
            for (const auto& f : painted.faces) {
                faces.push_back(seen(f, painted.eye));
                for (const auto& c : faces.back().corners) {
                    lo = glm::min(lo, c), hi = glm::max(hi, c);
                }
            }
            const double reach = std::max(hi.x - lo.x, hi.y - lo.y);
            int wrong = 0;
            std::string first;
            constexpr int kGrid = 80;
            for (int gy = 0; gy <= kGrid; ++gy) {
                for (int gx = 0; gx <= kGrid; ++gx) {
                    const glm::dvec2 p = lo + (hi - lo) * glm::dvec2(gx, gy) / static_cast<double>(kGrid);
                    int top = -1, nearest = -1;
                    double nearestDepth = -1e9;
                    for (size_t i = 0; i < faces.size(); ++i) {
                        if (!inside(faces[i], p, reach * 0.001)) {
                            continue;
                        }
                        top = static_cast<int>(i);
                        const double z = depthAt(faces[i], p, painted.eye);
                        if (z > nearestDepth) {
                            nearestDepth = z, nearest = static_cast<int>(i);
                        }
                    }
                    if (top >= 0 && top != nearest &&
                        depthAt(faces[static_cast<size_t>(top)], p, painted.eye) < nearestDepth - reach * 1e-6) {
                        if (wrong++ == 0) {
                            first = "surface " + std::to_string(painted.faces[static_cast<size_t>(top)].surface) +
                                    " painted over surface " +
                                    std::to_string(painted.faces[static_cast<size_t>(nearest)].surface);
                        }
                    }
                }
            }
            EXPECT_EQ(wrong, 0) << v.values << ", step " << step << " of " << v.steps << ": " << first;
        }
    }
}

TEST(Solid, ValuesItCannotDrawAreRefusedByName)
{
    const struct {
        const char* values;
        const char* says;
    } cases[] = {
        {R"({"shape": "torus"})", "unknown solid 'torus'"},
        {R"({"shape": "sphere", "unfold": "open"})", "no net"},
        {R"({"shape": "cube", "colour": "#ff0000"})", "unknown value 'colour'"},
        {R"({"shape": "cube", "size": ["1", "0", "1"]})", "above 0"},
        {R"({"shape": "cube", "line": "red"})", "#rrggbb"},
        {R"({"shape": "cube", "style": "pencil"})", "style"},
        {R"({"shape": "cube", "pattern": "plaid"})", "pattern"},
        {R"({"shape": "cube", "crop": true})", "names them"},
        {R"({"shape": "cube", "hidden": "dotted"})", "hidden edges"},
    };
    for (const auto& c : cases) {
        try {
            (void)solidView(nlohmann::ordered_json::parse(c.values));
            ADD_FAILURE() << c.values << " was taken";
        } catch (const MediaError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(Solid, AModelWritesEachTexturePointOnceSoThatFacesMeetingAtACornerShareItsVertex)
{
    // The 3D view shades a vertex once for each distinct pair of position and texture point: a
    // texture point written again for every face made the sphere's 1,984 corners 1,984 vertices.
    for (const char* shape : {"cube", "prism", "pyramid", "cone", "cylinder", "sphere"}) {
        const std::string obj = solidObj(
            solidView(nlohmann::ordered_json::parse(std::string(R"({"shape": ")") + shape + R"(", "segments": 32})")),
            3);
        std::set<std::string> points;
        std::set<std::pair<int, int>> vertices;
        int written = 0;
        int corners = 0;
        const std::regex corner(" ([0-9]+)/([0-9]+)");
        std::size_t at = 0;
        while (at < obj.size()) {
            const std::size_t end = obj.find('\n', at);
            const std::string line = obj.substr(at, end - at);
            at = end + 1;
            if (line.starts_with("vt ")) {
                EXPECT_TRUE(points.insert(line).second) << shape << ": " << line << " written twice";
                ++written;
            } else if (line.starts_with("f ")) {
                for (auto it = std::sregex_iterator(line.begin(), line.end(), corner); it != std::sregex_iterator();
                     ++it) {
                    const int uv = std::stoi((*it)[2]);
                    EXPECT_GE(uv, 1) << shape;
                    EXPECT_LE(uv, written) << shape << ": a corner names a texture point not written before it";
                    vertices.emplace(std::stoi((*it)[1]), uv);
                    ++corners;
                }
            }
        }
        if (std::string(shape) == "sphere") {
            EXPECT_EQ(corners, 1984);
            EXPECT_EQ(vertices.size(), 559u) << "the rings' corners shared but along the seam and at the poles";
        }
    }
}

}  // namespace
