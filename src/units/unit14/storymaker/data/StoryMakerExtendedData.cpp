#include "units/unit14/storymaker/data/StoryMakerExtendedData.h"

#include <array>
#include <string_view>
#include <utility>

namespace units::unit14::storymaker::data {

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
    StickerRow{.id = "sticker_friend_01_mq_sitting_beach", .sfx = genericEffect(1)},
    StickerRow{.id = "sticker_friend_02_mq_facing", .sfx = genericEffect(2)},
    StickerRow{.id = "sticker_friend_03_mq_looking_up_pointing", .sfx = genericEffect(3)},
    StickerRow{.id = "sticker_friend_04_mq_looking_happy", .sfx = genericEffect(4)},
    StickerRow{.id = "sticker_friend_05_bommi_looking_up_pointing", .sfx = genericEffect(5)},
    StickerRow{.id = "sticker_friend_06_bommi_sitting_beach", .sfx = genericEffect(6)},
    StickerRow{.id = "sticker_friend_07_bommi_facing", .sfx = genericEffect(7)},
    StickerRow{.id = "sticker_friend_08_bommi_beach", .sfx = genericEffect(8)},
    StickerRow{.id = "sticker_friend_09_drakko_beach", .sfx = genericEffect(9)},
    StickerRow{.id = "sticker_friend_10_drakko_sad", .sfx = genericEffect(10)},
    StickerRow{.id = "sticker_friend_11_drakko_happy", .sfx = genericEffect(11)},
    StickerRow{.id = "sticker_friend_12_drakko_frustrated", .sfx = genericEffect(12)},
    StickerRow{.id = "sticker_friend_13_okki_beach", .sfx = genericEffect(13)},
    StickerRow{.id = "sticker_friend_14_okki_happy", .sfx = genericEffect(14)},
    StickerRow{.id = "sticker_friend_15_bb_excited", .sfx = genericEffect(15)},
    StickerRow{.id = "sticker_friend_16_caterpillar_butterfly", .sfx = genericEffect(16)},
    StickerRow{.id = "sticker_friend_17_rufa_sitting", .sfx = genericEffect(17)},
    StickerRow{.id = "sticker_friend_18_dozy_finch", .sfx = genericEffect(18)},
    StickerRow{.id = "sticker_friend_19_blue_allien", .sfx = genericEffect(19)},
    StickerRow{.id = "sticker_friend_20_green_allien", .sfx = genericEffect(20)},

    // Things: the generic effects in turn, from the first thing on.
    StickerRow{.id = "sticker_thing_01_ice_cream_scoops", .sfx = genericEffect(1)},
    StickerRow{.id = "sticker_thing_02_cherry", .sfx = genericEffect(2)},
    StickerRow{.id = "sticker_thing_03_party_hat", .sfx = genericEffect(3)},
    StickerRow{.id = "sticker_thing_04_apple", .sfx = genericEffect(4)},
    StickerRow{.id = "sticker_thing_05_bin_apples", .sfx = genericEffect(5)},
    StickerRow{.id = "sticker_thing_06_beach_bucket_blue", .sfx = genericEffect(6)},
    StickerRow{.id = "sticker_thing_07_beach_bucket_red", .sfx = genericEffect(7)},
    StickerRow{.id = "sticker_thing_08_beach_bucket_purple", .sfx = genericEffect(8)},
    StickerRow{.id = "sticker_thing_09_beach_shovel_orange", .sfx = genericEffect(9)},
    StickerRow{.id = "sticker_thing_10_sandcastle", .sfx = genericEffect(10)},
    StickerRow{.id = "sticker_thing_11_flag", .sfx = genericEffect(11)},
    StickerRow{.id = "sticker_thing_12_block_blue", .sfx = genericEffect(12)},
    StickerRow{.id = "sticker_thing_13_block_red_square", .sfx = genericEffect(13)},
    StickerRow{.id = "sticker_thing_14_beach_blanket", .sfx = genericEffect(14)},
    StickerRow{.id = "sticker_thing_15_present", .sfx = genericEffect(15)},
    StickerRow{.id = "sticker_thing_16_ballons", .sfx = genericEffect(16)},
    StickerRow{.id = "sticker_thing_17_seashell", .sfx = genericEffect(17)},

    // The party.
    StickerRow{.id = "sticker_place_02_party_garland_kit"},
    // Outside.
    StickerRow{.id = "sticker_place_03_apple_tree"},
    StickerRow{.id = "sticker_place_03_cloud"},
    StickerRow{.id = "sticker_place_03_flower"},
    // The beach.
    fixed("sticker_place_04_beach_bg"),
    StickerRow{.id = "sticker_place_04_beach_bucket_01"},
    StickerRow{.id = "sticker_place_04_beach_bucket_02"},
    StickerRow{.id = "sticker_place_04_beach_sovel"},
    StickerRow{.id = "sticker_place_04_seashell"},
    // The classroom.
    StickerRow{.id = "sticker_place_05_blackboard"},
    StickerRow{.id = "sticker_place_05_blocks_01"},
    StickerRow{.id = "sticker_place_05_blocks_02"},
    StickerRow{.id = "sticker_place_05_blocks_03"},
    StickerRow{.id = "sticker_place_05_blocks_04"},
    StickerRow{.id = "sticker_place_05_blocks_05"},
    StickerRow{.id = "sticker_place_05_blocks_06"},
    StickerRow{.id = "sticker_place_05_window"},
    // The seaside.
    fixed("sticker_place_06_beach_bg"),
    StickerRow{.id = "sticker_place_06_bommi_towel"},
    StickerRow{.id = "sticker_place_06_palm_tree_01"},
    StickerRow{.id = "sticker_place_06_palm_tree_02"},
    StickerRow{.id = "sticker_place_06_mq_towel"},

    // Shown only by the story starters.
    StickerRow{.id = "sticker_starter_02_bommi_ice_cream"},
    StickerRow{.id = "sticker_starter_02_drakko_ice_cream"},
    StickerRow{.id = "sticker_starter_03_bb"},
    StickerRow{.id = "sticker_starter_05_caterpillar"},
    StickerRow{.id = "sticker_starter_05_drakko"},
    StickerRow{.id = "sticker_starter_06_alliens_01"},
    StickerRow{.id = "sticker_starter_06_alliens_02"},
};

constexpr std::array kPlaces{
    PlaceRow{.id = "02", .second = "mvo_sm23_party"},   PlaceRow{.id = "03", .second = "mvo_sm23_outside"},
    PlaceRow{.id = "04", .second = "mvo_sm23_beach"},   PlaceRow{.id = "05", .second = "mvo_sm23_classroom"},
    PlaceRow{.id = "06", .second = "mvo_sm23_seaside"},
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

}  // namespace units::unit14::storymaker::data
