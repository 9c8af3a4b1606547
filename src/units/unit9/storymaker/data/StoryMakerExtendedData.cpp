#include "units/unit9/storymaker/data/StoryMakerExtendedData.h"

#include <array>
#include <string_view>
#include <utility>

namespace units::unit9::storymaker::data {

namespace {

using shared::storymaker::data::CatalogueTable;
using shared::storymaker::data::Edition;
using shared::storymaker::data::genericEffect;
using shared::storymaker::data::PlaceRow;
using shared::storymaker::data::StarterTouch;
using shared::storymaker::data::StickerRow;

constexpr std::string_view kCone = "mvo_sm22_cone";
constexpr std::string_view kCube = "mvo_sm22_cube";
constexpr std::string_view kCylinder = "mvo_sm22_cylinder";
constexpr std::string_view kPyramid = "mvo_sm22_pyramid";
constexpr std::string_view kPrism = "mvo_sm22_rectangularprism";
constexpr std::string_view kSphere = "mvo_sm22_sphere";

constexpr std::array kStickers{
    // Friends: the generic effects in turn, but four with a sound of their own.
    StickerRow{.id = "sticker_friend_01_mq_hammering", .sfx = genericEffect(1)},
    StickerRow{.id = "sticker_friend_02_mq_waving", .sfx = "sfx_mippogiggle"},
    StickerRow{.id = "sticker_friend_03_bommi_playing_on_the__floor", .sfx = genericEffect(3)},
    StickerRow{.id = "sticker_friend_04_bommi_dancing", .sfx = genericEffect(4)},
    StickerRow{.id = "sticker_friend_05_okki_construction_hat", .sfx = genericEffect(5)},
    StickerRow{.id = "sticker_friend_06_okki_looking_up", .sfx = genericEffect(6)},
    StickerRow{.id = "sticker_friend_07_drakko_construction_hat", .vo = "mvo_sm23_sfx_drakko"},
    StickerRow{.id = "sticker_friend_08_drakko_kneeling", .sfx = genericEffect(8)},
    StickerRow{.id = "sticker_friend_09_drakko_sawing", .sfx = genericEffect(9)},
    StickerRow{.id = "sticker_friend_10_bb_excited", .sfx = genericEffect(10)},
    StickerRow{.id = "sticker_friend_11_df_construction_hat", .sfx = genericEffect(11)},
    StickerRow{.id = "sticker_friend_12_okki_hammering", .vo = "mvo_sm23_sfx_okki"},
    StickerRow{.id = "sticker_friend_13_mq_construction_hat", .sfx = genericEffect(13)},
    StickerRow{.id = "sticker_friend_15_bommi_construction_hat", .vo = "mvo_sm24_sfx_bommi"},
    StickerRow{.id = "sticker_friend_16_allien_construction_hat", .sfx = genericEffect(15)},
    StickerRow{.id = "sticker_friend_17_mq_play", .sfx = genericEffect(16)},

    // Things: a shape says its name and makes the generic effect of its number; a toy makes its own
    // sound.
    StickerRow{.id = "sticker_thing_01_cone_rocket", .sfx = genericEffect(7), .vo = kCone},
    StickerRow{.id = "sticker_thing_02_large_blue_cube", .sfx = genericEffect(2), .vo = kCube},
    StickerRow{.id = "sticker_thing_03_medium_green_cube", .sfx = genericEffect(3), .vo = kCube},
    StickerRow{.id = "sticker_thing_04_large_purple_cone", .sfx = genericEffect(4), .vo = kCone},
    StickerRow{.id = "sticker_thing_05_small_lime_green_cone", .sfx = genericEffect(5), .vo = kCone},
    StickerRow{.id = "sticker_thing_06_medium_light_blue_sphere", .sfx = genericEffect(6), .vo = kSphere},
    StickerRow{.id = "sticker_thing_07_medium_green_pyramid", .sfx = genericEffect(7), .vo = kPyramid},
    StickerRow{.id = "sticker_thing_08_large_red_cylinder", .sfx = genericEffect(8), .vo = kCylinder},
    StickerRow{.id = "sticker_thing_09_medium_upside_down_blue_cylinder", .sfx = genericEffect(9), .vo = kCylinder},
    StickerRow{.id = "sticker_thing_10_small_sideways_green_cylinder", .sfx = genericEffect(10), .vo = kCylinder},
    StickerRow{.id = "sticker_thing_11_small_blue_upright_rectangular_prism", .sfx = genericEffect(11), .vo = kPrism},
    StickerRow{.id = "sticker_thing_12_large_red_upright_rectangular_prism", .sfx = genericEffect(12), .vo = kPrism},
    StickerRow{.id = "sticker_thing_13_medium_light_blue_pyramid", .sfx = genericEffect(13), .vo = kPyramid},
    StickerRow{.id = "sticker_thing_14_large_red_pyramid", .sfx = genericEffect(14), .vo = kPyramid},
    StickerRow{.id = "sticker_thing_15_surprise_box", .sfx = "sfx_jackmusic", .flippable = false},
    StickerRow{.id = "sticker_thing_16_robot", .sfx = "sfx_robot"},
    StickerRow{.id = "sticker_thing_17_dragon", .sfx = "sfx_dragon"},
    StickerRow{.id = "sticker_thing_18_train", .sfx = "sfx_train"},
    StickerRow{.id = "sticker_thing_19_rocket", .sfx = "sfx_rocket"},
    StickerRow{.id = "sticker_thing_20_large_sphere", .sfx = genericEffect(20), .vo = kSphere},
    StickerRow{.id = "sticker_thing_21_medium_cone", .sfx = genericEffect(21), .vo = kCone},
    StickerRow{.id = "sticker_thing_22_rectangular_prism", .sfx = genericEffect(22), .vo = kPrism},

    // Place pieces: the generic effects in turn, and a shape's name.
    StickerRow{.id = "sticker_place_02_workbench", .sfx = genericEffect(1)},
    StickerRow{.id = "sticker_place_03_large_sphere", .sfx = genericEffect(2), .vo = kSphere},
    StickerRow{.id = "sticker_place_03_medium_cone", .sfx = genericEffect(3), .vo = kCone},
    StickerRow{.id = "sticker_place_03_toy_box", .sfx = genericEffect(4)},
    StickerRow{.id = "sticker_place_04_table", .sfx = genericEffect(5)},
    StickerRow{.id = "sticker_place_06_carpet", .sfx = genericEffect(6)},
    StickerRow{.id = "sticker_place_06_pyramid", .sfx = genericEffect(7), .vo = kPyramid},
    StickerRow{.id = "sticker_place_06_rectangular_prism", .sfx = genericEffect(8), .vo = kPrism},
    StickerRow{.id = "sticker_place_06_sphere", .sfx = genericEffect(9), .vo = kSphere},

    // Shown only by the story starters, each with the generic effects in turn.
    StickerRow{.id = "sticker_starter_02_okki_hammering", .sfx = genericEffect(1)},
    StickerRow{.id = "sticker_starter_03_drakko_rocket", .sfx = genericEffect(2)},
    StickerRow{.id = "sticker_starter_03_mq_toys", .sfx = genericEffect(3)},
    StickerRow{.id = "sticker_starter_04_okki_construction_hat", .sfx = genericEffect(4)},
    StickerRow{.id = "sticker_starter_04_mq_construction_hat", .sfx = genericEffect(5)},
    StickerRow{.id = "sticker_starter_05_allien_construction_hat", .sfx = genericEffect(6)},
    StickerRow{.id = "sticker_starter_05_bommi_construction_hat", .sfx = genericEffect(7)},
    StickerRow{.id = "sticker_starter_05_mq_construction_hat", .sfx = genericEffect(8)},
    StickerRow{.id = "sticker_starter_06_mq_play", .sfx = genericEffect(9)},
};

constexpr std::array kPlaces{
    PlaceRow{.id = "02", .second = "mvo_sm23_workbench"},
    PlaceRow{.id = "03", .second = "mvo_sm23_toybin"},
    PlaceRow{.id = "04", .second = "mvo_sm23_workshop"},
    PlaceRow{.id = "06", .second = "mvo_sm23_classroom"},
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

}  // namespace units::unit9::storymaker::data
