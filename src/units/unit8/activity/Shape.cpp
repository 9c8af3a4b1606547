/*
 * Builds a traceable polygon from a constant table row and passes touches on to its sides. The
 * constructor makes the vertices, then the sides joining them, looking up pictures by index as it
 * goes. Tracing progress lives in the sides and not here, so `draw` and `reset` change them, while
 * `drawed` and `numberOfSidesCompleted` ask them afresh on every call.
 */
#include "units/unit8/activity/Shape.h"

#include <algorithm>

#include "base/Error.h"
#include "units/unit8/activity/ActivityData.h"
#include "velbric/assets/Animation.h"
#include "velbric/core/SceneData.h"

namespace units::unit8::activity {

namespace {

using D = ActivityData;

// Rows are found by the numeric value of `ShapeKind`, so their order must match the enum. Vertices
// must run clockwise on screen, because `Side::breakOut` takes its outward direction from that
// order; reversed, the pieces would move into the shape. Entries of `vertices` and `sidePictures`
// past `count` are zero and never read by the constructor. The `first` constants each begin a run
// of consecutive indices, to which the constructor adds an offset.
constexpr std::array<ShapeRow, kShapeCount> kShapes{
    ShapeRow{.count = 4,
             .vertices = {{{298, 97}, {725, 97}, {725, 523}, {298, 523}}},
             .sidePictures = {2, 3, 4, 1},
             .firstSide = D::ANIMATION_SHAPE_SQUARE_SIDE_01,
             .firstCorner = D::ANIMATION_SHAPE_SQUARE_CORNER_01,
             .firstMask = -1,
             .stroke = D::ANIMATION_SHAPE_SQUARE_STROKE,
             .color = 0xFB001D,
             .vertexColor = 0x6DFF00,
             .scaled = false,
             .name = D::AUDIO_MVO_EX2_SQUARE,
             .sidesLine = D::AUDIO_VO_EX3_SIDESSQ,
             .cornersLine = D::AUDIO_VO_EX3_CORNERSSQ},
    ShapeRow{.count = 3,
             .vertices = {{{510, 100}, {727, 520}, {295, 520}}},
             .sidePictures = {2, 3, 1},
             .firstSide = D::ANIMATION_SHAPE_TRIANGLE_SIDE_01,
             .firstCorner = D::ANIMATION_SHAPE_TRIANGLE_CORNER_01,
             .firstMask = D::ANIMATION_SHAPE_TRIANGLE_MASK_01,
             .stroke = D::ANIMATION_SHAPE_TRIANGLE_STROKE,
             .color = 0x009DEB,
             .vertexColor = 0xFF0000,
             .scaled = false,
             .name = D::AUDIO_MVO_EX2_TRIANGLE,
             .sidesLine = D::AUDIO_VO_EX3_SIDESTRI,
             .cornersLine = D::AUDIO_VO_EX3_CORNERSTRI},
    ShapeRow{.count = 4,
             .vertices = {{{224, 150}, {790, 150}, {790, 468}, {224, 468}}},
             .sidePictures = {1, 2, 3, 4},
             .firstSide = D::ANIMATION_SHAPE_RECTANGLE_SIDE_01,
             .firstCorner = D::ANIMATION_SHAPE_RECTANGLE_CORNER_01,
             .firstMask = -1,
             .stroke = D::ANIMATION_SHAPE_RECTANGLE_STROKE,
             .color = 0x76FF25,
             .vertexColor = 0xA270FF,
             .scaled = false,
             .name = D::AUDIO_MVO_EX2_RECTANGLE,
             .sidesLine = D::AUDIO_VO_EX3_SIDESRECT,
             .cornersLine = D::AUDIO_VO_EX3_CORNERSRECT},
    ShapeRow{.count = 5,
             .vertices = {{{508, 70}, {744, 242}, {654, 522}, {358, 522}, {270, 242}}},
             .sidePictures = {1, 2, 3, 4, 5},
             .firstSide = D::ANIMATION_SHAPE_PENTAGON_SIDE_01,
             .firstCorner = D::ANIMATION_SHAPE_PENTAGON_CORNER_01,
             .firstMask = D::ANIMATION_SHAPE_PENTAGON_MASK_01,
             .stroke = D::ANIMATION_SHAPE_PENTAGON_STROKE,
             .color = 0x7D0F7D,
             .vertexColor = 0x80E000,
             .scaled = true,
             .name = D::AUDIO_MVO_EX2_PENTAGON,
             .sidesLine = D::AUDIO_VO_EX3_SIDESPENTA,
             .cornersLine = D::AUDIO_VO_EX3_CORNERSPENTA},
    ShapeRow{.count = 6,
             .vertices = {{{634, 85}, {760, 304}, {634, 522}, {380, 522}, {254, 304}, {380, 85}}},
             .sidePictures = {2, 3, 4, 5, 6, 1},
             .firstSide = D::ANIMATION_SHAPE_HEXAGON_SIDE_01,
             .firstCorner = D::ANIMATION_SHAPE_HEXAGON_CORNER_01,
             .firstMask = D::ANIMATION_SHAPE_HEXAGON_MASK_01,
             .stroke = D::ANIMATION_SHAPE_HEXAGON_STROKE,
             .color = 0xFA4B00,
             .vertexColor = 0x00C300,
             .scaled = true,
             .name = D::AUDIO_MVO_EX2_HEXAGON,
             .sidesLine = D::AUDIO_VO_EX3_SIDESHEXA,
             .cornersLine = D::AUDIO_VO_EX3_CORNERSHEXA},
    ShapeRow{
        .count = 8,
        .vertices = {{{600, 82}, {730, 210}, {730, 394}, {600, 522}, {418, 522}, {288, 394}, {288, 210}, {418, 82}}},
        .sidePictures = {2, 3, 4, 5, 6, 7, 8, 1},
        .firstSide = D::ANIMATION_SHAPE_OCTAGON_SIDE_01,
        .firstCorner = D::ANIMATION_SHAPE_OCTAGON_CORNER_01,
        .firstMask = D::ANIMATION_SHAPE_OCTAGON_MASK_01,
        .stroke = D::ANIMATION_SHAPE_OCTAGON_STROKE,
        .color = 0xFB3EA6,
        .vertexColor = 0x3E69EE,
        .scaled = true,
        .name = D::AUDIO_MVO_EX2_OCTAGON,
        .sidesLine = D::AUDIO_VO_EX3_SIDESOCTA,
        .cornersLine = D::AUDIO_VO_EX3_CORNERSOCTA},
};

// Gives null without scene data or for a negative index, so a shape can be built for its geometry
// alone.
base::Ref<velbric::assets::Animation> picture(velbric::core::SceneData* data, int index)
{
    if (data == nullptr || index < 0) {
        return nullptr;
    }
    return base::cast<velbric::assets::Animation>(data->getAnimation(index));
}

}  // namespace

const ShapeRow& shapeRow(ShapeKind kind)
{
    // The reference points into a constant table with static storage, so callers may keep it.
    return base::at(kShapes, static_cast<std::size_t>(kind));
}

// Vertices come first because each side copies two of them, pictures included. `SideNode` keeps
// the address of its `Side`, so adding to `_sides` after pieces exist could move the sides and
// leave those addresses dangling.
Shape::Shape(ShapeKind kind, velbric::core::SceneData* data) : _kind(kind)
{
    const ShapeRow& r = row();
    const auto n = static_cast<std::size_t>(r.count);
    _vertices.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        const int i = static_cast<int>(k);
        // The mask's base index is tested before the offset is added. With -1, vertex 1 would
        // otherwise ask for index 0, which `picture` accepts, and get an unrelated animation.
        _vertices.push_back(Vertex{.x = r.vertices[k].x,
                                   .y = r.vertices[k].y,
                                   .corner = picture(data, r.firstCorner + i),
                                   .mask = r.firstMask < 0 ? nullptr : picture(data, r.firstMask + i)});
    }
    _sides.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        // The remainder joins the last vertex to the first: the triangle's side 2 runs from (295,
        // 520) back to (510, 100). Picture numbers start at 1, hence the subtraction: that side
        // has number 1 and so shows `firstSide` itself.
        _sides.emplace_back(_vertices[k], _vertices[(k + 1) % n], picture(data, r.firstSide + r.sidePictures[k] - 1));
    }
    _stroke = picture(data, r.stroke);
}

// Clears the tracing marks and shares but keeps the points and pictures, so the same shape can be
// traced again without rebuilding.
void Shape::reset()
{
    for (auto& side : _sides) {
        side.reset();
    }
}

// One touch may advance two sides, since both contain the corner they share: a finger exactly on a
// square's corner returns two points. Sides out of reach add nothing, so the result may be empty
// and its positions are not side indices. The points are copies, which later calls to `draw` or
// `reset` leave unchanged.
std::vector<SidePoint> Shape::draw(std::int32_t x, std::int32_t y, std::int32_t radius)
{
    std::vector<SidePoint> found;
    for (auto& side : _sides) {
        if (const SidePoint* point = side.draw(x, y, radius)) {
            found.push_back(*point);
        }
    }
    return found;
}

// An empty list would count as complete, but every table row has at least three sides.
bool Shape::drawed() const
{
    return std::all_of(_sides.begin(), _sides.end(), [](const Side& s) { return s.complete(); });
}

// A partly traced side counts for nothing here, however close it is to its end.
int Shape::numberOfSidesCompleted() const
{
    return static_cast<int>(std::count_if(_sides.begin(), _sides.end(), [](const Side& s) { return s.complete(); }));
}

}  // namespace units::unit8::activity
