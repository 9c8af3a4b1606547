#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/Bound.h"
#include "base/Object.h"
#include "base/Ref.h"
#include "velbric/core/SceneData.h"
#include "velbric/core/TouchListener.h"

namespace velbric::assets {
class Animation;
}
namespace velbric::core {
class Game;
class NodeGroup;
class Touch;
}  // namespace velbric::core
namespace velbric::ui {
class AnimationNode;
class Button;
class ImageNode;
}  // namespace velbric::ui

namespace kidora {

class LoadingData;

/// The shared loading screen, drawn above the scene and the bands on the game's root: a white
/// ground over the whole screen, the caller's picture (or the launcher's dancing party) on the
/// design stage, and a word with five dots that light as the assets load. At the end the screen
/// turns white over 0.8 s, the current scene's `onLoadComplete` runs, and the white fades over
/// 0.8 s to show the scene. It takes every touch while it is up, but for a tap on a corner button
/// that the scene shows under the clearing white: that button takes it, as it would without the
/// white. The application object makes one per call and drops it when it is done.
class LoadingScreen : public base::Object, public velbric::core::TouchListener {
public:
    static constexpr int kDots = 5;
    /// Seconds of the dots' fade-in before loading starts, when asked for.
    static constexpr double kFadeInTime = 0.5;
    /// Seconds of each half of the white cross-fade at the end.
    static constexpr double kWhiteTime = 0.8;

    enum class Stage { FadingIn, Loading, Whitening, Clearing, Done };

    /// `onDone` runs once the last white has faded and the screen is gone.
    LoadingScreen(velbric::core::Game& game, base::Ref<velbric::assets::Animation> picture, base::Task onDone);

    /// Reads the dancing party's page on a worker, for the next screen that shows it to take
    /// instead of reading it while the child waits (a unit's menu calls it: its activities load
    /// behind this screen). At most one reading waits; nothing without the scene file.
    static void readAhead();

    /// Starts: with `useFadeIn` the dots fade in first, then `data` loads `assets` (see
    /// `SceneData::loadResourcesAsynchronously`).
    void start(velbric::core::SceneData& data, bool useFadeIn,
               const std::vector<velbric::core::SceneData::AssetRef>* assets, bool ignore);
    /// The loading events of the scene data.
    void onSceneEvent(const velbric::core::SceneDataEvent& event);
    /// The touches on the white: while it clears, those on a shown corner button go to it.
    void onTouchEvent(velbric::core::TouchEvent& event) override;

    [[nodiscard]] Stage stage() const { return _stage; }
    [[nodiscard]] int litDots() const;
    /// The caller's picture that the screen shows; none while it shows the dancing party.
    [[nodiscard]] velbric::assets::Animation* picture() const { return _picture.get(); }
    /// Everything the screen shows, on the game's root while it is up.
    [[nodiscard]] velbric::core::NodeGroup& root() const { return *_root; }

protected:
    void onDispose() override;

private:
    void build(base::Ref<velbric::assets::Animation> picture);
    void progress(double fraction);
    void finish();
    void removePreloader();
    /// The files of the atlases that the load was to read and could not, joined by commas.
    [[nodiscard]] std::string unreadPictures() const;
    /// Ends the loading screen and leaves for the catalogue, saying `why`.
    void leaveForCatalogue(const std::string& why);
    void attach(velbric::core::NodeGroup& group);
    /// The scene's corner button (home, back, help, skip, return) that would take a touch at the
    /// touch's point without the white; none elsewhere.
    [[nodiscard]] velbric::ui::Button* cornerButtonUnder(const velbric::core::Touch& touch) const;

    velbric::core::Game& _game;
    base::Ref<velbric::assets::Animation> _picture;
    Stage _stage = Stage::FadingIn;
    base::Ref<LoadingData> _data;
    base::Ref<velbric::core::NodeGroup> _root;     // On the game's root: the three below.
    base::Ref<velbric::core::NodeGroup> _ground;   // White screen and the picture.
    base::Ref<velbric::core::NodeGroup> _overlay;  // The word and the dots.
    base::Ref<velbric::ui::ImageNode> _white;      // The cross-fade at the end.
    base::Weak<velbric::ui::Button> _pressed;      // The corner button a touch on the white went to.
    std::array<base::Ref<velbric::core::Node>, kDots> _dots{};
    base::Weak<velbric::core::SceneData> _loading;
    std::vector<velbric::core::SceneData::AssetRef> _assets;
    bool _hasAssets = false;
    bool _ignore = true;
    base::Task _onDone;
};

}  // namespace kidora
