#pragma once

#include <array>
#include <string_view>

#include "units/shared/wordmachine/WordMachineExtendedData.h"
#include "units/unit5/wordmachine/data/WordMachineData.h"

namespace units::unit5::wordmachine::data {

/// Unit 5's word videos in play order: words of friendship.
constexpr std::array<std::string_view, 14> kOrderedVideos{
    "mkds_uni12_wmn01_sht01", "mkds_uni12_wmn01_sht02", "mkds_uni12_wmn01_sht03", "mkds_uni12_wmn01_sht05",
    "mkds_uni12_wmn01_sht06", "mkds_uni12_wmn01_sht10", "mkds_uni12_wmn01_sht15", "mkds_uni12_wmn01_sht16",
    "mkds_uni12_wmn01_sht17", "mkds_uni12_wmn01_sht18", "mkds_uni12_wmn01_sht19", "mkds_uni12_wmn01_sht20",
    "mkds_uni12_wmn01_sht21", "mkds_uni12_wmn01_sht22",
};

/// Unit 5's word machine bindings with their play order. Owned by the word machine scene.
class WordMachineExtendedData : public shared::wordmachine::WordMachineExtendedData<WordMachineData> {
public:
    WordMachineExtendedData() : shared::wordmachine::WordMachineExtendedData<WordMachineData>(kOrderedVideos) {}
};

}  // namespace units::unit5::wordmachine::data
