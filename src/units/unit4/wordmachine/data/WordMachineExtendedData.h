#pragma once

#include <array>
#include <string_view>

#include "units/shared/wordmachine/WordMachineExtendedData.h"
#include "units/unit4/wordmachine/data/WordMachineData.h"

namespace units::unit4::wordmachine::data {

/// Unit 4's word videos in play order: words of feelings.
constexpr std::array<std::string_view, 15> kOrderedVideos{
    "mkds_uni11_wmn01_sht01", "mkds_uni11_wmn01_sht02", "mkds_uni11_wmn01_sht04", "mkds_uni11_wmn01_sht05",
    "mkds_uni11_wmn01_sht07", "mkds_uni11_wmn01_sht09", "mkds_uni11_wmn01_sht10", "mkds_uni11_wmn01_sht12",
    "mkds_uni11_wmn01_sht15", "mkds_uni11_wmn01_sht16", "mkds_uni11_wmn01_sht17", "mkds_uni11_wmn01_sht18",
    "mkds_uni11_wmn01_sht22", "mkds_uni11_wmn01_sht23", "mkds_uni11_wmn01_sht24",
};

/// Unit 4's word machine bindings with their play order. Owned by the word machine scene.
class WordMachineExtendedData : public shared::wordmachine::WordMachineExtendedData<WordMachineData> {
public:
    WordMachineExtendedData() : shared::wordmachine::WordMachineExtendedData<WordMachineData>(kOrderedVideos) {}
};

}  // namespace units::unit4::wordmachine::data
