#pragma once

#include <string>

#include "base/Ref.h"
#include "units/shared/storymaker/StoryScene.h"
#include "velbric/core/SceneData.h"

namespace units::shared::storymaker {

/// The landing scene of the story maker: make a story, see my stories, home and help. The unit
/// menu opens it without a catalogue (the first entry of a visit): it reads the unit's catalogue,
/// starts the music, loads everything behind the loading screen and greets the child. Every
/// other scene of the activity comes back to a new landing scene with the catalogue. On every
/// entry it lists the unit's stories and names the next story file, and hands both to
/// make-a-story or the gallery. Only its home button ends the visit: then the catalogue is
/// released and every sound stops. The loading screen of the first entry shows the unit's own
/// picture, which ships with the program (the unit's content is not loaded yet). Owned by the game while current; each
/// unit names its own subclass.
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
    /// The id of unit `unit`'s loading picture among the program's loading pictures.
    [[nodiscard]] static std::string loadingPictureId(int unit);

protected:
    void onAddedToStage() override;
    void onFadedIn() override;
    void onDispose() override;

private:
    bool _disposeData = false;
    bool _greet = false;
    StoryList _stories;
    std::string _storyFile;
    /// The program's loading pictures, kept while the loading screen may show the unit's.
    base::Ref<velbric::core::SceneData> _loadingPictures;
};

}  // namespace units::shared::storymaker
