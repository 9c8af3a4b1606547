/*
 * Lists the stickers and places of this unit's story maker as constant tables and ties them
 * together in `kCatalogue`, the one name that other code reaches. A sticker row names at most one
 * sound, a spoken `vo` or an effect `sfx`; the prepared stories' stickers and the pieces of the
 * places name none. Fields left out of a row keep the defaults of its struct, so `flippable` and
 * `touchable` are written only where they are turned off, on the five fixed backdrops. The places
 * refer to stickers by id, so a piece named in `toBack` needs its row in the sticker table too.
 */
#include "units/unit5/storymaker/data/StoryMakerExtendedData.h"

#include <array>

namespace units::unit5::storymaker::data {

namespace {

using D = StoryMakerData;
using namespace shared::storymaker::data;

// Characters, props, the prepared stories' own stickers, then the pieces of the places; each
// place's backdrop is fixed at the back.
constexpr std::array kStickers{
    StickerRow{.id = D::ANIMATION_CHARACTER_01, .vo = D::AUDIO_MVO_GIGGLE},
    StickerRow{.id = D::ANIMATION_CHARACTER_02, .vo = D::AUDIO_MVO_GENEROUS},
    StickerRow{.id = D::ANIMATION_CHARACTER_03, .vo = D::AUDIO_MVO_CELEBRATE},
    StickerRow{.id = D::ANIMATION_CHARACTER_04, .vo = D::AUDIO_MVO_FRIEND},
    StickerRow{.id = D::ANIMATION_CHARACTER_05, .vo = D::AUDIO_MVO_SHARE},
    StickerRow{.id = D::ANIMATION_CHARACTER_06, .vo = D::AUDIO_MVO_HUG},
    StickerRow{.id = D::ANIMATION_CHARACTER_07, .vo = D::AUDIO_MVO_FRIENDFEMALE},
    StickerRow{.id = D::ANIMATION_CHARACTER_08, .vo = D::AUDIO_MVO_COMFORTBOMMI},
    StickerRow{.id = D::ANIMATION_CHARACTER_09, .vo = D::AUDIO_MVO_ENCOURAGE},
    StickerRow{.id = D::ANIMATION_CHARACTER_10, .vo = D::AUDIO_MVO_HUG},
    StickerRow{.id = D::ANIMATION_CHARACTER_11, .vo = D::AUDIO_MVO_CELEBRATE},
    StickerRow{.id = D::ANIMATION_CHARACTER_12, .vo = D::AUDIO_MVO_FRIEND},
    StickerRow{.id = D::ANIMATION_CHARACTER_13, .vo = D::AUDIO_MVO_ENCOURAGE},
    StickerRow{.id = D::ANIMATION_CHARACTER_14, .vo = D::AUDIO_MVO_TALK},
    StickerRow{.id = D::ANIMATION_CHARACTER_15, .vo = D::AUDIO_MVO_FRIEND},
    StickerRow{.id = D::ANIMATION_CHARACTER_16, .vo = D::AUDIO_MVO_FRIENDFEMALE},
    StickerRow{.id = D::ANIMATION_CHARACTER_17, .vo = D::AUDIO_MVO_ENCOURAGE},
    StickerRow{.id = D::ANIMATION_CHARACTER_18, .vo = D::AUDIO_MVO_FRIEND},
    StickerRow{.id = D::ANIMATION_CHARACTER_19, .vo = D::AUDIO_MVO_COOPERATE},
    StickerRow{.id = D::ANIMATION_CHARACTER_20, .vo = D::AUDIO_MVO_FRIENDFEMALE},

    StickerRow{.id = D::ANIMATION_PROP_01, .vo = D::AUDIO_MVO_SM22_BLOCKS},
    StickerRow{.id = D::ANIMATION_PROP_02, .vo = D::AUDIO_MVO_SM22_FLAG},
    StickerRow{.id = D::ANIMATION_PROP_03, .vo = D::AUDIO_MVO_SM22_BED},
    StickerRow{.id = D::ANIMATION_PROP_04, .vo = D::AUDIO_MVO_SM22_SANDWICH},
    StickerRow{.id = D::ANIMATION_PROP_05, .vo = D::AUDIO_MVO_SM22_BALL},
    StickerRow{.id = D::ANIMATION_PROP_06, .vo = D::AUDIO_MVO_SM22_INSTRUMENTS},
    StickerRow{.id = D::ANIMATION_PROP_07, .vo = D::AUDIO_MVO_SM22_SANDBOX},
    StickerRow{.id = D::ANIMATION_PROP_08, .vo = D::AUDIO_MVO_SM22_TELEPHONE},
    StickerRow{.id = D::ANIMATION_PROP_09, .sfx = D::AUDIO_SFX_SM_GENERIC_1},
    StickerRow{.id = D::ANIMATION_PROP_10, .vo = D::AUDIO_MVO_SM22_WATERINGCAN},
    StickerRow{.id = D::ANIMATION_PROP_11, .vo = D::AUDIO_MVO_SM22_ALARMCLOCK},
    StickerRow{.id = D::ANIMATION_PROP_12, .vo = D::AUDIO_MVO_SM22_FRUIT},
    StickerRow{.id = D::ANIMATION_PROP_13, .vo = D::AUDIO_MVO_SM22_SANDCASTLE},
    StickerRow{.id = D::ANIMATION_PROP_14, .vo = D::AUDIO_MVO_SM22_TOYAIRPLANE},
    StickerRow{.id = D::ANIMATION_PROP_15, .vo = D::AUDIO_MVO_SM22_TOYBIN},
    StickerRow{.id = D::ANIMATION_PROP_16, .sfx = D::AUDIO_SFX_SM_GENERIC_2},
    StickerRow{.id = D::ANIMATION_PROP_17, .sfx = D::AUDIO_SFX_SM_GENERIC_3},
    StickerRow{.id = D::ANIMATION_PROP_18, .sfx = D::AUDIO_SFX_SM_GENERIC_4},
    StickerRow{.id = D::ANIMATION_PROP_19, .sfx = D::AUDIO_SFX_SM_GENERIC_5},
    StickerRow{.id = D::ANIMATION_PROP_33, .sfx = D::AUDIO_SFX_SM_GENERIC_6},

    // Only the prepared stories show these.
    StickerRow{.id = D::ANIMATION_SS_31},
    StickerRow{.id = D::ANIMATION_SS_32},
    StickerRow{.id = D::ANIMATION_SS_36},
    StickerRow{.id = D::ANIMATION_SS_37},

    // The party.
    StickerRow{.id = D::ANIMATION_BG_0201},
    StickerRow{.id = D::ANIMATION_BG_0202},
    StickerRow{.id = D::ANIMATION_BG_0203, .flippable = false, .touchable = false},
    StickerRow{.id = D::ANIMATION_BG_0204},
    StickerRow{.id = D::ANIMATION_BG_0205},

    // The classroom.
    StickerRow{.id = D::ANIMATION_BG_0301},
    StickerRow{.id = D::ANIMATION_BG_0302},
    StickerRow{.id = D::ANIMATION_BG_0303, .flippable = false, .touchable = false},

    // The sandbox.
    StickerRow{.id = D::ANIMATION_BG_0401},
    StickerRow{.id = D::ANIMATION_BG_0402},
    StickerRow{.id = D::ANIMATION_BG_0403},
    StickerRow{.id = D::ANIMATION_BG_0404, .flippable = false, .touchable = false},

    // The bedroom.
    StickerRow{.id = D::ANIMATION_BG_0501, .flippable = false, .touchable = false},
    StickerRow{.id = D::ANIMATION_BG_0502},
    StickerRow{.id = D::ANIMATION_BG_0503},

    // The sidewalk.
    StickerRow{.id = D::ANIMATION_BG_0601, .flippable = false, .touchable = false},
};

// The digits of a place's `id` are those its pieces carry: place "04" goes with
// `ANIMATION_BG_0401` to `ANIMATION_BG_0404`. In places "02" to "04" the fixed backdrop is not the
// first of its place's sticker rows, and `toBack` names it last, as with 0403 and then 0404. In
// "05" and "06" the backdrop's row comes first and `toBack` is left out. Keep to this pattern when
// a piece is added or rows change places. The length of the array follows from its rows, so a new
// place needs no count changed.
constexpr std::array kPlaces{
    PlaceRow{
        .id = "02", .second = D::AUDIO_MVO_SM_PLACES_PARTY, .toBack = {D::ANIMATION_BG_0201, D::ANIMATION_BG_0203}},
    PlaceRow{.id = "03", .second = D::AUDIO_MVO_SM_PLACES_CLASSROOM, .toBack = {D::ANIMATION_BG_0303}},
    PlaceRow{.id = "04", .second = D::AUDIO_MVO_SM_SANDBOX, .toBack = {D::ANIMATION_BG_0403, D::ANIMATION_BG_0404}},
    PlaceRow{.id = "05", .second = D::AUDIO_MVO_SM_PLACES_BEDROOM},
    PlaceRow{.id = "06", .second = D::AUDIO_MVO_SM_PLACES_SIDEWALK},
};

}  // namespace
// `constinit` makes the compiler refuse a table that is not ready before the program runs, so code
// that runs during static start-up can already read it. The header's `extern` declaration has to
// be included above, because a `const` at namespace scope would otherwise be local to this file
// and the `UnitCatalogue` alias could not link to it. The two arrays have static storage, so they
// live as long as the table that is built from them.
constinit const CatalogueTable kCatalogue{.edition = Edition::A, .stickers = kStickers, .places = kPlaces};

}  // namespace units::unit5::storymaker::data
