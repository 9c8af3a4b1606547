/*
 * Holds the story maker's stickers and places as constant tables, joined at the end into the one
 * catalogue that other code can reach. Each sticker row ties a picture id to a sound effect and,
 * in most rows, a spoken name; the rows that leave out .vo, such as character 04 and prop 15, keep
 * the field's default. Place rows refer to stickers by the same picture ids, so an id must be
 * changed in both tables. Sound ids do not identify a sticker: the drawings 0404 to 0407 share
 * both of theirs. The array sizes are deduced, so adding a row needs no count.
 */
#include "units/unit3/storymaker/data/StoryMakerExtendedData.h"

#include <array>

namespace units::unit3::storymaker::data {

namespace {

using D = StoryMakerData;
using namespace shared::storymaker::data;

// Characters, props, then the pieces of the places; each place's backdrop (its room, its
// lanterns, its wall of paints, its garden, its yard) is fixed at the back.
constexpr std::array kStickers{
    StickerRow{.id = D::ANIMATION_CHARACTER_01,
               .sfx = D::AUDIO_SFX_FRIENDS_01_MIPPOBUCKET,
               .vo = D::AUDIO_MVO_SM_STICKER_PAINTBUCKET},
    StickerRow{.id = D::ANIMATION_CHARACTER_02,
               .sfx = D::AUDIO_SFX_FRIENDS_02_MIPPOROLL,
               .vo = D::AUDIO_MVO_SM_STICKER_PAINTROLLER},
    StickerRow{.id = D::ANIMATION_CHARACTER_03,
               .sfx = D::AUDIO_SFX_FRIENDS_03_MIPPOREMOTE,
               .vo = D::AUDIO_MVO_SM_STICKER_REMOTE},
    StickerRow{.id = D::ANIMATION_CHARACTER_04, .sfx = D::AUDIO_SFX_FRIENDS_05_MIPPOFACEPAINT},
    StickerRow{.id = D::ANIMATION_CHARACTER_05,
               .sfx = D::AUDIO_SFX_FRIENDS_06_DRAKKOROLL,
               .vo = D::AUDIO_MVO_SM_STICKER_PAINTROLLER},
    StickerRow{.id = D::ANIMATION_CHARACTER_06,
               .sfx = D::AUDIO_SFX_FRIENDS_07_DRAKKOBRUSH,
               .vo = D::AUDIO_MVO_SM_STICKER_PAINTBRUSH},
    StickerRow{.id = D::ANIMATION_CHARACTER_07,
               .sfx = D::AUDIO_SFX_FRIENDS_08_DRAKKOARTIST,
               .vo = D::AUDIO_MVO_SM_STICKER_PAINTPALETTE},
    StickerRow{.id = D::ANIMATION_CHARACTER_08,
               .sfx = D::AUDIO_SFX_FRIENDS_09_DRAKKOROCK,
               .vo = D::AUDIO_MVO_SM_STICKER_PAINTBRUSH},
    StickerRow{.id = D::ANIMATION_CHARACTER_09, .sfx = D::AUDIO_SFX_FRIENDS_10_PULPOCOLORS},
    StickerRow{.id = D::ANIMATION_CHARACTER_10,
               .sfx = D::AUDIO_SFX_FRIENDS_31_PULPOPAINT,
               .vo = D::AUDIO_MVO_SM_STICKER_PAINTBRUSHES},
    StickerRow{.id = D::ANIMATION_CHARACTER_11, .sfx = D::AUDIO_SFX_FRIENDS_11_TAMSELHELLO},
    StickerRow{.id = D::ANIMATION_CHARACTER_12, .sfx = D::AUDIO_SFX_FRIENDS_12_TAMSELJUMPS},
    StickerRow{.id = D::ANIMATION_CHARACTER_13,
               .sfx = D::AUDIO_SFX_FRIENDS_29_TAMSELROLL,
               .vo = D::AUDIO_MVO_SM_STICKER_PAINTROLLER},
    StickerRow{.id = D::ANIMATION_CHARACTER_14,
               .sfx = D::AUDIO_SFX_FRIENDS_30_TAMSELBRUSH,
               .vo = D::AUDIO_MVO_SM_STICKER_PAINTBRUSH},
    StickerRow{.id = D::ANIMATION_CHARACTER_15,
               .sfx = D::AUDIO_SFX_FRIENDS_28_PAJARITOBRUSH,
               .vo = D::AUDIO_MVO_SM_STICKER_PAINTBRUSH},
    StickerRow{.id = D::ANIMATION_CHARACTER_16,
               .sfx = D::AUDIO_SFX_FRIENDS_27_PAJARITOBUCKET,
               .vo = D::AUDIO_MVO_SM_STICKER_PAINTBUCKET},
    StickerRow{.id = D::ANIMATION_CHARACTER_17, .sfx = D::AUDIO_SFX_FRIENDS_13_PAJARITOFLY},
    StickerRow{.id = D::ANIMATION_CHARACTER_18, .sfx = D::AUDIO_SFX_FRIENDS_14_PAJARITOJUMPS},
    StickerRow{.id = D::ANIMATION_CHARACTER_19,
               .sfx = D::AUDIO_SFX_FRIENDS_15_BOMMIBUCKET,
               .vo = D::AUDIO_MVO_SM_STICKER_PAINTBUCKET},
    StickerRow{.id = D::ANIMATION_CHARACTER_20,
               .sfx = D::AUDIO_SFX_FRIENDS_16_BOMMIHELLO,
               .vo = D::AUDIO_MVO_SM_STICKER_PAINTPALETTE},
    StickerRow{.id = D::ANIMATION_CHARACTER_21,
               .sfx = D::AUDIO_SFX_FRIENDS_17_GREENALIEN,
               .vo = D::AUDIO_MVO_SM_STICKER_GREENALIEN},
    StickerRow{.id = D::ANIMATION_CHARACTER_22,
               .sfx = D::AUDIO_SFX_FRIENDS_18_GREENALIENJUMPS,
               .vo = D::AUDIO_MVO_SM_STICKER_GREENALIEN},
    StickerRow{.id = D::ANIMATION_CHARACTER_23,
               .sfx = D::AUDIO_SFX_FRIENDS_19_PINKALIEN,
               .vo = D::AUDIO_MVO_SM_STICKER_PINKALIEN},
    StickerRow{.id = D::ANIMATION_CHARACTER_24,
               .sfx = D::AUDIO_SFX_FRIENDS_20_VIOLETALIEN,
               .vo = D::AUDIO_MVO_SM_STICKER_LAVENDERALIEN},
    StickerRow{.id = D::ANIMATION_CHARACTER_25,
               .sfx = D::AUDIO_SFX_FRIENDS_21_BLUEALIEN,
               .vo = D::AUDIO_MVO_SM_STICKER_TURQUOISEALIEN},
    StickerRow{.id = D::ANIMATION_CHARACTER_26,
               .sfx = D::AUDIO_SFX_FRIENDS_22_YELLOWALIEN,
               .vo = D::AUDIO_MVO_SM_STICKER_YELLOWALIEN},

    StickerRow{
        .id = D::ANIMATION_PROP_01, .sfx = D::AUDIO_SFX_THINGS_01_YELLOWROCK, .vo = D::AUDIO_MVO_SM_STICKER_YELLOWROCK},
    StickerRow{
        .id = D::ANIMATION_PROP_02, .sfx = D::AUDIO_SFX_THINGS_02_REDROCK, .vo = D::AUDIO_MVO_SM_STICKER_REDROCK},
    StickerRow{
        .id = D::ANIMATION_PROP_03, .sfx = D::AUDIO_SFX_THINGS_03_PURPLEROCK, .vo = D::AUDIO_MVO_SM_STICKER_PURPLEROCK},
    StickerRow{
        .id = D::ANIMATION_PROP_04, .sfx = D::AUDIO_SFX_THINGS_04_BLUEROCK, .vo = D::AUDIO_MVO_SM_STICKER_BLUEROCK},
    StickerRow{
        .id = D::ANIMATION_PROP_05, .sfx = D::AUDIO_SFX_THINGS_05_STANDEMPTY, .vo = D::AUDIO_MVO_SM_STICKER_EASEL},
    StickerRow{
        .id = D::ANIMATION_PROP_06, .sfx = D::AUDIO_SFX_THINGS_06_STANDORANGE, .vo = D::AUDIO_MVO_SM_STICKER_PAINTING},
    StickerRow{
        .id = D::ANIMATION_PROP_07, .sfx = D::AUDIO_SFX_THINGS_07_STANDFLOWER, .vo = D::AUDIO_MVO_SM_STICKER_PAINTING},
    StickerRow{.id = D::ANIMATION_PROP_08,
               .sfx = D::AUDIO_SFX_THINGS_08_STANDABSTRACT,
               .vo = D::AUDIO_MVO_SM_STICKER_PAINTING},
    StickerRow{.id = D::ANIMATION_PROP_09,
               .sfx = D::AUDIO_SFX_THINGS_09_YELLOWFLOWER,
               .vo = D::AUDIO_MVO_SM_STICKER_ORANGEFLOWER},
    StickerRow{
        .id = D::ANIMATION_PROP_10, .sfx = D::AUDIO_SFX_THINGS_10_BLUEFLOWER, .vo = D::AUDIO_MVO_SM_STICKER_BLUEFLOWER},
    StickerRow{.id = D::ANIMATION_PROP_11,
               .sfx = D::AUDIO_SFX_THINGS_11_ORANGEFLOWER,
               .vo = D::AUDIO_MVO_SM_STICKER_REDFLOWER},
    StickerRow{.id = D::ANIMATION_PROP_12,
               .sfx = D::AUDIO_SFX_THINGS_12_FLOWERPOTYELLOW,
               .vo = D::AUDIO_MVO_SM_STICKER_YELLOWFLOWER},
    StickerRow{.id = D::ANIMATION_PROP_13,
               .sfx = D::AUDIO_SFX_THINGS_13_FLOWERPOTPURPLE,
               .vo = D::AUDIO_MVO_SM_STICKER_PURPLEFLOWER},
    StickerRow{.id = D::ANIMATION_PROP_14,
               .sfx = D::AUDIO_SFX_THINGS_14_BIGYELLOWFLOWER,
               .vo = D::AUDIO_MVO_SM_STICKER_YELLOWFLOWER},
    StickerRow{.id = D::ANIMATION_PROP_15, .sfx = D::AUDIO_SFX_THINGS_15_RAINBOW},

    // The playroom.
    StickerRow{
        .id = D::ANIMATION_BG_0201, .sfx = D::AUDIO_SFX_PLACES_02_ROOM_02_BALL, .vo = D::AUDIO_MVO_SM_STICKER_BALL},
    StickerRow{.id = D::ANIMATION_BG_0202,
               .sfx = D::AUDIO_SFX_PLACES_02_ROOM_01_CARPET,
               .vo = D::AUDIO_MVO_SM_STICKER_RUG,
               .flippable = false,
               .touchable = false},
    StickerRow{.id = D::ANIMATION_BG_0203,
               .sfx = D::AUDIO_SFX_PLACES_02_ROOM_03_SHELVING,
               .vo = D::AUDIO_MVO_SM_STICKER_SHELF},
    StickerRow{
        .id = D::ANIMATION_BG_0204, .sfx = D::AUDIO_SFX_PLACES_02_ROOM_07_TABLE, .vo = D::AUDIO_MVO_SM_STICKER_TABLE},
    StickerRow{
        .id = D::ANIMATION_BG_0205, .sfx = D::AUDIO_SFX_PLACES_02_ROOM_04_WINDOW, .vo = D::AUDIO_MVO_SM_STICKER_WINDOW},
    StickerRow{
        .id = D::ANIMATION_BG_0206, .sfx = D::AUDIO_SFX_PLACES_02_ROOM_05_CLOCK, .vo = D::AUDIO_MVO_SM_STICKER_CLOCK},
    StickerRow{
        .id = D::ANIMATION_BG_0207, .sfx = D::AUDIO_SFX_PLACES_02_ROOM_06_DOOR, .vo = D::AUDIO_MVO_SM_STICKER_DOOR},
    // The party.
    StickerRow{.id = D::ANIMATION_BG_0301,
               .sfx = D::AUDIO_SFX_PLACES_03_PARTY_01_TABLE,
               .vo = D::AUDIO_MVO_SM_STICKER_CAKEBALLOONS},
    StickerRow{.id = D::ANIMATION_BG_0302,
               .sfx = D::AUDIO_SFX_PLACES_03_PARTY_02_LANTERNS,
               .vo = D::AUDIO_MVO_SM_STICKER_LANTERNS,
               .flippable = false,
               .touchable = false},
    // The art studio.
    StickerRow{
        .id = D::ANIMATION_BG_0401, .sfx = D::AUDIO_SFX_PLACES_04_ARTS_04_STAND, .vo = D::AUDIO_MVO_SM_STICKER_EASEL},
    StickerRow{.id = D::ANIMATION_BG_0402,
               .sfx = D::AUDIO_SFX_PLACES_04_ARTS_03_DRAWER,
               .vo = D::AUDIO_MVO_SM_STICKER_INK,
               .flippable = false,
               .touchable = false},
    StickerRow{
        .id = D::ANIMATION_BG_0403, .sfx = D::AUDIO_SFX_PLACES_04_ARTS_01_CHAIR, .vo = D::AUDIO_MVO_SM_STICKER_FRUIT},
    StickerRow{
        .id = D::ANIMATION_BG_0404, .sfx = D::AUDIO_SFX_PLACES_04_ARTS_02_PAPER, .vo = D::AUDIO_MVO_SM_STICKER_DRAWING},
    StickerRow{
        .id = D::ANIMATION_BG_0405, .sfx = D::AUDIO_SFX_PLACES_04_ARTS_02_PAPER, .vo = D::AUDIO_MVO_SM_STICKER_DRAWING},
    StickerRow{
        .id = D::ANIMATION_BG_0406, .sfx = D::AUDIO_SFX_PLACES_04_ARTS_02_PAPER, .vo = D::AUDIO_MVO_SM_STICKER_DRAWING},
    StickerRow{
        .id = D::ANIMATION_BG_0407, .sfx = D::AUDIO_SFX_PLACES_04_ARTS_02_PAPER, .vo = D::AUDIO_MVO_SM_STICKER_DRAWING},
    // The garden.
    StickerRow{.id = D::ANIMATION_BG_0501,
               .sfx = D::AUDIO_SFX_PLACES_05_GARDEN_02_BUCKET,
               .vo = D::AUDIO_MVO_SM_STICKER_PAINTBUCKET},
    StickerRow{
        .id = D::ANIMATION_BG_0502, .sfx = D::AUDIO_SFX_PLACES_05_GARDEN_01_ROCKS, .vo = D::AUDIO_MVO_SM_STICKER_ROCKS},
    StickerRow{.id = D::ANIMATION_BG_0503,
               .sfx = D::AUDIO_SFX_PLACES_05_GARDEN_04_FLOWERPOTS,
               .vo = D::AUDIO_MVO_SM_STICKER_FLOWERS},
    StickerRow{.id = D::ANIMATION_BG_0504,
               .sfx = D::AUDIO_SFX_PLACES_05_GARDEN_03_FLOWERS,
               .vo = D::AUDIO_MVO_SM_STICKER_FLOWERS,
               .flippable = false,
               .touchable = false},
    // Outside.
    StickerRow{.id = D::ANIMATION_BG_0801,
               .sfx = D::AUDIO_SFX_PLACES_06_OUTSIDE_02_TABLE,
               .vo = D::AUDIO_MVO_SM_STICKER_TABLE},
    StickerRow{.id = D::ANIMATION_BG_0802,
               .sfx = D::AUDIO_SFX_PLACES_06_OUTSIDE_01_ROCKS,
               .vo = D::AUDIO_MVO_SM_STICKER_ROCKS,
               .flippable = false,
               .touchable = false},
    StickerRow{.id = D::ANIMATION_BG_0803,
               .sfx = D::AUDIO_SFX_PLACES_06_OUTSIDE_03_FLOWERPOTS,
               .vo = D::AUDIO_MVO_SM_STICKER_FLOWERS},
};

// The id is text and not an index: the fifth row, at index 4, has id "08". It matches the first
// two digits in the names of that place's stickers, so place "02" goes with ANIMATION_BG_0201 to
// ANIMATION_BG_0207 and its lists name 0204 and 0202. The stickers named in toBack are the ones
// their own rows make neither flippable nor touchable, while those in toFront keep the defaults
// for both. A list that is left out keeps its default, as toBack does for "03" and "04". The
// fields must be written in the order PlaceRow declares them, or the designated initialisers do
// not compile.
constexpr std::array kPlaces{
    PlaceRow{.id = "02",
             .second = D::AUDIO_MVO_SM_PLACES_PLAYROOM,
             .toFront = {D::ANIMATION_BG_0204},
             .toBack = {D::ANIMATION_BG_0202}},
    PlaceRow{.id = "03", .second = D::AUDIO_MVO_SM_PLACES_PARTY, .toFront = {D::ANIMATION_BG_0301}},
    PlaceRow{.id = "04", .second = D::AUDIO_MVO_SM_PLACES_ARTSTUDIO, .toFront = {D::ANIMATION_BG_0401}},
    PlaceRow{.id = "05", .second = D::AUDIO_MVO_SM_PLACES_GARDEN, .toBack = {D::ANIMATION_BG_0504}},
    PlaceRow{.id = "08", .second = D::AUDIO_MVO_SM_PLACES_GARDEN, .toBack = {D::ANIMATION_BG_0802}},
};

}  // namespace
// Stands outside the unnamed namespace because the two arrays above cannot be named from other
// source files; this table is how their rows get out. With constinit the build fails unless the
// whole table can be worked out at compile time, so it is ready before any start-up code runs and
// another static object may read it while being constructed. A row that needed a run-time call
// would break that. The edition is the same Edition::A that row() passes for the unit's scenes, so
// the two must change together.
constinit const CatalogueTable kCatalogue{.edition = Edition::A, .stickers = kStickers, .places = kPlaces};

}  // namespace units::unit3::storymaker::data
