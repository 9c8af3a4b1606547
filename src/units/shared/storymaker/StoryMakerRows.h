#pragma once

#include <type_traits>

#include "base/Ref.h"
#include "kidora/KidoraScene.h"
#include "units/shared/storymaker/StoryMakerRow.h"

namespace units::shared::storymaker {

/// The scene classes of one unit's story maker, as `rowOf` names them.
template <class StoryMaker, class MakeStory, class MyStories, class Editor>
struct Scenes {
};

/// A unit's row: its catalogue is a new `Catalogue`, its corner buttons and hand come from its
/// `Common` kit, and its scenes are its own thin classes.
template <class Catalogue, class Common, class StoryMaker, class MakeStory, class MyStories, class Editor>
StoryMakerRow rowOf(int unit, Edition edition, std::string_view folder, std::string_view prefix,
                    Scenes<StoryMaker, MakeStory, MyStories, Editor> /*scenes*/ = {})
{
    using Scene = StoryMakerRow::Scene;
    StoryMakerRow row;
    row.unit = unit;
    row.edition = edition;
    row.folder = folder;
    row.prefix = prefix;
    row.catalogue = [] { return StoryMakerRow::Catalogue(base::make<Catalogue>()); };
    row.common = [] { return base::Ref<velbric::core::SceneData>(base::make<Common>()); };
    row.landing = [](StoryMakerRow::Catalogue catalogue) {
        return Scene(base::make<StoryMaker>(std::move(catalogue)));
    };
    row.makeStory = [](StoryMakerRow::Catalogue catalogue, const StoryList& stories, const std::string& file) {
        return Scene(base::make<MakeStory>(std::move(catalogue), stories, file));
    };
    row.myStories = [](StoryMakerRow::Catalogue catalogue, const StoryList& stories, const std::string& file) {
        return Scene(base::make<MyStories>(std::move(catalogue), stories, file));
    };
    if constexpr (!std::is_void_v<Editor>) {
        row.editor = [](StoryMakerRow::Catalogue catalogue, const std::string& file) {
            return Scene(base::make<Editor>(std::move(catalogue), file));
        };
    }
    return row;
}

}  // namespace units::shared::storymaker
