#pragma once

#include <string>
#include <vector>

#include "base/Ref.h"
#include "units/shared/storymaker/StoryScene.h"
#include "velbric/ui/Button.h"

namespace units::shared::storymaker {

class LayeredButton;

/// Where a new story begins: up to six framed pictures of the unit's story starters (the blank
/// page always, the others when the scene file gives them pieces). A tap on one writes a new story
/// with that starter's line and pieces into the next story file and opens it in the editor. The
/// unit keeps at most 18 stories: with 18 saved, the least recently saved one and its recording go,
/// once the new story is safely written. Back returns to a new landing scene. Owned by the game
/// while current; each unit names its own subclass.
class MakeStory : public StoryScene {
public:
    MakeStory(const StoryMakerRow& row, Catalogue data, StoryList stories, std::string storyFile);

    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onAudioEvent(const velbric::assets::AudioEvent& event) override;

    /// The starter buttons, entry i belonging to starter i.
    [[nodiscard]] const std::vector<base::Ref<velbric::ui::Button>>& starterButtons() const { return _buttons; }
    /// Writes the story of starter `index` into the next story file (and makes room for it).
    void writeStory(std::size_t index);

protected:
    void onAddedToStage() override;
    void onFadedIn() override;

private:
    [[nodiscard]] LayeredButton* layered(std::size_t index) const;

    StoryList _stories;
    std::string _storyFile;
    std::vector<base::Ref<velbric::ui::Button>> _buttons;
};

}  // namespace units::shared::storymaker
