#include "units/unit8/storymaker/data/StoryMakerExtendedData.h"

#include <array>
#include <string_view>
#include <utility>

namespace units::unit8::storymaker::data {

namespace {

using shared::storymaker::data::CatalogueTable;
using shared::storymaker::data::Edition;
using shared::storymaker::data::fixed;
using shared::storymaker::data::genericEffect;
using shared::storymaker::data::PlaceRow;
using shared::storymaker::data::StarterTouch;
using shared::storymaker::data::StickerRow;

constexpr std::array kStickers{
    // Friends: the generic effects in turn.
    StickerRow{.id = "sticker_friend_01_mippo", .sfx = genericEffect(1)},
    StickerRow{.id = "sticker_friend_02_supermippo", .sfx = genericEffect(2)},
    StickerRow{.id = "sticker_friend_03_mippo_walking", .sfx = genericEffect(3)},
    StickerRow{.id = "sticker_friend_04_mippo_partying", .sfx = genericEffect(4)},
    StickerRow{.id = "sticker_friend_05_bommi_walking", .sfx = genericEffect(5)},
    StickerRow{.id = "sticker_friend_06_bommi_partying", .sfx = genericEffect(6)},
    StickerRow{.id = "sticker_friend_07_okki_captain", .sfx = genericEffect(7)},
    StickerRow{.id = "sticker_friend_08_okki_crossinguard", .sfx = genericEffect(8)},
    StickerRow{.id = "sticker_friend_09_okki_partying", .sfx = genericEffect(9)},
    StickerRow{.id = "sticker_friend_10_drakko_sailor_hat", .sfx = genericEffect(10)},
    StickerRow{.id = "sticker_friend_11_drakko_walking", .sfx = genericEffect(11)},
    StickerRow{.id = "sticker_friend_12_drakko_partying", .sfx = genericEffect(12)},
    StickerRow{.id = "sticker_friend_13_babybird_excited", .sfx = genericEffect(13)},
    StickerRow{.id = "sticker_friend_14_rufa_walking", .sfx = genericEffect(14)},
    StickerRow{.id = "sticker_friend_15_caterpillar_butterfly", .sfx = genericEffect(15)},
    StickerRow{.id = "sticker_friend_16_dozy_finch", .sfx = genericEffect(16)},

    // Things: each shape says its name.
    StickerRow{.id = "sticker_thing_01_triangle_45", .vo = "mvo_sm22_tri"},
    StickerRow{.id = "sticker_thing_02_red_octogon", .vo = "mvo_sm22_octa"},
    StickerRow{.id = "sticker_thing_03_medium_octogon", .vo = "mvo_sm22_octa"},
    StickerRow{.id = "sticker_thing_04_large_blue_rectangle", .vo = "mvo_sm22_rect"},
    StickerRow{.id = "sticker_thing_05_medium_purple_rectangle", .vo = "mvo_sm22_rect"},
    StickerRow{.id = "sticker_thing_06_horizontal_green_rectangle", .vo = "mvo_sm22_rect"},
    StickerRow{.id = "sticker_thing_07_tall_rectangle", .vo = "mvo_sm22_rect"},
    StickerRow{.id = "sticker_thing_08_large_yellow_circle", .vo = "mvo_sm22_circ"},
    StickerRow{.id = "sticker_thing_09_medium_orangle_circle", .vo = "mvo_sm22_circ"},
    StickerRow{.id = "sticker_thing_10_small_purple_circle", .vo = "mvo_sm22_circ"},
    StickerRow{.id = "sticker_thing_11_medium_circle", .vo = "mvo_sm22_circ"},
    StickerRow{.id = "sticker_thing_12_large_line_green_square", .vo = "mvo_sm22_sq"},
    StickerRow{.id = "sticker_thing_13_medium_grey_square", .vo = "mvo_sm22_sq"},
    StickerRow{.id = "sticker_thing_14_small_square", .vo = "mvo_sm22_sq"},
    StickerRow{.id = "sticker_thing_15_large_green_triangle", .vo = "mvo_sm22_tri"},
    StickerRow{.id = "sticker_thing_16_medium_yellow_traingle", .vo = "mvo_sm22_tri"},
    StickerRow{.id = "sticker_thing_17_small_purple_triangle", .vo = "mvo_sm22_tri"},
    StickerRow{.id = "sticker_thing_18_large_triangle", .vo = "mvo_sm22_tri"},
    StickerRow{.id = "sticker_thing_19_large_pentagon", .vo = "mvo_sm22_penta"},
    StickerRow{.id = "sticker_thing_20_medium_pentagon_blue", .vo = "mvo_sm22_penta"},
    StickerRow{.id = "sticker_thing_21_large_hexagon_orange", .vo = "mvo_sm22_hexa"},
    StickerRow{.id = "sticker_thing_22_medium_hexagon", .vo = "mvo_sm22_hexa"},

    // The hill.
    fixed("sticker_place_02_bg_hill"),
    fixed("sticker_place_02_hill"),
    // The boat: the sea lies over the boat, so that it floats in it.
    fixed("sticker_place_03_bg_sky"),
    StickerRow{.id = "sticker_place_03_boat"},
    fixed("sticker_place_03_sea"),
    StickerRow{.id = "sticker_place_03_cloud01"},
    StickerRow{.id = "sticker_place_03_cloud_02"},
    StickerRow{.id = "sticker_place_03_sun"},
    // The street.
    fixed("sticker_place_04_bg_city"),
    fixed("sticker_place_04_floor"),
    // The party.
    StickerRow{.id = "sticker_place_05_garland"},

    // Shown only by the story starters.
    StickerRow{.id = "sticker_starter_02_drakko_jump"},
    StickerRow{.id = "sticker_starter_02_mippo_playing"},
    StickerRow{.id = "sticker_starter_03_bommi_boat"},
};

constexpr std::array kPlaces{
    PlaceRow{.id = "02", .second = "mvo_sm23_hill"},
    PlaceRow{.id = "03", .second = "mvo_sm23_boat"},
    PlaceRow{.id = "04", .second = "mvo_sm23_street"},
    PlaceRow{.id = "05", .second = "mvo_sm23_party"},
};

}  // namespace

const CatalogueTable StoryMakerExtendedData::kCatalogue{
    .edition = Edition::B, .stickers = kStickers, .places = kPlaces, .starterTouch = StarterTouch::FromSticker};

StoryMakerExtendedData::StoryMakerExtendedData(std::optional<std::string> locale, bool load)
    : StoryMakerData(std::move(locale), load)
{
    if (loaded()) {
        build(kCatalogue);
    }
}

}  // namespace units::unit8::storymaker::data
