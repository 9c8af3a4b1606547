/*
 * Pairs each blackboard slot with its button animation, its video, an optional second video and
 * its voice line. The entries are pointers to members of MathMachineData, so the table is a
 * compile-time constant that needs no loaded data; the shared base class receives it together with
 * the locale. Slots 3, 8 and 9 hold nullptr where the others name an _es video.
 */
#pragma once

#include <array>
#include <string>

#include "units/shared/mathmachine/MathMachineExtendedData.h"
#include "units/unit14/mathmachine/data/MathMachineData.h"

namespace units::unit14::mathmachine::data {

using Concept = shared::mathmachine::Concept<MathMachineData>;
using D = MathMachineData;

/// Unit 14's blackboard, slot 1 first: counting and comparing amounts.
constexpr std::array<Concept, 9> kCatalogue{{
    {&D::animation_btn_video01, &D::video_count, &D::video_count_es, &D::audio_mvo_mtm2_count},
    {&D::animation_btn_video02, &D::video_estimate, &D::video_estimate_es, &D::audio_mvo_mtm2_estimate},
    {&D::animation_btn_video03, &D::video_a_lot_a_little, nullptr, &D::audio_mvo_mtm2_alotalittle},
    {&D::animation_btn_video04, &D::video_more, &D::video_more_es, &D::audio_mvo_mtm2_more},
    {&D::animation_btn_video05, &D::video_less, &D::video_less_es, &D::audio_mvo_mtm2_less},
    {&D::animation_btn_video06, &D::video_mm_sht06_fewer, &D::video_mm_sht06_fewer_es, &D::audio_mvo_mtm2_fewer},
    {&D::animation_btn_video07, &D::video_equal, &D::video_equal_es, &D::audio_mvo_mtm2_equal},
    {&D::animation_btn_video08, &D::video_add, nullptr, &D::audio_mvo_mtm2_add},
    {&D::animation_btn_video09, &D::video_take_away, nullptr, &D::audio_mvo_mtm2_takeaway},
}};

/// Unit 14's math machine bindings with their catalogue. Owned by the math machine scene.
class MathMachineExtendedData : public shared::mathmachine::MathMachineExtendedData<MathMachineData> {
public:
    // Row order is slot order, so moving a row in the catalogue moves its concept on the board. A
    // new row also needs the array's size of 9 raised.
    explicit MathMachineExtendedData(const std::string& locale)
        : shared::mathmachine::MathMachineExtendedData<MathMachineData>(locale, kCatalogue)
    {
    }
};

}  // namespace units::unit14::mathmachine::data
