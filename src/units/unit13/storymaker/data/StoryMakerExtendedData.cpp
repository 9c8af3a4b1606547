#include "units/unit13/storymaker/data/StoryMakerExtendedData.h"

#include <array>
#include <string_view>
#include <utility>

namespace units::unit13::storymaker::data {

namespace {

using shared::storymaker::data::CatalogueTable;
using shared::storymaker::data::Edition;
using shared::storymaker::data::genericEffect;
using shared::storymaker::data::PlaceRow;
using shared::storymaker::data::StarterTouch;
using shared::storymaker::data::StickerRow;

constexpr std::array kStickers{
    // Friends: the generic effects in turn.
    StickerRow{.id = "sticker_friend_01_mq_waving", .sfx = genericEffect(1)},
    StickerRow{.id = "sticker_friend_02_mq_clown", .sfx = genericEffect(2)},
    StickerRow{.id = "sticker_friend_03_mq_cowboy", .sfx = genericEffect(3)},
    StickerRow{.id = "sticker_friend_04_supermippo", .sfx = genericEffect(4)},
    StickerRow{.id = "sticker_friend_05_bommi_standing", .sfx = genericEffect(5)},
    StickerRow{.id = "sticker_friend_06_bommi_clown", .sfx = genericEffect(6)},
    StickerRow{.id = "sticker_friend_07_bommi_cowgirl", .sfx = genericEffect(7)},
    StickerRow{.id = "sticker_friend_08_super_bommi", .sfx = genericEffect(8)},
    StickerRow{.id = "sticker_friend_09_drakko_facing", .sfx = genericEffect(9)},
    StickerRow{.id = "sticker_friend_10_drakko_clown", .sfx = genericEffect(10)},
    StickerRow{.id = "sticker_friend_11_skateboarding_drakko", .sfx = genericEffect(11)},
    StickerRow{.id = "sticker_friend_12_okki_sitting", .sfx = genericEffect(12)},
    StickerRow{.id = "sticker_friend_13_clown_baby_bird", .sfx = genericEffect(13)},
    StickerRow{.id = "sticker_friend_14_cowboy_bb", .sfx = genericEffect(14)},
    StickerRow{.id = "sticker_friend_15_caterpillar", .sfx = genericEffect(15)},
    StickerRow{.id = "sticker_friend_16_dozy_finch", .sfx = genericEffect(16)},
    StickerRow{.id = "sticker_friend_17_rufa_sitting", .sfx = genericEffect(17)},
    StickerRow{.id = "sticker_friend_18_red_allien", .sfx = genericEffect(18)},
    StickerRow{.id = "sticker_friend_19_blue_allien", .sfx = genericEffect(19)},
    StickerRow{.id = "sticker_friend_20_green_allien", .sfx = genericEffect(20)},

    // Things: the generic effects in turn, from the first thing on.
    StickerRow{.id = "sticker_thing_01_lasso", .sfx = genericEffect(1)},
    StickerRow{.id = "sticker_thing_02_ballon_okki", .sfx = genericEffect(2)},
    StickerRow{.id = "sticker_thing_03_ballon_drakko", .sfx = genericEffect(3)},
    StickerRow{.id = "sticker_thing_04_ballon_mq", .sfx = genericEffect(4)},
    StickerRow{.id = "sticker_thing_05_rectangular_block", .sfx = genericEffect(5)},
    StickerRow{.id = "sticker_thing_06_airplane_toy", .sfx = genericEffect(6)},
    StickerRow{.id = "sticker_thing_07_train_toy", .sfx = genericEffect(7)},
    StickerRow{.id = "sticker_thing_08_cool_guitar", .sfx = genericEffect(8)},
    StickerRow{.id = "sticker_thing_09_red_present", .sfx = genericEffect(9)},
    StickerRow{.id = "sticker_thing_10_blue_present", .sfx = genericEffect(10)},
    StickerRow{.id = "sticker_thing_11_red_party_hat", .sfx = genericEffect(11)},
    StickerRow{.id = "sticker_thing_12_blue_party_hat", .sfx = genericEffect(12)},
    StickerRow{.id = "sticker_thing_13_blue_fedora", .sfx = genericEffect(13)},
    StickerRow{.id = "sticker_thing_14_blue_police_officer_hat", .sfx = genericEffect(14)},
    StickerRow{.id = "sticker_thing_15_red_firefighter_hat", .sfx = genericEffect(15)},
    StickerRow{.id = "sticker_thing_16_pink_cowboy_hat", .sfx = genericEffect(16)},
    StickerRow{.id = "sticker_thing_17_brown_cowboy_hat", .sfx = genericEffect(17)},
    StickerRow{.id = "sticker_thing_18_watermelon_slice", .sfx = genericEffect(18)},
    StickerRow{.id = "sticker_thing_19_apple", .sfx = genericEffect(19)},
    StickerRow{.id = "sticker_thing_20_carrot", .sfx = genericEffect(20)},
    StickerRow{.id = "sticker_thing_21_sandwich", .sfx = genericEffect(21)},

    // The corral.
    StickerRow{.id = "sticker_place_02_corral_01"},
    StickerRow{.id = "sticker_place_02_corral_02"},
    // The circus.
    StickerRow{.id = "sticker_place_03_floor"},
    StickerRow{.id = "sticker_place_03_post"},
    // The party: the table first, the hats and presents on it.
    StickerRow{.id = "sticker_place_04_table"},
    StickerRow{.id = "sticker_place_04_blue_fedora"},
    StickerRow{.id = "sticker_place_04_blue_party_hat"},
    StickerRow{.id = "sticker_place_04_blue_preset"},
    StickerRow{.id = "sticker_place_04_red_party_hat"},
    StickerRow{.id = "sticker_place_04_red_preset"},
    // The classroom.
    StickerRow{.id = "sticker_place_05_block01"},
    StickerRow{.id = "sticker_place_05_block02"},
    StickerRow{.id = "sticker_place_05_block03"},
    StickerRow{.id = "sticker_place_05_block04"},
    StickerRow{.id = "sticker_place_05_block05"},
    // The city: its skyline stays where it is.
    StickerRow{.id = "sticker_place_06_city_bg", .flippable = false, .touchable = false},
    StickerRow{.id = "sticker_place_06_cloud_01"},
    StickerRow{.id = "sticker_place_06_cloud_02"},

    // Shown only by the story starters.
    StickerRow{.id = "sticker_starter_02_allien_01"},
    StickerRow{.id = "sticker_starter_02_allien_02"},
    StickerRow{.id = "sticker_starter_02_allien_03"},
    StickerRow{.id = "sticker_starter_02_allien_04"},
    StickerRow{.id = "sticker_starter_03_ballon_drakko_01"},
    StickerRow{.id = "sticker_starter_03_ballon_drakko_02"},
    StickerRow{.id = "sticker_starter_04_bommi_party"},
    StickerRow{.id = "sticker_starter_04_okki_party"},
    StickerRow{.id = "sticker_starter_04_drakko_party"},
    StickerRow{.id = "sticker_starter_04_mq_party"},
    StickerRow{.id = "sticker_starter_05_bb"},
    StickerRow{.id = "sticker_starter_05_caterpillar"},
    StickerRow{.id = "sticker_starter_05_drakko"},
    StickerRow{.id = "sticker_starter_06_bommi"},
    StickerRow{.id = "sticker_starter_06_mq"},
};

// The places say their names as their first sound.
constexpr std::array kPlaces{
    PlaceRow{.id = "02", .first = "mvo_sm23_corral"}, PlaceRow{.id = "03", .first = "mvo_sm23_circus"},
    PlaceRow{.id = "04", .first = "mvo_sm23_party"},  PlaceRow{.id = "05", .first = "mvo_sm23_classroom"},
    PlaceRow{.id = "06", .first = "mvo_sm23_city"},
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

}  // namespace units::unit13::storymaker::data
