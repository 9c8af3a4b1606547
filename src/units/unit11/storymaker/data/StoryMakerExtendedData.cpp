/*
 * Holds the content of unit 11's story maker as constant tables: one of stickers, one of places,
 * and the catalogue that joins them. The header declares the catalogue and passes it as a template
 * argument to UnitCatalogue, so readers reach both tables through that type. The two tables are
 * linked by number: a sticker whose id says PLACE_03 belongs with the place row "03". The tables
 * stay private to this source, and the catalogue is the one name it gives out.
 */
#include "units/unit11/storymaker/data/StoryMakerExtendedData.h"

#include <array>
#include <string_view>

namespace units::unit11::storymaker::data {

namespace {

using D = StoryMakerData;
using namespace shared::storymaker::data;

// Friends have a generic effect and no voice, things have both, and the place and starter stickers
// have neither; a field left out keeps StickerRow's default. The effect number follows the number
// in the id, so friend 7 has 7 and thing 12 has 12. Thing 13 is the exception with 1, and thing 14
// goes on with 14, not 2. Several things share one recording, such as the two ants and the three
// hats. The array's size and type are deduced from the list, so a new row needs no count, but each
// entry must be a StickerRow, those made by fixed() included.
constexpr std::array kStickers{
    // Friends: the generic effects in turn.
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_01_MQ_JUMPING__HIGH, .sfxGeneric = 1},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_02_MQ_SITTING_ROAD, .sfxGeneric = 2},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_03_MQ_WAVING, .sfxGeneric = 3},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_04_MQ_DANCING, .sfxGeneric = 4},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_05_BOMMI_XYLOPHONE, .sfxGeneric = 5},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_06_BOMMI_DANCING, .sfxGeneric = 6},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_07_BOMMI_SITTING, .sfxGeneric = 7},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_08_OKKI_PLAYING_INSTRUMENT, .sfxGeneric = 8},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_09_OKKI_DANCING, .sfxGeneric = 9},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_10_OKKI_SITTING_GROUND, .sfxGeneric = 10},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_11_DRAKKO_CLOWN_OUTFIT, .sfxGeneric = 11},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_12_DRAKKO_PLAYING_DRUM, .sfxGeneric = 12},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_13_DRAKKO_DANCING, .sfxGeneric = 13},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_14_DRAKKO_JUMPING__HIGH, .sfxGeneric = 14},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_15_DRAKKO_JUMPING_SITTING, .sfxGeneric = 15},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_16_BB_RINGING_BELL, .sfxGeneric = 16},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_17_RUFA_HAPPY, .sfxGeneric = 17},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_18_CATERPILLAR_EATING_WATERMELON, .sfxGeneric = 18},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_19_GREEN_ALIEN, .sfxGeneric = 19},

    // Things: each says its name and makes the generic effects in turn, but for the plate and cup,
    // which starts the count again.
    StickerRow{.id = D::ANIMATION_STICKER_THING_01_RED_ANT, .sfxGeneric = 1, .vo = D::AUDIO_MVO_SM22_ANT},
    StickerRow{.id = D::ANIMATION_STICKER_THING_02_BLACK_ANT, .sfxGeneric = 2, .vo = D::AUDIO_MVO_SM22_ANT},
    StickerRow{.id = D::ANIMATION_STICKER_THING_03_MIPPO_HAT_01, .sfxGeneric = 3, .vo = D::AUDIO_MVO_SM22_HAT},
    StickerRow{.id = D::ANIMATION_STICKER_THING_04_MIPPO_HAT_02, .sfxGeneric = 4, .vo = D::AUDIO_MVO_SM22_HAT},
    StickerRow{.id = D::ANIMATION_STICKER_THING_05_PARTY_HAT, .sfxGeneric = 5, .vo = D::AUDIO_MVO_SM22_HAT},
    StickerRow{.id = D::ANIMATION_STICKER_THING_06_TOY_AIRPLANE, .sfxGeneric = 6, .vo = D::AUDIO_MVO_SM22_AIRPLANE},
    StickerRow{.id = D::ANIMATION_STICKER_THING_07_TENNIS_BALL, .sfxGeneric = 7, .vo = D::AUDIO_MVO_SM22_BALL},
    StickerRow{.id = D::ANIMATION_STICKER_THING_08_TEDDY_BEAR, .sfxGeneric = 8, .vo = D::AUDIO_MVO_SM22_TEDDYBEAR},
    StickerRow{
        .id = D::ANIMATION_STICKER_THING_09_ONE_WHOLE_WATERMELON, .sfxGeneric = 9, .vo = D::AUDIO_MVO_SM22_WATERMELON},
    StickerRow{
        .id = D::ANIMATION_STICKER_THING_10_WATERMELON_SLICE, .sfxGeneric = 10, .vo = D::AUDIO_MVO_SM22_WATERMELON},
    StickerRow{.id = D::ANIMATION_STICKER_THING_11_BANANA, .sfxGeneric = 11, .vo = D::AUDIO_MVO_SM22_BANANA},
    StickerRow{.id = D::ANIMATION_STICKER_THING_12_CHEESE, .sfxGeneric = 12, .vo = D::AUDIO_MVO_SM22_CHEESE},
    StickerRow{.id = D::ANIMATION_STICKER_THING_13_PLATE_AND_CUP_TOGETHER,
               .sfxGeneric = 1,
               .vo = D::AUDIO_MVO_SM22_PLATEANDCUP},
    StickerRow{.id = D::ANIMATION_STICKER_THING_14_GUITAR, .sfxGeneric = 14, .vo = D::AUDIO_MVO_SM22_GUITAR},
    StickerRow{.id = D::ANIMATION_STICKER_THING_15_TRUMPET, .sfxGeneric = 15, .vo = D::AUDIO_MVO_SM22_TRUMPET},
    StickerRow{.id = D::ANIMATION_STICKER_THING_16_DRUM, .sfxGeneric = 16, .vo = D::AUDIO_MVO_SM22_DRUM},
    StickerRow{.id = D::ANIMATION_STICKER_THING_17_LARGE_BOX, .sfxGeneric = 17, .vo = D::AUDIO_MVO_SM22_BOX},
    StickerRow{.id = D::ANIMATION_STICKER_THING_18_MEDIUM_SIZED_BOX, .sfxGeneric = 18, .vo = D::AUDIO_MVO_SM22_BOX},
    StickerRow{.id = D::ANIMATION_STICKER_THING_19_RED_FLOWER, .sfxGeneric = 19, .vo = D::AUDIO_MVO_SM22_FLOWER},
    StickerRow{.id = D::ANIMATION_STICKER_THING_20_BLUE_FLOWER, .sfxGeneric = 20, .vo = D::AUDIO_MVO_SM22_FLOWER},
    StickerRow{.id = D::ANIMATION_STICKER_THING_21_SANDWICH, .sfxGeneric = 21, .vo = D::AUDIO_MVO_SM22_SANDWICH},
    StickerRow{.id = D::ANIMATION_STICKER_THING_22_TEA_KETTLE, .sfxGeneric = 22, .vo = D::AUDIO_MVO_SM22_TEAKETTLE},
    StickerRow{
        .id = D::ANIMATION_STICKER_THING_23_PICNINC_BASKET, .sfxGeneric = 23, .vo = D::AUDIO_MVO_SM22_PICNICBASKET},

    // The picnic.
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_02_BLANKET},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_02_FLOWER},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_02_SUN},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_02_TREE},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_02_TREE_02},
    // The stage: its backdrop at the back.
    fixed(D::ANIMATION_STICKER_PLACE_03_STAGE_BG),
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_03_FOCUS_01},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_03_FOCUS_02},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_03_SPEAKER},
    // The sidewalk: its backdrop at the back.
    fixed(D::ANIMATION_STICKER_PLACE_04_BOXES_BG),
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_04_BOXES_01},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_04_BOXES_02},
    // Outside.
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_CLOUD_01},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_CLOUD_02},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_FLOWER_01},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_FLOWER_02},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_TREE},
    // The park.
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_CLOUD_01},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_CLOUD_02},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_TABLE},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_TREE},

    // Shown only by the story starters.
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_02_MQ_SITTING},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_03_MQ_TRUMPET},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_04_DRAKKO_JUMPING},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_04_MQ_JUMPING},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_05_BOMMI_HATS},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_05_OKKI_TOYS},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_05_MQ_WALKING},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_06_ANT_01},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_06_ANT_02},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_06_ANT_03},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_06_ANT_04},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_06_ANT_05},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_06_ANT_06},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_06_ANT_07},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_06_BOMMI},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_06_MIPPO},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_06_WATERMELON},
};

// The places say their names as their first sound.
constexpr std::array kPlaces{
    PlaceRow{.id = "02", .first = D::AUDIO_MVO_SM23_PICNIC},   PlaceRow{.id = "03", .first = D::AUDIO_MVO_SM23_STAGE},
    PlaceRow{.id = "04", .first = D::AUDIO_MVO_SM23_SIDEWALK}, PlaceRow{.id = "05", .first = D::AUDIO_MVO_SM23_OUTSIDE},
    PlaceRow{.id = "06", .first = D::AUDIO_MVO_SM23_PARK},
};

}  // namespace

// The extern declaration in the header must be seen first: without it a const at namespace scope
// would be local to this source, and the template that names it could not link. constinit makes
// the compiler reject any entry that needs work at run time, so the catalogue is ready before
// other statics are built, whatever their order. StoryMaker.h names Edition::B as well, so a
// change of edition touches both places.
constinit const CatalogueTable kCatalogue{
    .edition = Edition::B, .stickers = kStickers, .places = kPlaces, .starterTouch = StarterTouch::FromSticker};

}  // namespace units::unit11::storymaker::data
