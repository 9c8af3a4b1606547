/*
 * Defines the constant tables behind unit 2's story maker: stickers with their sounds, places with
 * theirs, and the catalogue that joins the two. The rows are built at compile time, those of the
 * backdrops through a small helper that gives them the same stretch and locks. Control never
 * passes through here at run time; the shared UnitCatalogue template takes kCatalogue as an
 * argument in the header and the story maker reads the rows from there.
 */
#include "units/unit2/storymaker/data/StoryMakerExtendedData.h"

#include <array>

namespace units::unit2::storymaker::data {

namespace {

using D = StoryMakerData;
using namespace shared::storymaker::data;
using shared::Entry;

// Effects used by more than one row have a name here, so that a change reaches all their users.
// This one serves the three ice-skating characters and also the sled, ANIMATION_PROP_26.
constexpr Entry kSkates = D::AUDIO_SFX_SM_STICKER_ICESKATES;
// Used by both kite stickers and, further down, as the first sound of place "02".
constexpr Entry kWind = D::AUDIO_SFX_SM_STICKER_WIND;
constexpr Entry kFlower = D::AUDIO_SFX_SM_STICKER_GENERIC_FLOWER_1;

/// A place's backdrop: a strip of sky and ground stretched across the page, fixed in place.
constexpr StickerRow backdrop(Entry id)
{
    // Only the width is stretched: a strip 8 units wide would be drawn 8 x 128 = 1024 wide, with
    // its height left at StickerRow's default. Turning off flipping and touches keeps the backdrop
    // from being mirrored or picked up like the stickers lying on it.
    return StickerRow{.id = id, .scaleX = 128, .flippable = false, .touchable = false};
}

// Characters come first, then props, then the pieces of each place. A row names just what differs
// from StickerRow's defaults, and designated initialisers must follow the order in which the
// fields are declared: id, sfx, vo. Many stickers have a voice line without an effect, and some
// have neither, but no row here has an effect without a voice line. The asset numbers have gaps,
// such as no character 02 and no background 0202 or 0203, so a row's position cannot be worked out
// from its number. Each place's group opens with its single backdrop().
constexpr std::array kStickers{
    StickerRow{.id = D::ANIMATION_CHARACTER_01, .vo = D::AUDIO_MVO_SM_STICKER_SCARFMITTENS},
    StickerRow{.id = D::ANIMATION_CHARACTER_03, .sfx = kWind, .vo = D::AUDIO_MVO_SM_STICKER_KITE},
    StickerRow{.id = D::ANIMATION_CHARACTER_04},
    StickerRow{.id = D::ANIMATION_CHARACTER_05, .sfx = kSkates, .vo = D::AUDIO_MVO_SM_STICKER_ICESKATES},
    StickerRow{.id = D::ANIMATION_CHARACTER_06, .vo = D::AUDIO_MVO_SM_STICKER_SUNGLASSES},
    StickerRow{.id = D::ANIMATION_CHARACTER_07, .vo = D::AUDIO_MVO_SM_STICKER_RAINBOOTS},
    StickerRow{.id = D::ANIMATION_CHARACTER_08,
               .sfx = D::AUDIO_SFX_SM_STICKER_OKKILAUGHING,
               .vo = D::AUDIO_MVO_SM_STICKER_SLED},
    StickerRow{.id = D::ANIMATION_CHARACTER_09},
    StickerRow{.id = D::ANIMATION_CHARACTER_10, .vo = D::AUDIO_MVO_SM_STICKER_SCARF},
    StickerRow{.id = D::ANIMATION_CHARACTER_11, .vo = D::AUDIO_MVO_SM_STICKER_UMBRELLA},
    StickerRow{.id = D::ANIMATION_CHARACTER_12, .sfx = kSkates, .vo = D::AUDIO_MVO_SM_STICKER_ICESKATES},
    StickerRow{.id = D::ANIMATION_CHARACTER_13},
    StickerRow{.id = D::ANIMATION_CHARACTER_14},
    StickerRow{.id = D::ANIMATION_CHARACTER_15, .vo = D::AUDIO_MVO_SM_STICKER_BUTTERFLY},
    StickerRow{.id = D::ANIMATION_CHARACTER_16},
    StickerRow{.id = D::ANIMATION_CHARACTER_17},
    StickerRow{.id = D::ANIMATION_CHARACTER_18, .vo = D::AUDIO_MVO_SM_STICKER_SUNGLASSES},
    StickerRow{.id = D::ANIMATION_CHARACTER_19, .vo = D::AUDIO_MVO_SM_STICKER_UMBRELLA},
    StickerRow{.id = D::ANIMATION_CHARACTER_20},
    StickerRow{.id = D::ANIMATION_CHARACTER_21},
    StickerRow{.id = D::ANIMATION_CHARACTER_22, .sfx = kSkates, .vo = D::AUDIO_MVO_SM_STICKER_ICESKATES},
    StickerRow{.id = D::ANIMATION_CHARACTER_23},

    StickerRow{.id = D::ANIMATION_PROP_01, .vo = D::AUDIO_MVO_SM_STICKER_CLOUDY},
    StickerRow{.id = D::ANIMATION_PROP_02, .sfx = D::AUDIO_SFX_SM_RAIN, .vo = D::AUDIO_MVO_SM_STICKER_RAINY},
    StickerRow{.id = D::ANIMATION_PROP_03, .sfx = D::AUDIO_SFX_SM_THUNDER, .vo = D::AUDIO_MVO_SM_STICKER_LIGHTNING},
    StickerRow{.id = D::ANIMATION_PROP_04, .sfx = D::AUDIO_SFX_SM_STICKER_SNOWY, .vo = D::AUDIO_MVO_SM_STICKER_SNOWY},
    StickerRow{.id = D::ANIMATION_PROP_05, .sfx = D::AUDIO_SFX_SM_STICKER_ICE, .vo = D::AUDIO_MVO_SM_STICKER_ICE},
    StickerRow{.id = D::ANIMATION_PROP_06, .sfx = D::AUDIO_SFX_SM_STICKER_SUNNY, .vo = D::AUDIO_MVO_SM_STICKER_SUNNY},
    StickerRow{.id = D::ANIMATION_PROP_07, .sfx = D::AUDIO_SFX_SM_RAINBOW, .vo = D::AUDIO_MVO_RAINBOW},
    StickerRow{.id = D::ANIMATION_PROP_08, .vo = D::AUDIO_MVO_WEATHERVANE},
    StickerRow{.id = D::ANIMATION_PROP_09, .sfx = D::AUDIO_SFX_SM_STICKER_COLD, .vo = D::AUDIO_MVO_SM_STICKER_COLD},
    StickerRow{.id = D::ANIMATION_PROP_10, .sfx = D::AUDIO_SFX_SM_STICKER_HOT, .vo = D::AUDIO_MVO_SM_STICKER_HOT},
    StickerRow{.id = D::ANIMATION_PROP_11, .sfx = kWind, .vo = D::AUDIO_MVO_SM_STICKER_KITE},
    StickerRow{.id = D::ANIMATION_PROP_12, .sfx = kFlower, .vo = D::AUDIO_MVO_SM_STICKER_FLOWERS},
    StickerRow{.id = D::ANIMATION_PROP_13, .sfx = kFlower, .vo = D::AUDIO_MVO_SM_STICKER_FLOWERS},
    StickerRow{.id = D::ANIMATION_PROP_14},
    StickerRow{.id = D::ANIMATION_PROP_15, .vo = D::AUDIO_MVO_SM_STICKER_UMBRELLA},
    StickerRow{.id = D::ANIMATION_PROP_16, .vo = D::AUDIO_MVO_SM_STICKER_BALL},
    StickerRow{.id = D::ANIMATION_PROP_17},
    StickerRow{.id = D::ANIMATION_PROP_18},
    StickerRow{.id = D::ANIMATION_PROP_19},
    StickerRow{.id = D::ANIMATION_PROP_20},
    StickerRow{.id = D::ANIMATION_PROP_21},
    StickerRow{.id = D::ANIMATION_PROP_22, .sfx = D::AUDIO_SFX_SM_LEAVES, .vo = D::AUDIO_MVO_SM_STICKER_LEAVES},
    StickerRow{.id = D::ANIMATION_PROP_23},
    StickerRow{.id = D::ANIMATION_PROP_24},
    StickerRow{.id = D::ANIMATION_PROP_25, .sfx = D::AUDIO_SFX_SM_SNOWMAN, .vo = D::AUDIO_MVO_SM_SNOWMAN},
    StickerRow{.id = D::ANIMATION_PROP_26, .sfx = kSkates, .vo = D::AUDIO_MVO_SM_STICKER_SLED},
    StickerRow{.id = D::ANIMATION_PROP_27},
    StickerRow{.id = D::ANIMATION_PROP_28},
    StickerRow{.id = D::ANIMATION_PROP_29},
    StickerRow{.id = D::ANIMATION_PROP_30},

    // Summer.
    backdrop(D::ANIMATION_BG_0101),
    StickerRow{.id = D::ANIMATION_BG_0102},
    StickerRow{.id = D::ANIMATION_BG_0103},
    // Fall.
    backdrop(D::ANIMATION_BG_0201),
    StickerRow{.id = D::ANIMATION_BG_0204},
    StickerRow{.id = D::ANIMATION_BG_0205},
    StickerRow{.id = D::ANIMATION_BG_0206},
    StickerRow{.id = D::ANIMATION_BG_0207},
    StickerRow{.id = D::ANIMATION_BG_0208},
    StickerRow{.id = D::ANIMATION_BG_0209},
    StickerRow{.id = D::ANIMATION_BG_0210},
    StickerRow{.id = D::ANIMATION_BG_0211},
    StickerRow{.id = D::ANIMATION_BG_0212},
    StickerRow{.id = D::ANIMATION_BG_0213},
    // Winter.
    backdrop(D::ANIMATION_BG_0301),
    StickerRow{.id = D::ANIMATION_BG_0302},
    StickerRow{.id = D::ANIMATION_BG_0303},
    StickerRow{.id = D::ANIMATION_BG_0304},
    StickerRow{.id = D::ANIMATION_BG_0305},
    StickerRow{.id = D::ANIMATION_BG_0306},
    // Spring.
    backdrop(D::ANIMATION_BG_0401),
    StickerRow{.id = D::ANIMATION_BG_0402},
    StickerRow{.id = D::ANIMATION_BG_0403},
    StickerRow{.id = D::ANIMATION_BG_0404},
    StickerRow{.id = D::ANIMATION_BG_0405},
    // Ice skating.
    backdrop(D::ANIMATION_BG_0601),
    StickerRow{.id = D::ANIMATION_BG_0602},
    StickerRow{.id = D::ANIMATION_BG_0603},
    StickerRow{.id = D::ANIMATION_BG_0604},
    StickerRow{.id = D::ANIMATION_BG_0605},
    StickerRow{.id = D::ANIMATION_BG_0606},
    StickerRow{.id = D::ANIMATION_BG_0607},
    StickerRow{.id = D::ANIMATION_BG_0608},
};

// Each id is the first two digits of its background numbers: "02" goes with ANIMATION_BG_0201 to
// 0213. There is no "05", so "06" stands at index 4 and a place has to be found by its id, not by
// its position. Every place has a second sound, a voice line, while only "01" and "02" add a first
// one, an effect; the other three keep PlaceRow's default for it.
constexpr std::array kPlaces{
    PlaceRow{.id = "01", .first = D::AUDIO_SFX_SM_PLACES_SUMMER, .second = D::AUDIO_MVO_SM_PLACES_ITSSUMMERTIME},
    PlaceRow{.id = "02", .first = kWind, .second = D::AUDIO_MVO_SM_PLACES_ITSFALL},
    PlaceRow{.id = "03", .second = D::AUDIO_MVO_SM_PLACES_WINTERISHERE},
    PlaceRow{.id = "04", .second = D::AUDIO_MVO_SM_PLACES_ITSSPRING},
    PlaceRow{.id = "06", .second = D::AUDIO_MVO_SM_PLACES_WANTTOICESKATE},
};

}  // namespace

// Has external linkage through the header's extern declaration, which lets it be a template
// argument there, and constinit guarantees that it is ready before any code runs. starterTouch is
// not named, so it keeps CatalogueTable's default, unlike unit 14's table, which sets it.
// Edition::A must stay the same as in the unit's StoryUnit alias.
constinit const CatalogueTable kCatalogue{.edition = Edition::A, .stickers = kStickers, .places = kPlaces};

}  // namespace units::unit2::storymaker::data
