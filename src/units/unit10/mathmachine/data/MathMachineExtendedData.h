/*
 * Ties each blackboard concept of unit 10 to its button animation, its videos and its voice clip,
 * and passes that catalogue with the locale to the shared data class. The entries hold addresses
 * of MathMachineData members rather than their values, so the table is fixed at compile time. Row
 * order is slot order, so moving a row moves its concept to another slot. The third entry is null
 * where no `_es` video is given; slots 1 and 6 have one.
 */
#pragma once

#include <array>
#include <string>

#include "units/shared/mathmachine/MathMachineExtendedData.h"
#include "units/unit10/mathmachine/data/MathMachineData.h"

namespace units::unit10::mathmachine::data {

using Concept = shared::mathmachine::Concept<MathMachineData>;
using D = MathMachineData;

/// Unit 10's blackboard, slot 1 first: patterns, sizes and order.
constexpr std::array<Concept, 7> kCatalogue{{
    {&D::animation_btn_video04, &D::video_mm_sht01_patterns_abab, &D::video_mm_sht01_patterns_abab_es,
     &D::audio_mvo_mtm2_patt},
    {&D::animation_btn_video01, &D::video_mm_sht02_size_pattern, nullptr, &D::audio_mvo_mtm2_sizepatt},
    {&D::animation_btn_video05, &D::video_mm_sht03_color_pattern, nullptr, &D::audio_mvo_mtm2_colpatt},
    {&D::animation_btn_video02, &D::video_mm_sht04_bigger_smaller, nullptr, &D::audio_mvo_mtm2_bgsm},
    {&D::animation_btn_video03, &D::video_mm_sht05_next, nullptr, &D::audio_mvo_mtm2_next},
    {&D::animation_btn_video07, &D::video_mm_sht06_before, &D::video_mm_sht06_before_es, &D::audio_mvo_mtm2_before},
    {&D::animation_btn_video06, &D::video_mm_sht07_same_different, nullptr, &D::audio_mvo_mtm2_smdf},
}};

/// Unit 10's math machine bindings with their catalogue. Owned by the math machine scene.
class MathMachineExtendedData : public shared::mathmachine::MathMachineExtendedData<MathMachineData> {
public:
    // The catalogue is a namespace-scope constant, so it outlives the object built from it.
    explicit MathMachineExtendedData(const std::string& locale)
        : shared::mathmachine::MathMachineExtendedData<MathMachineData>(locale, kCatalogue)
    {
    }
};

}  // namespace units::unit10::mathmachine::data
