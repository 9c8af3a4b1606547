#pragma once

#include <string>
#include <vector>

#include "base/Ref.h"
#include "units/shared/storymaker/StoryScene.h"
#include "velbric/core/SceneData.h"

namespace velbric::assets {
class TextureAtlas;
}

namespace units::shared::storymaker {

/// The landing scene of the story maker: make a story, see my stories, home and help. The unit
/// menu opens it without a catalogue (the first entry of a visit): it reads the unit's catalogue,
/// starts the music, loads what it shows behind the loading screen and greets the child; the
/// scenery and stickers are read once the child chooses a story, while the landing leaves. Every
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
    /// The id of unit `unit`'s loading picture among the program's loading pictures.
    [[nodiscard]] static std::string loadingPictureId(int unit);
    /// The atlas of the interface, the only one that the landing shows.
    static constexpr const char* kInterfaceAtlas = "ui";

    void update(double seconds) override;
    /// Whether pictures that the landing does not show are still to be loaded: until a story is
    /// chosen, and then until they are read.
    [[nodiscard]] bool picturesPending() const { return !_later.empty(); }

protected:
    void onAddedToStage() override;
    void onFadedIn() override;
    void onDispose() override;

private:
    /// Starts reading the atlases left for later on workers: a story is to open.
    void readLaterPictures();
    /// Loads the atlases left for later: with `all` every one, else the next whose reading is
    /// over. False when one could not be read and the child was sent to the catalogue.
    bool loadLaterPictures(bool all);

    std::vector<base::Ref<velbric::assets::TextureAtlas>> _later;
    bool _reading = false;  // The atlases left for later are being read.
    bool _disposeData = false;
    bool _greet = false;
    StoryList _stories;
    std::string _storyFile;
    /// The program's loading pictures, kept while the loading screen may show the unit's.
    base::Ref<velbric::core::SceneData> _loadingPictures;
    base::Ref<velbric::assets::Animation> _loadingPicture;  // Given to the loading screen once read ahead.
};

}  // namespace units::shared::storymaker
