/*
 * Holds the stickers and places of a story maker as constant tables and joins them in kCatalogue.
 * The tables sit in an unnamed namespace, so other code reaches the rows through kCatalogue alone,
 * which the header passes to UnitCatalogue as a template argument. No code runs here at startup:
 * the rows are built by the compiler, and an id that StoryMakerData lacks stops the build.
 */
#include "units/unit8/storymaker/data/StoryMakerExtendedData.h"

#include <array>
#include <string_view>

namespace units::unit8::storymaker::data {

namespace {

using D = StoryMakerData;
using namespace shared::storymaker::data;

// The array takes its length from the rows, so one can be added without changing a count, but each
// entry must be a StickerRow, those made by fixed included. A field left out keeps its default:
// friends name an effect and no spoken line, things a spoken line and no effect, and the rows
// after them neither. The sixteen friends use effects 1 to 16 once each. Things share lines by
// shape, whatever their size or colour: both octagons use AUDIO_MVO_SM22_OCTA and all five
// triangles AUDIO_MVO_SM22_TRI.
constexpr std::array kStickers{
    // Friends: the generic effects in turn.
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_01_MIPPO, .sfxGeneric = 1},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_02_SUPERMIPPO, .sfxGeneric = 2},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_03_MIPPO_WALKING, .sfxGeneric = 3},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_04_MIPPO_PARTYING, .sfxGeneric = 4},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_05_BOMMI_WALKING, .sfxGeneric = 5},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_06_BOMMI_PARTYING, .sfxGeneric = 6},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_07_OKKI_CAPTAIN, .sfxGeneric = 7},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_08_OKKI_CROSSINGUARD, .sfxGeneric = 8},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_09_OKKI_PARTYING, .sfxGeneric = 9},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_10_DRAKKO_SAILOR_HAT, .sfxGeneric = 10},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_11_DRAKKO_WALKING, .sfxGeneric = 11},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_12_DRAKKO_PARTYING, .sfxGeneric = 12},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_13_BABYBIRD_EXCITED, .sfxGeneric = 13},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_14_RUFA_WALKING, .sfxGeneric = 14},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_15_CATERPILLAR_BUTTERFLY, .sfxGeneric = 15},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_16_DOZY_FINCH, .sfxGeneric = 16},

    // Things: each shape says its name.
    StickerRow{.id = D::ANIMATION_STICKER_THING_01_TRIANGLE_45, .vo = D::AUDIO_MVO_SM22_TRI},
    StickerRow{.id = D::ANIMATION_STICKER_THING_02_RED_OCTOGON, .vo = D::AUDIO_MVO_SM22_OCTA},
    StickerRow{.id = D::ANIMATION_STICKER_THING_03_MEDIUM_OCTOGON, .vo = D::AUDIO_MVO_SM22_OCTA},
    StickerRow{.id = D::ANIMATION_STICKER_THING_04_LARGE_BLUE_RECTANGLE, .vo = D::AUDIO_MVO_SM22_RECT},
    StickerRow{.id = D::ANIMATION_STICKER_THING_05_MEDIUM_PURPLE_RECTANGLE, .vo = D::AUDIO_MVO_SM22_RECT},
    StickerRow{.id = D::ANIMATION_STICKER_THING_06_HORIZONTAL_GREEN_RECTANGLE, .vo = D::AUDIO_MVO_SM22_RECT},
    StickerRow{.id = D::ANIMATION_STICKER_THING_07_TALL_RECTANGLE, .vo = D::AUDIO_MVO_SM22_RECT},
    StickerRow{.id = D::ANIMATION_STICKER_THING_08_LARGE_YELLOW_CIRCLE, .vo = D::AUDIO_MVO_SM22_CIRC},
    StickerRow{.id = D::ANIMATION_STICKER_THING_09_MEDIUM_ORANGLE_CIRCLE, .vo = D::AUDIO_MVO_SM22_CIRC},
    StickerRow{.id = D::ANIMATION_STICKER_THING_10_SMALL_PURPLE_CIRCLE, .vo = D::AUDIO_MVO_SM22_CIRC},
    StickerRow{.id = D::ANIMATION_STICKER_THING_11_MEDIUM_CIRCLE, .vo = D::AUDIO_MVO_SM22_CIRC},
    StickerRow{.id = D::ANIMATION_STICKER_THING_12_LARGE_LINE_GREEN_SQUARE, .vo = D::AUDIO_MVO_SM22_SQ},
    StickerRow{.id = D::ANIMATION_STICKER_THING_13_MEDIUM_GREY_SQUARE, .vo = D::AUDIO_MVO_SM22_SQ},
    StickerRow{.id = D::ANIMATION_STICKER_THING_14_SMALL_SQUARE, .vo = D::AUDIO_MVO_SM22_SQ},
    StickerRow{.id = D::ANIMATION_STICKER_THING_15_LARGE_GREEN_TRIANGLE, .vo = D::AUDIO_MVO_SM22_TRI},
    StickerRow{.id = D::ANIMATION_STICKER_THING_16_MEDIUM_YELLOW_TRAINGLE, .vo = D::AUDIO_MVO_SM22_TRI},
    StickerRow{.id = D::ANIMATION_STICKER_THING_17_SMALL_PURPLE_TRIANGLE, .vo = D::AUDIO_MVO_SM22_TRI},
    StickerRow{.id = D::ANIMATION_STICKER_THING_18_LARGE_TRIANGLE, .vo = D::AUDIO_MVO_SM22_TRI},
    StickerRow{.id = D::ANIMATION_STICKER_THING_19_LARGE_PENTAGON, .vo = D::AUDIO_MVO_SM22_PENTA},
    StickerRow{.id = D::ANIMATION_STICKER_THING_20_MEDIUM_PENTAGON_BLUE, .vo = D::AUDIO_MVO_SM22_PENTA},
    StickerRow{.id = D::ANIMATION_STICKER_THING_21_LARGE_HEXAGON_ORANGE, .vo = D::AUDIO_MVO_SM22_HEXA},
    StickerRow{.id = D::ANIMATION_STICKER_THING_22_MEDIUM_HEXAGON, .vo = D::AUDIO_MVO_SM22_HEXA},

    // The hill.
    fixed(D::ANIMATION_STICKER_PLACE_02_BG_HILL),
    fixed(D::ANIMATION_STICKER_PLACE_02_HILL),
    // The boat: the sea lies over the boat, so that it floats in it.
    fixed(D::ANIMATION_STICKER_PLACE_03_BG_SKY),
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_03_BOAT},
    fixed(D::ANIMATION_STICKER_PLACE_03_SEA),
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_03_CLOUD01},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_03_CLOUD_02},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_03_SUN},
    // The street.
    fixed(D::ANIMATION_STICKER_PLACE_04_BG_CITY),
    fixed(D::ANIMATION_STICKER_PLACE_04_FLOOR),
    // The party.
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_05_GARLAND},

    // Shown only by the story starters.
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_02_DRAKKO_JUMP},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_02_MIPPO_PLAYING},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_03_BOMMI_BOAT},
};

// The ids are text with a leading zero and match the numbers in the sticker names: 03 is the boat,
// whose stickers run from PLACE_03_BG_SKY to PLACE_03_SUN. The numbering starts at 02 here, so a
// row's position in the array is not its id.
constexpr std::array kPlaces{
    PlaceRow{.id = "02", .second = D::AUDIO_MVO_SM23_HILL},
    PlaceRow{.id = "03", .second = D::AUDIO_MVO_SM23_BOAT},
    PlaceRow{.id = "04", .second = D::AUDIO_MVO_SM23_STREET},
    PlaceRow{.id = "05", .second = D::AUDIO_MVO_SM23_PARTY},
};

}  // namespace

// The extern declaration in the included header gives this constant external linkage; a const at
// namespace scope would otherwise be private to this source, and uses of it elsewhere would not
// link. constinit makes the compiler reject an initialiser that needs run time, so startup code in
// other sources cannot see the table half built. Both arrays have static storage and stay valid
// for the whole run.
constinit const CatalogueTable kCatalogue{
    .edition = Edition::B, .stickers = kStickers, .places = kPlaces, .starterTouch = StarterTouch::FromSticker};

}  // namespace units::unit8::storymaker::data
