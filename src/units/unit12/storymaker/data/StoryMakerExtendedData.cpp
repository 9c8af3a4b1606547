/*
 * Lists, as constant data, the stickers and places of the unit's story maker. The rows name ids
 * and sounds from StoryMakerData; nothing here loads or plays them. Both arrays stay private to
 * this source file and go out through the one catalogue at its end, which the header declares and
 * passes to UnitCatalogue as a template argument. To add a sticker, its constants have to exist in
 * StoryMakerData first, and then a row goes into the matching group.
 */
#include "units/unit12/storymaker/data/StoryMakerExtendedData.h"

#include <array>
#include <string_view>

namespace units::unit12::storymaker::data {

namespace {

using D = StoryMakerData;
using namespace shared::storymaker::data;
using shared::Entry;

// Two stickers, things 11 and 20, are roller coaster cars and share this spoken name, so a change
// here reaches both rows.
constexpr Entry kCoasterCar = D::AUDIO_VO_SM22_ROLLERCOASTERCAR;

// The array's length is deduced from its rows, and the deduction needs one common type, which is
// why StickerRow is spelled out on each. Designators have to follow the order in which StickerRow
// declares its fields; a field that a row leaves out keeps its default. The first friend speaks
// through .vo, the other friends use .sfx, and the things pair .vo with .sfxGeneric. That number
// runs from 1 to 19 without a gap, while the ids skip 19: thing 18 has effect 18, but thing 20 has
// effect 19. Do not derive one from the other.
constexpr std::array kStickers{
    // Friends, each with a sound of its own; the friend in line stands with the lead character's
    // other poses.
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_01_MQ_WAVING, .vo = D::AUDIO_MVO_SM24_HI},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_02_MQ_HANDS_UP, .sfx = D::AUDIO_SFX_MIPPOGIGGLE},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_03_MQ_LOOKING_DIZZY, .sfx = D::AUDIO_SFX_DIZZY1},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_19_MQ_STANDING_IN_LINE, .sfx = D::AUDIO_SFX_MIPPOMISC},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_04_DRAKKO_HAPPY, .sfx = D::AUDIO_SFX_DRAKKOQUACK1},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_05_DRAKKO_HOLDING_OUT_HIS_HAND, .sfx = D::AUDIO_SFX_DRAKKOQUACK2},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_06_DRAKKO_WAITING_IN_LINE, .sfx = D::AUDIO_SFX_DRAKKOQUACK3},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_07_DRAKKO_HANDS_UP, .sfx = D::AUDIO_SFX_DRAKKOQUACK4},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_08_DRAKKO_LOOKING_DIZZY, .sfx = D::AUDIO_SFX_DIZZY2},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_09_DRAKKO_CIRCUS, .sfx = D::AUDIO_SFX_CIRCUSMUSIC},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_10_BOMMI_WAITING, .sfx = D::AUDIO_SFX_BOMMI1},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_11_BOMMI_HANDS_UP, .sfx = D::AUDIO_SFX_BOMMI2},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_12_RUFA_SITTING, .sfx = D::AUDIO_SFX_RUFA1},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_13_OKKI, .sfx = D::AUDIO_SFX_OKKI},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_14_BLUE_ALIEN, .sfx = D::AUDIO_SFX_MARTIAN4},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_15_GREEN_ALIEN_LOOKING_DIZZY, .sfx = D::AUDIO_SFX_DIZZY3},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_16_GREEN_ALIEN, .sfx = D::AUDIO_SFX_MARTIAN1},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_17_PINK_ALIEN, .sfx = D::AUDIO_SFX_MARTIAN2},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_18_PURPPLE_ALIEN, .sfx = D::AUDIO_SFX_MARTIAN3},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_21_BB_STANDING_IN_LINE, .sfx = D::AUDIO_SFX_BABYBIRD},

    // Things: the narrator names each, with the generic effects in turn.
    StickerRow{.id = D::ANIMATION_STICKER_THING_01_TEDDY_BEAR, .sfxGeneric = 1, .vo = D::AUDIO_VO_SM22_TEDDYBEAR},
    StickerRow{
        .id = D::ANIMATION_STICKER_THING_02_GIANT_TEDDY_BEAR, .sfxGeneric = 2, .vo = D::AUDIO_VO_SM22_GIANTTEDDYBEAR},
    StickerRow{.id = D::ANIMATION_STICKER_THING_03_BALL, .sfxGeneric = 3, .vo = D::AUDIO_VO_SM22_BALL},
    StickerRow{.id = D::ANIMATION_STICKER_THING_04_CIRCUS_BALL, .sfxGeneric = 4, .vo = D::AUDIO_VO_SM22_CIRCUSBALL},
    StickerRow{.id = D::ANIMATION_STICKER_THING_05_TOY_AIRPLANE, .sfxGeneric = 5, .vo = D::AUDIO_VO_SM22_TOYAIRPLANE},
    StickerRow{.id = D::ANIMATION_STICKER_THING_06_POPCORN, .sfxGeneric = 6, .vo = D::AUDIO_VO_SM22_POPCORN},
    StickerRow{.id = D::ANIMATION_STICKER_THING_07_ICE_CREAM, .sfxGeneric = 7, .vo = D::AUDIO_VO_SM22_ICECREAM},
    StickerRow{.id = D::ANIMATION_STICKER_THING_08_CARAMEL_APPLE, .sfxGeneric = 8, .vo = D::AUDIO_VO_SM22_CARAMELAPPLE},
    StickerRow{
        .id = D::ANIMATION_STICKER_THING_09_CIRCUS_PEDESTAL, .sfxGeneric = 9, .vo = D::AUDIO_VO_SM22_CIRCUSPEDESTAL},
    StickerRow{.id = D::ANIMATION_STICKER_THING_10_BALANCE_BEAM, .sfxGeneric = 10, .vo = D::AUDIO_VO_SM22_BALANCEBAR},
    StickerRow{.id = D::ANIMATION_STICKER_THING_11_ROLLER_COASTER_CAR, .sfxGeneric = 11, .vo = kCoasterCar},
    StickerRow{
        .id = D::ANIMATION_STICKER_THING_12_DRAKKO_BALLOON, .sfxGeneric = 12, .vo = D::AUDIO_VO_SM22_BALLOONDRAKKO},
    StickerRow{.id = D::ANIMATION_STICKER_THING_13_MQ_BALLOON, .sfxGeneric = 13, .vo = D::AUDIO_VO_SM22_BALLOONMIPPO},
    StickerRow{.id = D::ANIMATION_STICKER_THING_14_BALLOON, .sfxGeneric = 14, .vo = D::AUDIO_VO_SM22_BALLOOM},
    StickerRow{.id = D::ANIMATION_STICKER_THING_15_TICKET, .sfxGeneric = 15, .vo = D::AUDIO_VO_SM22_TICKET},
    StickerRow{.id = D::ANIMATION_STICKER_THING_16_COTTON_CANDY, .sfxGeneric = 16, .vo = D::AUDIO_VO_SM22_COTTONCANDY},
    StickerRow{.id = D::ANIMATION_STICKER_THING_17_SNACK_CART, .sfxGeneric = 17, .vo = D::AUDIO_VO_SM22_SNACKCART},
    StickerRow{
        .id = D::ANIMATION_STICKER_THING_18_FERRIS_WHEEL_CAR, .sfxGeneric = 18, .vo = D::AUDIO_VO_SM22_FERRISWHEEL},
    StickerRow{.id = D::ANIMATION_STICKER_THING_20_ROLLER_COASTER_CAR, .sfxGeneric = 19, .vo = kCoasterCar},

    // The snack cart.
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_02_16_COTTON_CANDY},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_02_17_SNACK_CART},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_02_18_FERRIS_WHEEL_CAR},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_02_TREE_01},
    // The prize machine.
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_03_01_TREE},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_03_PRIZE_MACHINE},
    // A new ride: its platform stays where it is.
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_04_PLATTFORM, .touchable = false},
    // The circus.
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_19_CIRCUS_CANNON},
    // The roller coaster: the track at the back, where it stays.
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_TRACKS, .touchable = false},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_20_ROLLER_COASTER_CAR},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_CLOUD},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_FLAG},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_SUN},

    // Shown only by the story starters.
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_02_ALIEN_01},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_02_ALIEN_02},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_02_ALIEN_03},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_02_DRAKKO_COTTON_CANDY},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_02_TREE_02},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_03_16_GREEN_ALIEN},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_03_17_PINK_ALIEN},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_03_18_PURPPLE_ALIEN},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_03_BOMMI_MACHINE},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_04_06_DRAKKO_WAITING_IN_LINE},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_04_19_MQ_STANDING_IN_LINE},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_04_21_BB_STANDING_IN_LINE},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_05_ALIEN_01},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_05_ALIEN_02},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_05_ALIEN_03},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_05_ALIEN_04},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_05_ALIEN_05},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_05_ALIEN_06},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_05_MQ_DRAKKO_BOMMI},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_06_ROLLER_COASTER_CAR_ALIEN_01},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_06_ROLLER_COASTER_CAR_ALIEN_02},
};

// The ids are text and keep their leading zero: "02" is not the same string as "2". They run from
// "02" to "06", and the place stickers above carry the same two digits in their names, so
// PLACE_05_19_CIRCUS_CANNON goes with the row "05", whose sound is the circus. A row added here is
// likely to need stickers in that array as well. The length is again deduced from the rows.
constexpr std::array kPlaces{
    PlaceRow{.id = "02", .second = D::AUDIO_VO_SM23_SNACKCART},
    PlaceRow{.id = "03", .second = D::AUDIO_VO_SM23_PRIZEMACHINE},
    PlaceRow{.id = "04", .second = D::AUDIO_VO_SM23_ANEWRIDE},
    PlaceRow{.id = "05", .second = D::AUDIO_VO_SM23_CIRCUS},
    PlaceRow{.id = "06", .second = D::AUDIO_VO_SM23_ROLLERCOASTER},
};

}  // namespace

// A const object at namespace scope would normally be private to its source file; the extern
// declaration in the included header is what lets other files link to it. With constinit the build
// fails if the table cannot be set up at compile time, so static objects elsewhere can read it
// during their own start-up, whatever the order. The edition, B, is also named as an argument of
// StoryUnit in StoryMaker.h, and a change to one does not reach the other.
constinit const CatalogueTable kCatalogue{
    .edition = Edition::B, .stickers = kStickers, .places = kPlaces, .starterTouch = StarterTouch::FromSticker};

}  // namespace units::unit12::storymaker::data
