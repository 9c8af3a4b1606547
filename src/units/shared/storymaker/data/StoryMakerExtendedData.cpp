/*
 * Turns a unit's table of places and stickers into the live catalogue, with pictures and sounds
 * taken from the scene file. build() works in a fixed order: places first, then the stickers that
 * join them, then the restacking of pieces, and last the story starters, which copy registered
 * stickers. The lists and the index by id share the same sticker objects. Bad table rows, such as
 * a repeated id, an unknown prefix or a sound of the wrong type, throw while the catalogue is
 * built.
 */
#include "units/shared/storymaker/data/StoryMakerExtendedData.h"

#include <array>
#include <utility>

#include "base/Error.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioType.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/SceneData.h"
#include "velbric/ui/AnimationNode.h"

namespace units::shared::storymaker::data {

namespace {

constexpr std::array<const char*, 6> kStarterTags{"starter_01", "starter_02", "starter_03",
                                                  "starter_04", "starter_05", "starter_06"};

enum class Kind : std::uint8_t { Character, Prop, Piece, StarterOnly };

/// The id prefixes of one edition and where a piece's place id stands in its id.
struct Prefixes {
    std::string_view character, prop, piece, starterOnly;
    // Equals the length of the `piece` prefix, so the two digits right after the prefix are read.
    std::size_t placeAt;
};
constexpr Prefixes kEditionA{"character_", "prop_", "bg_", "ss_", 3};
constexpr Prefixes kEditionB{"sticker_friend_", "sticker_thing_", "sticker_place_", "sticker_starter", 14};

// Within an edition no prefix is the beginning of another, so the order in which registerSticker()
// tests them does not matter.
constexpr const Prefixes& prefixes(Edition edition)
{
    return edition == Edition::A ? kEditionA : kEditionB;
}

}  // namespace

std::string_view StoryMakerExtendedData::characterTag(Edition edition)
{
    return edition == Edition::A ? "character" : "sticker_friend";
}

std::string_view StoryMakerExtendedData::propTag(Edition edition)
{
    return edition == Edition::A ? "prop" : "sticker_thing";
}

// build() gives this to the blank place "00" as its second sound; that place has no first one.
std::string_view StoryMakerExtendedData::eraseSound(Edition edition)
{
    return edition == Edition::A ? "sfx_places_01_erase" : "sfx_common_places_erase";
}

// The catalogue stays empty until build() is called.
StoryMakerExtendedData::StoryMakerExtendedData(const std::string& file, std::optional<std::string> locale, bool load,
                                               std::string_view className)
    : SceneData(file, std::move(locale), load, className)
{
}

void StoryMakerExtendedData::build(const CatalogueTable& table)
{
    // The table names pictures and sounds by their index in the scene file, so that file must have
    // been read.
    if (!loaded()) {
        throw base::Error("StoryMakerExtendedData.build(): the scene file is not read - " + file());
    }
    // Set before anything else, since the erase sound, the id prefixes and the tags all depend on
    // the edition.
    _edition = table.edition;
    _starterTouch = table.starterTouch;
    // Every place exists before the first piece finds it.
    _places.push_back(base::make<Place>("00", nullptr, sound(eraseSound(_edition))));
    for (const auto& row : table.places) {
        _places.push_back(base::make<Place>(std::string(row.id), sound(row.first), sound(row.second)));
    }
    for (const auto& row : table.stickers) {
        registerSticker(row);
    }
    // Runs after the stickers are registered, because a place throws when asked to move a piece it
    // does not hold. toBack comes second, so a piece named in both lists ends at the back; of two
    // pieces sent back, the later one ends behind.
    for (const auto& row : table.places) {
        auto place = findPlace(row.id);
        for (Entry piece : row.toFront) {
            // The lists have six fixed slots, and unused ones are empty entries.
            if (!piece.empty()) {
                place->toFront(getAnimation(piece.index, false)->id());
            }
        }
        for (Entry piece : row.toBack) {
            if (!piece.empty()) {
                place->toBack(getAnimation(piece.index, false)->id());
            }
        }
    }
    // Must stay last: a starter looks up each of its pictures among the registered stickers.
    _storyStarters.reserve(kStarterTags.size());
    for (const char* tag : kStarterTags) {
        _storyStarters.push_back(createStoryStarter(tag));
    }
}

base::Ref<velbric::assets::Audio> StoryMakerExtendedData::sound(Entry entry) const
{
    if (entry.empty()) {
        return nullptr;
    }
    return base::cast<velbric::assets::Audio>(getAudio(entry.index));
}

base::Ref<velbric::assets::Audio> StoryMakerExtendedData::sound(std::string_view id) const
{
    if (id.empty()) {
        return nullptr;
    }
    return base::cast<velbric::assets::Audio>(getAudioById(id));
}

void StoryMakerExtendedData::registerSticker(const StickerRow& row)
{
    auto animation = base::cast<velbric::assets::Animation>(getAnimation(row.id.index));
    const std::string& id = animation->id();
    const std::string op = "StoryMakerExtendedData.registerSticker(): ";
    // This check and the others below come before the first change to the lists, so a rejected row
    // leaves no half-registered sticker.
    if (_stickersIndexer.contains(id)) {
        throw base::Error(op + "sticker already registered " + id);
    }
    const auto& p = prefixes(_edition);
    Kind kind{};
    if (id.starts_with(p.character)) {
        kind = Kind::Character;
    } else if (id.starts_with(p.prop)) {
        kind = Kind::Prop;
    } else if (id.starts_with(p.piece)) {
        kind = Kind::Piece;
    } else if (id.starts_with(p.starterOnly)) {
        kind = Kind::StarterOnly;
    } else {
        throw base::Error(op + "sticker id invalid " + id);
    }
    base::Ref<Place> place;
    if (kind == Kind::Piece) {
        // For example, an edition A id that begins with "bg_02" gives "02" from position 3, and an
        // edition B id that begins with "sticker_place_05" gives "05" from position 14.
        auto placeId = id.substr(p.placeAt, 2);
        place = findPlace(placeId);
        // The blank place takes no pieces, so "00" is refused although that place exists.
        if (!place || placeId == "00") {
            throw base::Error(op + "place not found " + placeId + " - " + id);
        }
    }
    // A generic effect wins over the row's own `sfx`: 3 selects "sfx_sm_generic_3", while 0 leaves
    // the choice to `sfx`, which may be empty.
    auto sfx = row.sfxGeneric > 0 ? sound(genericEffect(row.sfxGeneric)) : sound(row.sfx);
    auto vo = sound(row.vo);
    // Catches a row whose effect and word were exchanged.
    if (sfx && sfx->type() != velbric::assets::AudioType::FX) {
        throw base::Error(op + "invalid audio type " + id + " - " + sfx->id());
    }
    if (vo && vo->type() != velbric::assets::AudioType::VOICE) {
        throw base::Error(op + "invalid audio type " + id + " - " + vo->id());
    }
    float x = 0;
    float y = 0;
    if (kind == Kind::Piece) {
        // A piece stands at its picture's pivot: there the picture shows where it belongs.
        x = static_cast<float>(animation->pivotX() + row.offsetX);
        y = static_cast<float>(animation->pivotY() + row.offsetY);
    }
    // Pieces and starter-only stickers get the prop tag too, so the tag alone does not tell the
    // kind.
    const auto tag = kind == Kind::Character ? characterTag(_edition) : propTag(_edition);
    auto sticker =
        base::make<Sticker>(std::string(tag), animation, sfx, vo, x, y, row.scaleX, row.flippable, row.touchable);
    _stickers.push_back(sticker);
    _stickersIndexer.emplace(id, sticker);
    switch (kind) {
        case Kind::Character:
            _characters.push_back(sticker);
            break;
        case Kind::Prop:
            _props.push_back(sticker);
            break;
        case Kind::Piece:
            place->addSticker(sticker);
            break;
        // Found only through the full list and the index, not among characters, props or places.
        case Kind::StarterOnly:
            break;
    }
}

const base::Ref<Sticker>& StoryMakerExtendedData::getSticker(std::string_view id) const
{
    auto it = _stickersIndexer.find(std::string(id));
    if (it == _stickersIndexer.end()) {
        throw base::Error("StoryMakerExtendedData.getSticker(): sticker not found " + std::string(id));
    }
    return it->second;
}

// Returns null for an unknown id, where getSticker() throws.
base::Ref<Sticker> StoryMakerExtendedData::findSticker(std::string_view id) const
{
    auto it = _stickersIndexer.find(std::string(id));
    return it == _stickersIndexer.end() ? nullptr : it->second;
}

// Takes the first place with that id; if a table repeated an id, the pieces would all go to the
// earlier place.
base::Ref<Place> StoryMakerExtendedData::findPlace(std::string_view id) const
{
    for (const auto& place : _places) {
        if (place->id() == id) {
            return place;
        }
    }
    return nullptr;
}

base::Ref<StoryStarter> StoryMakerExtendedData::createStoryStarter(const std::string& tag) const
{
    auto reference = base::cast<velbric::core::NodeGroup>(getReferenceByTag(tag));
    if (!reference) {
        throw base::Error("StoryMakerExtendedData.createStoryStarter(): no picture - " + tag);
    }
    std::vector<base::Ref<Sticker>> copies;
    for (const auto& node : reference->getNodesByClass<velbric::ui::AnimationNode>(false)) {
        auto* animation = static_cast<velbric::ui::AnimationNode&>(*node).animation();
        if (!animation) {
            throw base::Error("StoryMakerExtendedData.createStoryStarter(): null animation - " + tag + "." +
                              node->id());
        }
        // Throws for a picture that is not in the catalogue, so each animation shown directly in a
        // starter's picture needs its own sticker row.
        const auto& sticker = getSticker(animation->id());
        // Position and scale come from the node in either case; only the touchability depends on
        // the table's setting.
        copies.push_back(_starterTouch == StarterTouch::FromNode
                             ? sticker->duplicate(node->x(), node->y(), node->scaleX(), node->touchable())
                             : sticker->duplicate(node->x(), node->y(), node->scaleX()));
    }
    std::vector<base::Ref<velbric::assets::Audio>> lines;
    for (const auto& audio : getAudiosByTag(tag)) {
        lines.push_back(base::cast<velbric::assets::Audio>(audio));
    }
    return base::make<StoryStarter>(tag, std::move(reference), std::move(copies), std::move(lines));
}

void StoryMakerExtendedData::onDispose()
{
    SceneData::onDispose();  // Every atlas, animation, sound and tree of the scene file.
    // The starters are disposed while the list still holds them; clearing it first would leave
    // nothing to go through.
    for (const auto& starter : _storyStarters) {
        starter->dispose();
    }
    _stickers.clear();
    _stickersIndexer.clear();
    _characters.clear();
    _props.clear();
    _places.clear();
    _storyStarters.clear();
}

}  // namespace units::shared::storymaker::data
