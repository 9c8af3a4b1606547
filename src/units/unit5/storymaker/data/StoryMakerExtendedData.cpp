#include "units/unit5/storymaker/data/StoryMakerExtendedData.h"

#include <array>
#include <utility>

namespace units::unit5::storymaker::data {

namespace {

using shared::storymaker::data::CatalogueTable;
using shared::storymaker::data::Edition;
using shared::storymaker::data::PlaceRow;
using shared::storymaker::data::StickerRow;

// Characters, props, the prepared stories' own stickers, then the pieces of the places; each
// place's backdrop is fixed at the back.
constexpr std::array kStickers{
    StickerRow{.id = "character_01", .vo = "mvo_giggle"},
    StickerRow{.id = "character_02", .vo = "mvo_generous"},
    StickerRow{.id = "character_03", .vo = "mvo_celebrate"},
    StickerRow{.id = "character_04", .vo = "mvo_friend"},
    StickerRow{.id = "character_05", .vo = "mvo_share"},
    StickerRow{.id = "character_06", .vo = "mvo_hug"},
    StickerRow{.id = "character_07", .vo = "mvo_friendfemale"},
    StickerRow{.id = "character_08", .vo = "mvo_comfortbommi"},
    StickerRow{.id = "character_09", .vo = "mvo_encourage"},
    StickerRow{.id = "character_10", .vo = "mvo_hug"},
    StickerRow{.id = "character_11", .vo = "mvo_celebrate"},
    StickerRow{.id = "character_12", .vo = "mvo_friend"},
    StickerRow{.id = "character_13", .vo = "mvo_encourage"},
    StickerRow{.id = "character_14", .vo = "mvo_talk"},
    StickerRow{.id = "character_15", .vo = "mvo_friend"},
    StickerRow{.id = "character_16", .vo = "mvo_friendfemale"},
    StickerRow{.id = "character_17", .vo = "mvo_encourage"},
    StickerRow{.id = "character_18", .vo = "mvo_friend"},
    StickerRow{.id = "character_19", .vo = "mvo_cooperate"},
    StickerRow{.id = "character_20", .vo = "mvo_friendfemale"},

    StickerRow{.id = "prop_01", .vo = "mvo_sm22_blocks"},
    StickerRow{.id = "prop_02", .vo = "mvo_sm22_flag"},
    StickerRow{.id = "prop_03", .vo = "mvo_sm22_bed"},
    StickerRow{.id = "prop_04", .vo = "mvo_sm22_sandwich"},
    StickerRow{.id = "prop_05", .vo = "mvo_sm22_ball"},
    StickerRow{.id = "prop_06", .vo = "mvo_sm22_instruments"},
    StickerRow{.id = "prop_07", .vo = "mvo_sm22_sandbox"},
    StickerRow{.id = "prop_08", .vo = "mvo_sm22_telephone"},
    StickerRow{.id = "prop_09", .sfx = "sfx_sm_generic_1"},
    StickerRow{.id = "prop_10", .vo = "mvo_sm22_wateringcan"},
    StickerRow{.id = "prop_11", .vo = "mvo_sm22_alarmclock"},
    StickerRow{.id = "prop_12", .vo = "mvo_sm22_fruit"},
    StickerRow{.id = "prop_13", .vo = "mvo_sm22_sandcastle"},
    StickerRow{.id = "prop_14", .vo = "mvo_sm22_toyairplane"},
    StickerRow{.id = "prop_15", .vo = "mvo_sm22_toybin"},
    StickerRow{.id = "prop_16", .sfx = "sfx_sm_generic_2"},
    StickerRow{.id = "prop_17", .sfx = "sfx_sm_generic_3"},
    StickerRow{.id = "prop_18", .sfx = "sfx_sm_generic_4"},
    StickerRow{.id = "prop_19", .sfx = "sfx_sm_generic_5"},
    StickerRow{.id = "prop_33", .sfx = "sfx_sm_generic_6"},

    // Only the prepared stories show these.
    StickerRow{.id = "ss_31"},
    StickerRow{.id = "ss_32"},
    StickerRow{.id = "ss_36"},
    StickerRow{.id = "ss_37"},

    // The party.
    StickerRow{.id = "bg_0201"},
    StickerRow{.id = "bg_0202"},
    StickerRow{.id = "bg_0203", .flippable = false, .touchable = false},
    StickerRow{.id = "bg_0204"},
    StickerRow{.id = "bg_0205"},

    // The classroom.
    StickerRow{.id = "bg_0301"},
    StickerRow{.id = "bg_0302"},
    StickerRow{.id = "bg_0303", .flippable = false, .touchable = false},

    // The sandbox.
    StickerRow{.id = "bg_0401"},
    StickerRow{.id = "bg_0402"},
    StickerRow{.id = "bg_0403"},
    StickerRow{.id = "bg_0404", .flippable = false, .touchable = false},

    // The bedroom.
    StickerRow{.id = "bg_0501", .flippable = false, .touchable = false},
    StickerRow{.id = "bg_0502"},
    StickerRow{.id = "bg_0503"},

    // The sidewalk.
    StickerRow{.id = "bg_0601", .flippable = false, .touchable = false},
};

constexpr std::array kPlaces{
    PlaceRow{.id = "02", .second = "mvo_sm_places_party", .toBack = "bg_0201 bg_0203"},
    PlaceRow{.id = "03", .second = "mvo_sm_places_classroom", .toBack = "bg_0303"},
    PlaceRow{.id = "04", .second = "mvo_sm_sandbox", .toBack = "bg_0403 bg_0404"},
    PlaceRow{.id = "05", .second = "mvo_sm_places_bedroom"},
    PlaceRow{.id = "06", .second = "mvo_sm_places_sidewalk"},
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

}  // namespace units::unit5::storymaker::data
