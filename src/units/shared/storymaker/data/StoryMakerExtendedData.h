#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"
#include "units/shared/storymaker/data/CatalogueTable.h"
#include "units/shared/storymaker/data/Place.h"
#include "units/shared/storymaker/data/Sticker.h"
#include "units/shared/storymaker/data/StoryStarter.h"
#include "velbric/core/SceneData.h"

namespace units::shared::storymaker::data {

/// A unit's story maker scene data with its catalogue: every sticker with its sounds, the two
/// sticker lists of the dock, the places with their pieces, and the six story starters, built from
/// the unit's table (`CatalogueTable`). The unit's generated bindings `StoryMakerData` derive from
/// this class, and the unit's own `StoryMakerExtendedData`, a `UnitCatalogue` of its table, from
/// them: its constructor reads the file and then calls `build` with the table. The story maker's scenes hold this one
/// face of every unit and reach the file's layouts, references, tags and lines by id through it. Made by the landing
/// scene on entry, handed from scene to scene, and disposed by the landing scene when the child leaves; it owns its
/// assets and its records.
///
/// Building fails with "StoryMakerExtendedData.<operation>(): ..." naming the ids: a sticker
/// registered twice, an id that names no list, a piece of a place that does not exist, a sound of
/// the wrong type, a starter picture that shows an unregistered or no picture.
class StoryMakerExtendedData : public velbric::core::SceneData {
public:
    /// As `SceneData`'s: the generated bindings pass their file and class name.
    StoryMakerExtendedData(const std::string& file, std::optional<std::string> locale, bool load,
                           std::string_view className);

    [[nodiscard]] Edition edition() const noexcept { return _edition; }

    /// Every sticker in catalogue order: the first character or friend comes first.
    [[nodiscard]] const std::vector<base::Ref<Sticker>>& stickers() const noexcept { return _stickers; }
    /// The dock's two sticker lists: characters or friends, props or things.
    [[nodiscard]] const std::vector<base::Ref<Sticker>>& characters() const noexcept { return _characters; }
    [[nodiscard]] const std::vector<base::Ref<Sticker>>& props() const noexcept { return _props; }
    [[nodiscard]] const std::vector<base::Ref<Sticker>>& friends() const noexcept { return _characters; }
    [[nodiscard]] const std::vector<base::Ref<Sticker>>& things() const noexcept { return _props; }
    /// The places, entry 0 the blank one.
    [[nodiscard]] const std::vector<base::Ref<Place>>& places() const noexcept { return _places; }
    [[nodiscard]] const std::vector<base::Ref<Place>>& backgrounds() const noexcept { return _places; }
    /// The six starters, "starter_01" (the blank page) first.
    [[nodiscard]] const std::vector<base::Ref<StoryStarter>>& storyStarters() const noexcept { return _storyStarters; }

    /// The registered sticker of that picture id (exact case); fails naming the id.
    [[nodiscard]] const base::Ref<Sticker>& getSticker(std::string_view id) const;
    /// The same, or none (a story file may name a sticker that the unit no longer has).
    [[nodiscard]] base::Ref<Sticker> findSticker(std::string_view id) const;
    /// The place of that id ("00" the blank one), or none.
    [[nodiscard]] base::Ref<Place> findPlace(std::string_view id) const;

    /// The sticker tags of the edition: "character"/"prop" or "sticker_friend"/"sticker_thing".
    [[nodiscard]] static std::string_view characterTag(Edition edition);
    [[nodiscard]] static std::string_view propTag(Edition edition);
    /// The blank place's erase sound of the edition.
    [[nodiscard]] static std::string_view eraseSound(Edition edition);

protected:
    /// Builds every list from the file that the constructor read and the unit's table.
    void build(const CatalogueTable& table);
    void onDispose() override;

private:
    void registerSticker(const StickerRow& row);
    [[nodiscard]] base::Ref<velbric::assets::Audio> sound(Entry entry) const;
    [[nodiscard]] base::Ref<velbric::assets::Audio> sound(std::string_view id) const;
    [[nodiscard]] base::Ref<StoryStarter> createStoryStarter(const std::string& tag) const;

    Edition _edition = Edition::A;
    StarterTouch _starterTouch = StarterTouch::FromNode;
    std::vector<base::Ref<Sticker>> _stickers;
    std::unordered_map<std::string, base::Ref<Sticker>> _stickersIndexer;
    std::vector<base::Ref<Sticker>> _characters;
    std::vector<base::Ref<Sticker>> _props;
    std::vector<base::Ref<Place>> _places;
    std::vector<base::Ref<StoryStarter>> _storyStarters;
};

}  // namespace units::shared::storymaker::data
