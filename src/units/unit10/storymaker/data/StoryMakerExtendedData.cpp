/*
 * Lays out the story maker's stickers and places for unit 10 as constant tables and ties them into
 * one catalogue. The rows take their resource ids from StoryMakerData, so a picture or sound is
 * named here by its constant and the row adds what differs from the defaults: a generic effect, a
 * spoken line, or limits on how the sticker may be handled. kCatalogue refers to both tables and
 * is the one object visible outside; the header hands it to the shared UnitCatalogue template as
 * an argument. No code runs here at start-up, since the tables are built at compile time.
 */
#include "units/unit10/storymaker/data/StoryMakerExtendedData.h"

#include <array>
#include <string_view>

namespace units::unit10::storymaker::data {

namespace {

using D = StoryMakerData;
using namespace shared::storymaker::data;

// The array takes its size and element type from its rows, so a new row needs no count changed,
// but all of them, fixed() included, must be of one type. Fields left out keep StickerRow's
// defaults. Effect numbers follow the row and not the friend's number: the friends skip 20 and 21,
// so FRIEND_22 takes effect 20. Things that differ only in look share a line, as toy boats 01 to
// 03 all use AUDIO_MVO_SM22_BOAT. In each place but 04 the fixed row comes first; there the two
// clouds stand before the sailboat, so keep the order when adding scenery.
constexpr std::array kStickers{
    // Friends: the generic effects in turn.
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_01_MQ_WAVING, .sfxGeneric = 1},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_02_MQ_DANCING, .sfxGeneric = 2},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_03_MQ_CAPTAIN, .sfxGeneric = 3},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_04_MQ_BLOWING_HORN, .sfxGeneric = 4},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_05_MQ_SITTING, .sfxGeneric = 5},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_06_BOMMI_HOLDING_FLOWERS, .sfxGeneric = 6},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_07_BOMMI_DANCING, .sfxGeneric = 7},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_08_BOMMI_WAVING, .sfxGeneric = 8},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_09_OKKI_CAPTAIN, .sfxGeneric = 9},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_10_OKKI_DANCING, .sfxGeneric = 10},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_11_OKKI_WAVING, .sfxGeneric = 11},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_12_DRAKKO_PLAYING_DRUMS, .sfxGeneric = 12},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_13_DRAKKO_DANCING, .sfxGeneric = 13},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_14_DRAKKO_LOOKING_HAPPY, .sfxGeneric = 14},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_15_DRAKKO_WATERING_CAN, .sfxGeneric = 15},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_16_BB_EXCITED, .sfxGeneric = 16},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_17_GREEN_ALIEN, .sfxGeneric = 17},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_18_BLUE_ALIEN, .sfxGeneric = 18},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_19_CATERPILLAR_BUTTERFLY, .sfxGeneric = 19},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_22_BB_DOCK, .sfxGeneric = 20},

    // Things: each says its name.
    StickerRow{.id = D::ANIMATION_STICKER_THING_01_YELLOW_TOY_BOAT, .vo = D::AUDIO_MVO_SM22_BOAT},
    StickerRow{.id = D::ANIMATION_STICKER_THING_02_RED_TOY_BOAT, .vo = D::AUDIO_MVO_SM22_BOAT},
    StickerRow{.id = D::ANIMATION_STICKER_THING_03_TOY_BOAT_WITH_BLACK, .vo = D::AUDIO_MVO_SM22_BOAT},
    StickerRow{.id = D::ANIMATION_STICKER_THING_04_BROWN_BOX, .vo = D::AUDIO_MVO_SM22_BOX},
    StickerRow{.id = D::ANIMATION_STICKER_THING_05_YELLOW_BOX, .vo = D::AUDIO_MVO_SM22_BOX},
    StickerRow{.id = D::ANIMATION_STICKER_THING_06_PINK_BOX, .vo = D::AUDIO_MVO_SM22_BOX},
    StickerRow{.id = D::ANIMATION_STICKER_THING_07_RED_FLOWER, .vo = D::AUDIO_MVO_SM22_FLOWER},
    StickerRow{.id = D::ANIMATION_STICKER_THING_08_YELLOW_FLOWER, .vo = D::AUDIO_MVO_SM22_FLOWER},
    StickerRow{.id = D::ANIMATION_STICKER_THING_09_BLUE_FLOWER, .vo = D::AUDIO_MVO_SM22_FLOWER},
    StickerRow{.id = D::ANIMATION_STICKER_THING_10_TOY_AIRPLAME, .vo = D::AUDIO_MVO_SM22_AIRPLANE},
    StickerRow{.id = D::ANIMATION_STICKER_THING_11_RED_KITE, .vo = D::AUDIO_MVO_SM22_KITE},
    StickerRow{.id = D::ANIMATION_STICKER_THING_12_GREEN_BALLOON, .vo = D::AUDIO_MVO_SM22_BALLOON},
    StickerRow{.id = D::ANIMATION_STICKER_THING_13_BEACH_BALL, .vo = D::AUDIO_MVO_SM22_BALL},
    StickerRow{.id = D::ANIMATION_STICKER_THING_14_BIG_CLOUD_01, .vo = D::AUDIO_MVO_SM22_CLOUD},
    StickerRow{.id = D::ANIMATION_STICKER_THING_15_BIG_CLOUD_02, .vo = D::AUDIO_MVO_SM22_CLOUD},
    StickerRow{.id = D::ANIMATION_STICKER_THING_16_MEDIUM_CLOUD_01, .vo = D::AUDIO_MVO_SM22_CLOUD},
    StickerRow{.id = D::ANIMATION_STICKER_THING_17_MEDIUM_CLOUD_02, .vo = D::AUDIO_MVO_SM22_CLOUD},
    StickerRow{.id = D::ANIMATION_STICKER_THING_18_SMALL_CLOUD, .vo = D::AUDIO_MVO_SM22_CLOUD},
    StickerRow{.id = D::ANIMATION_STICKER_THING_19_DRAKKO_S_SAILING_HAT, .vo = D::AUDIO_MVO_SM22_HAT},
    StickerRow{.id = D::ANIMATION_STICKER_THING_20_MIPPO_S_SAILING_HAT, .vo = D::AUDIO_MVO_SM22_HAT},
    StickerRow{.id = D::ANIMATION_STICKER_THING_21_BOMMI_S_SAILING_HAT, .vo = D::AUDIO_MVO_SM22_HAT},
    StickerRow{.id = D::ANIMATION_STICKER_THING_22_ANCHOR, .vo = D::AUDIO_MVO_SM22_ANCHOR},
    StickerRow{.id = D::ANIMATION_STICKER_THING_23_BUOY, .vo = D::AUDIO_MVO_SM22_BUOY},

    // The dock: the sea at the back, the dock over it (picked up, never mirrored).
    fixed(D::ANIMATION_STICKER_PLACE_02_SEA),
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_02_DOCK, .flippable = false},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_02_CLOUD_01},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_02_CLOUD_02},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_02_GREEN_TOY_BOAT},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_02_RED_TOY_BOAT},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_02_YELLOW_TOY_BOAT},
    // Ships at sea.
    fixed(D::ANIMATION_STICKER_PLACE_03_SEA),
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_03_SUN},
    // The sailboat: the clouds behind it, the sun in front.
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_04_CLOUD_01},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_04_CLOUD_02},
    fixed(D::ANIMATION_STICKER_PLACE_04_SAILBOAT),
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_04_SUN},
    // The lighthouse.
    fixed(D::ANIMATION_STICKER_PLACE_05_HILL),
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_BIG_CLOUD_01},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_BIG_CLOUD_02},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_BIG_CLOUD_03},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_BOAT_01},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_LIGHTHOSE},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_MEDIUM_CLOUD_01},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_MEDIUM_CLOUD_02},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_MEDIUM_CLOUD_03},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_SMALL_CLOUD},
    // The flower garden.
    fixed(D::ANIMATION_STICKER_PLACE_06_FLOWER_GARDEN),
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_BLUE_FLOWER},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_BOAT_02},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_BOAT_03},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_CLOUD_01},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_LIGHTHOSE},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_RED_FLOWER},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_SUN},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_YELLOW_FLOWER},

    // Shown only by the story starters.
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_02_DRAKKO_DOCK},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_02_MQ_DOCK},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_03_OKKI_BOAT},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_04_BOMMI_BOAT},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_05_BOMMI_POINTING},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_05_MQ_POINTING},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_06_MQ_FLOWER},
};

// The places say their names as their first sound.
constexpr std::array kPlaces{
    PlaceRow{.id = "02", .first = D::AUDIO_MVO_SM23_DOCK},
    PlaceRow{.id = "03", .first = D::AUDIO_MVO_SM23_SHIPPING},
    PlaceRow{.id = "04", .first = D::AUDIO_MVO_SM23_SAILBOAT},
    PlaceRow{.id = "05", .first = D::AUDIO_MVO_SM23_LIGHTHOUSE},
    PlaceRow{.id = "06", .first = D::AUDIO_MVO_SM23_FLOWERGARDEN},
};

}  // namespace

// The header's extern declaration must be seen before this definition: a const at namespace scope
// would otherwise be private to this source, and StoryMakerExtendedData could not link to it.
// constinit makes the build fail if a value here stops being a compile-time constant, so the
// catalogue is ready before any dynamic initialiser runs, whatever the order of the sources. The
// two arrays have static storage and last as long as the program, so the catalogue may refer to
// them freely. The designators must follow the order in which CatalogueTable declares its fields.
constinit const CatalogueTable kCatalogue{
    .edition = Edition::B, .stickers = kStickers, .places = kPlaces, .starterTouch = StarterTouch::FromSticker};

}  // namespace units::unit10::storymaker::data
