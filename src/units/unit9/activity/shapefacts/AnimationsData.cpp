#include "units/unit9/activity/shapefacts/AnimationsData.h"

#include <array>

namespace units::unit9::activity::shapefacts {
namespace {

using Segment = AnimationsData::Segment;

// Each drawing opens on six still frames; the last stretch is followed by frames of the whole
// solid, so that no pause falls on the last frame. The box's faces are followed by three seconds
// of the whole box, so that the praise ends before the edges are spoken of.
constexpr std::array kCube{
    Segment{"animation_cube_three_faces", 6, 41},    Segment{"animation_cube_other_three_faces", 42, 89},
    Segment{"animation_cube_three_edges", 126, 149}, Segment{"animation_cube_other_three_edges", 150, 209},
    Segment{"animation_cube_points", 210, 239},
};
constexpr std::array kPrism{
    Segment{"animation_prism_three_faces", 6, 41},    Segment{"animation_prism_other_three_faces", 42, 89},
    Segment{"animation_prism_three_edges", 126, 149}, Segment{"animation_prism_other_three_edges", 150, 209},
    Segment{"animation_prism_points", 210, 239},
};
constexpr std::array kPyramid{
    Segment{"animation_pyramid_two_faces", 6, 29},      Segment{"animation_pyramid_other_two_faces", 30, 65},
    Segment{"animation_pyramid_show_bottom", 66, 89},   Segment{"animation_pyramid_edges", 90, 113},
    Segment{"animation_pyramid_other_edges", 114, 149}, Segment{"animation_pyramid_points", 150, 179},
};
constexpr std::array kCone{
    Segment{"animation_cone_show_bottom", 6, 41},
    Segment{"animation_cone_first_points", 42, 65},
};
constexpr std::array kCylinder{
    Segment{"animation_cylinder_one_face", 6, 29},
    Segment{"animation_cylinder_two_face", 30, 53},
    Segment{"animation_cylinder_rotate", 54, 101},
};

struct Table {
    std::string_view shape;
    std::span<const Segment> segments;
};
constexpr std::array kTables{
    Table{"cube", kCube}, Table{"prism", kPrism},       Table{"pyramid", kPyramid},
    Table{"cone", kCone}, Table{"cylinder", kCylinder}, Table{"sphere", {}},
};

}  // namespace

void AnimationsData::setAnimations(std::string_view shape)
{
    _segments = {};
    for (const Table& t : kTables) {
        if (t.shape == shape) {
            _segments = t.segments;
        }
    }
}

std::string_view AnimationsData::getAnimationsByFrame(std::int32_t frame, bool atStart) const
{
    for (const Segment& s : _segments) {
        if ((atStart ? s.first : s.last) == frame) {
            return s.name;
        }
    }
    return {};
}

}  // namespace units::unit9::activity::shapefacts
