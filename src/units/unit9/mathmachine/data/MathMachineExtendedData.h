/*
 * Lists the fourteen concepts of unit 9's blackboard and hands them, with the locale, to the
 * shared data class. A row holds, in this order, a button animation, a clip, its `_es` counterpart
 * and a voice line, given as members of `D`, so the table needs no data object. The order is the
 * slot order: index 0 is slot 1 and index 13 is slot 14. Slot 8, long and short, is the only row
 * with `nullptr` in place of an `_es` clip. The size is written out, so a fifteenth row does not
 * compile until the 14 is raised.
 */
#pragma once

#include <array>
#include <string>

#include "units/shared/mathmachine/MathMachineExtendedData.h"
#include "units/unit9/mathmachine/data/MathMachineData.h"

namespace units::unit9::mathmachine::data {

using Concept = shared::mathmachine::Concept<MathMachineData>;
using D = MathMachineData;

/// Unit 9's blackboard, slot 1 first: solid shapes, where things are and the parts of a solid.
constexpr std::array<Concept, 14> kCatalogue{{
    {&D::animation_btn_video01, &D::video_mm_sht01_cube, &D::video_mm_sht01_cube_es, &D::audio_mvo_mtm2_cube},
    {&D::animation_btn_video02, &D::video_mm_sht02_cone, &D::video_mm_sht02_cone_es, &D::audio_mvo_mtm2_cone},
    {&D::animation_btn_video03, &D::video_mm_sht03_sphere, &D::video_mm_sht03_sphere_es, &D::audio_mvo_mtm2_sphere},
    {&D::animation_btn_video04, &D::video_mm_sht04_cylinder, &D::video_mm_sht04_cylinder_es,
     &D::audio_mvo_mtm2_cylinder},
    {&D::animation_btn_video05, &D::video_mm_sht05_top_bottom, &D::video_mm_sht05_top_bottom_es,
     &D::audio_mvo_mtm2_topbottom},
    {&D::animation_btn_video06, &D::video_mm_sht06_front_back, &D::video_mm_sht06_front_back_es,
     &D::audio_mvo_mtm2_frontback},
    {&D::animation_btn_video07, &D::video_mm_sht07_under_over, &D::video_mm_sht07_under_over_es,
     &D::audio_mvo_mtm2_underover},
    {&D::animation_btn_video08, &D::video_mm_sht08_long_short, nullptr, &D::audio_mvo_mtm2_longandshort},
    {&D::animation_btn_video09, &D::video_mm_sht09_pointed, &D::video_mm_sht09_pointed_es, &D::audio_mvo_mtm2_pointed},
    {&D::animation_btn_video10, &D::video_mm_sht10_edge, &D::video_mm_sht10_edge_es, &D::audio_mvo_mtm2_edge},
    {&D::animation_btn_video11, &D::video_mm_sht11_corner, &D::video_mm_sht11_corner_es, &D::audio_mvo_mtm2_corner},
    {&D::animation_btn_video12, &D::video_mm_sht12_face, &D::video_mm_sht12_face_es, &D::audio_mvo_mtm2_face},
    {&D::animation_btn_video13, &D::video_mm_sht13_pyramid, &D::video_mm_sht13_pyramid_es, &D::audio_mvo_mtm2_pyramid},
    {&D::animation_btn_video14, &D::video_mm_sht14_rectangular_prism, &D::video_mm_sht14_rectangular_prism_es,
     &D::audio_mvo_mtm2_rectangularprism},
}};

/// Unit 9's math machine bindings with their catalogue. Owned by the math machine scene.
class MathMachineExtendedData : public shared::mathmachine::MathMachineExtendedData<MathMachineData> {
public:
    // Only the locale varies from one object to the next; the catalogue is the same constant table
    // for any locale.
    explicit MathMachineExtendedData(const std::string& locale)
        : shared::mathmachine::MathMachineExtendedData<MathMachineData>(locale, kCatalogue)
    {
    }
};

}  // namespace units::unit9::mathmachine::data
