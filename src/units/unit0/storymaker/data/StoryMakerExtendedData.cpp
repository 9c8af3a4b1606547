#include "units/unit0/storymaker/data/StoryMakerExtendedData.h"

#include <array>
#include <utility>

namespace units::unit0::storymaker::data {

namespace {

using shared::storymaker::data::CatalogueTable;
using shared::storymaker::data::Edition;
using shared::storymaker::data::PlaceRow;
using shared::storymaker::data::StickerRow;

constexpr const char* kGeneric = "sm_colocar_generico";
constexpr const char* kMedicine = "sm_colocar_medicina";

// Characters, props, then the pieces of the places in their order. Each place's backmost piece is
// its backdrop, which the child cannot pick up.
constexpr std::array kStickers{
    StickerRow{.id = "character_01", .sfx = "sm_bommi", .vo = "mvo_teacher"},
    StickerRow{.id = "character_02", .sfx = "sm_bommi", .vo = "mvo_veterinarian"},
    StickerRow{.id = "character_03", .sfx = "sm_bommi", .vo = "mvo_firehose"},
    StickerRow{.id = "character_04", .sfx = "sm_bommi", .vo = "mvo_stopsign", .flippable = false},
    StickerRow{.id = "character_05", .sfx = "sm_bommi", .vo = "mvo_bommi"},
    StickerRow{.id = "character_06", .sfx = "sm_mippo", .vo = "mvo_doctor"},
    StickerRow{.id = "character_07", .sfx = "sm_mippo", .vo = "mvo_firefighter"},
    StickerRow{.id = "character_08", .sfx = "sm_mippo", .vo = "mvo_sanitationworker"},
    StickerRow{.id = "character_09", .sfx = "sm_mippo", .vo = "mvo_constructionworker"},
    StickerRow{.id = "character_10", .sfx = "sm_mippo", .vo = "mvo_crossingguard", .flippable = false},
    StickerRow{.id = "character_12", .sfx = "sm_mippo", .vo = "mvo_mippo"},
    StickerRow{.id = "character_13", .sfx = "sm_drakko", .vo = "mvo_policeofficer"},
    StickerRow{.id = "character_14", .sfx = "sm_drakko", .vo = "mvo_mailcarrier"},
    StickerRow{.id = "character_15", .sfx = "sm_drakko", .vo = "mvo_drakko"},
    StickerRow{.id = "character_16", .sfx = "sm_drakko", .vo = "mvo_stethoscope"},
    StickerRow{.id = "character_19", .sfx = "sm_okki", .vo = "mvo_hammer"},
    StickerRow{.id = "character_20", .sfx = "sm_okki", .vo = "mvo_paramedic"},
    StickerRow{.id = "character_22", .sfx = "sm_finchon", .vo = "mvo_badge"},
    StickerRow{.id = "character_23", .sfx = "sm_finchon", .vo = "mvo_hardhat"},
    StickerRow{.id = "character_25", .sfx = "sm_pajarito", .vo = "mvo_letters"},
    StickerRow{.id = "character_26", .sfx = "sm_pajarito", .vo = "mvo_walkietalkie"},
    StickerRow{.id = "character_27", .sfx = "sm_pajarito", .vo = "mvo_firstaidkit"},
    StickerRow{.id = "character_30", .sfx = "sm_rufa", .vo = "mvo_dogbiscuit"},
    StickerRow{.id = "character_32", .sfx = "sm_marcianito"},
    StickerRow{.id = "character_33", .sfx = "sm_marcianito"},
    StickerRow{.id = "character_34", .sfx = "sm_marcianito"},
    StickerRow{.id = "character_36", .sfx = "sm_tamsel", .vo = "mvo_walkietalkie"},

    StickerRow{.id = "prop_01", .sfx = "sm_pizarra", .vo = "mvo_whiteboard", .flippable = false},
    StickerRow{.id = "prop_02", .sfx = "sm_cubodebasura", .vo = "mvo_garbagecan"},
    StickerRow{.id = "prop_03", .sfx = "sm_motor", .vo = "mvo_schoolbus"},
    StickerRow{.id = "prop_04", .sfx = "sm_motor_sirena", .vo = "mvo_policecar"},
    StickerRow{.id = "prop_05", .sfx = "sm_motor_sirena", .vo = "mvo_ambulance"},
    StickerRow{.id = "prop_06", .sfx = "sm_motor_sirena", .vo = "mvo_firetruck"},
    StickerRow{.id = "prop_07", .sfx = "sm_motor", .vo = "mvo_garbagetruck"},
    StickerRow{.id = "prop_08", .sfx = "sm_motor", .vo = "mvo_mailtruck"},
    StickerRow{.id = "prop_09", .sfx = kGeneric, .vo = "mvo_books"},
    StickerRow{.id = "prop_10", .sfx = kGeneric},
    StickerRow{.id = "prop_11", .sfx = kGeneric},
    StickerRow{.id = "prop_12", .sfx = kGeneric},
    StickerRow{.id = "prop_15", .sfx = kGeneric, .flippable = false},
    StickerRow{.id = "prop_16", .sfx = "sm_colocar_manguera"},
    StickerRow{.id = "prop_18", .sfx = kGeneric},
    StickerRow{.id = "prop_20", .sfx = kGeneric, .vo = "mvo_tree"},
    StickerRow{.id = "prop_21", .sfx = kMedicine, .vo = "mvo_medicinebottle"},
    StickerRow{.id = "prop_22", .sfx = kMedicine},
    StickerRow{.id = "prop_27", .sfx = kMedicine},
    StickerRow{.id = "prop_28", .sfx = kMedicine},
    StickerRow{.id = "prop_29", .sfx = kMedicine},
    StickerRow{.id = "prop_30", .sfx = kMedicine},
    StickerRow{.id = "prop_31", .sfx = kGeneric},
    StickerRow{.id = "prop_32", .sfx = kGeneric},
    StickerRow{.id = "prop_33", .sfx = kGeneric},
    StickerRow{.id = "prop_34", .sfx = kGeneric},
    StickerRow{.id = "prop_37", .sfx = kGeneric, .vo = "mvo_tree"},
    StickerRow{.id = "prop_38", .sfx = kGeneric, .vo = "mvo_tree"},
    StickerRow{.id = "prop_39", .sfx = kGeneric, .vo = "mvo_doghouse"},
    StickerRow{.id = "prop_40", .sfx = kMedicine, .vo = "mvo_medicinebottle"},

    // The classroom.
    StickerRow{.id = "bg_0201", .sfx = kGeneric, .flippable = false, .touchable = false},
    StickerRow{.id = "bg_0202", .sfx = kGeneric},
    StickerRow{.id = "bg_0203", .sfx = kGeneric},
    StickerRow{.id = "bg_0204", .sfx = kGeneric},
    StickerRow{.id = "bg_0205", .sfx = kGeneric},
    StickerRow{.id = "bg_0206", .sfx = kGeneric, .vo = "mvo_whiteboard", .flippable = false},
    StickerRow{.id = "bg_0207", .sfx = kGeneric, .vo = "mvo_whiteboard", .flippable = false},
    StickerRow{.id = "bg_0208", .sfx = kGeneric, .flippable = false},
    StickerRow{.id = "bg_0209", .sfx = kGeneric, .flippable = false},
    StickerRow{.id = "bg_0210", .sfx = kGeneric},
    // The doctor's office.
    StickerRow{.id = "bg_0301", .sfx = kMedicine, .vo = "mvo_medicinebottle"},
    StickerRow{.id = "bg_0302", .sfx = kMedicine, .flippable = false, .touchable = false},
    StickerRow{.id = "bg_0303", .sfx = kMedicine},
    StickerRow{.id = "bg_0304", .sfx = kMedicine},
    StickerRow{.id = "bg_0305", .sfx = kMedicine},
    StickerRow{.id = "bg_0306", .sfx = kMedicine},
    // The animal doctor's.
    StickerRow{.id = "bg_0401", .sfx = kMedicine, .flippable = false, .touchable = false},
    StickerRow{.id = "bg_0402", .sfx = kGeneric},
    StickerRow{.id = "bg_0403", .sfx = kGeneric},
    StickerRow{.id = "bg_0404", .sfx = kGeneric},
    StickerRow{.id = "bg_0405", .sfx = kGeneric},
    // The playground.
    StickerRow{.id = "bg_0501", .sfx = kGeneric, .vo = "mvo_tree"},
    StickerRow{.id = "bg_0502", .sfx = kGeneric, .vo = "mvo_tree"},
    StickerRow{.id = "bg_0503", .sfx = kGeneric, .flippable = false, .touchable = false},
    StickerRow{.id = "bg_0504", .sfx = kGeneric},
    StickerRow{.id = "bg_0505", .sfx = kGeneric},
    StickerRow{.id = "bg_0506", .sfx = kGeneric},
    // The sidewalk.
    StickerRow{.id = "bg_0601", .sfx = kGeneric},
    StickerRow{.id = "bg_0602", .sfx = kGeneric, .vo = "mvo_tree"},
    StickerRow{.id = "bg_0603", .sfx = kGeneric, .vo = "mvo_tree"},
    StickerRow{.id = "bg_0604", .sfx = kGeneric},
    StickerRow{.id = "bg_0605", .sfx = kGeneric, .flippable = false, .touchable = false},
    StickerRow{.id = "bg_0606", .sfx = kGeneric},
    StickerRow{.id = "bg_0607", .sfx = kGeneric},
    StickerRow{.id = "bg_0608", .sfx = kGeneric},
    // Outside.
    StickerRow{.id = "bg_0701", .sfx = kGeneric, .flippable = false, .touchable = false},
    StickerRow{.id = "bg_0702", .sfx = kGeneric},
    StickerRow{.id = "bg_0703", .sfx = kGeneric, .vo = "mvo_garbagecan"},
    StickerRow{.id = "bg_0704", .sfx = kGeneric, .vo = "mvo_garbagecan"},
};

constexpr std::array kPlaces{
    PlaceRow{.id = "02", .second = "mvo_sm_places_classroom"},
    PlaceRow{.id = "03", .second = "mvo_sm_places_doctor", .toBack = "bg_0302"},
    PlaceRow{.id = "04", .second = "mvo_sm_places_veterinarian", .toFront = "bg_0402"},
    PlaceRow{.id = "05", .second = "mvo_sm_places_playground", .toBack = "bg_0503"},
    PlaceRow{.id = "06", .second = "mvo_sm_places_sidewalk", .toFront = "bg_0602 bg_0601 bg_0603 bg_0604"},
    PlaceRow{.id = "07", .second = "mvo_sm_places_outside"},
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

}  // namespace units::unit0::storymaker::data
