#pragma once

#include "velbric/core/NodeGroup.h"

namespace render {
class Object3D;
}

namespace velbric::core {

class Game;

/// What `onBack` can press: the engine's buttons implement it (a click as a tap would make it,
/// without the click sound and the pressed look).
class Clickable {
public:
    virtual ~Clickable() = default;
    virtual void doClick() = 0;
};

/// One screen: the root group of what it shows, the scene data it was built from (owned), its
/// render path, what happens when another scene replaces it, and its container in the 3D view.
/// `Game` holds the current one; a scene disposed by its remove action is not set again.
class Scene : public NodeGroup {
    VELBRIC_NODE(Scene, "velbric.core::Scene")
public:
    static constexpr int ONREMOVE_NONE = 0;
    static constexpr int ONREMOVE_STOP = 1;
    static constexpr int ONREMOVE_DISPOSE = 2;
    static constexpr int ONREMOVE_STOP_DISPOSE = 3;

    /// An argument error "Scene(): invalid onRemoveAction - <value>" outside 0 to 3.
    explicit Scene(base::Ref<base::Object> sceneData = nullptr, bool nativeRender = false,
                   int onRemoveAction = ONREMOVE_STOP_DISPOSE);
    ~Scene() override;

    /// The scene data (a `SceneData`), none after dispose.
    template <class D = SceneData>
    [[nodiscard]] D* sceneData() const
    {
        return static_cast<D*>(_sceneData.get());
    }
    [[nodiscard]] Game* game() const;
    /// Screen pixels per design unit; throws once the scene is disposed.
    [[nodiscard]] float scale() const;
    [[nodiscard]] render::Object3D& layer3d() const { return *_layer3d; }

    /// Once per frame while current, with the frame step (0 on a skipped frame).
    virtual void update(double /*seconds*/) {}
    virtual void onActivated() {}
    virtual void onDeactivated() {}
    virtual void onMenu() {}
    /// Presses the first visible "common_return", "common_home" or "common_back" button.
    virtual void onBack();
    /// Whether the game draws the scene from the screen's left edge over the whole width; otherwise
    /// it is centred between two bands (letterboxed).
    [[nodiscard]] virtual bool fullWidth() const { return false; }

    // Engine-internal.
    virtual void _repaint();
    [[nodiscard]] bool _nativeRender() const { return _native; }
    [[nodiscard]] int _onRemoveAction() const { return _removeAction; }

protected:
    void onDispose() override;

private:
    base::Ref<base::Object> _sceneData;
    base::Weak<Game> _game;
    base::Ref<render::Object3D> _layer3d;
    bool _native = false;
    int _removeAction = ONREMOVE_STOP_DISPOSE;
};

}  // namespace velbric::core
