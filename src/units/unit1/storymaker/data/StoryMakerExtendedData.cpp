#include "units/unit1/storymaker/data/StoryMakerExtendedData.h"

#include <array>
#include <string_view>
#include <utility>

namespace units::unit1::storymaker::data {

namespace {

using shared::storymaker::data::CatalogueTable;
using shared::storymaker::data::Edition;
using shared::storymaker::data::genericEffect;
using shared::storymaker::data::PlaceRow;
using shared::storymaker::data::StarterTouch;
using shared::storymaker::data::StickerRow;

// The movement words that friends share.
constexpr std::string_view kHopping = "mvo_wm2_hopping";
constexpr std::string_view kClapping = "mvo_wm2_clapping";
constexpr std::string_view kMarching = "mvo_wm2_marching";
constexpr std::string_view kDancing = "mvo_wm2_dancing";
constexpr std::string_view kKicking = "mvo_wm2_kicking";

constexpr std::array kStickers{
    // Friends: the sixteen who move say their movement, the other seven make a sound.
    StickerRow{.id = "sticker_friend_01_mq_hopping", .vo = kHopping},
    StickerRow{.id = "sticker_friend_02_mq_clapping", .vo = kClapping},
    StickerRow{.id = "sticker_friend_03_mq_style_guide", .sfx = genericEffect(1)},
    StickerRow{.id = "sticker_friend_04_mq_running", .vo = "mvo_wm2_running"},
    StickerRow{.id = "sticker_friend_05_mq_marching", .vo = kMarching},
    StickerRow{.id = "sticker_friend_06_mq_dancing", .vo = kDancing},
    StickerRow{.id = "sticker_friend_07_bommi_style_guide", .sfx = genericEffect(2)},
    StickerRow{.id = "sticker_friend_08_bommi_dancing", .vo = kDancing},
    StickerRow{.id = "sticker_friend_09_bommi_crawling", .vo = "mvo_wm2_crawling"},
    StickerRow{.id = "sticker_friend_10_bommi_marching", .vo = kMarching},
    StickerRow{.id = "sticker_friend_11_bommi_catching", .vo = "mvo_wm2_catching"},
    StickerRow{.id = "sticker_friend_12_drakko_style_guide", .sfx = genericEffect(3)},
    StickerRow{.id = "sticker_friend_13_drakko_dancing", .vo = kDancing},
    StickerRow{.id = "sticker_friend_14_drakko_style_kicking", .vo = kKicking},
    StickerRow{.id = "sticker_friend_15_drakko_skateboard", .sfx = genericEffect(4)},
    StickerRow{.id = "sticker_friend_16_drakko_hopping", .vo = kHopping},
    StickerRow{.id = "sticker_friend_17_bb_flying", .sfx = genericEffect(5)},
    StickerRow{.id = "sticker_friend_18_bb_marching", .vo = kMarching},
    StickerRow{.id = "sticker_friend_19_rufa_walking", .vo = "mvo_wm2_walking"},
    StickerRow{.id = "sticker_friend_20_okki_kicking", .vo = kKicking},
    StickerRow{.id = "sticker_friend_21_okki_clapping", .vo = kClapping},
    StickerRow{.id = "sticker_friend_22_green_alien", .sfx = genericEffect(6)},
    StickerRow{.id = "sticker_friend_23_pink_alien", .sfx = genericEffect(7)},

    // Things: the generic effects in turn, from the first thing on.
    StickerRow{.id = "sticker_thing_01_red_mat_gym", .sfx = genericEffect(1)},
    StickerRow{.id = "sticker_thing_02_tube", .sfx = genericEffect(2)},
    StickerRow{.id = "sticker_thing_03_radio", .sfx = genericEffect(3)},
    StickerRow{.id = "sticker_thing_04_playground", .sfx = genericEffect(4)},
    StickerRow{.id = "sticker_thing_05_red_ball", .sfx = genericEffect(5)},
    StickerRow{.id = "sticker_thing_08_tree", .sfx = genericEffect(6)},
    StickerRow{.id = "sticker_thing_09_jump_rope", .sfx = genericEffect(7)},
    StickerRow{.id = "sticker_thing_10_tennis_raquet", .sfx = genericEffect(8)},
    StickerRow{.id = "sticker_thing_11_tennis_ball", .sfx = genericEffect(9)},
    StickerRow{.id = "sticker_thing_12_basketball", .sfx = genericEffect(10)},
    StickerRow{.id = "sticker_thing_13_baseball_bat", .sfx = genericEffect(11)},
    StickerRow{.id = "sticker_thing_14_baseball_glove", .sfx = genericEffect(12)},
    StickerRow{.id = "sticker_thing_15_red_weights", .sfx = genericEffect(13)},
    StickerRow{.id = "sticker_thing_16_skateboard", .sfx = genericEffect(14)},
    StickerRow{.id = "sticker_thing_17_seesaw", .sfx = genericEffect(15)},
    StickerRow{.id = "sticker_thing_18_barbells", .sfx = genericEffect(16)},
    StickerRow{.id = "sticker_thing_19_ring_on_ground", .sfx = genericEffect(17)},

    // The playground.
    StickerRow{.id = "sticker_place_02_flower01"},
    StickerRow{.id = "sticker_place_02_flower02"},
    StickerRow{.id = "sticker_place_02_playground_slide"},
    StickerRow{.id = "sticker_place_02_tree01"},
    StickerRow{.id = "sticker_place_02_tree02"},
    StickerRow{.id = "sticker_place_02_tube"},
    // The gym.
    StickerRow{.id = "sticker_place_03_ball"},
    StickerRow{.id = "sticker_place_03_jump_rope"},
    StickerRow{.id = "sticker_place_03_ladder"},
    StickerRow{.id = "sticker_place_03_red_mat"},
    StickerRow{.id = "sticker_place_03_streach"},
    StickerRow{.id = "sticker_place_03_tennis_racket"},
    StickerRow{.id = "sticker_place_03_tennis_weight_01"},
    StickerRow{.id = "sticker_place_03_tennis_weight_02"},
    // The stage: its curtains stand 100 outside the places they are drawn at.
    StickerRow{.id = "sticker_place_04_floor"},
    StickerRow{.id = "sticker_place_04_curtains", .offsetX = -100},
    StickerRow{.id = "sticker_place_04_curtains_derecha", .offsetX = 100},
    // The spaceship.
    StickerRow{.id = "sticker_place_05_space_ship_bg"},
    StickerRow{.id = "sticker_place_05_radio"},
    // The city street: the stop sign keeps its words the right way round.
    StickerRow{.id = "sticker_place_06_cardboard_building_01"},
    StickerRow{.id = "sticker_place_06_fire_hydrant"},
    StickerRow{.id = "sticker_place_06_stop_sign", .flippable = false},
    StickerRow{.id = "sticker_place_06_tree"},
    StickerRow{.id = "sticker_place_06_cardboard_building_02"},
};

constexpr std::array kPlaces{
    PlaceRow{.id = "02", .second = "mvo_sm23_playground"}, PlaceRow{.id = "03", .second = "mvo_sm23_gym"},
    PlaceRow{.id = "04", .second = "mvo_sm23_stage"},      PlaceRow{.id = "05", .second = "mvo_sm23_spaceship"},
    PlaceRow{.id = "06", .second = "mvo_sm23_citystreet"},
};

}  // namespace

const CatalogueTable StoryMakerExtendedData::kCatalogue{
    .edition = Edition::B, .stickers = kStickers, .places = kPlaces, .starterTouch = StarterTouch::FromNode};

StoryMakerExtendedData::StoryMakerExtendedData(std::optional<std::string> locale, bool load)
    : StoryMakerData(std::move(locale), load)
{
    if (loaded()) {
        build(kCatalogue);
    }
}

}  // namespace units::unit1::storymaker::data
