/*
 * Lists the stickers and places of the unit's story maker as constant tables and publishes them
 * through kCatalogue, the one name here that is outside the unnamed namespace. Character and prop
 * rows each pair an animation with one sound, either an effect in `sfx` or a spoken line in `vo`,
 * while the pieces of the places name none. The order of the rows carries meaning, so sorting them
 * by number would change the stacking: the party's list starts with 0302 and ends with 0301. Array
 * sizes are deduced, so a new row needs no count changed.
 */
#include "units/unit6/storymaker/data/StoryMakerExtendedData.h"

#include <array>

namespace units::unit6::storymaker::data {

namespace {

using D = StoryMakerData;
using namespace shared::storymaker::data;
using shared::Entry;

/// A place's backdrop: a strip of sky and ground stretched across the page, fixed in place.
constexpr StickerRow strip(Entry id)
{
    // Only the width is stretched, by a factor of 128, so a picture 8 units wide would come out
    // 1024 wide, while its height keeps the row's default. The party, the yard and outside take
    // their backdrop from here. The classroom's 0201 and the kitchen's 0409 turn off the same two
    // flags in their own rows but keep their default width. The function has to stay constexpr,
    // because kStickers calls it while it is built at compile time.
    return StickerRow{.id = id, .scaleX = 128, .flippable = false, .touchable = false};
}

// Characters, props, then the pieces of the places in their stacking order; each place's backdrop
// is fixed at the back.
constexpr std::array kStickers{
    StickerRow{.id = D::ANIMATION_CHARACTER_10, .sfx = D::AUDIO_SFX_CHARACTER_10_B},
    StickerRow{.id = D::ANIMATION_CHARACTER_08, .sfx = D::AUDIO_SFX_CHARACTER_08_A},
    StickerRow{.id = D::ANIMATION_CHARACTER_13, .sfx = D::AUDIO_SFX_DRUM},
    StickerRow{.id = D::ANIMATION_CHARACTER_16, .sfx = D::AUDIO_SFX_CHARACTER_16_},
    StickerRow{.id = D::ANIMATION_CHARACTER_14, .sfx = D::AUDIO_SFX_HEADPHONES},
    StickerRow{.id = D::ANIMATION_CHARACTER_17, .sfx = D::AUDIO_SFX_CHARACTER_17_A},
    StickerRow{.id = D::ANIMATION_CHARACTER_18, .sfx = D::AUDIO_SFX_CAMERA},
    StickerRow{.id = D::ANIMATION_CHARACTER_19, .sfx = D::AUDIO_SFX_CHARACTER_19_A},
    StickerRow{.id = D::ANIMATION_CHARACTER_20, .vo = D::AUDIO_MVO_SM24_SWEET_WATERMELON},
    StickerRow{.id = D::ANIMATION_CHARACTER_02, .sfx = D::AUDIO_SFX_TRUMPET},
    StickerRow{.id = D::ANIMATION_CHARACTER_05, .sfx = D::AUDIO_SFX_CHARACTER_05_A},
    StickerRow{.id = D::ANIMATION_CHARACTER_06, .sfx = D::AUDIO_SFX_FLASHLIGHT},
    StickerRow{.id = D::ANIMATION_CHARACTER_23, .sfx = D::AUDIO_SFX_BELL},
    StickerRow{.id = D::ANIMATION_CHARACTER_24, .sfx = D::AUDIO_SFX_SLEEPING},
    StickerRow{.id = D::ANIMATION_CHARACTER_07, .sfx = D::AUDIO_SFX_CHARACTER_07_A},
    StickerRow{.id = D::ANIMATION_CHARACTER_09, .sfx = D::AUDIO_SFX_CHARACTER_09_B},
    StickerRow{.id = D::ANIMATION_CHARACTER_15, .sfx = D::AUDIO_SFX_CHARACTER_15_B},
    StickerRow{.id = D::ANIMATION_CHARACTER_25, .sfx = D::AUDIO_SFX_CHARACTER_25_B},
    StickerRow{.id = D::ANIMATION_CHARACTER_01, .sfx = D::AUDIO_SFX_BARK},
    StickerRow{.id = D::ANIMATION_CHARACTER_03, .sfx = D::AUDIO_SFX_CHARACTER_03_B},
    StickerRow{.id = D::ANIMATION_CHARACTER_22, .vo = D::AUDIO_MVO_SM24_SWEET_BANANA},
    StickerRow{.id = D::ANIMATION_CHARACTER_21, .vo = D::AUDIO_MVO_SM24_SWEET_WATERMELON},

    StickerRow{.id = D::ANIMATION_PROP_01, .vo = D::AUDIO_MVO_SM22_LOUD_ALARMCLOCK},
    StickerRow{.id = D::ANIMATION_PROP_02, .vo = D::AUDIO_MVO_SM22_LOUD_CELLPHONE},
    StickerRow{.id = D::ANIMATION_PROP_03, .vo = D::AUDIO_MVO_SM22_LOUD_XYLOPHONE},
    StickerRow{.id = D::ANIMATION_PROP_04, .vo = D::AUDIO_MVO_SM22_SWEET_BANANA},
    StickerRow{.id = D::ANIMATION_PROP_05, .vo = D::AUDIO_MVO_SM22_SWEET_ICE_CREAM},
    StickerRow{.id = D::ANIMATION_PROP_06, .vo = D::AUDIO_MVO_SM22_SWEET_CAKE},
    StickerRow{.id = D::ANIMATION_PROP_07, .vo = D::AUDIO_MVO_SM22_SOUR_PICKLE},
    StickerRow{.id = D::ANIMATION_PROP_08, .vo = D::AUDIO_MVO_SM22_SOUR_LEMON},
    StickerRow{.id = D::ANIMATION_PROP_09, .vo = D::AUDIO_MVO_SM22_BITTER_COFFEE},
    StickerRow{.id = D::ANIMATION_PROP_10, .vo = D::AUDIO_MVO_SM22_SPICY_PEPPER},
    StickerRow{.id = D::ANIMATION_PROP_11, .vo = D::AUDIO_MVO_SM22_SALTY_PRETZEL},
    StickerRow{.id = D::ANIMATION_PROP_12, .vo = D::AUDIO_MVO_SM22_STINKY_FISH},
    StickerRow{.id = D::ANIMATION_PROP_13, .vo = D::AUDIO_MVO_SM22_STINKY_GARBAGE},
    StickerRow{.id = D::ANIMATION_PROP_14, .sfx = D::AUDIO_SFX_SM_GENERIC_2_},
    StickerRow{.id = D::ANIMATION_PROP_15, .vo = D::AUDIO_MVO_SM22_FRAGRANT_FLOWERS},
    StickerRow{.id = D::ANIMATION_PROP_16, .sfx = D::AUDIO_SFX_SM_GENERIC_3_},
    StickerRow{.id = D::ANIMATION_PROP_17, .vo = D::AUDIO_MVO_SM22_SOFT_TEDDYBEAR},
    StickerRow{.id = D::ANIMATION_PROP_18, .vo = D::AUDIO_MVO_SM22_HARD_ROCKS},
    StickerRow{.id = D::ANIMATION_PROP_20, .vo = D::AUDIO_MVO_SM22_FULL_BIN},
    StickerRow{.id = D::ANIMATION_PROP_21, .vo = D::AUDIO_MVO_SM22_EMPTY_BIN},
    StickerRow{.id = D::ANIMATION_PROP_22, .sfx = D::AUDIO_SFX_SM_GENERIC_4_},
    StickerRow{.id = D::ANIMATION_PROP_23, .vo = D::AUDIO_MVO_SM22_BRIGHT_LAMP},
    StickerRow{.id = D::ANIMATION_PROP_24, .vo = D::AUDIO_MVO_SM22_SOFT_BED},
    StickerRow{.id = D::ANIMATION_PROP_26, .sfx = D::AUDIO_SFX_SM_GENERIC_5_},
    StickerRow{.id = D::ANIMATION_PROP_27, .sfx = D::AUDIO_SFX_SM_GENERIC_6_},

    // The classroom.
    StickerRow{.id = D::ANIMATION_BG_0201, .flippable = false, .touchable = false},
    StickerRow{.id = D::ANIMATION_BG_0202},
    StickerRow{.id = D::ANIMATION_BG_0203},
    StickerRow{.id = D::ANIMATION_BG_0204},

    // The party.
    strip(D::ANIMATION_BG_0302),
    StickerRow{.id = D::ANIMATION_BG_0303},
    StickerRow{.id = D::ANIMATION_BG_0304},
    StickerRow{.id = D::ANIMATION_BG_0305},
    StickerRow{.id = D::ANIMATION_BG_0306},
    StickerRow{.id = D::ANIMATION_BG_0301},

    // The kitchen.
    StickerRow{.id = D::ANIMATION_BG_0409, .flippable = false, .touchable = false},
    StickerRow{.id = D::ANIMATION_BG_0401},
    StickerRow{.id = D::ANIMATION_BG_0402},
    StickerRow{.id = D::ANIMATION_BG_0403},
    StickerRow{.id = D::ANIMATION_BG_0404},
    StickerRow{.id = D::ANIMATION_BG_0405},
    StickerRow{.id = D::ANIMATION_BG_0406, .flippable = false},
    StickerRow{.id = D::ANIMATION_BG_0407},
    StickerRow{.id = D::ANIMATION_BG_0408},

    // The yard.
    strip(D::ANIMATION_BG_0505),
    StickerRow{.id = D::ANIMATION_BG_0506},
    StickerRow{.id = D::ANIMATION_BG_0501},
    StickerRow{.id = D::ANIMATION_BG_0502},
    StickerRow{.id = D::ANIMATION_BG_0503},
    StickerRow{.id = D::ANIMATION_BG_0504},

    // Outside.
    strip(D::ANIMATION_BG_0602),
    StickerRow{.id = D::ANIMATION_BG_0601},
    StickerRow{.id = D::ANIMATION_BG_0603},
    StickerRow{.id = D::ANIMATION_BG_0604},
    StickerRow{.id = D::ANIMATION_BG_0605},
    StickerRow{.id = D::ANIMATION_BG_0606},
};

// Each id is text, so its leading zero counts, and it equals the first two digits in the names of
// that place's pieces: "05" is the yard, whose pieces run from 0501 to 0506. The rows follow the
// same order as the groups in kStickers. A new place needs its row here and its own pieces there,
// under the same two digits.
constexpr std::array kPlaces{
    PlaceRow{.id = "02", .second = D::AUDIO_MVO_SM23_PLACES_CLASSROOM},
    PlaceRow{.id = "03", .second = D::AUDIO_MVO_SM23_PLACES_PARTY},
    PlaceRow{.id = "04", .second = D::AUDIO_MVO_SM23_PLACES_KITCHEN},
    PlaceRow{.id = "05", .second = D::AUDIO_MVO_SM23_PLACES_YARD},
    PlaceRow{.id = "06", .second = D::AUDIO_MVO_SM23_PLACES_OUTSIDE},
};

}  // namespace
// The constinit keyword makes the build fail if any part of the table would need work at run time,
// so the catalogue is ready before other files' dynamic initializers run and they can read it in
// any order. Both arrays have static storage, so views of them stay valid for the whole run. The
// edition is the same one that StoryMaker.h passes to StoryUnit.
constinit const CatalogueTable kCatalogue{.edition = Edition::A, .stickers = kStickers, .places = kPlaces};

}  // namespace units::unit6::storymaker::data
