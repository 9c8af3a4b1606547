/*
 * Holds unit 13's story maker content as compile-time tables: 74 sticker rows, 41 of them with a
 * generic effect number, and five places. kCatalogue ties both together with the edition and the
 * rule for starter touches. It is the only object here that other files can name, since the arrays
 * sit in an unnamed namespace. The header gives it to UnitCatalogue as a template argument, so the
 * unit's catalogue class is bound to this table without a registration step. The ids are constants
 * of the bindings class, so a misspelt one does not compile.
 */
#include "units/unit13/storymaker/data/StoryMakerExtendedData.h"

#include <array>
#include <string_view>

namespace units::unit13::storymaker::data {

namespace {

using D = StoryMakerData;
using namespace shared::storymaker::data;

// The row type and the length of the array are deduced, so a new sticker needs only its row, and
// each element must be a StickerRow. The fields named in a row must follow the order in which
// StickerRow declares them, as C++ requires. The effect numbers start again with the things: the
// waving friend and the lasso both have 1, the twentieth friend and the carrot both have 20, and
// the sandwich alone has 21. Place and starter rows leave sfxGeneric at its default. The skyline
// is the one row that sets flippable and touchable; the clouds after it keep the defaults.
constexpr std::array kStickers{
    // Friends: the generic effects in turn.
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_01_MQ_WAVING, .sfxGeneric = 1},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_02_MQ_CLOWN, .sfxGeneric = 2},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_03_MQ_COWBOY, .sfxGeneric = 3},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_04_SUPERMIPPO, .sfxGeneric = 4},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_05_BOMMI_STANDING, .sfxGeneric = 5},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_06_BOMMI_CLOWN, .sfxGeneric = 6},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_07_BOMMI_COWGIRL, .sfxGeneric = 7},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_08_SUPER_BOMMI, .sfxGeneric = 8},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_09_DRAKKO_FACING, .sfxGeneric = 9},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_10_DRAKKO_CLOWN, .sfxGeneric = 10},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_11_SKATEBOARDING_DRAKKO, .sfxGeneric = 11},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_12_OKKI_SITTING, .sfxGeneric = 12},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_13_CLOWN_BABY_BIRD, .sfxGeneric = 13},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_14_COWBOY_BB, .sfxGeneric = 14},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_15_CATERPILLAR, .sfxGeneric = 15},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_16_DOZY_FINCH, .sfxGeneric = 16},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_17_RUFA_SITTING, .sfxGeneric = 17},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_18_RED_ALLIEN, .sfxGeneric = 18},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_19_BLUE_ALLIEN, .sfxGeneric = 19},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_20_GREEN_ALLIEN, .sfxGeneric = 20},

    // Things: the generic effects in turn, from the first thing on.
    StickerRow{.id = D::ANIMATION_STICKER_THING_01_LASSO, .sfxGeneric = 1},
    StickerRow{.id = D::ANIMATION_STICKER_THING_02_BALLON_OKKI, .sfxGeneric = 2},
    StickerRow{.id = D::ANIMATION_STICKER_THING_03_BALLON_DRAKKO, .sfxGeneric = 3},
    StickerRow{.id = D::ANIMATION_STICKER_THING_04_BALLON_MQ, .sfxGeneric = 4},
    StickerRow{.id = D::ANIMATION_STICKER_THING_05_RECTANGULAR_BLOCK, .sfxGeneric = 5},
    StickerRow{.id = D::ANIMATION_STICKER_THING_06_AIRPLANE_TOY, .sfxGeneric = 6},
    StickerRow{.id = D::ANIMATION_STICKER_THING_07_TRAIN_TOY, .sfxGeneric = 7},
    StickerRow{.id = D::ANIMATION_STICKER_THING_08_COOL_GUITAR, .sfxGeneric = 8},
    StickerRow{.id = D::ANIMATION_STICKER_THING_09_RED_PRESENT, .sfxGeneric = 9},
    StickerRow{.id = D::ANIMATION_STICKER_THING_10_BLUE_PRESENT, .sfxGeneric = 10},
    StickerRow{.id = D::ANIMATION_STICKER_THING_11_RED_PARTY_HAT, .sfxGeneric = 11},
    StickerRow{.id = D::ANIMATION_STICKER_THING_12_BLUE_PARTY_HAT, .sfxGeneric = 12},
    StickerRow{.id = D::ANIMATION_STICKER_THING_13_BLUE_FEDORA, .sfxGeneric = 13},
    StickerRow{.id = D::ANIMATION_STICKER_THING_14_BLUE_POLICE_OFFICER_HAT, .sfxGeneric = 14},
    StickerRow{.id = D::ANIMATION_STICKER_THING_15_RED_FIREFIGHTER_HAT, .sfxGeneric = 15},
    StickerRow{.id = D::ANIMATION_STICKER_THING_16_PINK_COWBOY_HAT, .sfxGeneric = 16},
    StickerRow{.id = D::ANIMATION_STICKER_THING_17_BROWN_COWBOY_HAT, .sfxGeneric = 17},
    StickerRow{.id = D::ANIMATION_STICKER_THING_18_WATERMELON_SLICE, .sfxGeneric = 18},
    StickerRow{.id = D::ANIMATION_STICKER_THING_19_APPLE, .sfxGeneric = 19},
    StickerRow{.id = D::ANIMATION_STICKER_THING_20_CARROT, .sfxGeneric = 20},
    StickerRow{.id = D::ANIMATION_STICKER_THING_21_SANDWICH, .sfxGeneric = 21},

    // The corral.
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_02_CORRAL_01},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_02_CORRAL_02},
    // The circus.
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_03_FLOOR},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_03_POST},
    // The party: the table first, the hats and presents on it.
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_04_TABLE},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_04_BLUE_FEDORA},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_04_BLUE_PARTY_HAT},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_04_BLUE_PRESET},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_04_RED_PARTY_HAT},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_04_RED_PRESET},
    // The classroom.
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_BLOCK01},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_BLOCK02},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_BLOCK03},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_BLOCK04},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_BLOCK05},
    // The city: its skyline stays where it is.
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_CITY_BG, .flippable = false, .touchable = false},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_CLOUD_01},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_CLOUD_02},

    // Shown only by the story starters.
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_02_ALLIEN_01},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_02_ALLIEN_02},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_02_ALLIEN_03},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_02_ALLIEN_04},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_03_BALLON_DRAKKO_01},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_03_BALLON_DRAKKO_02},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_04_BOMMI_PARTY},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_04_OKKI_PARTY},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_04_DRAKKO_PARTY},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_04_MQ_PARTY},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_05_BB},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_05_CATERPILLAR},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_05_DRAKKO},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_06_BOMMI},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_06_MQ},
};

// The places say their names as their first sound.
constexpr std::array kPlaces{
    PlaceRow{.id = "02", .first = D::AUDIO_MVO_SM23_CORRAL}, PlaceRow{.id = "03", .first = D::AUDIO_MVO_SM23_CIRCUS},
    PlaceRow{.id = "04", .first = D::AUDIO_MVO_SM23_PARTY},  PlaceRow{.id = "05", .first = D::AUDIO_MVO_SM23_CLASSROOM},
    PlaceRow{.id = "06", .first = D::AUDIO_MVO_SM23_CITY},
};

}  // namespace

// The header's extern declaration must come before this definition: a const at namespace scope
// otherwise has internal linkage, and this would not be the object that UnitCatalogue is given.
// With constinit the compiler rejects an initialiser that would have to run at start-up, so the
// table is complete before any dynamic initialisation in other files. Both arrays have static
// storage and last for the whole run, however the table refers to them. The place ids run from 02
// to 06 and match the numbers in the place stickers' names: the corral is 02 in both, the city 06.
constinit const CatalogueTable kCatalogue{
    .edition = Edition::B, .stickers = kStickers, .places = kPlaces, .starterTouch = StarterTouch::FromSticker};

}  // namespace units::unit13::storymaker::data
