/*
 * Holds the constant tables behind unit 9's story maker: the stickers with their sounds, the
 * places with their voice lines, and the catalogue record that ties them together. Nothing runs
 * here; the header declares `kCatalogue` and gives it to `UnitCatalogue` as a template argument,
 * and that is how the rows reach the shared story maker. A new sticker or place needs a row in its
 * table, and the record picks it up without further change.
 */
#include "units/unit9/storymaker/data/StoryMakerExtendedData.h"

#include <array>
#include <string_view>

namespace units::unit9::storymaker::data {

namespace {

using D = StoryMakerData;
using namespace shared::storymaker::data;
using shared::Entry;

// Short names for the shape lines that several rows share. The cone line, for one, serves four
// things and one place piece, so a change here reaches all five rows.
constexpr Entry kCone = D::AUDIO_MVO_SM22_CONE;
constexpr Entry kCube = D::AUDIO_MVO_SM22_CUBE;
constexpr Entry kCylinder = D::AUDIO_MVO_SM22_CYLINDER;
constexpr Entry kPyramid = D::AUDIO_MVO_SM22_PYRAMID;
constexpr Entry kPrism = D::AUDIO_MVO_SM22_RECTANGULARPRISM;
constexpr Entry kSphere = D::AUDIO_MVO_SM22_SPHERE;

// The generic effect is written out per row, because it can't be worked out from the id. Among the
// friends it follows the position: there is no friend 14, so `FRIEND_16` is the fifteenth row and
// takes 15. The cone rocket, thing 01, takes 7, as the medium green pyramid does. The count starts
// again at 1 for the place pieces and for the starters. Fields left out keep the defaults of
// `StickerRow`; the surprise box is the only row that sets `flippable`, to false. Named fields
// must stay in the order in which the struct declares them, or the row does not compile.
constexpr std::array kStickers{
    // Friends: the generic effects in turn, but four with a sound of their own.
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_01_MQ_HAMMERING, .sfxGeneric = 1},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_02_MQ_WAVING, .sfx = D::AUDIO_SFX_MIPPOGIGGLE},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_03_BOMMI_PLAYING_ON_THE__FLOOR, .sfxGeneric = 3},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_04_BOMMI_DANCING, .sfxGeneric = 4},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_05_OKKI_CONSTRUCTION_HAT, .sfxGeneric = 5},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_06_OKKI_LOOKING_UP, .sfxGeneric = 6},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_07_DRAKKO_CONSTRUCTION_HAT, .vo = D::AUDIO_MVO_SM23_SFX_DRAKKO},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_08_DRAKKO_KNEELING, .sfxGeneric = 8},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_09_DRAKKO_SAWING, .sfxGeneric = 9},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_10_BB_EXCITED, .sfxGeneric = 10},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_11_DF_CONSTRUCTION_HAT, .sfxGeneric = 11},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_12_OKKI_HAMMERING, .vo = D::AUDIO_MVO_SM23_SFX_OKKI},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_13_MQ_CONSTRUCTION_HAT, .sfxGeneric = 13},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_15_BOMMI_CONSTRUCTION_HAT, .vo = D::AUDIO_MVO_SM24_SFX_BOMMI},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_16_ALLIEN_CONSTRUCTION_HAT, .sfxGeneric = 15},
    StickerRow{.id = D::ANIMATION_STICKER_FRIEND_17_MQ_PLAY, .sfxGeneric = 16},

    // Things: a shape says its name and makes the generic effect of its number; a toy makes its own
    // sound.
    StickerRow{.id = D::ANIMATION_STICKER_THING_01_CONE_ROCKET, .sfxGeneric = 7, .vo = kCone},
    StickerRow{.id = D::ANIMATION_STICKER_THING_02_LARGE_BLUE_CUBE, .sfxGeneric = 2, .vo = kCube},
    StickerRow{.id = D::ANIMATION_STICKER_THING_03_MEDIUM_GREEN_CUBE, .sfxGeneric = 3, .vo = kCube},
    StickerRow{.id = D::ANIMATION_STICKER_THING_04_LARGE_PURPLE_CONE, .sfxGeneric = 4, .vo = kCone},
    StickerRow{.id = D::ANIMATION_STICKER_THING_05_SMALL_LIME_GREEN_CONE, .sfxGeneric = 5, .vo = kCone},
    StickerRow{.id = D::ANIMATION_STICKER_THING_06_MEDIUM_LIGHT_BLUE_SPHERE, .sfxGeneric = 6, .vo = kSphere},
    StickerRow{.id = D::ANIMATION_STICKER_THING_07_MEDIUM_GREEN_PYRAMID, .sfxGeneric = 7, .vo = kPyramid},
    StickerRow{.id = D::ANIMATION_STICKER_THING_08_LARGE_RED_CYLINDER, .sfxGeneric = 8, .vo = kCylinder},
    StickerRow{.id = D::ANIMATION_STICKER_THING_09_MEDIUM_UPSIDE_DOWN_BLUE_CYLINDER, .sfxGeneric = 9, .vo = kCylinder},
    StickerRow{.id = D::ANIMATION_STICKER_THING_10_SMALL_SIDEWAYS_GREEN_CYLINDER, .sfxGeneric = 10, .vo = kCylinder},
    StickerRow{
        .id = D::ANIMATION_STICKER_THING_11_SMALL_BLUE_UPRIGHT_RECTANGULAR_PRISM, .sfxGeneric = 11, .vo = kPrism},
    StickerRow{.id = D::ANIMATION_STICKER_THING_12_LARGE_RED_UPRIGHT_RECTANGULAR_PRISM, .sfxGeneric = 12, .vo = kPrism},
    StickerRow{.id = D::ANIMATION_STICKER_THING_13_MEDIUM_LIGHT_BLUE_PYRAMID, .sfxGeneric = 13, .vo = kPyramid},
    StickerRow{.id = D::ANIMATION_STICKER_THING_14_LARGE_RED_PYRAMID, .sfxGeneric = 14, .vo = kPyramid},
    StickerRow{.id = D::ANIMATION_STICKER_THING_15_SURPRISE_BOX, .sfx = D::AUDIO_SFX_JACKMUSIC, .flippable = false},
    StickerRow{.id = D::ANIMATION_STICKER_THING_16_ROBOT, .sfx = D::AUDIO_SFX_ROBOT},
    StickerRow{.id = D::ANIMATION_STICKER_THING_17_DRAGON, .sfx = D::AUDIO_SFX_DRAGON},
    StickerRow{.id = D::ANIMATION_STICKER_THING_18_TRAIN, .sfx = D::AUDIO_SFX_TRAIN},
    StickerRow{.id = D::ANIMATION_STICKER_THING_19_ROCKET, .sfx = D::AUDIO_SFX_ROCKET},
    StickerRow{.id = D::ANIMATION_STICKER_THING_20_LARGE_SPHERE, .sfxGeneric = 20, .vo = kSphere},
    StickerRow{.id = D::ANIMATION_STICKER_THING_21_MEDIUM_CONE, .sfxGeneric = 21, .vo = kCone},
    StickerRow{.id = D::ANIMATION_STICKER_THING_22_RECTANGULAR_PRISM, .sfxGeneric = 22, .vo = kPrism},

    // Place pieces: the generic effects in turn, and a shape's name.
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_02_WORKBENCH, .sfxGeneric = 1},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_03_LARGE_SPHERE, .sfxGeneric = 2, .vo = kSphere},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_03_MEDIUM_CONE, .sfxGeneric = 3, .vo = kCone},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_03_TOY_BOX, .sfxGeneric = 4},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_04_TABLE, .sfxGeneric = 5},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_CARPET, .sfxGeneric = 6},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_PYRAMID, .sfxGeneric = 7, .vo = kPyramid},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_RECTANGULAR_PRISM, .sfxGeneric = 8, .vo = kPrism},
    StickerRow{.id = D::ANIMATION_STICKER_PLACE_06_SPHERE, .sfxGeneric = 9, .vo = kSphere},

    // Shown only by the story starters, each with the generic effects in turn.
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_02_OKKI_HAMMERING, .sfxGeneric = 1},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_03_DRAKKO_ROCKET, .sfxGeneric = 2},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_03_MQ_TOYS, .sfxGeneric = 3},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_04_OKKI_CONSTRUCTION_HAT, .sfxGeneric = 4},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_04_MQ_CONSTRUCTION_HAT, .sfxGeneric = 5},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_05_ALLIEN_CONSTRUCTION_HAT, .sfxGeneric = 6},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_05_BOMMI_CONSTRUCTION_HAT, .sfxGeneric = 7},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_05_MQ_CONSTRUCTION_HAT, .sfxGeneric = 8},
    StickerRow{.id = D::ANIMATION_STICKER_STARTER_06_MQ_PLAY, .sfxGeneric = 9},
};

// The ids are text with a leading zero and match the number in the `PLACE` sticker names: "04"
// goes with the table and "06" with the carpet. They have gaps, so an id is not an index: "06" is
// the fourth row, at index 3.
constexpr std::array kPlaces{
    PlaceRow{.id = "02", .second = D::AUDIO_MVO_SM23_WORKBENCH},
    PlaceRow{.id = "03", .second = D::AUDIO_MVO_SM23_TOYBIN},
    PlaceRow{.id = "04", .second = D::AUDIO_MVO_SM23_WORKSHOP},
    PlaceRow{.id = "06", .second = D::AUDIO_MVO_SM23_CLASSROOM},
};

}  // namespace

// `constinit` makes the compiler refuse a table that would need code at start-up, so static
// objects in other sources can read it whatever the order of initialisation. A `const` at
// namespace scope would normally be private to this source; the `extern` declaration in the header
// is what lets others link to it. The two row arrays have static storage too and last as long as
// this record does.
constinit const CatalogueTable kCatalogue{
    .edition = Edition::B, .stickers = kStickers, .places = kPlaces, .starterTouch = StarterTouch::FromSticker};

}  // namespace units::unit9::storymaker::data
