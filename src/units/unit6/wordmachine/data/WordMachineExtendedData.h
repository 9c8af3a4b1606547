#pragma once

#include <array>
#include <string_view>

#include "units/shared/wordmachine/WordMachineExtendedData.h"
#include "units/unit6/wordmachine/data/WordMachineData.h"

namespace units::unit6::wordmachine::data {

/// Unit 6's word videos in play order: words of the senses.
constexpr std::array<std::string_view, 20> kOrderedVideos{
    "mkds_uni13_wmn01_sht16", "mkds_uni13_wmn01_sht01", "mkds_uni13_wmn01_sht12", "mkds_uni13_wmn01_sht08",
    "mkds_uni13_wmn01_sht05", "mkds_uni13_wmn01_sht17", "mkds_uni13_wmn01_sht02", "mkds_uni13_wmn01_sht13",
    "mkds_uni13_wmn01_sht09", "mkds_uni13_wmn01_sht06", "mkds_uni13_wmn01_sht19", "mkds_uni13_wmn01_sht03",
    "mkds_uni13_wmn01_sht15", "mkds_uni13_wmn01_sht10", "mkds_uni13_wmn01_sht07", "mkds_uni13_wmn01_sht20",
    "mkds_uni13_wmn01_sht04", "mkds_uni13_wmn01_sht14", "mkds_uni13_wmn01_sht11", "mkds_uni13_wmn01_sht18",
};

/// Unit 6's word machine bindings with their play order. Owned by the word machine scene.
class WordMachineExtendedData : public shared::wordmachine::WordMachineExtendedData<WordMachineData> {
public:
    WordMachineExtendedData() : shared::wordmachine::WordMachineExtendedData<WordMachineData>(kOrderedVideos) {}
};

}  // namespace units::unit6::wordmachine::data
