/*
 * Checks the two pure rules of the toy building: when a dragged piece is close enough to go in,
 * and what a node's id says about it. Both tests run tables of cases through the fitting functions
 * and need no stage.
 */
#include <gtest/gtest.h>

#include "units/unit9/activity/buildit/Fitting.h"

namespace {

namespace fitting = units::unit9::activity::buildit::fitting;
using fitting::Solid;
using velbric::display::Rectangle;

TEST(BuildItFitting, APieceGoesInOnlyWhenItOverlapsItsPlaceBy20EachWay)
{
    const Rectangle place{100, 100, 70, 70};
    struct Case {
        Rectangle piece;
        bool fits;
    };
    // The place spans 100 to 170 both ways, so a piece at 150 overlaps it by 170 - 150 = 20 and
    // one at 151 by 19. The thin piece is exactly 20 wide, all of it over the place.
    for (const Case c : {
             Case{{150, 150, 70, 70}, true},   // 20 x 20 at the bottom right
             Case{{150, 151, 70, 70}, false},  // 20 x 19
             Case{{151, 150, 70, 70}, false},  // 19 x 20
             Case{{50, 50, 70, 70}, true},     // 20 x 20 at the top left
             Case{{100, 100, 70, 70}, true},   // right on it
             Case{{120, 0, 20, 300}, true},    // a thin piece across it
             Case{{300, 100, 70, 70}, false},  // beside it
         }) {
        EXPECT_EQ(fitting::fits(c.piece, place), c.fits) << c.piece.x << ", " << c.piece.y;
    }
}

TEST(BuildItFitting, APieceIsNamedByTheFirstSolidItsIdHoldsAndAPlaceByItsIdUpToTheCopy)
{
    struct Case {
        const char* id;
        bool piece;
        Solid solid;
    };
    for (const Case c : {
             Case{"_2d_car_cylinder#14", true, Solid::Cylinder},
             Case{"_2d_car_prism", true, Solid::Prism},
             Case{"_2d_rocket_cone_nose", true, Solid::Cone},
             Case{"_2d_robot_cube_body", true, Solid::Cube},
             Case{"_2d_robot_pyramid", true, Solid::Pyramid},
             Case{"_2d_bear_sphere_head", true, Solid::Sphere},
             Case{"_2d_cube_cone", true, Solid::Cone},  // cone is looked for before cube
             Case{"car_wheel_1#3", false, Solid::None},
             Case{"house_roof", false, Solid::None},
         }) {
        // In these cases the ids that start with _2d_ are the pieces; a place has no solid.
        EXPECT_EQ(fitting::isPiece(c.id), c.piece) << c.id;
        EXPECT_EQ(fitting::solidOf(c.id), c.solid) << c.id;
    }
    EXPECT_EQ(fitting::baseId("car_wheel_1#12"), "car_wheel_1");
    EXPECT_EQ(fitting::baseId("car_wheel_1"), "car_wheel_1");
}

}  // namespace
