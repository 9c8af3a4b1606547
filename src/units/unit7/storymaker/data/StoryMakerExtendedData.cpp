/*
 * Holds the stickers and places of unit 7's story maker as constant tables and joins them in one
 * catalogue. The two tables sit in an unnamed namespace, so other files reach them only through
 * kCatalogue. A sticker row names its id and at most one sound, vo or sfx; some rows have neither.
 * Flippable and touchable are written only to turn them off, and a row that turns touch off also
 * turns flipping off and has no sound. Places refer to stickers by id, so an id changed in the
 * first table must be changed in the second too.
 */
#include "units/unit7/storymaker/data/StoryMakerExtendedData.h"

#include <array>

namespace units::unit7::storymaker::data {

namespace {

using D = StoryMakerData;
using namespace shared::storymaker::data;

// Characters, props, then the pieces of the places; each place's backdrop is fixed at the back.
constexpr std::array kStickers{
    StickerRow{.id = D::ANIMATION_CHARACTER_01, .vo = D::AUDIO_MVO_PAJAMAS},
    StickerRow{.id = D::ANIMATION_CHARACTER_02, .vo = D::AUDIO_MVO_BOOK},
    StickerRow{.id = D::ANIMATION_CHARACTER_03, .vo = D::AUDIO_MVO_TOOTHBRUSH},
    StickerRow{.id = D::ANIMATION_CHARACTER_04, .vo = D::AUDIO_MVO_SM_FRIENDS_WASHDISHES},
    StickerRow{.id = D::ANIMATION_CHARACTER_05, .vo = D::AUDIO_MVO_SM_FRIENDS_EAT},
    StickerRow{.id = D::ANIMATION_CHARACTER_06, .vo = D::AUDIO_MVO_SM_FRIENDS_DRAW},
    StickerRow{.id = D::ANIMATION_CHARACTER_07, .vo = D::AUDIO_MVO_SM_FRIENDS_SLEEP},
    StickerRow{.id = D::ANIMATION_CHARACTER_08, .vo = D::AUDIO_MVO_SM_FRIENDS_PLAY},
    StickerRow{.id = D::ANIMATION_CHARACTER_09, .vo = D::AUDIO_MVO_SM_FRIENDS_SHOVEL},
    StickerRow{.id = D::ANIMATION_CHARACTER_10, .vo = D::AUDIO_MVO_LUNCH},
    StickerRow{.id = D::ANIMATION_CHARACTER_11, .vo = D::AUDIO_MVO_JUMPROPE},
    StickerRow{.id = D::ANIMATION_CHARACTER_12, .vo = D::AUDIO_MVO_SM_BACKPACK},
    StickerRow{.id = D::ANIMATION_CHARACTER_13, .sfx = D::AUDIO_SFX_MIPPO_LAUGHING_A},
    StickerRow{.id = D::ANIMATION_CHARACTER_14, .sfx = D::AUDIO_SFX_MIPPO_LAUGHING_A},
    StickerRow{.id = D::ANIMATION_CHARACTER_15, .vo = D::AUDIO_MVO_SM_FRIENDS_SHAMPOO},
    StickerRow{.id = D::ANIMATION_CHARACTER_16, .sfx = D::AUDIO_SFX_BOMMITRUMPET},
    StickerRow{.id = D::ANIMATION_CHARACTER_17, .vo = D::AUDIO_MVO_SM_FRIENDS_BATH},
    StickerRow{.id = D::ANIMATION_CHARACTER_18, .vo = D::AUDIO_MVO_SM_FRIENDS_EAT},
    StickerRow{.id = D::ANIMATION_CHARACTER_19},
    StickerRow{.id = D::ANIMATION_CHARACTER_20, .vo = D::AUDIO_MVO_SM_FRIENDS_EAT},
    StickerRow{.id = D::ANIMATION_CHARACTER_21},
    StickerRow{.id = D::ANIMATION_CHARACTER_22, .sfx = D::AUDIO_SFX_DRAKKOHAPPYQUACK},
    StickerRow{.id = D::ANIMATION_CHARACTER_23, .vo = D::AUDIO_MVO_SM_FRIENDS_BATH},
    StickerRow{.id = D::ANIMATION_CHARACTER_24, .vo = D::AUDIO_MVO_SM_CAP},
    StickerRow{.id = D::ANIMATION_CHARACTER_25, .vo = D::AUDIO_MVO_SM_FRIENDS_EAT},

    StickerRow{.id = D::ANIMATION_PROP_01, .vo = D::AUDIO_MVO_LAMP},
    StickerRow{.id = D::ANIMATION_PROP_02, .vo = D::AUDIO_MVO_SM_SHIRTS},
    StickerRow{.id = D::ANIMATION_PROP_03, .vo = D::AUDIO_MVO_SM_HANGERS},
    StickerRow{.id = D::ANIMATION_PROP_04, .vo = D::AUDIO_MVO_SM_CAP},
    StickerRow{.id = D::ANIMATION_PROP_05, .vo = D::AUDIO_MVO_PAJAMAS},
    StickerRow{.id = D::ANIMATION_PROP_06, .vo = D::AUDIO_MVO_BED},
    StickerRow{.id = D::ANIMATION_PROP_07, .vo = D::AUDIO_MVO_SM_BOOTS},
    StickerRow{.id = D::ANIMATION_PROP_08, .vo = D::AUDIO_MVO_SM_HAT},
    StickerRow{.id = D::ANIMATION_PROP_09, .vo = D::AUDIO_MVO_SM_PILLOW},
    StickerRow{.id = D::ANIMATION_PROP_10, .vo = D::AUDIO_MVO_ALARMCLOCK},
    StickerRow{.id = D::ANIMATION_PROP_11, .vo = D::AUDIO_MVO_SOAP},
    StickerRow{.id = D::ANIMATION_PROP_12, .vo = D::AUDIO_MVO_TOWEL},
    StickerRow{.id = D::ANIMATION_PROP_13, .vo = D::AUDIO_MVO_SM_WATER},
    StickerRow{.id = D::ANIMATION_PROP_14, .vo = D::AUDIO_MVO_SM_BUBBLES},
    StickerRow{.id = D::ANIMATION_PROP_15, .vo = D::AUDIO_MVO_SM_STOOL},
    StickerRow{.id = D::ANIMATION_PROP_16, .vo = D::AUDIO_MVO_SM_TOILET},
    StickerRow{.id = D::ANIMATION_PROP_17, .vo = D::AUDIO_MVO_TOOTHBRUSH},
    StickerRow{.id = D::ANIMATION_PROP_18, .vo = D::AUDIO_MVO_TOOTHPASTE},
    StickerRow{.id = D::ANIMATION_PROP_19, .vo = D::AUDIO_MVO_BATHMAT},
    StickerRow{.id = D::ANIMATION_PROP_20, .vo = D::AUDIO_MVO_PLATES},
    StickerRow{.id = D::ANIMATION_PROP_21, .vo = D::AUDIO_MVO_TABLE},
    StickerRow{.id = D::ANIMATION_PROP_22, .vo = D::AUDIO_MVO_SM_SALAD},
    StickerRow{.id = D::ANIMATION_PROP_23, .vo = D::AUDIO_MVO_CUP},
    StickerRow{.id = D::ANIMATION_PROP_24, .vo = D::AUDIO_MVO_SM_TABLECLOTH},
    StickerRow{.id = D::ANIMATION_PROP_25, .vo = D::AUDIO_MVO_CHAIR},
    StickerRow{.id = D::ANIMATION_PROP_26, .vo = D::AUDIO_MVO_TABLE},
    StickerRow{.id = D::ANIMATION_PROP_27, .vo = D::AUDIO_MVO_SM_MILK},
    StickerRow{.id = D::ANIMATION_PROP_28, .vo = D::AUDIO_MVO_SM_MUFFINS},
    StickerRow{.id = D::ANIMATION_PROP_29, .vo = D::AUDIO_MVO_SM_BACKPACK},
    StickerRow{.id = D::ANIMATION_PROP_30, .vo = D::AUDIO_MVO_CEREALBOWL},
    StickerRow{.id = D::ANIMATION_PROP_31, .vo = D::AUDIO_MVO_SM_SPOON},
    StickerRow{.id = D::ANIMATION_PROP_32, .vo = D::AUDIO_MVO_SM_BOTTLE},
    StickerRow{.id = D::ANIMATION_PROP_33, .vo = D::AUDIO_MVO_SM_GLASS},
    StickerRow{.id = D::ANIMATION_PROP_34, .vo = D::AUDIO_MVO_SM_DOLL},
    StickerRow{.id = D::ANIMATION_PROP_35, .vo = D::AUDIO_MVO_BOOK},
    StickerRow{.id = D::ANIMATION_PROP_36, .vo = D::AUDIO_MVO_BIN},
    StickerRow{.id = D::ANIMATION_PROP_37, .vo = D::AUDIO_MVO_SM_TRUCKS},
    StickerRow{.id = D::ANIMATION_PROP_38, .vo = D::AUDIO_MVO_SM_MAT},
    StickerRow{.id = D::ANIMATION_PROP_39, .vo = D::AUDIO_MVO_SM_BALLS},
    StickerRow{.id = D::ANIMATION_PROP_40, .vo = D::AUDIO_MVO_SM_BALLS},
    StickerRow{.id = D::ANIMATION_PROP_41, .vo = D::AUDIO_MVO_SM_BALLS},
    StickerRow{.id = D::ANIMATION_PROP_42, .vo = D::AUDIO_MVO_SM_COLORINGBOOKS},
    StickerRow{.id = D::ANIMATION_PROP_43, .vo = D::AUDIO_MVO_SM_BUCKET},
    StickerRow{.id = D::ANIMATION_PROP_44, .vo = D::AUDIO_MVO_SWING},
    StickerRow{.id = D::ANIMATION_PROP_45, .vo = D::AUDIO_MVO_SLIDE},
    StickerRow{.id = D::ANIMATION_PROP_46, .vo = D::AUDIO_MVO_SM_LADDER},
    StickerRow{.id = D::ANIMATION_PROP_47, .vo = D::AUDIO_MVO_SANDBOX},
    StickerRow{.id = D::ANIMATION_PROP_48, .vo = D::AUDIO_MVO_SM_HAT},
    StickerRow{.id = D::ANIMATION_PROP_49},
    StickerRow{.id = D::ANIMATION_PROP_50, .vo = D::AUDIO_MVO_WINDOW},
    StickerRow{.id = D::ANIMATION_PROP_51, .vo = D::AUDIO_MVO_SM_PLATE},
    StickerRow{.id = D::ANIMATION_PROP_52, .vo = D::AUDIO_MVO_SM_CUPS},
    StickerRow{.id = D::ANIMATION_PROP_53, .vo = D::AUDIO_MVO_CHAIR},
    StickerRow{.id = D::ANIMATION_PROP_54, .vo = D::AUDIO_MVO_WINDOW},
    StickerRow{.id = D::ANIMATION_PROP_55},
    StickerRow{.id = D::ANIMATION_PROP_56},
    StickerRow{.id = D::ANIMATION_PROP_57},
    StickerRow{.id = D::ANIMATION_PROP_58, .vo = D::AUDIO_MVO_SCHOOLBUS, .flippable = false},

    // The bedroom.
    StickerRow{.id = D::ANIMATION_BG_0101, .vo = D::AUDIO_MVO_SM_WARDROBE},
    StickerRow{.id = D::ANIMATION_BG_0102},
    StickerRow{.id = D::ANIMATION_BG_0103, .flippable = false, .touchable = false},

    // The kitchen.
    StickerRow{.id = D::ANIMATION_BG_0201, .vo = D::AUDIO_MVO_SM_REFRIGERATOR},
    StickerRow{.id = D::ANIMATION_BG_0202, .vo = D::AUDIO_MVO_SM_KITCHEN_SINK},
    StickerRow{.id = D::ANIMATION_BG_0203, .flippable = false, .touchable = false},
    StickerRow{.id = D::ANIMATION_BG_0204, .flippable = false},

    // The bathroom.
    StickerRow{.id = D::ANIMATION_BG_0301, .vo = D::AUDIO_MVO_SM_MIRROR},
    StickerRow{.id = D::ANIMATION_BG_0302, .vo = D::AUDIO_MVO_TOWEL},
    StickerRow{.id = D::ANIMATION_BG_0303, .flippable = false},
    StickerRow{.id = D::ANIMATION_BG_0304, .flippable = false, .touchable = false},
    StickerRow{.id = D::ANIMATION_BG_0305, .vo = D::AUDIO_MVO_SM_BATHROOM_SINK},

    // The classroom.
    StickerRow{.id = D::ANIMATION_BG_0401, .vo = D::AUDIO_MVO_SM_WHITEBOOKSHELF},
    StickerRow{.id = D::ANIMATION_BG_0402, .vo = D::AUDIO_MVO_SM_MARKERS, .flippable = false},
    StickerRow{.id = D::ANIMATION_BG_0403, .flippable = false},
    StickerRow{.id = D::ANIMATION_BG_0404, .flippable = false, .touchable = false},
    StickerRow{.id = D::ANIMATION_BG_0405, .vo = D::AUDIO_MVO_SM_STOOL},
    StickerRow{.id = D::ANIMATION_BG_0406},

    // The playground.
    StickerRow{.id = D::ANIMATION_BG_0501, .flippable = false, .touchable = false},
    StickerRow{.id = D::ANIMATION_BG_0502},
    StickerRow{.id = D::ANIMATION_BG_0503},
    StickerRow{.id = D::ANIMATION_BG_0504, .vo = D::AUDIO_MVO_SM_PLACES_PLAYGROUND},
    StickerRow{.id = D::ANIMATION_BG_0505},
    StickerRow{.id = D::ANIMATION_BG_0506},
};

// One row for each group of BG stickers above, tied to it by number: place "01" goes with the ids
// that start BG_01. Place "01" names BG_0102 for the front and BG_0103 for the back, and leaves
// BG_0101 in neither list. In the first four places toBack holds the group's one untouchable
// piece, which stands third or fourth among its stickers. Place "05" has no toBack; its
// untouchable piece, BG_0501, is already the first of its group. A piece moved or renumbered above
// needs its entry here checked. The array takes its length from the rows, so a new place needs no
// count changed.
constexpr std::array kPlaces{
    PlaceRow{.id = "01",
             .second = D::AUDIO_MVO_SM_PLACES_BEDROOM,
             .toFront = {D::ANIMATION_BG_0102},
             .toBack = {D::ANIMATION_BG_0103}},
    PlaceRow{.id = "02", .second = D::AUDIO_MVO_SM_PLACES_KITCHEN, .toBack = {D::ANIMATION_BG_0203}},
    PlaceRow{.id = "03", .second = D::AUDIO_MVO_SM_PLACES_BATHROOM, .toBack = {D::ANIMATION_BG_0304}},
    PlaceRow{.id = "04", .second = D::AUDIO_MVO_SM_PLACES_CLASSROOM, .toBack = {D::ANIMATION_BG_0404}},
    PlaceRow{.id = "05", .second = D::AUDIO_MVO_SM_PLACES_PLAYGROUND, .toFront = {D::ANIMATION_BG_0503}},
};

}  // namespace
// With constinit the build fails if the table can't be initialised at compile time, so code that
// runs during another file's static initialisation already finds it filled. It doesn't make the
// object constant, hence the const beside it. A const at namespace scope is private to its file
// unless an extern declaration comes first, so one must be visible above this line for other files
// to link to the table. Both arrays must stay constant expressions: a row that needs work at run
// time would stop the build. Edition A is also named in the unit's row() and in its StoryUnit
// alias, each written out separately, so look at all three when changing it.
constinit const CatalogueTable kCatalogue{.edition = Edition::A, .stickers = kStickers, .places = kPlaces};

}  // namespace units::unit7::storymaker::data
