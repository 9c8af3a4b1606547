#include "units/unit4/storymaker/data/StoryMakerExtendedData.h"

#include <array>
#include <utility>

namespace units::unit4::storymaker::data {

namespace {

using shared::storymaker::data::CatalogueTable;
using shared::storymaker::data::Edition;
using shared::storymaker::data::PlaceRow;
using shared::storymaker::data::StickerRow;

// Characters, props, the prepared stories' own stickers, then the pieces of the places in their
// stacking order; each place's backdrop is fixed at the back.
constexpr std::array kStickers{
    StickerRow{.id = "character_02", .vo = "mvo_excitedmippo"},
    StickerRow{.id = "character_03", .vo = "mvo_shymippo"},
    StickerRow{.id = "character_04", .vo = "mvo_bravemippo"},
    StickerRow{.id = "character_05", .vo = "mvo_sadmippo"},
    StickerRow{.id = "character_06", .vo = "mvo_worriedmippo"},
    StickerRow{.id = "character_11", .vo = "mvo_scaredcaterpillar"},
    StickerRow{.id = "character_13", .vo = "mvo_drakko"},
    StickerRow{.id = "character_14", .vo = "mvo_grouchydrakko"},
    StickerRow{.id = "character_15"},
    StickerRow{.id = "character_16", .vo = "mvo_bravedrakko"},
    StickerRow{.id = "character_20", .vo = "mvo_bommi"},
    StickerRow{.id = "character_21", .vo = "mvo_lonelybommi"},
    StickerRow{.id = "character_24", .vo = "mvo_happybommi"},
    StickerRow{.id = "character_25", .vo = "mvo_proudbommi"},
    StickerRow{.id = "character_27", .vo = "mvo_kindbommi"},
    StickerRow{.id = "character_28", .vo = "mvo_okki"},
    StickerRow{.id = "character_29", .vo = "mvo_delightedokki"},
    StickerRow{.id = "character_30", .vo = "mvo_angryokki"},
    StickerRow{.id = "character_31", .vo = "mvo_kindokki"},
    StickerRow{.id = "character_32", .vo = "mvo_happyrufa"},
    StickerRow{.id = "character_33"},
    StickerRow{.id = "character_35"},

    StickerRow{.id = "prop_01", .vo = "mvo_airplane"},
    StickerRow{.id = "prop_02", .vo = "mvo_blocktower"},
    StickerRow{.id = "prop_03", .vo = "mvo_bats"},
    StickerRow{.id = "prop_04", .vo = "mvo_presents"},
    StickerRow{.id = "prop_05", .vo = "mvo_feelings"},
    StickerRow{.id = "prop_06", .vo = "mvo_ball"},
    StickerRow{.id = "prop_07", .vo = "mvo_puzzle"},
    StickerRow{.id = "prop_08", .vo = "mvo_painting"},
    StickerRow{.id = "prop_09", .vo = "mvo_groceries"},
    StickerRow{.id = "prop_10", .vo = "mvo_tree"},
    StickerRow{.id = "prop_11", .vo = "mvo_picnicblanket"},
    StickerRow{.id = "prop_12", .vo = "mvo_bug"},
    StickerRow{.id = "prop_13", .vo = "mvo_rainbow"},
    StickerRow{.id = "prop_14", .vo = "mvo_sandcastle"},
    StickerRow{.id = "prop_15", .vo = "mvo_balloons"},
    StickerRow{.id = "prop_16", .vo = "mvo_icecream"},
    StickerRow{.id = "prop_17", .vo = "mvo_snowman"},
    StickerRow{.id = "prop_29", .vo = "mvo_chicks"},
    StickerRow{.id = "prop_19", .vo = "mvo_spaceship"},
    StickerRow{.id = "prop_20", .vo = "mvo_rabbit"},
    StickerRow{.id = "prop_21", .vo = "mvo_birthdaycake"},
    StickerRow{.id = "prop_22", .vo = "mvo_trophy"},
    StickerRow{.id = "prop_23", .vo = "mvo_medicine"},

    // Only the prepared stories show these.
    StickerRow{.id = "ss_character_07"},
    StickerRow{.id = "ss_character_08"},
    StickerRow{.id = "ss_character_09"},
    StickerRow{.id = "ss_character_10"},
    StickerRow{.id = "ss_character_12"},
    StickerRow{.id = "ss_character_17"},
    StickerRow{.id = "ss_character_18"},
    StickerRow{.id = "ss_character_19"},
    StickerRow{.id = "ss_character_22"},
    StickerRow{.id = "ss_character_23"},
    StickerRow{.id = "ss_character_34"},
    StickerRow{.id = "ss_character_35"},
    StickerRow{.id = "ss_character_36"},
    StickerRow{.id = "ss_character_37"},
    StickerRow{.id = "ss_character_38"},
    StickerRow{.id = "ss_prop_24"},
    StickerRow{.id = "ss_prop_26"},
    StickerRow{.id = "ss_prop_27"},
    StickerRow{.id = "ss_prop_28"},

    // The classroom.
    StickerRow{.id = "bg_0101", .flippable = false, .touchable = false},
    StickerRow{.id = "bg_0102"},
    StickerRow{.id = "bg_0103"},
    StickerRow{.id = "bg_0104", .flippable = false},
    StickerRow{.id = "bg_0105"},
    StickerRow{.id = "bg_0107"},
    StickerRow{.id = "bg_0108", .flippable = false},
    StickerRow{.id = "bg_0109"},

    // The sidewalk.
    StickerRow{.id = "bg_0205", .flippable = false, .touchable = false},
    StickerRow{.id = "bg_0206"},
    StickerRow{.id = "bg_0201"},
    StickerRow{.id = "bg_0202"},
    StickerRow{.id = "bg_0203"},
    StickerRow{.id = "bg_0204"},

    // The bedroom.
    StickerRow{.id = "bg_0301", .flippable = false, .touchable = false},
    StickerRow{.id = "bg_0302"},
    StickerRow{.id = "bg_0303"},
    StickerRow{.id = "bg_0304"},

    // The party.
    StickerRow{.id = "bg_0405", .flippable = false, .touchable = false},
    StickerRow{.id = "bg_0406"},
    StickerRow{.id = "bg_0401"},
    StickerRow{.id = "bg_0402"},
    StickerRow{.id = "bg_0403"},
    StickerRow{.id = "bg_0404"},

    // The kitchen.
    StickerRow{.id = "bg_0505", .flippable = false, .touchable = false},
    StickerRow{.id = "bg_0501", .flippable = false},
    StickerRow{.id = "bg_0503"},
    StickerRow{.id = "bg_0504"},
    StickerRow{.id = "bg_0502"},

    // The playground.
    StickerRow{.id = "bg_0604", .flippable = false, .touchable = false},
    StickerRow{.id = "bg_0601"},
    StickerRow{.id = "bg_0602"},
    StickerRow{.id = "bg_0603"},
    StickerRow{.id = "bg_0605"},
    StickerRow{.id = "bg_0606"},
    StickerRow{.id = "bg_0608"},
};

constexpr std::array kPlaces{
    PlaceRow{.id = "01", .second = "mvo_sm_places_classroom"},
    PlaceRow{.id = "02", .second = "mvo_sm_places_sidewalk"},
    PlaceRow{.id = "03", .second = "mvo_sm_places_bedroom"},
    PlaceRow{.id = "04", .second = "mvo_sm_places_party"},
    PlaceRow{.id = "05", .second = "mvo_sm_places_kitchen"},
    PlaceRow{.id = "06", .second = "mvo_sm_places_playground"},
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

}  // namespace units::unit4::storymaker::data
