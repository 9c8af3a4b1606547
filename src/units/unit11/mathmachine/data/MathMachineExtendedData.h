/*
 * Ties unit 11's ten number entries to the shared math machine data. Each entry names members of
 * the unit's data instead of holding loaded pictures, videos or sounds, so the whole table is a
 * compile-time constant. Position decides the slot, and the third field is null in each entry. The
 * array's size is written out: an eleventh entry will not compile until it is raised, and a
 * removed one leaves an empty entry at the end.
 */
#pragma once

#include <array>
#include <string>

#include "units/shared/mathmachine/MathMachineExtendedData.h"
#include "units/unit11/mathmachine/data/MathMachineData.h"

namespace units::unit11::mathmachine::data {

using Concept = shared::mathmachine::Concept<MathMachineData>;
using D = MathMachineData;

/// Unit 11's blackboard, slot 1 first: the numbers one to ten.
constexpr std::array<Concept, 10> kCatalogue{{
    {&D::animation_btn_video01, &D::video_mm_sht01_one, nullptr, &D::audio_mvo_mtm2_one},
    {&D::animation_btn_video02, &D::video_mm_sht02_two, nullptr, &D::audio_mvo_mtm2_two},
    {&D::animation_btn_video03, &D::video_mm_sht03_three, nullptr, &D::audio_mvo_mtm2_three},
    {&D::animation_btn_video04, &D::video_mm_sht04_four, nullptr, &D::audio_mvo_mtm2_four},
    {&D::animation_btn_video05, &D::video_mm_sht05_five, nullptr, &D::audio_mvo_mtm2_five},
    {&D::animation_btn_video06, &D::video_mm_sht06_six, nullptr, &D::audio_mvo_mtm2_six},
    {&D::animation_btn_video07, &D::video_mm_sht07_seven, nullptr, &D::audio_mvo_mtm2_seven},
    {&D::animation_btn_video08, &D::video_mm_sht08_eight, nullptr, &D::audio_mvo_mtm2_eight},
    {&D::animation_btn_video09, &D::video_mm_sht09_nine, nullptr, &D::audio_mvo_mtm2_nine},
    {&D::animation_btn_video10, &D::video_mm_sht10_ten, nullptr, &D::audio_mvo_mtm2_ten},
}};

/// Unit 11's math machine bindings with their catalogue. Owned by the math machine scene.
class MathMachineExtendedData : public shared::mathmachine::MathMachineExtendedData<MathMachineData> {
public:
    // Adds no state of its own: the locale and the catalogue both go to the base. The catalogue
    // has static storage, so it outlives each instance.
    explicit MathMachineExtendedData(const std::string& locale)
        : shared::mathmachine::MathMachineExtendedData<MathMachineData>(locale, kCatalogue)
    {
    }
};

}  // namespace units::unit11::mathmachine::data
