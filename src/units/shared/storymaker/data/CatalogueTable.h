#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "units/shared/common/Entry.h"

namespace units::shared::storymaker::data {

/// The two editions of the story maker: characters, props and backgrounds (units 0 and 2 to 7),
/// or friends, things and places (units 1 and 8 to 14). They name ids, tags and the erase sound
/// differently.
enum class Edition : std::uint8_t { A, B };

/// Whether the sticker copies of a story starter take the touchability of their nodes in the
/// starter's picture, or keep that of the catalogue's sticker.
enum class StarterTouch : std::uint8_t { FromNode, FromSticker };

/// One sticker of a unit, in the catalogue's order. The id's prefix says what it is:
///
/// | edition A | edition B | kind | list |
/// |---|---|---|---|
/// | character_ | sticker_friend_ | character or friend | characters / friends |
/// | prop_ | sticker_thing_ | prop or thing | props / things |
/// | bg_PPnn | sticker_place_PP... | a piece of the place PP, standing at its picture's pivot | the place's pieces |
/// | ss_ | sticker_starter | a sticker that only story starters show | none |
///
/// The picture and the sounds are entries of the unit's story maker scene, named by the constants
/// of its bindings (`StoryMakerData::ANIMATION_CHARACTER_01`): `sfx` an effect, or `sfxGeneric`
/// (1 to 9) one of the edition's generic effects; `vo` a spoken word.
struct StickerRow {
    Entry id;
    Entry sfx{};
    int sfxGeneric = 0;
    Entry vo{};
    float scaleX = 1;
    bool flippable = true;
    bool touchable = true;
    /// Added to a place piece's pivot.
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
};

/// The nine generic effects that every edition B unit's scene file carries.
inline constexpr std::array<std::string_view, 9> kGenericEffects{
    "sfx_sm_generic_1", "sfx_sm_generic_2", "sfx_sm_generic_3", "sfx_sm_generic_4", "sfx_sm_generic_5",
    "sfx_sm_generic_6", "sfx_sm_generic_7", "sfx_sm_generic_8", "sfx_sm_generic_9"};

/// The generic effect of a sticker's `sfxGeneric` (1 to 9), from the generic effects in turn.
constexpr std::string_view genericEffect(int position)
{
    return kGenericEffects[static_cast<std::size_t>((position - 1) % 9)];
}

/// A piece of scenery that carries its place (a backdrop, a ground, a sea): never mirrored,
/// never picked up.
constexpr StickerRow fixed(Entry id)
{
    return StickerRow{.id = id, .flippable = false, .touchable = false};
}

/// One place of a unit after the blank one, in the catalogue's order (`id` its number, "02" on,
/// which its pieces' ids carry). Its pieces are the sticker rows that name it, from back to front
/// in table order; `toFront` and `toBack` then move pieces (applied in order: of two pieces
/// brought to the front the second ends in front). Its two sounds and the pieces are entries of
/// the unit's scene, as in `StickerRow`.
struct PlaceRow {
    std::string_view id;
    Entry first{};
    Entry second{};
    std::array<Entry, 6> toFront{};
    std::array<Entry, 6> toBack{};
};

/// A unit's whole catalogue as plain data.
struct CatalogueTable {
    Edition edition;
    std::span<const StickerRow> stickers;
    std::span<const PlaceRow> places;
    StarterTouch starterTouch = StarterTouch::FromNode;
};

}  // namespace units::shared::storymaker::data
