#include "units/unit12/storymaker/data/StoryMakerExtendedData.h"

#include <array>
#include <string_view>
#include <utility>

namespace units::unit12::storymaker::data {

namespace {

using shared::storymaker::data::CatalogueTable;
using shared::storymaker::data::Edition;
using shared::storymaker::data::genericEffect;
using shared::storymaker::data::PlaceRow;
using shared::storymaker::data::StarterTouch;
using shared::storymaker::data::StickerRow;

constexpr std::string_view kCoasterCar = "vo_sm22_rollercoastercar";

constexpr std::array kStickers{
    // Friends, each with a sound of its own; the friend in line stands with the lead character's
    // other poses.
    StickerRow{.id = "sticker_friend_01_mq_waving", .vo = "mvo_sm24_hi"},
    StickerRow{.id = "sticker_friend_02_mq_hands_up", .sfx = "sfx_mippogiggle"},
    StickerRow{.id = "sticker_friend_03_mq_looking_dizzy", .sfx = "sfx_dizzy1"},
    StickerRow{.id = "sticker_friend_19_mq_standing_in_line", .sfx = "sfx_mippomisc"},
    StickerRow{.id = "sticker_friend_04_drakko_happy", .sfx = "sfx_drakkoquack1"},
    StickerRow{.id = "sticker_friend_05_drakko_holding_out_his_hand", .sfx = "sfx_drakkoquack2"},
    StickerRow{.id = "sticker_friend_06_drakko_waiting_in_line", .sfx = "sfx_drakkoquack3"},
    StickerRow{.id = "sticker_friend_07_drakko_hands_up", .sfx = "sfx_drakkoquack4"},
    StickerRow{.id = "sticker_friend_08_drakko_looking_dizzy", .sfx = "sfx_dizzy2"},
    StickerRow{.id = "sticker_friend_09_drakko_circus", .sfx = "sfx_circusmusic"},
    StickerRow{.id = "sticker_friend_10_bommi_waiting", .sfx = "sfx_bommi1"},
    StickerRow{.id = "sticker_friend_11_bommi_hands_up", .sfx = "sfx_bommi2"},
    StickerRow{.id = "sticker_friend_12_rufa_sitting", .sfx = "sfx_rufa1"},
    StickerRow{.id = "sticker_friend_13_okki", .sfx = "sfx_okki"},
    StickerRow{.id = "sticker_friend_14_blue_alien", .sfx = "sfx_martian4"},
    StickerRow{.id = "sticker_friend_15_green_alien_looking_dizzy", .sfx = "sfx_dizzy3"},
    StickerRow{.id = "sticker_friend_16_green_alien", .sfx = "sfx_martian1"},
    StickerRow{.id = "sticker_friend_17_pink_alien", .sfx = "sfx_martian2"},
    StickerRow{.id = "sticker_friend_18_purpple_alien", .sfx = "sfx_martian3"},
    StickerRow{.id = "sticker_friend_21_bb_standing_in_line", .sfx = "sfx_babybird"},

    // Things: the narrator names each, with the generic effects in turn.
    StickerRow{.id = "sticker_thing_01_teddy_bear", .sfx = genericEffect(1), .vo = "vo_sm22_teddybear"},
    StickerRow{.id = "sticker_thing_02_giant_teddy_bear", .sfx = genericEffect(2), .vo = "vo_sm22_giantteddybear"},
    StickerRow{.id = "sticker_thing_03_ball", .sfx = genericEffect(3), .vo = "vo_sm22_ball"},
    StickerRow{.id = "sticker_thing_04_circus_ball", .sfx = genericEffect(4), .vo = "vo_sm22_circusball"},
    StickerRow{.id = "sticker_thing_05_toy_airplane", .sfx = genericEffect(5), .vo = "vo_sm22_toyairplane"},
    StickerRow{.id = "sticker_thing_06_popcorn", .sfx = genericEffect(6), .vo = "vo_sm22_popcorn"},
    StickerRow{.id = "sticker_thing_07_ice_cream", .sfx = genericEffect(7), .vo = "vo_sm22_icecream"},
    StickerRow{.id = "sticker_thing_08_caramel_apple", .sfx = genericEffect(8), .vo = "vo_sm22_caramelapple"},
    StickerRow{.id = "sticker_thing_09_circus_pedestal", .sfx = genericEffect(9), .vo = "vo_sm22_circuspedestal"},
    StickerRow{.id = "sticker_thing_10_balance_beam", .sfx = genericEffect(10), .vo = "vo_sm22_balancebar"},
    StickerRow{.id = "sticker_thing_11_roller_coaster_car", .sfx = genericEffect(11), .vo = kCoasterCar},
    StickerRow{.id = "sticker_thing_12_drakko_balloon", .sfx = genericEffect(12), .vo = "vo_sm22_balloondrakko"},
    StickerRow{.id = "sticker_thing_13_mq_balloon", .sfx = genericEffect(13), .vo = "vo_sm22_balloonmippo"},
    StickerRow{.id = "sticker_thing_14_balloon", .sfx = genericEffect(14), .vo = "vo_sm22_balloom"},
    StickerRow{.id = "sticker_thing_15_ticket", .sfx = genericEffect(15), .vo = "vo_sm22_ticket"},
    StickerRow{.id = "sticker_thing_16_cotton_candy", .sfx = genericEffect(16), .vo = "vo_sm22_cottoncandy"},
    StickerRow{.id = "sticker_thing_17_snack_cart", .sfx = genericEffect(17), .vo = "vo_sm22_snackcart"},
    StickerRow{.id = "sticker_thing_18_ferris_wheel_car", .sfx = genericEffect(18), .vo = "vo_sm22_ferriswheel"},
    StickerRow{.id = "sticker_thing_20_roller_coaster_car", .sfx = genericEffect(19), .vo = kCoasterCar},

    // The snack cart.
    StickerRow{.id = "sticker_place_02_16_cotton_candy"},
    StickerRow{.id = "sticker_place_02_17_snack_cart"},
    StickerRow{.id = "sticker_place_02_18_ferris_wheel_car"},
    StickerRow{.id = "sticker_place_02_tree_01"},
    // The prize machine.
    StickerRow{.id = "sticker_place_03_01_tree"},
    StickerRow{.id = "sticker_place_03_prize_machine"},
    // A new ride: its platform stays where it is.
    StickerRow{.id = "sticker_place_04_plattform", .touchable = false},
    // The circus.
    StickerRow{.id = "sticker_place_05_19_circus_cannon"},
    // The roller coaster: the track at the back, where it stays.
    StickerRow{.id = "sticker_place_06_tracks", .touchable = false},
    StickerRow{.id = "sticker_place_06_20_roller_coaster_car"},
    StickerRow{.id = "sticker_place_06_cloud"},
    StickerRow{.id = "sticker_place_06_flag"},
    StickerRow{.id = "sticker_place_06_sun"},

    // Shown only by the story starters.
    StickerRow{.id = "sticker_starter_02_alien_01"},
    StickerRow{.id = "sticker_starter_02_alien_02"},
    StickerRow{.id = "sticker_starter_02_alien_03"},
    StickerRow{.id = "sticker_starter_02_drakko_cotton_candy"},
    StickerRow{.id = "sticker_starter_02_tree_02"},
    StickerRow{.id = "sticker_starter_03_16_green_alien"},
    StickerRow{.id = "sticker_starter_03_17_pink_alien"},
    StickerRow{.id = "sticker_starter_03_18_purpple_alien"},
    StickerRow{.id = "sticker_starter_03_bommi_machine"},
    StickerRow{.id = "sticker_starter_04_06_drakko_waiting_in_line"},
    StickerRow{.id = "sticker_starter_04_19_mq_standing_in_line"},
    StickerRow{.id = "sticker_starter_04_21_bb_standing_in_line"},
    StickerRow{.id = "sticker_starter_05_alien_01"},
    StickerRow{.id = "sticker_starter_05_alien_02"},
    StickerRow{.id = "sticker_starter_05_alien_03"},
    StickerRow{.id = "sticker_starter_05_alien_04"},
    StickerRow{.id = "sticker_starter_05_alien_05"},
    StickerRow{.id = "sticker_starter_05_alien_06"},
    StickerRow{.id = "sticker_starter_05_mq_drakko_bommi"},
    StickerRow{.id = "sticker_starter_06_roller_coaster_car_alien_01"},
    StickerRow{.id = "sticker_starter_06_roller_coaster_car_alien_02"},
};

constexpr std::array kPlaces{
    PlaceRow{.id = "02", .second = "vo_sm23_snackcart"},     PlaceRow{.id = "03", .second = "vo_sm23_prizemachine"},
    PlaceRow{.id = "04", .second = "vo_sm23_anewride"},      PlaceRow{.id = "05", .second = "vo_sm23_circus"},
    PlaceRow{.id = "06", .second = "vo_sm23_rollercoaster"},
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

}  // namespace units::unit12::storymaker::data
