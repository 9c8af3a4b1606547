#pragma once

// The cast: jointed SVG figures (data/cast/<name>.svg) posed by motions and given faces, both written once
// for every figure. A figure's SVG names its parts (body, head, arm_l, arm_r, leg_l, leg_r, tail) as groups
// with their joints in `data-pivot`, the face's place on the head in `data-face` (eyes x y, width, mouth y[, mouth x]),
// the hat's in `data-hat` and the hand's in `data-hand`; the root gives `data-top` and `data-ground`.
// A top (`CastPose::top`) covers the body's drawing and the upper part of each arm; a figure may
// give other boxes in `data-shirt` on its body and `data-sleeve` on an arm (x y width height).

#include <cairo.h>

#include <string>

#include "Media.h"

namespace content::media {

/// Where the joints stand at one moment of a motion. Angles in degrees.
struct Pose {
    double rootX = 0, rootY = 0;  ///< whole figure offset, in figure units (y up is negative)
    double tilt = 0;              ///< body lean about the hips
    double pitch = 0;             ///< the whole figure turned about the hips, head first (on all fours)
    double side = 0;              ///< 0 seen from the front .. 1 from the side: the limbs of a side meet
    double squash = 1;            ///< body height factor about the ground (breathing, crouching)
    double headTilt = 0, headY = 0;
    double armL = 12, armR = 12;  ///< raise from hanging: 0 down, 90 sideways, 180 straight up
    double legL = 0, legR = 0;    ///< outward swing
    double liftL = 0, liftR = 0;  ///< foot lift in figure units
    double tail = 0;
    double mouth = 0;       ///< 0 closed .. 1 wide open
    double eyesClosed = 0;  ///< 0 open .. 1 closed (blinks, sleep)
    bool sleeping = false;  ///< draws the sleeper's z's
};

/// The pose of `motion` at `time` seconds (throws on an unknown motion).
Pose motionPose(const std::string& motion, double time);

/// Draws a posed figure on `cr` with its feet's centre at (x, y), `height` pixels from feet to head.
/// Throws on an unknown cast or face.
void drawCast(cairo_t* cr, const CastPose& pose, double height, double x, double y, const RenderOptions& options);

}  // namespace content::media
