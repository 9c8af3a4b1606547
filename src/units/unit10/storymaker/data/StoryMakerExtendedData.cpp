#include "units/unit10/storymaker/data/StoryMakerExtendedData.h"

#include <array>
#include <string_view>
#include <utility>

namespace units::unit10::storymaker::data {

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
    StickerRow{.id = "sticker_friend_01_mq_waving", .sfx = genericEffect(1)},
    StickerRow{.id = "sticker_friend_02_mq_dancing", .sfx = genericEffect(2)},
    StickerRow{.id = "sticker_friend_03_mq_captain", .sfx = genericEffect(3)},
    StickerRow{.id = "sticker_friend_04_mq_blowing_horn", .sfx = genericEffect(4)},
    StickerRow{.id = "sticker_friend_05_mq_sitting", .sfx = genericEffect(5)},
    StickerRow{.id = "sticker_friend_06_bommi_holding_flowers", .sfx = genericEffect(6)},
    StickerRow{.id = "sticker_friend_07_bommi_dancing", .sfx = genericEffect(7)},
    StickerRow{.id = "sticker_friend_08_bommi_waving", .sfx = genericEffect(8)},
    StickerRow{.id = "sticker_friend_09_okki_captain", .sfx = genericEffect(9)},
    StickerRow{.id = "sticker_friend_10_okki_dancing", .sfx = genericEffect(10)},
    StickerRow{.id = "sticker_friend_11_okki_waving", .sfx = genericEffect(11)},
    StickerRow{.id = "sticker_friend_12_drakko_playing_drums", .sfx = genericEffect(12)},
    StickerRow{.id = "sticker_friend_13_drakko_dancing", .sfx = genericEffect(13)},
    StickerRow{.id = "sticker_friend_14_drakko_looking_happy", .sfx = genericEffect(14)},
    StickerRow{.id = "sticker_friend_15_drakko_watering_can", .sfx = genericEffect(15)},
    StickerRow{.id = "sticker_friend_16_bb_excited", .sfx = genericEffect(16)},
    StickerRow{.id = "sticker_friend_17_green_alien", .sfx = genericEffect(17)},
    StickerRow{.id = "sticker_friend_18_blue_alien", .sfx = genericEffect(18)},
    StickerRow{.id = "sticker_friend_19_caterpillar_butterfly", .sfx = genericEffect(19)},
    StickerRow{.id = "sticker_friend_22_bb_dock", .sfx = genericEffect(20)},

    // Things: each says its name.
    StickerRow{.id = "sticker_thing_01_yellow_toy_boat", .vo = "mvo_sm22_boat"},
    StickerRow{.id = "sticker_thing_02_red_toy_boat", .vo = "mvo_sm22_boat"},
    StickerRow{.id = "sticker_thing_03_toy_boat_with_black", .vo = "mvo_sm22_boat"},
    StickerRow{.id = "sticker_thing_04_brown_box", .vo = "mvo_sm22_box"},
    StickerRow{.id = "sticker_thing_05_yellow_box", .vo = "mvo_sm22_box"},
    StickerRow{.id = "sticker_thing_06_pink_box", .vo = "mvo_sm22_box"},
    StickerRow{.id = "sticker_thing_07_red_flower", .vo = "mvo_sm22_flower"},
    StickerRow{.id = "sticker_thing_08_yellow_flower", .vo = "mvo_sm22_flower"},
    StickerRow{.id = "sticker_thing_09_blue_flower", .vo = "mvo_sm22_flower"},
    StickerRow{.id = "sticker_thing_10_toy_airplame", .vo = "mvo_sm22_airplane"},
    StickerRow{.id = "sticker_thing_11_red_kite", .vo = "mvo_sm22_kite"},
    StickerRow{.id = "sticker_thing_12_green_balloon", .vo = "mvo_sm22_balloon"},
    StickerRow{.id = "sticker_thing_13_beach_ball", .vo = "mvo_sm22_ball"},
    StickerRow{.id = "sticker_thing_14_big_cloud_01", .vo = "mvo_sm22_cloud"},
    StickerRow{.id = "sticker_thing_15_big_cloud_02", .vo = "mvo_sm22_cloud"},
    StickerRow{.id = "sticker_thing_16_medium_cloud_01", .vo = "mvo_sm22_cloud"},
    StickerRow{.id = "sticker_thing_17_medium_cloud_02", .vo = "mvo_sm22_cloud"},
    StickerRow{.id = "sticker_thing_18_small_cloud", .vo = "mvo_sm22_cloud"},
    StickerRow{.id = "sticker_thing_19_drakko_s_sailing_hat", .vo = "mvo_sm22_hat"},
    StickerRow{.id = "sticker_thing_20_mippo_s_sailing_hat", .vo = "mvo_sm22_hat"},
    StickerRow{.id = "sticker_thing_21_bommi_s_sailing_hat", .vo = "mvo_sm22_hat"},
    StickerRow{.id = "sticker_thing_22_anchor", .vo = "mvo_sm22_anchor"},
    StickerRow{.id = "sticker_thing_23_buoy", .vo = "mvo_sm22_buoy"},

    // The dock: the sea at the back, the dock over it (picked up, never mirrored).
    fixed("sticker_place_02_sea"),
    StickerRow{.id = "sticker_place_02_dock", .flippable = false},
    StickerRow{.id = "sticker_place_02_cloud_01"},
    StickerRow{.id = "sticker_place_02_cloud_02"},
    StickerRow{.id = "sticker_place_02_green_toy_boat"},
    StickerRow{.id = "sticker_place_02_red_toy_boat"},
    StickerRow{.id = "sticker_place_02_yellow_toy_boat"},
    // Ships at sea.
    fixed("sticker_place_03_sea"),
    StickerRow{.id = "sticker_place_03_sun"},
    // The sailboat: the clouds behind it, the sun in front.
    StickerRow{.id = "sticker_place_04_cloud_01"},
    StickerRow{.id = "sticker_place_04_cloud_02"},
    fixed("sticker_place_04_sailboat"),
    StickerRow{.id = "sticker_place_04_sun"},
    // The lighthouse.
    fixed("sticker_place_05_hill"),
    StickerRow{.id = "sticker_place_05_big_cloud_01"},
    StickerRow{.id = "sticker_place_05_big_cloud_02"},
    StickerRow{.id = "sticker_place_05_big_cloud_03"},
    StickerRow{.id = "sticker_place_05_boat_01"},
    StickerRow{.id = "sticker_place_05_lighthose"},
    StickerRow{.id = "sticker_place_05_medium_cloud_01"},
    StickerRow{.id = "sticker_place_05_medium_cloud_02"},
    StickerRow{.id = "sticker_place_05_medium_cloud_03"},
    StickerRow{.id = "sticker_place_05_small_cloud"},
    // The flower garden.
    fixed("sticker_place_06_flower_garden"),
    StickerRow{.id = "sticker_place_06_blue_flower"},
    StickerRow{.id = "sticker_place_06_boat_02"},
    StickerRow{.id = "sticker_place_06_boat_03"},
    StickerRow{.id = "sticker_place_06_cloud_01"},
    StickerRow{.id = "sticker_place_06_lighthose"},
    StickerRow{.id = "sticker_place_06_red_flower"},
    StickerRow{.id = "sticker_place_06_sun"},
    StickerRow{.id = "sticker_place_06_yellow_flower"},

    // Shown only by the story starters.
    StickerRow{.id = "sticker_starter_02_drakko_dock"},
    StickerRow{.id = "sticker_starter_02_mq_dock"},
    StickerRow{.id = "sticker_starter_03_okki_boat"},
    StickerRow{.id = "sticker_starter_04_bommi_boat"},
    StickerRow{.id = "sticker_starter_05_bommi_pointing"},
    StickerRow{.id = "sticker_starter_05_mq_pointing"},
    StickerRow{.id = "sticker_starter_06_mq_flower"},
};

// The places say their names as their first sound.
constexpr std::array kPlaces{
    PlaceRow{.id = "02", .first = "mvo_sm23_dock"},         PlaceRow{.id = "03", .first = "mvo_sm23_shipping"},
    PlaceRow{.id = "04", .first = "mvo_sm23_sailboat"},     PlaceRow{.id = "05", .first = "mvo_sm23_lighthouse"},
    PlaceRow{.id = "06", .first = "mvo_sm23_flowergarden"},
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

}  // namespace units::unit10::storymaker::data
