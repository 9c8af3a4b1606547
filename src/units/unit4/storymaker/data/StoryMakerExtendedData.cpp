/*
 * Holds unit 4's story maker tables as compile-time data and joins them into one catalogue. A row
 * pairs an id from StoryMakerData with its voice line, where it has one, and with flags for what
 * may be done to a sticker. StoryMakerExtendedData.h declares the catalogue extern and passes it
 * to UnitCatalogue as a template argument, so other code reaches the rows through that type; the
 * two arrays themselves have internal linkage. The order of the place pieces follows their
 * stacking and not their numbers: the sidewalk starts with ANIMATION_BG_0205 and 0206, then 0201.
 * Sorting the rows by id would lose that order.
 */
#include "units/unit4/storymaker/data/StoryMakerExtendedData.h"

#include <array>

namespace units::unit4::storymaker::data {

namespace {

using D = StoryMakerData;
using namespace shared::storymaker::data;

// Characters, props, the prepared stories' own stickers, then the pieces of the places in their
// stacking order; each place's backdrop is fixed at the back.
constexpr std::array kStickers{
    StickerRow{.id = D::ANIMATION_CHARACTER_02, .vo = D::AUDIO_MVO_EXCITEDMIPPO},
    StickerRow{.id = D::ANIMATION_CHARACTER_03, .vo = D::AUDIO_MVO_SHYMIPPO},
    StickerRow{.id = D::ANIMATION_CHARACTER_04, .vo = D::AUDIO_MVO_BRAVEMIPPO},
    StickerRow{.id = D::ANIMATION_CHARACTER_05, .vo = D::AUDIO_MVO_SADMIPPO},
    StickerRow{.id = D::ANIMATION_CHARACTER_06, .vo = D::AUDIO_MVO_WORRIEDMIPPO},
    StickerRow{.id = D::ANIMATION_CHARACTER_11, .vo = D::AUDIO_MVO_SCAREDCATERPILLAR},
    StickerRow{.id = D::ANIMATION_CHARACTER_13, .vo = D::AUDIO_MVO_DRAKKO},
    StickerRow{.id = D::ANIMATION_CHARACTER_14, .vo = D::AUDIO_MVO_GROUCHYDRAKKO},
    StickerRow{.id = D::ANIMATION_CHARACTER_15},
    StickerRow{.id = D::ANIMATION_CHARACTER_16, .vo = D::AUDIO_MVO_BRAVEDRAKKO},
    StickerRow{.id = D::ANIMATION_CHARACTER_20, .vo = D::AUDIO_MVO_BOMMI},
    StickerRow{.id = D::ANIMATION_CHARACTER_21, .vo = D::AUDIO_MVO_LONELYBOMMI},
    StickerRow{.id = D::ANIMATION_CHARACTER_24, .vo = D::AUDIO_MVO_HAPPYBOMMI},
    StickerRow{.id = D::ANIMATION_CHARACTER_25, .vo = D::AUDIO_MVO_PROUDBOMMI},
    StickerRow{.id = D::ANIMATION_CHARACTER_27, .vo = D::AUDIO_MVO_KINDBOMMI},
    StickerRow{.id = D::ANIMATION_CHARACTER_28, .vo = D::AUDIO_MVO_OKKI},
    StickerRow{.id = D::ANIMATION_CHARACTER_29, .vo = D::AUDIO_MVO_DELIGHTEDOKKI},
    StickerRow{.id = D::ANIMATION_CHARACTER_30, .vo = D::AUDIO_MVO_ANGRYOKKI},
    StickerRow{.id = D::ANIMATION_CHARACTER_31, .vo = D::AUDIO_MVO_KINDOKKI},
    StickerRow{.id = D::ANIMATION_CHARACTER_32, .vo = D::AUDIO_MVO_HAPPYRUFA},
    StickerRow{.id = D::ANIMATION_CHARACTER_33},
    StickerRow{.id = D::ANIMATION_CHARACTER_35},

    StickerRow{.id = D::ANIMATION_PROP_01, .vo = D::AUDIO_MVO_AIRPLANE},
    StickerRow{.id = D::ANIMATION_PROP_02, .vo = D::AUDIO_MVO_BLOCKTOWER},
    StickerRow{.id = D::ANIMATION_PROP_03, .vo = D::AUDIO_MVO_BATS},
    StickerRow{.id = D::ANIMATION_PROP_04, .vo = D::AUDIO_MVO_PRESENTS},
    StickerRow{.id = D::ANIMATION_PROP_05, .vo = D::AUDIO_MVO_FEELINGS},
    StickerRow{.id = D::ANIMATION_PROP_06, .vo = D::AUDIO_MVO_BALL},
    StickerRow{.id = D::ANIMATION_PROP_07, .vo = D::AUDIO_MVO_PUZZLE},
    StickerRow{.id = D::ANIMATION_PROP_08, .vo = D::AUDIO_MVO_PAINTING},
    StickerRow{.id = D::ANIMATION_PROP_09, .vo = D::AUDIO_MVO_GROCERIES},
    StickerRow{.id = D::ANIMATION_PROP_10, .vo = D::AUDIO_MVO_TREE},
    StickerRow{.id = D::ANIMATION_PROP_11, .vo = D::AUDIO_MVO_PICNICBLANKET},
    StickerRow{.id = D::ANIMATION_PROP_12, .vo = D::AUDIO_MVO_BUG},
    StickerRow{.id = D::ANIMATION_PROP_13, .vo = D::AUDIO_MVO_RAINBOW},
    StickerRow{.id = D::ANIMATION_PROP_14, .vo = D::AUDIO_MVO_SANDCASTLE},
    StickerRow{.id = D::ANIMATION_PROP_15, .vo = D::AUDIO_MVO_BALLOONS},
    StickerRow{.id = D::ANIMATION_PROP_16, .vo = D::AUDIO_MVO_ICECREAM},
    StickerRow{.id = D::ANIMATION_PROP_17, .vo = D::AUDIO_MVO_SNOWMAN},
    StickerRow{.id = D::ANIMATION_PROP_29, .vo = D::AUDIO_MVO_CHICKS},
    StickerRow{.id = D::ANIMATION_PROP_19, .vo = D::AUDIO_MVO_SPACESHIP},
    StickerRow{.id = D::ANIMATION_PROP_20, .vo = D::AUDIO_MVO_RABBIT},
    StickerRow{.id = D::ANIMATION_PROP_21, .vo = D::AUDIO_MVO_BIRTHDAYCAKE},
    StickerRow{.id = D::ANIMATION_PROP_22, .vo = D::AUDIO_MVO_TROPHY},
    StickerRow{.id = D::ANIMATION_PROP_23, .vo = D::AUDIO_MVO_MEDICINE},

    // Only the prepared stories show these.
    StickerRow{.id = D::ANIMATION_SS_CHARACTER_07},
    StickerRow{.id = D::ANIMATION_SS_CHARACTER_08},
    StickerRow{.id = D::ANIMATION_SS_CHARACTER_09},
    StickerRow{.id = D::ANIMATION_SS_CHARACTER_10},
    StickerRow{.id = D::ANIMATION_SS_CHARACTER_12},
    StickerRow{.id = D::ANIMATION_SS_CHARACTER_17},
    StickerRow{.id = D::ANIMATION_SS_CHARACTER_18},
    StickerRow{.id = D::ANIMATION_SS_CHARACTER_19},
    StickerRow{.id = D::ANIMATION_SS_CHARACTER_22},
    StickerRow{.id = D::ANIMATION_SS_CHARACTER_23},
    StickerRow{.id = D::ANIMATION_SS_CHARACTER_34},
    StickerRow{.id = D::ANIMATION_SS_CHARACTER_35},
    StickerRow{.id = D::ANIMATION_SS_CHARACTER_36},
    StickerRow{.id = D::ANIMATION_SS_CHARACTER_37},
    StickerRow{.id = D::ANIMATION_SS_CHARACTER_38},
    StickerRow{.id = D::ANIMATION_SS_PROP_24},
    StickerRow{.id = D::ANIMATION_SS_PROP_26},
    StickerRow{.id = D::ANIMATION_SS_PROP_27},
    StickerRow{.id = D::ANIMATION_SS_PROP_28},

    // The classroom.
    StickerRow{.id = D::ANIMATION_BG_0101, .flippable = false, .touchable = false},
    StickerRow{.id = D::ANIMATION_BG_0102},
    StickerRow{.id = D::ANIMATION_BG_0103},
    StickerRow{.id = D::ANIMATION_BG_0104, .flippable = false},
    StickerRow{.id = D::ANIMATION_BG_0105},
    StickerRow{.id = D::ANIMATION_BG_0107},
    StickerRow{.id = D::ANIMATION_BG_0108, .flippable = false},
    StickerRow{.id = D::ANIMATION_BG_0109},

    // The sidewalk.
    StickerRow{.id = D::ANIMATION_BG_0205, .flippable = false, .touchable = false},
    StickerRow{.id = D::ANIMATION_BG_0206},
    StickerRow{.id = D::ANIMATION_BG_0201},
    StickerRow{.id = D::ANIMATION_BG_0202},
    StickerRow{.id = D::ANIMATION_BG_0203},
    StickerRow{.id = D::ANIMATION_BG_0204},

    // The bedroom.
    StickerRow{.id = D::ANIMATION_BG_0301, .flippable = false, .touchable = false},
    StickerRow{.id = D::ANIMATION_BG_0302},
    StickerRow{.id = D::ANIMATION_BG_0303},
    StickerRow{.id = D::ANIMATION_BG_0304},

    // The party.
    StickerRow{.id = D::ANIMATION_BG_0405, .flippable = false, .touchable = false},
    StickerRow{.id = D::ANIMATION_BG_0406},
    StickerRow{.id = D::ANIMATION_BG_0401},
    StickerRow{.id = D::ANIMATION_BG_0402},
    StickerRow{.id = D::ANIMATION_BG_0403},
    StickerRow{.id = D::ANIMATION_BG_0404},

    // The kitchen.
    StickerRow{.id = D::ANIMATION_BG_0505, .flippable = false, .touchable = false},
    StickerRow{.id = D::ANIMATION_BG_0501, .flippable = false},
    StickerRow{.id = D::ANIMATION_BG_0503},
    StickerRow{.id = D::ANIMATION_BG_0504},
    StickerRow{.id = D::ANIMATION_BG_0502},

    // The playground.
    StickerRow{.id = D::ANIMATION_BG_0604, .flippable = false, .touchable = false},
    StickerRow{.id = D::ANIMATION_BG_0601},
    StickerRow{.id = D::ANIMATION_BG_0602},
    StickerRow{.id = D::ANIMATION_BG_0603},
    StickerRow{.id = D::ANIMATION_BG_0605},
    StickerRow{.id = D::ANIMATION_BG_0606},
    StickerRow{.id = D::ANIMATION_BG_0608},
};

// Each id is the pair of digits that opens the numbers of that place's pieces in kStickers: "04",
// the party, goes with ANIMATION_BG_0401 to ANIMATION_BG_0406. The ids are strings, so the leading
// zero is part of them and "4" would not equal "04". A new place needs a row here and its own
// block of pieces above, with the backdrop first and both its flags false, as in the six blocks
// there. The array's size is deduced from the rows, so no count has to be kept in step, but
// deduction needs every element spelled out as a PlaceRow.
constexpr std::array kPlaces{
    PlaceRow{.id = "01", .second = D::AUDIO_MVO_SM_PLACES_CLASSROOM},
    PlaceRow{.id = "02", .second = D::AUDIO_MVO_SM_PLACES_SIDEWALK},
    PlaceRow{.id = "03", .second = D::AUDIO_MVO_SM_PLACES_BEDROOM},
    PlaceRow{.id = "04", .second = D::AUDIO_MVO_SM_PLACES_PARTY},
    PlaceRow{.id = "05", .second = D::AUDIO_MVO_SM_PLACES_KITCHEN},
    PlaceRow{.id = "06", .second = D::AUDIO_MVO_SM_PLACES_PLAYGROUND},
};

}  // namespace
// Defined outside the unnamed namespace because the header declares it extern; inside, it would be
// a different variable and the declared one would have no definition. That earlier declaration
// also gives it external linkage, which a const at namespace scope lacks by itself, so the header
// must stay included. With constinit the compiler rejects an initializer that needs run-time code,
// so the table is complete before dynamic initialization and other static objects may read it in
// whatever order they start. Both arrays have static storage and last as long as the table. The
// edition matches the one StoryMaker.h names.
constinit const CatalogueTable kCatalogue{.edition = Edition::A, .stickers = kStickers, .places = kPlaces};

}  // namespace units::unit4::storymaker::data
