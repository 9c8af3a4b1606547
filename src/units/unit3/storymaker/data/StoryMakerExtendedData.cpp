#include "units/unit3/storymaker/data/StoryMakerExtendedData.h"

#include <array>
#include <utility>

namespace units::unit3::storymaker::data {

namespace {

using shared::storymaker::data::CatalogueTable;
using shared::storymaker::data::Edition;
using shared::storymaker::data::PlaceRow;
using shared::storymaker::data::StickerRow;

// Characters, props, then the pieces of the places; each place's backdrop (its room, its
// lanterns, its wall of paints, its garden, its yard) is fixed at the back.
constexpr std::array kStickers{
    StickerRow{.id = "character_01", .sfx = "sfx_friends_01_mippobucket", .vo = "mvo_sm_sticker_paintbucket"},
    StickerRow{.id = "character_02", .sfx = "sfx_friends_02_mipporoll", .vo = "mvo_sm_sticker_paintroller"},
    StickerRow{.id = "character_03", .sfx = "sfx_friends_03_mipporemote", .vo = "mvo_sm_sticker_remote"},
    StickerRow{.id = "character_04", .sfx = "sfx_friends_05_mippofacepaint"},
    StickerRow{.id = "character_05", .sfx = "sfx_friends_06_drakkoroll", .vo = "mvo_sm_sticker_paintroller"},
    StickerRow{.id = "character_06", .sfx = "sfx_friends_07_drakkobrush", .vo = "mvo_sm_sticker_paintbrush"},
    StickerRow{.id = "character_07", .sfx = "sfx_friends_08_drakkoartist", .vo = "mvo_sm_sticker_paintpalette"},
    StickerRow{.id = "character_08", .sfx = "sfx_friends_09_drakkorock", .vo = "mvo_sm_sticker_paintbrush"},
    StickerRow{.id = "character_09", .sfx = "sfx_friends_10_pulpocolors"},
    StickerRow{.id = "character_10", .sfx = "sfx_friends_31_pulpopaint", .vo = "mvo_sm_sticker_paintbrushes"},
    StickerRow{.id = "character_11", .sfx = "sfx_friends_11_tamselhello"},
    StickerRow{.id = "character_12", .sfx = "sfx_friends_12_tamseljumps"},
    StickerRow{.id = "character_13", .sfx = "sfx_friends_29_tamselroll", .vo = "mvo_sm_sticker_paintroller"},
    StickerRow{.id = "character_14", .sfx = "sfx_friends_30_tamselbrush", .vo = "mvo_sm_sticker_paintbrush"},
    StickerRow{.id = "character_15", .sfx = "sfx_friends_28_pajaritobrush", .vo = "mvo_sm_sticker_paintbrush"},
    StickerRow{.id = "character_16", .sfx = "sfx_friends_27_pajaritobucket", .vo = "mvo_sm_sticker_paintbucket"},
    StickerRow{.id = "character_17", .sfx = "sfx_friends_13_pajaritofly"},
    StickerRow{.id = "character_18", .sfx = "sfx_friends_14_pajaritojumps"},
    StickerRow{.id = "character_19", .sfx = "sfx_friends_15_bommibucket", .vo = "mvo_sm_sticker_paintbucket"},
    StickerRow{.id = "character_20", .sfx = "sfx_friends_16_bommihello", .vo = "mvo_sm_sticker_paintpalette"},
    StickerRow{.id = "character_21", .sfx = "sfx_friends_17_greenalien", .vo = "mvo_sm_sticker_greenalien"},
    StickerRow{.id = "character_22", .sfx = "sfx_friends_18_greenalienjumps", .vo = "mvo_sm_sticker_greenalien"},
    StickerRow{.id = "character_23", .sfx = "sfx_friends_19_pinkalien", .vo = "mvo_sm_sticker_pinkalien"},
    StickerRow{.id = "character_24", .sfx = "sfx_friends_20_violetalien", .vo = "mvo_sm_sticker_lavenderalien"},
    StickerRow{.id = "character_25", .sfx = "sfx_friends_21_bluealien", .vo = "mvo_sm_sticker_turquoisealien"},
    StickerRow{.id = "character_26", .sfx = "sfx_friends_22_yellowalien", .vo = "mvo_sm_sticker_yellowalien"},

    StickerRow{.id = "prop_01", .sfx = "sfx_things_01_yellowrock", .vo = "mvo_sm_sticker_yellowrock"},
    StickerRow{.id = "prop_02", .sfx = "sfx_things_02_redrock", .vo = "mvo_sm_sticker_redrock"},
    StickerRow{.id = "prop_03", .sfx = "sfx_things_03_purplerock", .vo = "mvo_sm_sticker_purplerock"},
    StickerRow{.id = "prop_04", .sfx = "sfx_things_04_bluerock", .vo = "mvo_sm_sticker_bluerock"},
    StickerRow{.id = "prop_05", .sfx = "sfx_things_05_standempty", .vo = "mvo_sm_sticker_easel"},
    StickerRow{.id = "prop_06", .sfx = "sfx_things_06_standorange", .vo = "mvo_sm_sticker_painting"},
    StickerRow{.id = "prop_07", .sfx = "sfx_things_07_standflower", .vo = "mvo_sm_sticker_painting"},
    StickerRow{.id = "prop_08", .sfx = "sfx_things_08_standabstract", .vo = "mvo_sm_sticker_painting"},
    StickerRow{.id = "prop_09", .sfx = "sfx_things_09_yellowflower", .vo = "mvo_sm_sticker_orangeflower"},
    StickerRow{.id = "prop_10", .sfx = "sfx_things_10_blueflower", .vo = "mvo_sm_sticker_blueflower"},
    StickerRow{.id = "prop_11", .sfx = "sfx_things_11_orangeflower", .vo = "mvo_sm_sticker_redflower"},
    StickerRow{.id = "prop_12", .sfx = "sfx_things_12_flowerpotyellow", .vo = "mvo_sm_sticker_yellowflower"},
    StickerRow{.id = "prop_13", .sfx = "sfx_things_13_flowerpotpurple", .vo = "mvo_sm_sticker_purpleflower"},
    StickerRow{.id = "prop_14", .sfx = "sfx_things_14_bigyellowflower", .vo = "mvo_sm_sticker_yellowflower"},
    StickerRow{.id = "prop_15", .sfx = "sfx_things_15_rainbow"},

    // The playroom.
    StickerRow{.id = "bg_0201", .sfx = "sfx_places_02_room_02_ball", .vo = "mvo_sm_sticker_ball"},
    StickerRow{.id = "bg_0202",
               .sfx = "sfx_places_02_room_01_carpet",
               .vo = "mvo_sm_sticker_rug",
               .flippable = false,
               .touchable = false},
    StickerRow{.id = "bg_0203", .sfx = "sfx_places_02_room_03_shelving", .vo = "mvo_sm_sticker_shelf"},
    StickerRow{.id = "bg_0204", .sfx = "sfx_places_02_room_07_table", .vo = "mvo_sm_sticker_table"},
    StickerRow{.id = "bg_0205", .sfx = "sfx_places_02_room_04_window", .vo = "mvo_sm_sticker_window"},
    StickerRow{.id = "bg_0206", .sfx = "sfx_places_02_room_05_clock", .vo = "mvo_sm_sticker_clock"},
    StickerRow{.id = "bg_0207", .sfx = "sfx_places_02_room_06_door", .vo = "mvo_sm_sticker_door"},
    // The party.
    StickerRow{.id = "bg_0301", .sfx = "sfx_places_03_party_01_table", .vo = "mvo_sm_sticker_cakeballoons"},
    StickerRow{.id = "bg_0302",
               .sfx = "sfx_places_03_party_02_lanterns",
               .vo = "mvo_sm_sticker_lanterns",
               .flippable = false,
               .touchable = false},
    // The art studio.
    StickerRow{.id = "bg_0401", .sfx = "sfx_places_04_arts_04_stand", .vo = "mvo_sm_sticker_easel"},
    StickerRow{.id = "bg_0402",
               .sfx = "sfx_places_04_arts_03_drawer",
               .vo = "mvo_sm_sticker_ink",
               .flippable = false,
               .touchable = false},
    StickerRow{.id = "bg_0403", .sfx = "sfx_places_04_arts_01_chair", .vo = "mvo_sm_sticker_fruit"},
    StickerRow{.id = "bg_0404", .sfx = "sfx_places_04_arts_02_paper", .vo = "mvo_sm_sticker_drawing"},
    StickerRow{.id = "bg_0405", .sfx = "sfx_places_04_arts_02_paper", .vo = "mvo_sm_sticker_drawing"},
    StickerRow{.id = "bg_0406", .sfx = "sfx_places_04_arts_02_paper", .vo = "mvo_sm_sticker_drawing"},
    StickerRow{.id = "bg_0407", .sfx = "sfx_places_04_arts_02_paper", .vo = "mvo_sm_sticker_drawing"},
    // The garden.
    StickerRow{.id = "bg_0501", .sfx = "sfx_places_05_garden_02_bucket", .vo = "mvo_sm_sticker_paintbucket"},
    StickerRow{.id = "bg_0502", .sfx = "sfx_places_05_garden_01_rocks", .vo = "mvo_sm_sticker_rocks"},
    StickerRow{.id = "bg_0503", .sfx = "sfx_places_05_garden_04_flowerpots", .vo = "mvo_sm_sticker_flowers"},
    StickerRow{.id = "bg_0504",
               .sfx = "sfx_places_05_garden_03_flowers",
               .vo = "mvo_sm_sticker_flowers",
               .flippable = false,
               .touchable = false},
    // Outside.
    StickerRow{.id = "bg_0801", .sfx = "sfx_places_06_outside_02_table", .vo = "mvo_sm_sticker_table"},
    StickerRow{.id = "bg_0802",
               .sfx = "sfx_places_06_outside_01_rocks",
               .vo = "mvo_sm_sticker_rocks",
               .flippable = false,
               .touchable = false},
    StickerRow{.id = "bg_0803", .sfx = "sfx_places_06_outside_03_flowerpots", .vo = "mvo_sm_sticker_flowers"},
};

constexpr std::array kPlaces{
    PlaceRow{.id = "02", .second = "mvo_sm_places_playroom", .toFront = "bg_0204", .toBack = "bg_0202"},
    PlaceRow{.id = "03", .second = "mvo_sm_places_party", .toFront = "bg_0301"},
    PlaceRow{.id = "04", .second = "mvo_sm_places_artstudio", .toFront = "bg_0401"},
    PlaceRow{.id = "05", .second = "mvo_sm_places_garden", .toBack = "bg_0504"},
    PlaceRow{.id = "08", .second = "mvo_sm_places_garden", .toBack = "bg_0802"},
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

}  // namespace units::unit3::storymaker::data
