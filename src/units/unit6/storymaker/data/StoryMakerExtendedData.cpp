#include "units/unit6/storymaker/data/StoryMakerExtendedData.h"

#include <array>
#include <utility>

namespace units::unit6::storymaker::data {

namespace {

using shared::storymaker::data::CatalogueTable;
using shared::storymaker::data::Edition;
using shared::storymaker::data::PlaceRow;
using shared::storymaker::data::StickerRow;

/// A place's backdrop: a strip of sky and ground stretched across the page, fixed in place.
constexpr StickerRow strip(std::string_view id)
{
    return StickerRow{.id = id, .scaleX = 128, .flippable = false, .touchable = false};
}

// Characters, props, then the pieces of the places in their stacking order; each place's backdrop
// is fixed at the back.
constexpr std::array kStickers{
    StickerRow{.id = "character_10", .sfx = "sfx_character_10_b"},
    StickerRow{.id = "character_08", .sfx = "sfx_character_08_a"},
    StickerRow{.id = "character_13", .sfx = "sfx_drum"},
    StickerRow{.id = "character_16", .sfx = "sfx_character_16_"},
    StickerRow{.id = "character_14", .sfx = "sfx_headphones"},
    StickerRow{.id = "character_17", .sfx = "sfx_character_17_a"},
    StickerRow{.id = "character_18", .sfx = "sfx_camera"},
    StickerRow{.id = "character_19", .sfx = "sfx_character_19_a"},
    StickerRow{.id = "character_20", .vo = "mvo_sm24_sweet_watermelon"},
    StickerRow{.id = "character_02", .sfx = "sfx_trumpet"},
    StickerRow{.id = "character_05", .sfx = "sfx_character_05_a"},
    StickerRow{.id = "character_06", .sfx = "sfx_flashlight"},
    StickerRow{.id = "character_23", .sfx = "sfx_bell"},
    StickerRow{.id = "character_24", .sfx = "sfx_sleeping"},
    StickerRow{.id = "character_07", .sfx = "sfx_character_07_a"},
    StickerRow{.id = "character_09", .sfx = "sfx_character_09_b"},
    StickerRow{.id = "character_15", .sfx = "sfx_character_15_b"},
    StickerRow{.id = "character_25", .sfx = "sfx_character_25_b"},
    StickerRow{.id = "character_01", .sfx = "sfx_bark"},
    StickerRow{.id = "character_03", .sfx = "sfx_character_03_b"},
    StickerRow{.id = "character_22", .vo = "mvo_sm24_sweet_banana"},
    StickerRow{.id = "character_21", .vo = "mvo_sm24_sweet_watermelon"},

    StickerRow{.id = "prop_01", .vo = "mvo_sm22_loud_alarmclock"},
    StickerRow{.id = "prop_02", .vo = "mvo_sm22_loud_cellphone"},
    StickerRow{.id = "prop_03", .vo = "mvo_sm22_loud_xylophone"},
    StickerRow{.id = "prop_04", .vo = "mvo_sm22_sweet_banana"},
    StickerRow{.id = "prop_05", .vo = "mvo_sm22_sweet_ice_cream"},
    StickerRow{.id = "prop_06", .vo = "mvo_sm22_sweet_cake"},
    StickerRow{.id = "prop_07", .vo = "mvo_sm22_sour_pickle"},
    StickerRow{.id = "prop_08", .vo = "mvo_sm22_sour_lemon"},
    StickerRow{.id = "prop_09", .vo = "mvo_sm22_bitter_coffee"},
    StickerRow{.id = "prop_10", .vo = "mvo_sm22_spicy_pepper"},
    StickerRow{.id = "prop_11", .vo = "mvo_sm22_salty_pretzel"},
    StickerRow{.id = "prop_12", .vo = "mvo_sm22_stinky_fish"},
    StickerRow{.id = "prop_13", .vo = "mvo_sm22_stinky_garbage"},
    StickerRow{.id = "prop_14", .sfx = "sfx_sm_generic_2_"},
    StickerRow{.id = "prop_15", .vo = "mvo_sm22_fragrant_flowers"},
    StickerRow{.id = "prop_16", .sfx = "sfx_sm_generic_3_"},
    StickerRow{.id = "prop_17", .vo = "mvo_sm22_soft_teddybear"},
    StickerRow{.id = "prop_18", .vo = "mvo_sm22_hard_rocks"},
    StickerRow{.id = "prop_20", .vo = "mvo_sm22_full_bin"},
    StickerRow{.id = "prop_21", .vo = "mvo_sm22_empty_bin"},
    StickerRow{.id = "prop_22", .sfx = "sfx_sm_generic_4_"},
    StickerRow{.id = "prop_23", .vo = "mvo_sm22_bright_lamp"},
    StickerRow{.id = "prop_24", .vo = "mvo_sm22_soft_bed"},
    StickerRow{.id = "prop_26", .sfx = "sfx_sm_generic_5_"},
    StickerRow{.id = "prop_27", .sfx = "sfx_sm_generic_6_"},

    // The classroom.
    StickerRow{.id = "bg_0201", .flippable = false, .touchable = false},
    StickerRow{.id = "bg_0202"},
    StickerRow{.id = "bg_0203"},
    StickerRow{.id = "bg_0204"},

    // The party.
    strip("bg_0302"),
    StickerRow{.id = "bg_0303"},
    StickerRow{.id = "bg_0304"},
    StickerRow{.id = "bg_0305"},
    StickerRow{.id = "bg_0306"},
    StickerRow{.id = "bg_0301"},

    // The kitchen.
    StickerRow{.id = "bg_0409", .flippable = false, .touchable = false},
    StickerRow{.id = "bg_0401"},
    StickerRow{.id = "bg_0402"},
    StickerRow{.id = "bg_0403"},
    StickerRow{.id = "bg_0404"},
    StickerRow{.id = "bg_0405"},
    StickerRow{.id = "bg_0406", .flippable = false},
    StickerRow{.id = "bg_0407"},
    StickerRow{.id = "bg_0408"},

    // The yard.
    strip("bg_0505"),
    StickerRow{.id = "bg_0506"},
    StickerRow{.id = "bg_0501"},
    StickerRow{.id = "bg_0502"},
    StickerRow{.id = "bg_0503"},
    StickerRow{.id = "bg_0504"},

    // Outside.
    strip("bg_0602"),
    StickerRow{.id = "bg_0601"},
    StickerRow{.id = "bg_0603"},
    StickerRow{.id = "bg_0604"},
    StickerRow{.id = "bg_0605"},
    StickerRow{.id = "bg_0606"},
};

constexpr std::array kPlaces{
    PlaceRow{.id = "02", .second = "mvo_sm23_places_classroom"},
    PlaceRow{.id = "03", .second = "mvo_sm23_places_party"},
    PlaceRow{.id = "04", .second = "mvo_sm23_places_kitchen"},
    PlaceRow{.id = "05", .second = "mvo_sm23_places_yard"},
    PlaceRow{.id = "06", .second = "mvo_sm23_places_outside"},
};

}  // namespace
const CatalogueTable StoryMakerExtendedData::kCatalogue{
    .edition = Edition::A, .stickers = kStickers, .places = kPlaces};

StoryMakerExtendedData::StoryMakerExtendedData(std::optional<std::string> locale, bool load)
    : StoryMakerData(std::move(locale), load)
{
    if (loaded()) {
        build(kCatalogue);
    }
}

}  // namespace units::unit6::storymaker::data
