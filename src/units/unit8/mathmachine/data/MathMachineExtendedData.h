/*
 * Ties eleven blackboard slots to members of MathMachineData. The rows hold member pointers, so
 * the table is a compile-time constant and the assets are reached only through a data object. Each
 * row gives a button animation, a video, a second video and a spoken line. The last four rows have
 * a null second video, so a reader of that column must test it before use. The array's size is
 * written out, so a twelfth row does not compile until the 11 is raised.
 */
#pragma once

#include <array>
#include <string>

#include "units/shared/mathmachine/MathMachineExtendedData.h"
#include "units/unit8/mathmachine/data/MathMachineData.h"

namespace units::unit8::mathmachine::data {

using Concept = shared::mathmachine::Concept<MathMachineData>;
using D = MathMachineData;

/// Unit 8's blackboard, slot 1 first: flat shapes, then position, lines and length.
constexpr std::array<Concept, 11> kCatalogue{{
    {&D::animation_btn_video01, &D::video_mm_sht01_square, &D::video_mm_sht01_square_es, &D::audio_mvo_mtm2_square},
    {&D::animation_btn_video02, &D::video_mm_sht02_triangle, &D::video_mm_sht02_triangle_es,
     &D::audio_mvo_mtm2_triangle},
    {&D::animation_btn_video03, &D::video_mm_sht03_circle, &D::video_mm_sht03_circle_es, &D::audio_mvo_mtm2_circle},
    {&D::animation_btn_video04, &D::video_mm_sht04_rectangle, &D::video_mm_sht04_rectangle_es,
     &D::audio_mvo_mtm2_rectange},
    {&D::animation_btn_video05, &D::video_mm_sht05_pentagon, &D::video_mm_sht05_pentagon_es,
     &D::audio_mvo_mtm2_pentagon},
    {&D::animation_btn_video06, &D::video_mm_sht06_hexagon, &D::video_mm_sht06_hexagon_es, &D::audio_mvo_mtm2_hexagon},
    {&D::animation_btn_video07, &D::video_mm_sht07_octagon, &D::video_mm_sht07_octagon_es, &D::audio_mvo_mtm2_octagon},
    {&D::animation_btn_video08, &D::video_mm_sht08_up_down, nullptr, &D::audio_mvo_mtm2_upanddown},
    {&D::animation_btn_video09, &D::video_mm_sht09_in_front_of_behind, nullptr, &D::audio_mvo_mtm2_infrontofandbehind},
    {&D::animation_btn_video10, &D::video_mm_sht10_straight_curved, nullptr, &D::audio_mvo_mtm2_straightandcurved},
    {&D::animation_btn_video11, &D::video_mm_sht11__long_short, nullptr, &D::audio_mvo_mtm2_longandshort},
}};

/// Unit 8's math machine bindings with their catalogue. Owned by the math machine scene.
class MathMachineExtendedData : public shared::mathmachine::MathMachineExtendedData<MathMachineData> {
public:
    // Hands the base this object's locale and the one shared table. kCatalogue has static storage,
    // so it outlives every object built on it.
    explicit MathMachineExtendedData(const std::string& locale)
        : shared::mathmachine::MathMachineExtendedData<MathMachineData>(locale, kCatalogue)
    {
    }
};

}  // namespace units::unit8::mathmachine::data
