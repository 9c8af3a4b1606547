/*
 * Fills in the fixed tables behind unit 0's story maker and exposes them as one constant,
 * kCatalogue. Each sticker row ties a picture entry to a sound effect, sometimes to a voice entry,
 * and to flags saying whether the piece can be flipped or touched; each place row names a place
 * and adjusts the depth of its pieces. The two tables are private to this source and leave it only
 * through kCatalogue, which the header hands to UnitCatalogue together with StoryMakerData.
 * Everything is a compile-time constant, so no setup call is needed and nothing changes at run
 * time.
 */
#include "units/unit0/storymaker/data/StoryMakerExtendedData.h"

#include <array>

namespace units::unit0::storymaker::data {

namespace {

using D = StoryMakerData;
using namespace shared::storymaker::data;
using shared::Entry;

// The shared effect for pieces without a sound of their own: many of the props and most of the
// place pieces use it, while characters and the vehicle props name their effects directly.
// Changing the entry here changes all those rows at once; to give one piece its own sound, edit
// that row's sfx instead, as ANIMATION_PROP_16 does with AUDIO_SM_COLOCAR_MANGUERA. It has to stay
// constexpr, because the constexpr sticker table below reads it while it is being built.
constexpr Entry kGeneric = D::AUDIO_SM_COLOCAR_GENERICO;
// The counterpart of kGeneric for medical pieces. It covers props 21, 22, 27 to 30 and 40, and all
// six pieces of place 03. In place 04 only the backdrop, ANIMATION_BG_0401, uses it, and the four
// pieces in front of it take kGeneric, so the choice is made row by row and does not follow from
// the place. A new row therefore has to name its effect explicitly if it is to match its
// neighbours.
constexpr Entry kMedicine = D::AUDIO_SM_COLOCAR_MEDICINA;

// Characters, props, then the pieces of the places in their order. Each place's backmost piece is
// its backdrop, which the child cannot pick up.
constexpr std::array kStickers{
    StickerRow{.id = D::ANIMATION_CHARACTER_01, .sfx = D::AUDIO_SM_BOMMI, .vo = D::AUDIO_MVO_TEACHER},
    StickerRow{.id = D::ANIMATION_CHARACTER_02, .sfx = D::AUDIO_SM_BOMMI, .vo = D::AUDIO_MVO_VETERINARIAN},
    StickerRow{.id = D::ANIMATION_CHARACTER_03, .sfx = D::AUDIO_SM_BOMMI, .vo = D::AUDIO_MVO_FIREHOSE},
    StickerRow{
        .id = D::ANIMATION_CHARACTER_04, .sfx = D::AUDIO_SM_BOMMI, .vo = D::AUDIO_MVO_STOPSIGN, .flippable = false},
    StickerRow{.id = D::ANIMATION_CHARACTER_05, .sfx = D::AUDIO_SM_BOMMI, .vo = D::AUDIO_MVO_BOMMI},
    StickerRow{.id = D::ANIMATION_CHARACTER_06, .sfx = D::AUDIO_SM_MIPPO, .vo = D::AUDIO_MVO_DOCTOR},
    StickerRow{.id = D::ANIMATION_CHARACTER_07, .sfx = D::AUDIO_SM_MIPPO, .vo = D::AUDIO_MVO_FIREFIGHTER},
    StickerRow{.id = D::ANIMATION_CHARACTER_08, .sfx = D::AUDIO_SM_MIPPO, .vo = D::AUDIO_MVO_SANITATIONWORKER},
    StickerRow{.id = D::ANIMATION_CHARACTER_09, .sfx = D::AUDIO_SM_MIPPO, .vo = D::AUDIO_MVO_CONSTRUCTIONWORKER},
    StickerRow{.id = D::ANIMATION_CHARACTER_10,
               .sfx = D::AUDIO_SM_MIPPO,
               .vo = D::AUDIO_MVO_CROSSINGGUARD,
               .flippable = false},
    StickerRow{.id = D::ANIMATION_CHARACTER_12, .sfx = D::AUDIO_SM_MIPPO, .vo = D::AUDIO_MVO_MIPPO},
    StickerRow{.id = D::ANIMATION_CHARACTER_13, .sfx = D::AUDIO_SM_DRAKKO, .vo = D::AUDIO_MVO_POLICEOFFICER},
    StickerRow{.id = D::ANIMATION_CHARACTER_14, .sfx = D::AUDIO_SM_DRAKKO, .vo = D::AUDIO_MVO_MAILCARRIER},
    StickerRow{.id = D::ANIMATION_CHARACTER_15, .sfx = D::AUDIO_SM_DRAKKO, .vo = D::AUDIO_MVO_DRAKKO},
    StickerRow{.id = D::ANIMATION_CHARACTER_16, .sfx = D::AUDIO_SM_DRAKKO, .vo = D::AUDIO_MVO_STETHOSCOPE},
    StickerRow{.id = D::ANIMATION_CHARACTER_19, .sfx = D::AUDIO_SM_OKKI, .vo = D::AUDIO_MVO_HAMMER},
    StickerRow{.id = D::ANIMATION_CHARACTER_20, .sfx = D::AUDIO_SM_OKKI, .vo = D::AUDIO_MVO_PARAMEDIC},
    StickerRow{.id = D::ANIMATION_CHARACTER_22, .sfx = D::AUDIO_SM_FINCHON, .vo = D::AUDIO_MVO_BADGE},
    StickerRow{.id = D::ANIMATION_CHARACTER_23, .sfx = D::AUDIO_SM_FINCHON, .vo = D::AUDIO_MVO_HARDHAT},
    StickerRow{.id = D::ANIMATION_CHARACTER_25, .sfx = D::AUDIO_SM_PAJARITO, .vo = D::AUDIO_MVO_LETTERS},
    StickerRow{.id = D::ANIMATION_CHARACTER_26, .sfx = D::AUDIO_SM_PAJARITO, .vo = D::AUDIO_MVO_WALKIETALKIE},
    StickerRow{.id = D::ANIMATION_CHARACTER_27, .sfx = D::AUDIO_SM_PAJARITO, .vo = D::AUDIO_MVO_FIRSTAIDKIT},
    StickerRow{.id = D::ANIMATION_CHARACTER_30, .sfx = D::AUDIO_SM_RUFA, .vo = D::AUDIO_MVO_DOGBISCUIT},
    StickerRow{.id = D::ANIMATION_CHARACTER_32, .sfx = D::AUDIO_SM_MARCIANITO},
    StickerRow{.id = D::ANIMATION_CHARACTER_33, .sfx = D::AUDIO_SM_MARCIANITO},
    StickerRow{.id = D::ANIMATION_CHARACTER_34, .sfx = D::AUDIO_SM_MARCIANITO},
    StickerRow{.id = D::ANIMATION_CHARACTER_36, .sfx = D::AUDIO_SM_TAMSEL, .vo = D::AUDIO_MVO_WALKIETALKIE},

    StickerRow{
        .id = D::ANIMATION_PROP_01, .sfx = D::AUDIO_SM_PIZARRA, .vo = D::AUDIO_MVO_WHITEBOARD, .flippable = false},
    StickerRow{.id = D::ANIMATION_PROP_02, .sfx = D::AUDIO_SM_CUBODEBASURA, .vo = D::AUDIO_MVO_GARBAGECAN},
    StickerRow{.id = D::ANIMATION_PROP_03, .sfx = D::AUDIO_SM_MOTOR, .vo = D::AUDIO_MVO_SCHOOLBUS},
    StickerRow{.id = D::ANIMATION_PROP_04, .sfx = D::AUDIO_SM_MOTOR_SIRENA, .vo = D::AUDIO_MVO_POLICECAR},
    StickerRow{.id = D::ANIMATION_PROP_05, .sfx = D::AUDIO_SM_MOTOR_SIRENA, .vo = D::AUDIO_MVO_AMBULANCE},
    StickerRow{.id = D::ANIMATION_PROP_06, .sfx = D::AUDIO_SM_MOTOR_SIRENA, .vo = D::AUDIO_MVO_FIRETRUCK},
    StickerRow{.id = D::ANIMATION_PROP_07, .sfx = D::AUDIO_SM_MOTOR, .vo = D::AUDIO_MVO_GARBAGETRUCK},
    StickerRow{.id = D::ANIMATION_PROP_08, .sfx = D::AUDIO_SM_MOTOR, .vo = D::AUDIO_MVO_MAILTRUCK},
    StickerRow{.id = D::ANIMATION_PROP_09, .sfx = kGeneric, .vo = D::AUDIO_MVO_BOOKS},
    StickerRow{.id = D::ANIMATION_PROP_10, .sfx = kGeneric},
    StickerRow{.id = D::ANIMATION_PROP_11, .sfx = kGeneric},
    StickerRow{.id = D::ANIMATION_PROP_12, .sfx = kGeneric},
    StickerRow{.id = D::ANIMATION_PROP_15, .sfx = kGeneric, .flippable = false},
    StickerRow{.id = D::ANIMATION_PROP_16, .sfx = D::AUDIO_SM_COLOCAR_MANGUERA},
    StickerRow{.id = D::ANIMATION_PROP_18, .sfx = kGeneric},
    StickerRow{.id = D::ANIMATION_PROP_20, .sfx = kGeneric, .vo = D::AUDIO_MVO_TREE},
    StickerRow{.id = D::ANIMATION_PROP_21, .sfx = kMedicine, .vo = D::AUDIO_MVO_MEDICINEBOTTLE},
    StickerRow{.id = D::ANIMATION_PROP_22, .sfx = kMedicine},
    StickerRow{.id = D::ANIMATION_PROP_27, .sfx = kMedicine},
    StickerRow{.id = D::ANIMATION_PROP_28, .sfx = kMedicine},
    StickerRow{.id = D::ANIMATION_PROP_29, .sfx = kMedicine},
    StickerRow{.id = D::ANIMATION_PROP_30, .sfx = kMedicine},
    StickerRow{.id = D::ANIMATION_PROP_31, .sfx = kGeneric},
    StickerRow{.id = D::ANIMATION_PROP_32, .sfx = kGeneric},
    StickerRow{.id = D::ANIMATION_PROP_33, .sfx = kGeneric},
    StickerRow{.id = D::ANIMATION_PROP_34, .sfx = kGeneric},
    StickerRow{.id = D::ANIMATION_PROP_37, .sfx = kGeneric, .vo = D::AUDIO_MVO_TREE},
    StickerRow{.id = D::ANIMATION_PROP_38, .sfx = kGeneric, .vo = D::AUDIO_MVO_TREE},
    StickerRow{.id = D::ANIMATION_PROP_39, .sfx = kGeneric, .vo = D::AUDIO_MVO_DOGHOUSE},
    StickerRow{.id = D::ANIMATION_PROP_40, .sfx = kMedicine, .vo = D::AUDIO_MVO_MEDICINEBOTTLE},

    // The classroom.
    StickerRow{.id = D::ANIMATION_BG_0201, .sfx = kGeneric, .flippable = false, .touchable = false},
    StickerRow{.id = D::ANIMATION_BG_0202, .sfx = kGeneric},
    StickerRow{.id = D::ANIMATION_BG_0203, .sfx = kGeneric},
    StickerRow{.id = D::ANIMATION_BG_0204, .sfx = kGeneric},
    StickerRow{.id = D::ANIMATION_BG_0205, .sfx = kGeneric},
    StickerRow{.id = D::ANIMATION_BG_0206, .sfx = kGeneric, .vo = D::AUDIO_MVO_WHITEBOARD, .flippable = false},
    StickerRow{.id = D::ANIMATION_BG_0207, .sfx = kGeneric, .vo = D::AUDIO_MVO_WHITEBOARD, .flippable = false},
    StickerRow{.id = D::ANIMATION_BG_0208, .sfx = kGeneric, .flippable = false},
    StickerRow{.id = D::ANIMATION_BG_0209, .sfx = kGeneric, .flippable = false},
    StickerRow{.id = D::ANIMATION_BG_0210, .sfx = kGeneric},
    // The doctor's office.
    StickerRow{.id = D::ANIMATION_BG_0301, .sfx = kMedicine, .vo = D::AUDIO_MVO_MEDICINEBOTTLE},
    StickerRow{.id = D::ANIMATION_BG_0302, .sfx = kMedicine, .flippable = false, .touchable = false},
    StickerRow{.id = D::ANIMATION_BG_0303, .sfx = kMedicine},
    StickerRow{.id = D::ANIMATION_BG_0304, .sfx = kMedicine},
    StickerRow{.id = D::ANIMATION_BG_0305, .sfx = kMedicine},
    StickerRow{.id = D::ANIMATION_BG_0306, .sfx = kMedicine},
    // The animal doctor's.
    StickerRow{.id = D::ANIMATION_BG_0401, .sfx = kMedicine, .flippable = false, .touchable = false},
    StickerRow{.id = D::ANIMATION_BG_0402, .sfx = kGeneric},
    StickerRow{.id = D::ANIMATION_BG_0403, .sfx = kGeneric},
    StickerRow{.id = D::ANIMATION_BG_0404, .sfx = kGeneric},
    StickerRow{.id = D::ANIMATION_BG_0405, .sfx = kGeneric},
    // The playground.
    StickerRow{.id = D::ANIMATION_BG_0501, .sfx = kGeneric, .vo = D::AUDIO_MVO_TREE},
    StickerRow{.id = D::ANIMATION_BG_0502, .sfx = kGeneric, .vo = D::AUDIO_MVO_TREE},
    StickerRow{.id = D::ANIMATION_BG_0503, .sfx = kGeneric, .flippable = false, .touchable = false},
    StickerRow{.id = D::ANIMATION_BG_0504, .sfx = kGeneric},
    StickerRow{.id = D::ANIMATION_BG_0505, .sfx = kGeneric},
    StickerRow{.id = D::ANIMATION_BG_0506, .sfx = kGeneric},
    // The sidewalk.
    StickerRow{.id = D::ANIMATION_BG_0601, .sfx = kGeneric},
    StickerRow{.id = D::ANIMATION_BG_0602, .sfx = kGeneric, .vo = D::AUDIO_MVO_TREE},
    StickerRow{.id = D::ANIMATION_BG_0603, .sfx = kGeneric, .vo = D::AUDIO_MVO_TREE},
    StickerRow{.id = D::ANIMATION_BG_0604, .sfx = kGeneric},
    StickerRow{.id = D::ANIMATION_BG_0605, .sfx = kGeneric, .flippable = false, .touchable = false},
    StickerRow{.id = D::ANIMATION_BG_0606, .sfx = kGeneric},
    StickerRow{.id = D::ANIMATION_BG_0607, .sfx = kGeneric},
    StickerRow{.id = D::ANIMATION_BG_0608, .sfx = kGeneric},
    // Outside.
    StickerRow{.id = D::ANIMATION_BG_0701, .sfx = kGeneric, .flippable = false, .touchable = false},
    StickerRow{.id = D::ANIMATION_BG_0702, .sfx = kGeneric},
    StickerRow{.id = D::ANIMATION_BG_0703, .sfx = kGeneric, .vo = D::AUDIO_MVO_GARBAGECAN},
    StickerRow{.id = D::ANIMATION_BG_0704, .sfx = kGeneric, .vo = D::AUDIO_MVO_GARBAGECAN},
};

// A place's id matches the first two digits of its pieces in the sticker table: "03" goes with
// ANIMATION_BG_0301 to ANIMATION_BG_0306. Numbering alone does not always put the backdrop at the
// back, and toBack and toFront correct that. In place 03 the backdrop is 0302, so it is sent
// behind 0301; in 05 it is 0503, sent behind 0501 and 0502. Place 06 goes the other way: 0601 to
// 0604 are brought forward, which leaves the backdrop 0605 first among the rest. Places 02 and 07
// start with their backdrop and need neither. When renumbering pieces, recheck these lists against
// the untouchable row.
constexpr std::array kPlaces{
    PlaceRow{.id = "02", .second = D::AUDIO_MVO_SM_PLACES_CLASSROOM},
    PlaceRow{.id = "03", .second = D::AUDIO_MVO_SM_PLACES_DOCTOR, .toBack = {D::ANIMATION_BG_0302}},
    PlaceRow{.id = "04", .second = D::AUDIO_MVO_SM_PLACES_VETERINARIAN, .toFront = {D::ANIMATION_BG_0402}},
    PlaceRow{.id = "05", .second = D::AUDIO_MVO_SM_PLACES_PLAYGROUND, .toBack = {D::ANIMATION_BG_0503}},
    PlaceRow{.id = "06",
             .second = D::AUDIO_MVO_SM_PLACES_SIDEWALK,
             .toFront = {D::ANIMATION_BG_0602, D::ANIMATION_BG_0601, D::ANIMATION_BG_0603, D::ANIMATION_BG_0604}},
    PlaceRow{.id = "07", .second = D::AUDIO_MVO_SM_PLACES_OUTSIDE},
};

}  // namespace

// A const at namespace scope would normally be local to its source file; the extern declaration in
// the included header is what gives this one external linkage, so keep that include. The header
// needs it because it passes kCatalogue as a template argument without seeing its rows, and every
// user must name the same object. With constinit the build fails if a row stops being a constant
// expression, so the table is ready before any dynamic initialisation runs and other globals may
// read it. StoryMaker.h states Edition::A separately for its StoryUnit alias, so look at both when
// changing the edition.
constinit const CatalogueTable kCatalogue{.edition = Edition::A, .stickers = kStickers, .places = kPlaces};

}  // namespace units::unit0::storymaker::data
