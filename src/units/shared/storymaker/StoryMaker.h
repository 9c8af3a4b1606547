#pragma once

#include <string>

#include "base/Ref.h"
#include "units/shared/storymaker/StoryScene.h"

namespace units::shared::storymaker {

/// The landing scene of the story maker: make a story, see my stories, home and help. The unit
/// menu opens it without a catalogue (the first entry of a visit): it reads the unit's catalogue,
/// starts the music, loads everything behind the loading screen and greets the child. Every
/// other scene of the activity comes back to a new landing scene with the catalogue. On every
/// entry it lists the unit's stories and names the next story file, and hands both to
/// make-a-story or the gallery. Only its home button ends the visit: then the catalogue is
/// released and every sound stops. Owned by the game while current; each unit names its own
/// subclass.
class StoryMaker : public StoryScene {
public:
    StoryMaker(const StoryMakerRow& row, Catalogue data);

    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onAudioEvent(const velbric::assets::AudioEvent& event) override;
    void onLoadComplete() override;

    /// What the last entry listed.
    [[nodiscard]] const StoryList& stories() const { return _stories; }
    [[nodiscard]] const std::string& storyFile() const { return _storyFile; }
    /// Whether this entry began the visit (and so greets the child).
    [[nodiscard]] bool firstEntry() const { return _firstEntry; }

protected:
    void onAddedToStage() override;
    void onFadedIn() override;
    void onDispose() override;

private:
    bool _firstEntry = false;
    bool _disposeData = false;
    bool _greet = false;
    StoryList _stories;
    std::string _storyFile;
};

}  // namespace units::shared::storymaker
