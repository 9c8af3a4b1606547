/*
 * Lists the seven concepts of the blackboard and hands the list, with the locale, to the shared
 * base class. The entries name members of MathMachineData by address, so the table is a
 * compile-time constant and holds no loaded picture, film or sound. The fifth and sixth concepts
 * name a second film, and the other five have null in that place.
 */
#pragma once

#include <array>
#include <string>

#include "units/shared/mathmachine/MathMachineExtendedData.h"
#include "units/unit13/mathmachine/data/MathMachineData.h"

namespace units::unit13::mathmachine::data {

using Concept = shared::mathmachine::Concept<MathMachineData>;
using D = MathMachineData;

/// Unit 13's blackboard, slot 1 first: comparing and ordering.
constexpr std::array<Concept, 7> kCatalogue{{
    {&D::animation_btn_video01, &D::video_mm_sht01_most_least, nullptr, &D::audio_mvo_mtm2_mostleast},
    {&D::animation_btn_video02, &D::video_mm_sht02_first_last, nullptr, &D::audio_mvo_mtm2_firstlast},
    {&D::animation_btn_video03, &D::video_mm_sht03_before_after, nullptr, &D::audio_mvo_mtm2_beforeafter},
    {&D::animation_btn_video04, &D::video_mm_sht04_more_less, nullptr, &D::audio_mvo_mtm2_moreless},
    {&D::animation_btn_video05, &D::video_mm_sht05_greater_than, &D::video_mm_sht05_greater_than_es,
     &D::audio_mvo_mtm2_greaterthan},
    {&D::animation_btn_video06, &D::video_mm_sht06_fewer, &D::video_mm_sht06_fewer_es, &D::audio_mvo_mtm2_fewer},
    {&D::animation_btn_video07, &D::video_mm_sht07_same_and_different, nullptr, &D::audio_mvo_mtm2_same_and_different},
}};

/// Unit 13's math machine bindings with their catalogue. Owned by the math machine scene.
class MathMachineExtendedData : public shared::mathmachine::MathMachineExtendedData<MathMachineData> {
public:
    // The catalogue has static storage, so it outlives these bindings however the base refers to
    // it.
    explicit MathMachineExtendedData(const std::string& locale)
        : shared::mathmachine::MathMachineExtendedData<MathMachineData>(locale, kCatalogue)
    {
    }
};

}  // namespace units::unit13::mathmachine::data
