#include "units/unit2/storymaker/data/StoryMakerExtendedData.h"

#include <array>
#include <utility>

namespace units::unit2::storymaker::data {

namespace {

using shared::storymaker::data::CatalogueTable;
using shared::storymaker::data::Edition;
using shared::storymaker::data::PlaceRow;
using shared::storymaker::data::StickerRow;

constexpr const char* kSkates = "sfx_sm_sticker_iceskates";
constexpr const char* kWind = "sfx_sm_sticker_wind";
constexpr const char* kFlower = "sfx_sm_sticker_generic_flower_1";

/// A place's backdrop: a strip of sky and ground stretched across the page, fixed in place.
constexpr StickerRow backdrop(std::string_view id)
{
    return StickerRow{.id = id, .scaleX = 128, .flippable = false, .touchable = false};
}

constexpr std::array kStickers{
    StickerRow{.id = "character_01", .vo = "mvo_sm_sticker_scarfmittens"},
    StickerRow{.id = "character_03", .sfx = kWind, .vo = "mvo_sm_sticker_kite"},
    StickerRow{.id = "character_04"},
    StickerRow{.id = "character_05", .sfx = kSkates, .vo = "mvo_sm_sticker_iceskates"},
    StickerRow{.id = "character_06", .vo = "mvo_sm_sticker_sunglasses"},
    StickerRow{.id = "character_07", .vo = "mvo_sm_sticker_rainboots"},
    StickerRow{.id = "character_08", .sfx = "sfx_sm_sticker_okkilaughing", .vo = "mvo_sm_sticker_sled"},
    StickerRow{.id = "character_09"},
    StickerRow{.id = "character_10", .vo = "mvo_sm_sticker_scarf"},
    StickerRow{.id = "character_11", .vo = "mvo_sm_sticker_umbrella"},
    StickerRow{.id = "character_12", .sfx = kSkates, .vo = "mvo_sm_sticker_iceskates"},
    StickerRow{.id = "character_13"},
    StickerRow{.id = "character_14"},
    StickerRow{.id = "character_15", .vo = "mvo_sm_sticker_butterfly"},
    StickerRow{.id = "character_16"},
    StickerRow{.id = "character_17"},
    StickerRow{.id = "character_18", .vo = "mvo_sm_sticker_sunglasses"},
    StickerRow{.id = "character_19", .vo = "mvo_sm_sticker_umbrella"},
    StickerRow{.id = "character_20"},
    StickerRow{.id = "character_21"},
    StickerRow{.id = "character_22", .sfx = kSkates, .vo = "mvo_sm_sticker_iceskates"},
    StickerRow{.id = "character_23"},

    StickerRow{.id = "prop_01", .vo = "mvo_sm_sticker_cloudy"},
    StickerRow{.id = "prop_02", .sfx = "sfx_sm_rain", .vo = "mvo_sm_sticker_rainy"},
    StickerRow{.id = "prop_03", .sfx = "sfx_sm_thunder", .vo = "mvo_sm_sticker_lightning"},
    StickerRow{.id = "prop_04", .sfx = "sfx_sm_sticker_snowy", .vo = "mvo_sm_sticker_snowy"},
    StickerRow{.id = "prop_05", .sfx = "sfx_sm_sticker_ice", .vo = "mvo_sm_sticker_ice"},
    StickerRow{.id = "prop_06", .sfx = "sfx_sm_sticker_sunny", .vo = "mvo_sm_sticker_sunny"},
    StickerRow{.id = "prop_07", .sfx = "sfx_sm_rainbow", .vo = "mvo_rainbow"},
    StickerRow{.id = "prop_08", .vo = "mvo_weathervane"},
    StickerRow{.id = "prop_09", .sfx = "sfx_sm_sticker_cold", .vo = "mvo_sm_sticker_cold"},
    StickerRow{.id = "prop_10", .sfx = "sfx_sm_sticker_hot", .vo = "mvo_sm_sticker_hot"},
    StickerRow{.id = "prop_11", .sfx = kWind, .vo = "mvo_sm_sticker_kite"},
    StickerRow{.id = "prop_12", .sfx = kFlower, .vo = "mvo_sm_sticker_flowers"},
    StickerRow{.id = "prop_13", .sfx = kFlower, .vo = "mvo_sm_sticker_flowers"},
    StickerRow{.id = "prop_14"},
    StickerRow{.id = "prop_15", .vo = "mvo_sm_sticker_umbrella"},
    StickerRow{.id = "prop_16", .vo = "mvo_sm_sticker_ball"},
    StickerRow{.id = "prop_17"},
    StickerRow{.id = "prop_18"},
    StickerRow{.id = "prop_19"},
    StickerRow{.id = "prop_20"},
    StickerRow{.id = "prop_21"},
    StickerRow{.id = "prop_22", .sfx = "sfx_sm_leaves", .vo = "mvo_sm_sticker_leaves"},
    StickerRow{.id = "prop_23"},
    StickerRow{.id = "prop_24"},
    StickerRow{.id = "prop_25", .sfx = "sfx_sm_snowman", .vo = "mvo_sm_snowman"},
    StickerRow{.id = "prop_26", .sfx = kSkates, .vo = "mvo_sm_sticker_sled"},
    StickerRow{.id = "prop_27"},
    StickerRow{.id = "prop_28"},
    StickerRow{.id = "prop_29"},
    StickerRow{.id = "prop_30"},

    // Summer.
    backdrop("bg_0101"),
    StickerRow{.id = "bg_0102"},
    StickerRow{.id = "bg_0103"},
    // Fall.
    backdrop("bg_0201"),
    StickerRow{.id = "bg_0204"},
    StickerRow{.id = "bg_0205"},
    StickerRow{.id = "bg_0206"},
    StickerRow{.id = "bg_0207"},
    StickerRow{.id = "bg_0208"},
    StickerRow{.id = "bg_0209"},
    StickerRow{.id = "bg_0210"},
    StickerRow{.id = "bg_0211"},
    StickerRow{.id = "bg_0212"},
    StickerRow{.id = "bg_0213"},
    // Winter.
    backdrop("bg_0301"),
    StickerRow{.id = "bg_0302"},
    StickerRow{.id = "bg_0303"},
    StickerRow{.id = "bg_0304"},
    StickerRow{.id = "bg_0305"},
    StickerRow{.id = "bg_0306"},
    // Spring.
    backdrop("bg_0401"),
    StickerRow{.id = "bg_0402"},
    StickerRow{.id = "bg_0403"},
    StickerRow{.id = "bg_0404"},
    StickerRow{.id = "bg_0405"},
    // Ice skating.
    backdrop("bg_0601"),
    StickerRow{.id = "bg_0602"},
    StickerRow{.id = "bg_0603"},
    StickerRow{.id = "bg_0604"},
    StickerRow{.id = "bg_0605"},
    StickerRow{.id = "bg_0606"},
    StickerRow{.id = "bg_0607"},
    StickerRow{.id = "bg_0608"},
};

constexpr std::array kPlaces{
    PlaceRow{.id = "01", .first = "sfx_sm_places_summer", .second = "mvo_sm_places_itssummertime"},
    PlaceRow{.id = "02", .first = kWind, .second = "mvo_sm_places_itsfall"},
    PlaceRow{.id = "03", .second = "mvo_sm_places_winterishere"},
    PlaceRow{.id = "04", .second = "mvo_sm_places_itsspring"},
    PlaceRow{.id = "06", .second = "mvo_sm_places_wanttoiceskate"},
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

}  // namespace units::unit2::storymaker::data
