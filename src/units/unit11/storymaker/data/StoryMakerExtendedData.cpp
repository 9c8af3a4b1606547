#include "units/unit11/storymaker/data/StoryMakerExtendedData.h"

#include <array>
#include <string_view>
#include <utility>

namespace units::unit11::storymaker::data {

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
    StickerRow{.id = "sticker_friend_01_mq_jumping__high", .sfx = genericEffect(1)},
    StickerRow{.id = "sticker_friend_02_mq_sitting_road", .sfx = genericEffect(2)},
    StickerRow{.id = "sticker_friend_03_mq_waving", .sfx = genericEffect(3)},
    StickerRow{.id = "sticker_friend_04_mq_dancing", .sfx = genericEffect(4)},
    StickerRow{.id = "sticker_friend_05_bommi_xylophone", .sfx = genericEffect(5)},
    StickerRow{.id = "sticker_friend_06_bommi_dancing", .sfx = genericEffect(6)},
    StickerRow{.id = "sticker_friend_07_bommi_sitting", .sfx = genericEffect(7)},
    StickerRow{.id = "sticker_friend_08_okki_playing_instrument", .sfx = genericEffect(8)},
    StickerRow{.id = "sticker_friend_09_okki_dancing", .sfx = genericEffect(9)},
    StickerRow{.id = "sticker_friend_10_okki_sitting_ground", .sfx = genericEffect(10)},
    StickerRow{.id = "sticker_friend_11_drakko_clown_outfit", .sfx = genericEffect(11)},
    StickerRow{.id = "sticker_friend_12_drakko_playing_drum", .sfx = genericEffect(12)},
    StickerRow{.id = "sticker_friend_13_drakko_dancing", .sfx = genericEffect(13)},
    StickerRow{.id = "sticker_friend_14_drakko_jumping__high", .sfx = genericEffect(14)},
    StickerRow{.id = "sticker_friend_15_drakko_jumping_sitting", .sfx = genericEffect(15)},
    StickerRow{.id = "sticker_friend_16_bb_ringing_bell", .sfx = genericEffect(16)},
    StickerRow{.id = "sticker_friend_17_rufa_happy", .sfx = genericEffect(17)},
    StickerRow{.id = "sticker_friend_18_caterpillar_eating_watermelon", .sfx = genericEffect(18)},
    StickerRow{.id = "sticker_friend_19_green_alien", .sfx = genericEffect(19)},

    // Things: each says its name and makes the generic effects in turn, but for the plate and cup,
    // which starts the count again.
    StickerRow{.id = "sticker_thing_01_red_ant", .sfx = genericEffect(1), .vo = "mvo_sm22_ant"},
    StickerRow{.id = "sticker_thing_02_black_ant", .sfx = genericEffect(2), .vo = "mvo_sm22_ant"},
    StickerRow{.id = "sticker_thing_03_mippo_hat_01", .sfx = genericEffect(3), .vo = "mvo_sm22_hat"},
    StickerRow{.id = "sticker_thing_04_mippo_hat_02", .sfx = genericEffect(4), .vo = "mvo_sm22_hat"},
    StickerRow{.id = "sticker_thing_05_party_hat", .sfx = genericEffect(5), .vo = "mvo_sm22_hat"},
    StickerRow{.id = "sticker_thing_06_toy_airplane", .sfx = genericEffect(6), .vo = "mvo_sm22_airplane"},
    StickerRow{.id = "sticker_thing_07_tennis_ball", .sfx = genericEffect(7), .vo = "mvo_sm22_ball"},
    StickerRow{.id = "sticker_thing_08_teddy_bear", .sfx = genericEffect(8), .vo = "mvo_sm22_teddybear"},
    StickerRow{.id = "sticker_thing_09_one_whole_watermelon", .sfx = genericEffect(9), .vo = "mvo_sm22_watermelon"},
    StickerRow{.id = "sticker_thing_10_watermelon_slice", .sfx = genericEffect(10), .vo = "mvo_sm22_watermelon"},
    StickerRow{.id = "sticker_thing_11_banana", .sfx = genericEffect(11), .vo = "mvo_sm22_banana"},
    StickerRow{.id = "sticker_thing_12_cheese", .sfx = genericEffect(12), .vo = "mvo_sm22_cheese"},
    StickerRow{.id = "sticker_thing_13_plate_and_cup_together", .sfx = genericEffect(1), .vo = "mvo_sm22_plateandcup"},
    StickerRow{.id = "sticker_thing_14_guitar", .sfx = genericEffect(14), .vo = "mvo_sm22_guitar"},
    StickerRow{.id = "sticker_thing_15_trumpet", .sfx = genericEffect(15), .vo = "mvo_sm22_trumpet"},
    StickerRow{.id = "sticker_thing_16_drum", .sfx = genericEffect(16), .vo = "mvo_sm22_drum"},
    StickerRow{.id = "sticker_thing_17_large_box", .sfx = genericEffect(17), .vo = "mvo_sm22_box"},
    StickerRow{.id = "sticker_thing_18_medium_sized_box", .sfx = genericEffect(18), .vo = "mvo_sm22_box"},
    StickerRow{.id = "sticker_thing_19_red_flower", .sfx = genericEffect(19), .vo = "mvo_sm22_flower"},
    StickerRow{.id = "sticker_thing_20_blue_flower", .sfx = genericEffect(20), .vo = "mvo_sm22_flower"},
    StickerRow{.id = "sticker_thing_21_sandwich", .sfx = genericEffect(21), .vo = "mvo_sm22_sandwich"},
    StickerRow{.id = "sticker_thing_22_tea_kettle", .sfx = genericEffect(22), .vo = "mvo_sm22_teakettle"},
    StickerRow{.id = "sticker_thing_23_picninc_basket", .sfx = genericEffect(23), .vo = "mvo_sm22_picnicbasket"},

    // The picnic.
    StickerRow{.id = "sticker_place_02_blanket"},
    StickerRow{.id = "sticker_place_02_flower"},
    StickerRow{.id = "sticker_place_02_sun"},
    StickerRow{.id = "sticker_place_02_tree"},
    StickerRow{.id = "sticker_place_02_tree_02"},
    // The stage: its backdrop at the back.
    fixed("sticker_place_03_stage_bg"),
    StickerRow{.id = "sticker_place_03_focus_01"},
    StickerRow{.id = "sticker_place_03_focus_02"},
    StickerRow{.id = "sticker_place_03_speaker"},
    // The sidewalk: its backdrop at the back.
    fixed("sticker_place_04_boxes_bg"),
    StickerRow{.id = "sticker_place_04_boxes_01"},
    StickerRow{.id = "sticker_place_04_boxes_02"},
    // Outside.
    StickerRow{.id = "sticker_place_05_cloud_01"},
    StickerRow{.id = "sticker_place_05_cloud_02"},
    StickerRow{.id = "sticker_place_05_flower_01"},
    StickerRow{.id = "sticker_place_05_flower_02"},
    StickerRow{.id = "sticker_place_05_tree"},
    // The park.
    StickerRow{.id = "sticker_place_06_cloud_01"},
    StickerRow{.id = "sticker_place_06_cloud_02"},
    StickerRow{.id = "sticker_place_06_table"},
    StickerRow{.id = "sticker_place_06_tree"},

    // Shown only by the story starters.
    StickerRow{.id = "sticker_starter_02_mq_sitting"},
    StickerRow{.id = "sticker_starter_03_mq_trumpet"},
    StickerRow{.id = "sticker_starter_04_drakko_jumping"},
    StickerRow{.id = "sticker_starter_04_mq_jumping"},
    StickerRow{.id = "sticker_starter_05_bommi_hats"},
    StickerRow{.id = "sticker_starter_05_okki_toys"},
    StickerRow{.id = "sticker_starter_05_mq_walking"},
    StickerRow{.id = "sticker_starter_06_ant_01"},
    StickerRow{.id = "sticker_starter_06_ant_02"},
    StickerRow{.id = "sticker_starter_06_ant_03"},
    StickerRow{.id = "sticker_starter_06_ant_04"},
    StickerRow{.id = "sticker_starter_06_ant_05"},
    StickerRow{.id = "sticker_starter_06_ant_06"},
    StickerRow{.id = "sticker_starter_06_ant_07"},
    StickerRow{.id = "sticker_starter_06_bommi"},
    StickerRow{.id = "sticker_starter_06_mippo"},
    StickerRow{.id = "sticker_starter_06_watermelon"},
};

// The places say their names as their first sound.
constexpr std::array kPlaces{
    PlaceRow{.id = "02", .first = "mvo_sm23_picnic"},   PlaceRow{.id = "03", .first = "mvo_sm23_stage"},
    PlaceRow{.id = "04", .first = "mvo_sm23_sidewalk"}, PlaceRow{.id = "05", .first = "mvo_sm23_outside"},
    PlaceRow{.id = "06", .first = "mvo_sm23_park"},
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

}  // namespace units::unit11::storymaker::data
