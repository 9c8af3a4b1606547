#include "units/unit9/storymaker/data/StoryMakerExtendedData.h"

#include <array>
#include <string_view>
#include <utility>

namespace units::unit9::storymaker::data {

namespace {

using shared::storymaker::data::CatalogueTable;
using shared::storymaker::data::Edition;
using shared::storymaker::data::PlaceRow;
using shared::storymaker::data::StarterTouch;
using shared::storymaker::data::StickerRow;

constexpr std::array<std::string_view, 9> kGeneric{"sfx_sm_generic_1", "sfx_sm_generic_2", "sfx_sm_generic_3",
                                                   "sfx_sm_generic_4", "sfx_sm_generic_5", "sfx_sm_generic_6",
                                                   "sfx_sm_generic_7", "sfx_sm_generic_8", "sfx_sm_generic_9"};

/// The generic effects in turn: the sticker at `position` (from 1) of its list.
constexpr std::string_view generic(int position)
{
    return kGeneric[static_cast<std::size_t>((position - 1) % 9)];
}

constexpr std::string_view kCone = "mvo_sm22_cone";
constexpr std::string_view kCube = "mvo_sm22_cube";
constexpr std::string_view kCylinder = "mvo_sm22_cylinder";
constexpr std::string_view kPyramid = "mvo_sm22_pyramid";
constexpr std::string_view kPrism = "mvo_sm22_rectangularprism";
constexpr std::string_view kSphere = "mvo_sm22_sphere";

constexpr std::array kStickers{
    // Friends: the generic effects in turn, but four with a sound of their own.
    StickerRow{.id = "sticker_friend_01_mq_hammering", .sfx = generic(1)},
    StickerRow{.id = "sticker_friend_02_mq_waving", .sfx = "sfx_mippogiggle"},
    StickerRow{.id = "sticker_friend_03_bommi_playing_on_the__floor", .sfx = generic(3)},
    StickerRow{.id = "sticker_friend_04_bommi_dancing", .sfx = generic(4)},
    StickerRow{.id = "sticker_friend_05_okki_construction_hat", .sfx = generic(5)},
    StickerRow{.id = "sticker_friend_06_okki_looking_up", .sfx = generic(6)},
    StickerRow{.id = "sticker_friend_07_drakko_construction_hat", .vo = "mvo_sm23_sfx_drakko"},
    StickerRow{.id = "sticker_friend_08_drakko_kneeling", .sfx = generic(8)},
    StickerRow{.id = "sticker_friend_09_drakko_sawing", .sfx = generic(9)},
    StickerRow{.id = "sticker_friend_10_bb_excited", .sfx = generic(10)},
    StickerRow{.id = "sticker_friend_11_df_construction_hat", .sfx = generic(11)},
    StickerRow{.id = "sticker_friend_12_okki_hammering", .vo = "mvo_sm23_sfx_okki"},
    StickerRow{.id = "sticker_friend_13_mq_construction_hat", .sfx = generic(13)},
    StickerRow{.id = "sticker_friend_15_bommi_construction_hat", .vo = "mvo_sm24_sfx_bommi"},
    StickerRow{.id = "sticker_friend_16_allien_construction_hat", .sfx = generic(15)},
    StickerRow{.id = "sticker_friend_17_mq_play", .sfx = generic(16)},

    // Things: a shape says its name and makes the generic effect of its number; a toy makes its own
    // sound.
    StickerRow{.id = "sticker_thing_01_cone_rocket", .sfx = generic(7), .vo = kCone},
    StickerRow{.id = "sticker_thing_02_large_blue_cube", .sfx = generic(2), .vo = kCube},
    StickerRow{.id = "sticker_thing_03_medium_green_cube", .sfx = generic(3), .vo = kCube},
    StickerRow{.id = "sticker_thing_04_large_purple_cone", .sfx = generic(4), .vo = kCone},
    StickerRow{.id = "sticker_thing_05_small_lime_green_cone", .sfx = generic(5), .vo = kCone},
    StickerRow{.id = "sticker_thing_06_medium_light_blue_sphere", .sfx = generic(6), .vo = kSphere},
    StickerRow{.id = "sticker_thing_07_medium_green_pyramid", .sfx = generic(7), .vo = kPyramid},
    StickerRow{.id = "sticker_thing_08_large_red_cylinder", .sfx = generic(8), .vo = kCylinder},
    StickerRow{.id = "sticker_thing_09_medium_upside_down_blue_cylinder", .sfx = generic(9), .vo = kCylinder},
    StickerRow{.id = "sticker_thing_10_small_sideways_green_cylinder", .sfx = generic(10), .vo = kCylinder},
    StickerRow{.id = "sticker_thing_11_small_blue_upright_rectangular_prism", .sfx = generic(11), .vo = kPrism},
    StickerRow{.id = "sticker_thing_12_large_red_upright_rectangular_prism", .sfx = generic(12), .vo = kPrism},
    StickerRow{.id = "sticker_thing_13_medium_light_blue_pyramid", .sfx = generic(13), .vo = kPyramid},
    StickerRow{.id = "sticker_thing_14_large_red_pyramid", .sfx = generic(14), .vo = kPyramid},
    StickerRow{.id = "sticker_thing_15_surprise_box", .sfx = "sfx_jackmusic", .flippable = false},
    StickerRow{.id = "sticker_thing_16_robot", .sfx = "sfx_robot"},
    StickerRow{.id = "sticker_thing_17_dragon", .sfx = "sfx_dragon"},
    StickerRow{.id = "sticker_thing_18_train", .sfx = "sfx_train"},
    StickerRow{.id = "sticker_thing_19_rocket", .sfx = "sfx_rocket"},
    StickerRow{.id = "sticker_thing_20_large_sphere", .sfx = generic(20), .vo = kSphere},
    StickerRow{.id = "sticker_thing_21_medium_cone", .sfx = generic(21), .vo = kCone},
    StickerRow{.id = "sticker_thing_22_rectangular_prism", .sfx = generic(22), .vo = kPrism},

    // Place pieces: the generic effects in turn, and a shape's name.
    StickerRow{.id = "sticker_place_02_workbench", .sfx = generic(1)},
    StickerRow{.id = "sticker_place_03_large_sphere", .sfx = generic(2), .vo = kSphere},
    StickerRow{.id = "sticker_place_03_medium_cone", .sfx = generic(3), .vo = kCone},
    StickerRow{.id = "sticker_place_03_toy_box", .sfx = generic(4)},
    StickerRow{.id = "sticker_place_04_table", .sfx = generic(5)},
    StickerRow{.id = "sticker_place_06_carpet", .sfx = generic(6)},
    StickerRow{.id = "sticker_place_06_pyramid", .sfx = generic(7), .vo = kPyramid},
    StickerRow{.id = "sticker_place_06_rectangular_prism", .sfx = generic(8), .vo = kPrism},
    StickerRow{.id = "sticker_place_06_sphere", .sfx = generic(9), .vo = kSphere},

    // Shown only by the story starters, each with the generic effects in turn.
    StickerRow{.id = "sticker_starter_02_okki_hammering", .sfx = generic(1)},
    StickerRow{.id = "sticker_starter_03_drakko_rocket", .sfx = generic(2)},
    StickerRow{.id = "sticker_starter_03_mq_toys", .sfx = generic(3)},
    StickerRow{.id = "sticker_starter_04_okki_construction_hat", .sfx = generic(4)},
    StickerRow{.id = "sticker_starter_04_mq_construction_hat", .sfx = generic(5)},
    StickerRow{.id = "sticker_starter_05_allien_construction_hat", .sfx = generic(6)},
    StickerRow{.id = "sticker_starter_05_bommi_construction_hat", .sfx = generic(7)},
    StickerRow{.id = "sticker_starter_05_mq_construction_hat", .sfx = generic(8)},
    StickerRow{.id = "sticker_starter_06_mq_play", .sfx = generic(9)},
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
