/*
 * Defines the constant tables behind unit 14's story maker: one row for each sticker, one for each
 * place, and the catalogue that joins them. Nothing runs here; the header hands kCatalogue to the
 * shared UnitCatalogue template as an argument, and the story maker's types are built on that. The
 * rows refer to StoryMakerData's identifiers, so a renamed or removed asset shows up as a compile
 * error in this file.
 */
#include "units/unit14/storymaker/data/StoryMakerExtendedData.h"

#include <array>
#include <string_view>

namespace units::unit14::storymaker::data {

namespace {

using D = StoryMakerData;
using namespace shared::storymaker::data;

// The array takes its size from its rows, so adding one needs no count changed. The sfxGeneric
// numbers are written by hand: the friends run from 1 to 20, then the things start again at 1 and
// run to 17, so friend 3 and thing 3 share effect 3. A row put in the middle of a group takes the
// following numbers out of step unless they are rewritten. The place and starter rows name no
// effect and keep StickerRow's default. The two beach backgrounds, of places 04 and 06, go through
// fixed() instead of a plain row.
constexpr std::array kStickers{
    // Friends: the generic effects in turn.
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_01_MQ_SITTING_BEACH, .sfxGeneric = 1},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_02_MQ_FACING, .sfxGeneric = 2},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_03_MQ_LOOKING_UP_POINTING, .sfxGeneric = 3},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_04_MQ_LOOKING_HAPPY, .sfxGeneric = 4},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_05_BOMMI_LOOKING_UP_POINTING, .sfxGeneric = 5},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_06_BOMMI_SITTING_BEACH, .sfxGeneric = 6},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_07_BOMMI_FACING, .sfxGeneric = 7},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_08_BOMMI_BEACH, .sfxGeneric = 8},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_09_DRAKKO_BEACH, .sfxGeneric = 9},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_10_DRAKKO_SAD, .sfxGeneric = 10},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_11_DRAKKO_HAPPY, .sfxGeneric = 11},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_12_DRAKKO_FRUSTRATED, .sfxGeneric = 12},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_13_OKKI_BEACH, .sfxGeneric = 13},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_14_OKKI_HAPPY, .sfxGeneric = 14},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_15_BB_EXCITED, .sfxGeneric = 15},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_16_CATERPILLAR_BUTTERFLY, .sfxGeneric = 16},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_17_RUFA_SITTING, .sfxGeneric = 17},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_18_DOZY_FINCH, .sfxGeneric = 18},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_19_BLUE_ALLIEN, .sfxGeneric = 19},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_20_GREEN_ALLIEN, .sfxGeneric = 20},

    // Things: the generic effects in turn, from the first thing on.
    StickerRow{.id = D::ANIMATION_STICKER_THING_01_ICE_CREAM_SCOOPS, .sfxGeneric = 1},
    StickerRow{.id = D::ANIMATION_STICKER_THING_02_CHERRY, .sfxGeneric = 2},
    StickerRow{.id = D::ANIMATION_STICKER_THING_03_PARTY_HAT, .sfxGeneric = 3},
    StickerRow{.id = D::ANIMATION_STICKER_THING_04_APPLE, .sfxGeneric = 4},
    StickerRow{.id = D::ANIMATION_STICKER_THING_05_BIN_APPLES, .sfxGeneric = 5},
    StickerRow{.id = D::ANIMATION_STICKER_THING_06_BEACH_BUCKET_BLUE, .sfxGeneric = 6},
    StickerRow{.id = D::ANIMATION_STICKER_THING_07_BEACH_BUCKET_RED, .sfxGeneric = 7},
    StickerRow{.id = D::ANIMATION_STICKER_THING_08_BEACH_BUCKET_PURPLE, .sfxGeneric = 8},
    StickerRow{.id = D::ANIMATION_STICKER_THING_09_BEACH_SHOVEL_ORANGE, .sfxGeneric = 9},
    StickerRow{.id = D::ANIMATION_STICKER_THING_10_SANDCASTLE, .sfxGeneric = 10},
    StickerRow{.id = D::ANIMATION_STICKER_THING_11_FLAG, .sfxGeneric = 11},
    StickerRow{.id = D::ANIMATION_STICKER_THING_12_BLOCK_BLUE, .sfxGeneric = 12},
    StickerRow{.id = D::ANIMATION_STICKER_THING_13_BLOCK_RED_SQUARE, .sfxGeneric = 13},
    StickerRow{.id = D::ANIMATION_STICKER_THING_14_BEACH_BLANKET, .sfxGeneric = 14},
    StickerRow{.id = D::ANIMATION_STICKER_THING_15_PRESENT, .sfxGeneric = 15},
    StickerRow{.id = D::ANIMATION_STICKER_THING_16_BALLONS, .sfxGeneric = 16},
    StickerRow{.id = D::ANIMATION_STICKER_THING_17_SEASHELL, .sfxGeneric = 17},

    // The party.
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_02_PARTY_GARLAND_KIT},
    // Outside.
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_03_APPLE_TREE},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_03_CLOUD},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_03_FLOWER},
    // The beach.
    fixed(D::ANIMATION_STICKER_PLACE_04_BEACH_BG),
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_04_BEACH_BUCKET_01},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_04_BEACH_BUCKET_02},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_04_BEACH_SOVEL},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_04_SEASHELL},
    // The classroom.
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_BLACKBOARD},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_BLOCKS_01},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_BLOCKS_02},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_BLOCKS_03},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_BLOCKS_04},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_BLOCKS_05},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_BLOCKS_06},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_WINDOW},
    // The seaside.
    fixed(D::ANIMATION_STICKER_PLACE_06_BEACH_BG),
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_BOMMI_TOWEL},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_PALM_TREE_01},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_PALM_TREE_02},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_MQ_TOWEL},

    // Shown only by the story starters.
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_02_BOMMI_ICE_CREAM},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_02_DRAKKO_ICE_CREAM},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_03_BB},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_05_CATERPILLAR},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_05_DRAKKO},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_06_ALLIENS_01},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_06_ALLIENS_02},
};

// Each id repeats the two digits in the names of that place's stickers: "04" goes with the
// ANIMATION_STICKER_PLACE_04 rows, for example. The numbering starts at 02, so an id is not a
// position in this array: "02" stands at index 0. The ids are text, and their leading zero is part
// of them. Only the second sound is given, a voice line; the first keeps PlaceRow's default.
constexpr std::array kPlaces{
    PlaceRow{.id = "02", .second = D::AUDIO_MVO_SM23_PARTY},
    PlaceRow{.id = "03", .second = D::AUDIO_MVO_SM23_OUTSIDE},
    PlaceRow{.id = "04", .second = D::AUDIO_MVO_SM23_BEACH},
    PlaceRow{.id = "05", .second = D::AUDIO_MVO_SM23_CLASSROOM},
    PlaceRow{.id = "06", .second = D::AUDIO_MVO_SM23_SEASIDE},
};

}  // namespace

// The definition of the header's extern declaration, which gives the table the external linkage it
// needs to serve as a template argument across files. constinit makes the compiler refuse any
// initialiser that would have to run at start-up, so code in other files cannot see the table half
// made. The two arrays have static storage and last as long as the table that refers to them.
// Edition::B is also named in the unit's StoryUnit alias, and the two have to agree.
constinit const CatalogueTable kCatalogue{
    .edition = Edition::B, .stickers = kStickers, .places = kPlaces, .starterTouch = StarterTouch::FromSticker};

}  // namespace units::unit14::storymaker::data
