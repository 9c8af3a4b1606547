/*
 * Lays out unit 1's story maker as constant tables: one row for each sticker, with what is heard
 * for it and how it is placed, and one row for each place, with its spoken word. Both tables are
 * private to this source file and leave it together through kCatalogue, which the header passes to
 * UnitCatalogue as a template argument. No function runs here: the content changes by editing
 * rows, and an id that StoryMakerData does not declare stops the build.
 */
#include "units/unit1/storymaker/data/StoryMakerExtendedData.h"

#include <array>
#include <string_view>

namespace units::unit1::storymaker::data {

namespace {

using D = StoryMakerData;
using namespace shared::storymaker::data;
using shared::Entry;

// The movement words that friends share.
constexpr Entry kHopping = D::AUDIO_MVO_WM2_HOPPING;
// Each of the five shared words serves two or three friends: hopping, clapping and kicking two,
// marching and dancing three. A word that belongs to a single friend, such as running or crawling,
// is named straight in that friend's row.
constexpr Entry kClapping = D::AUDIO_MVO_WM2_CLAPPING;
constexpr Entry kMarching = D::AUDIO_MVO_WM2_MARCHING;
constexpr Entry kDancing = D::AUDIO_MVO_WM2_DANCING;
constexpr Entry kKicking = D::AUDIO_MVO_WM2_KICKING;

// The length is deduced from the rows, so a row can come or go without a count to correct. Fields
// that a row leaves out keep StickerRow's defaults, and the fields it names must follow their
// order of declaration there. The effect number counts the rows that make a sound within their
// group and is not the sticker's own number: THING_08 is the sixth thing and has 6, FRIEND_07 is
// the second friend with a sound and has 2. Friends and things both count from 1, so they share
// the numbers 1 to 7.
constexpr std::array kStickers{
    // Friends: the sixteen who move say their movement, the other seven make a sound.
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_01_MQ_HOPPING, .vo = kHopping},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_02_MQ_CLAPPING, .vo = kClapping},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_03_MQ_STYLE_GUIDE, .sfxGeneric = 1},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_04_MQ_RUNNING, .vo = D::AUDIO_MVO_WM2_RUNNING},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_05_MQ_MARCHING, .vo = kMarching},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_06_MQ_DANCING, .vo = kDancing},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_07_BOMMI_STYLE_GUIDE, .sfxGeneric = 2},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_08_BOMMI_DANCING, .vo = kDancing},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_09_BOMMI_CRAWLING, .vo = D::AUDIO_MVO_WM2_CRAWLING},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_10_BOMMI_MARCHING, .vo = kMarching},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_11_BOMMI_CATCHING, .vo = D::AUDIO_MVO_WM2_CATCHING},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_12_DRAKKO_STYLE_GUIDE, .sfxGeneric = 3},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_13_DRAKKO_DANCING, .vo = kDancing},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_14_DRAKKO_STYLE_KICKING, .vo = kKicking},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_15_DRAKKO_SKATEBOARD, .sfxGeneric = 4},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_16_DRAKKO_HOPPING, .vo = kHopping},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_17_BB_FLYING, .sfxGeneric = 5},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_18_BB_MARCHING, .vo = kMarching},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_19_RUFA_WALKING, .vo = D::AUDIO_MVO_WM2_WALKING},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_20_OKKI_KICKING, .vo = kKicking},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_21_OKKI_CLAPPING, .vo = kClapping},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_22_GREEN_ALIEN, .sfxGeneric = 6},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_23_PINK_ALIEN, .sfxGeneric = 7},

    // Things: the generic effects in turn, from the first thing on.
    StickerRow{.id = D::ANIMATION_STICKER_THING_01_RED_MAT_GYM, .sfxGeneric = 1},
    StickerRow{.id = D::ANIMATION_STICKER_THING_02_TUBE, .sfxGeneric = 2},
    StickerRow{.id = D::ANIMATION_STICKER_THING_03_RADIO, .sfxGeneric = 3},
    StickerRow{.id = D::ANIMATION_STICKER_THING_04_PLAYGROUND, .sfxGeneric = 4},
    StickerRow{.id = D::ANIMATION_STICKER_THING_05_RED_BALL, .sfxGeneric = 5},
    StickerRow{.id = D::ANIMATION_STICKER_THING_08_TREE, .sfxGeneric = 6},
    StickerRow{.id = D::ANIMATION_STICKER_THING_09_JUMP_ROPE, .sfxGeneric = 7},
    StickerRow{.id = D::ANIMATION_STICKER_THING_10_TENNIS_RAQUET, .sfxGeneric = 8},
    StickerRow{.id = D::ANIMATION_STICKER_THING_11_TENNIS_BALL, .sfxGeneric = 9},
    StickerRow{.id = D::ANIMATION_STICKER_THING_12_BASKETBALL, .sfxGeneric = 10},
    StickerRow{.id = D::ANIMATION_STICKER_THING_13_BASEBALL_BAT, .sfxGeneric = 11},
    StickerRow{.id = D::ANIMATION_STICKER_THING_14_BASEBALL_GLOVE, .sfxGeneric = 12},
    StickerRow{.id = D::ANIMATION_STICKER_THING_15_RED_WEIGHTS, .sfxGeneric = 13},
    StickerRow{.id = D::ANIMATION_STICKER_THING_16_SKATEBOARD, .sfxGeneric = 14},
    StickerRow{.id = D::ANIMATION_STICKER_THING_17_SEESAW, .sfxGeneric = 15},
    StickerRow{.id = D::ANIMATION_STICKER_THING_18_BARBELLS, .sfxGeneric = 16},
    StickerRow{.id = D::ANIMATION_STICKER_THING_19_RING_ON_GROUND, .sfxGeneric = 17},

    // The playground.
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_02_FLOWER01},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_02_FLOWER02},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_02_PLAYGROUND_SLIDE},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_02_TREE01},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_02_TREE02},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_02_TUBE},
    // The gym.
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_03_BALL},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_03_JUMP_ROPE},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_03_LADDER},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_03_RED_MAT},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_03_STREACH},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_03_TENNIS_RACKET},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_03_TENNIS_WEIGHT_01},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_03_TENNIS_WEIGHT_02},
    // The stage: its curtains stand 100 outside the places they are drawn at.
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_04_FLOOR},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_04_CURTAINS, .offsetX = -100},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_04_CURTAINS_DERECHA, .offsetX = 100},
    // The spaceship.
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_SPACE_SHIP_BG},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_RADIO},
    // The city street: the stop sign keeps its words the right way round.
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_CARDBOARD_BUILDING_01},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_FIRE_HYDRANT},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_STOP_SIGN, .flippable = false},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_TREE},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_CARDBOARD_BUILDING_02},
};

// The ids are text with a leading zero and carry the numbers of the ANIMATION_STICKER_PLACE names
// above: "04" is the stage, whose floor and curtains are the PLACE_04 stickers. The numbers start
// at "02", so a row's position is not its id: the stage stands at index 2.
constexpr std::array kPlaces{
    PlaceRow{.id = "02", .second = D::AUDIO_MVO_SM23_PLAYGROUND},
    PlaceRow{.id = "03", .second = D::AUDIO_MVO_SM23_GYM},
    PlaceRow{.id = "04", .second = D::AUDIO_MVO_SM23_STAGE},
    PlaceRow{.id = "05", .second = D::AUDIO_MVO_SM23_SPACESHIP},
    PlaceRow{.id = "06", .second = D::AUDIO_MVO_SM23_CITYSTREET},
};

}  // namespace

// The extern declaration in the header gives this object external linkage; a const at namespace
// scope would otherwise be private to this source file and could not be linked from elsewhere.
// constinit makes the build fail if the table cannot be made at compile time, so static objects
// elsewhere can read it during start-up in whatever order they are built.
constinit const CatalogueTable kCatalogue{
    .edition = Edition::B, .stickers = kStickers, .places = kPlaces, .starterTouch = StarterTouch::FromNode};

}  // namespace units::unit1::storymaker::data
