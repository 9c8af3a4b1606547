#include "units/unit7/storymaker/data/StoryMakerExtendedData.h"

#include <array>
#include <utility>

namespace units::unit7::storymaker::data {

namespace {

using shared::storymaker::data::CatalogueTable;
using shared::storymaker::data::Edition;
using shared::storymaker::data::PlaceRow;
using shared::storymaker::data::StickerRow;

// Characters, props, then the pieces of the places; each place's backdrop is fixed at the back.
constexpr std::array kStickers{
    StickerRow{.id = "character_01", .vo = "mvo_pajamas"},
    StickerRow{.id = "character_02", .vo = "mvo_book"},
    StickerRow{.id = "character_03", .vo = "mvo_toothbrush"},
    StickerRow{.id = "character_04", .vo = "mvo_sm_friends_washdishes"},
    StickerRow{.id = "character_05", .vo = "mvo_sm_friends_eat"},
    StickerRow{.id = "character_06", .vo = "mvo_sm_friends_draw"},
    StickerRow{.id = "character_07", .vo = "mvo_sm_friends_sleep"},
    StickerRow{.id = "character_08", .vo = "mvo_sm_friends_play"},
    StickerRow{.id = "character_09", .vo = "mvo_sm_friends_shovel"},
    StickerRow{.id = "character_10", .vo = "mvo_lunch"},
    StickerRow{.id = "character_11", .vo = "mvo_jumprope"},
    StickerRow{.id = "character_12", .vo = "mvo_sm_backpack"},
    StickerRow{.id = "character_13", .sfx = "sfx_mippo_laughing_a"},
    StickerRow{.id = "character_14", .sfx = "sfx_mippo_laughing_a"},
    StickerRow{.id = "character_15", .vo = "mvo_sm_friends_shampoo"},
    StickerRow{.id = "character_16", .sfx = "sfx_bommitrumpet"},
    StickerRow{.id = "character_17", .vo = "mvo_sm_friends_bath"},
    StickerRow{.id = "character_18", .vo = "mvo_sm_friends_eat"},
    StickerRow{.id = "character_19"},
    StickerRow{.id = "character_20", .vo = "mvo_sm_friends_eat"},
    StickerRow{.id = "character_21"},
    StickerRow{.id = "character_22", .sfx = "sfx_drakkohappyquack"},
    StickerRow{.id = "character_23", .vo = "mvo_sm_friends_bath"},
    StickerRow{.id = "character_24", .vo = "mvo_sm_cap"},
    StickerRow{.id = "character_25", .vo = "mvo_sm_friends_eat"},

    StickerRow{.id = "prop_01", .vo = "mvo_lamp"},
    StickerRow{.id = "prop_02", .vo = "mvo_sm_shirts"},
    StickerRow{.id = "prop_03", .vo = "mvo_sm_hangers"},
    StickerRow{.id = "prop_04", .vo = "mvo_sm_cap"},
    StickerRow{.id = "prop_05", .vo = "mvo_pajamas"},
    StickerRow{.id = "prop_06", .vo = "mvo_bed"},
    StickerRow{.id = "prop_07", .vo = "mvo_sm_boots"},
    StickerRow{.id = "prop_08", .vo = "mvo_sm_hat"},
    StickerRow{.id = "prop_09", .vo = "mvo_sm_pillow"},
    StickerRow{.id = "prop_10", .vo = "mvo_alarmclock"},
    StickerRow{.id = "prop_11", .vo = "mvo_soap"},
    StickerRow{.id = "prop_12", .vo = "mvo_towel"},
    StickerRow{.id = "prop_13", .vo = "mvo_sm_water"},
    StickerRow{.id = "prop_14", .vo = "mvo_sm_bubbles"},
    StickerRow{.id = "prop_15", .vo = "mvo_sm_stool"},
    StickerRow{.id = "prop_16", .vo = "mvo_sm_toilet"},
    StickerRow{.id = "prop_17", .vo = "mvo_toothbrush"},
    StickerRow{.id = "prop_18", .vo = "mvo_toothpaste"},
    StickerRow{.id = "prop_19", .vo = "mvo_bathmat"},
    StickerRow{.id = "prop_20", .vo = "mvo_plates"},
    StickerRow{.id = "prop_21", .vo = "mvo_table"},
    StickerRow{.id = "prop_22", .vo = "mvo_sm_salad"},
    StickerRow{.id = "prop_23", .vo = "mvo_cup"},
    StickerRow{.id = "prop_24", .vo = "mvo_sm_tablecloth"},
    StickerRow{.id = "prop_25", .vo = "mvo_chair"},
    StickerRow{.id = "prop_26", .vo = "mvo_table"},
    StickerRow{.id = "prop_27", .vo = "mvo_sm_milk"},
    StickerRow{.id = "prop_28", .vo = "mvo_sm_muffins"},
    StickerRow{.id = "prop_29", .vo = "mvo_sm_backpack"},
    StickerRow{.id = "prop_30", .vo = "mvo_cerealbowl"},
    StickerRow{.id = "prop_31", .vo = "mvo_sm_spoon"},
    StickerRow{.id = "prop_32", .vo = "mvo_sm_bottle"},
    StickerRow{.id = "prop_33", .vo = "mvo_sm_glass"},
    StickerRow{.id = "prop_34", .vo = "mvo_sm_doll"},
    StickerRow{.id = "prop_35", .vo = "mvo_book"},
    StickerRow{.id = "prop_36", .vo = "mvo_bin"},
    StickerRow{.id = "prop_37", .vo = "mvo_sm_trucks"},
    StickerRow{.id = "prop_38", .vo = "mvo_sm_mat"},
    StickerRow{.id = "prop_39", .vo = "mvo_sm_balls"},
    StickerRow{.id = "prop_40", .vo = "mvo_sm_balls"},
    StickerRow{.id = "prop_41", .vo = "mvo_sm_balls"},
    StickerRow{.id = "prop_42", .vo = "mvo_sm_coloringbooks"},
    StickerRow{.id = "prop_43", .vo = "mvo_sm_bucket"},
    StickerRow{.id = "prop_44", .vo = "mvo_swing"},
    StickerRow{.id = "prop_45", .vo = "mvo_slide"},
    StickerRow{.id = "prop_46", .vo = "mvo_sm_ladder"},
    StickerRow{.id = "prop_47", .vo = "mvo_sandbox"},
    StickerRow{.id = "prop_48", .vo = "mvo_sm_hat"},
    StickerRow{.id = "prop_49"},
    StickerRow{.id = "prop_50", .vo = "mvo_window"},
    StickerRow{.id = "prop_51", .vo = "mvo_sm_plate"},
    StickerRow{.id = "prop_52", .vo = "mvo_sm_cups"},
    StickerRow{.id = "prop_53", .vo = "mvo_chair"},
    StickerRow{.id = "prop_54", .vo = "mvo_window"},
    StickerRow{.id = "prop_55"},
    StickerRow{.id = "prop_56"},
    StickerRow{.id = "prop_57"},
    StickerRow{.id = "prop_58", .vo = "mvo_schoolbus", .flippable = false},

    // The bedroom.
    StickerRow{.id = "bg_0101", .vo = "mvo_sm_wardrobe"},
    StickerRow{.id = "bg_0102"},
    StickerRow{.id = "bg_0103", .flippable = false, .touchable = false},

    // The kitchen.
    StickerRow{.id = "bg_0201", .vo = "mvo_sm_refrigerator"},
    StickerRow{.id = "bg_0202", .vo = "mvo_sm_kitchen_sink"},
    StickerRow{.id = "bg_0203", .flippable = false, .touchable = false},
    StickerRow{.id = "bg_0204", .flippable = false},

    // The bathroom.
    StickerRow{.id = "bg_0301", .vo = "mvo_sm_mirror"},
    StickerRow{.id = "bg_0302", .vo = "mvo_towel"},
    StickerRow{.id = "bg_0303", .flippable = false},
    StickerRow{.id = "bg_0304", .flippable = false, .touchable = false},
    StickerRow{.id = "bg_0305", .vo = "mvo_sm_bathroom_sink"},

    // The classroom.
    StickerRow{.id = "bg_0401", .vo = "mvo_sm_whitebookshelf"},
    StickerRow{.id = "bg_0402", .vo = "mvo_sm_markers", .flippable = false},
    StickerRow{.id = "bg_0403", .flippable = false},
    StickerRow{.id = "bg_0404", .flippable = false, .touchable = false},
    StickerRow{.id = "bg_0405", .vo = "mvo_sm_stool"},
    StickerRow{.id = "bg_0406"},

    // The playground.
    StickerRow{.id = "bg_0501", .flippable = false, .touchable = false},
    StickerRow{.id = "bg_0502"},
    StickerRow{.id = "bg_0503"},
    StickerRow{.id = "bg_0504", .vo = "mvo_sm_places_playground"},
    StickerRow{.id = "bg_0505"},
    StickerRow{.id = "bg_0506"},
};

constexpr std::array kPlaces{
    PlaceRow{.id = "01", .second = "mvo_sm_places_bedroom", .toFront = "bg_0102", .toBack = "bg_0103"},
    PlaceRow{.id = "02", .second = "mvo_sm_places_kitchen", .toBack = "bg_0203"},
    PlaceRow{.id = "03", .second = "mvo_sm_places_bathroom", .toBack = "bg_0304"},
    PlaceRow{.id = "04", .second = "mvo_sm_places_classroom", .toBack = "bg_0404"},
    PlaceRow{.id = "05", .second = "mvo_sm_places_playground", .toFront = "bg_0503"},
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

}  // namespace units::unit7::storymaker::data
