#pragma once

#include "base/Ref.h"
#include "velbric/core/Scene.h"

namespace render {
class Texture;
}

namespace kidora {

class SplashData;

/// The first screen of every start: the cast on the hills under the name, for one second of its
/// own time, then the catalogue. A plain scene, not a `KidoraScene`: it has no white fades. The
/// game places it from the screen's left edge; it centres its picture on the screen and stretches
/// its sky over the whole of it, at every window size. It owns its scene data.
class SplashScene : public velbric::core::Scene {
    VELBRIC_NODE(SplashScene, "kidora::SplashScene")
public:
    /// `splash` is the engine's start-up picture; the scene shows its own.
    explicit SplashScene(render::Texture* splash = nullptr);

    /// The picture's group, centred on the screen (design units of the scene).
    [[nodiscard]] velbric::core::NodeGroup* picture() const { return _picture.get(); }
    /// Centres a copy of the splash layout on `game`'s screen and stretches its sky over it, for
    /// a scene placed at the screen's corner (the catalogue continues the picture so).
    static void place(velbric::core::NodeGroup& picture, const velbric::core::Game& game);
    /// Starts reading the picture's atlas pages on workers, so that the scene made at start-up
    /// finds them read: called while the window opens and the context settles.
    static void readAhead();
    [[nodiscard]] bool fullWidth() const override { return true; }

protected:
    void onAddedToStage() override;

private:
    void place();
    base::Ref<velbric::core::NodeGroup> _picture;
};

}  // namespace kidora
