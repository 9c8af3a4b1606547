#pragma once

#include <concepts>
#include <string_view>

#include "base/Ref.h"
#include "velbric/core/Scene.h"
#include "velbric/core/SceneData.h"
#include "velbric/ui/ActionListener.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/ImageNode.h"

namespace kidora {

/// The base of every scene of the application but the splash: each change of scene passes
/// through white. A scene arrives untouchable under a white cover that fades out over
/// `FADE_TIME` when it becomes current (then `onFadedIn`), and `gotoScene` fades the cover in
/// before it hands over to the next scene, which arrives the same way. The cover always spans
/// the whole screen, letterbox bands included, whatever the window's size. The game owns the
/// current scene; the scene owns its scene data and its cover.
///
/// Subclasses build their nodes in the constructor or in an `onAddedToStage` override that
/// calls this one: nodes there before it runs lie under the cover, later ones above it.
/// Interaction starts in `onFadedIn`, or in `onLoadComplete` when the scene uses the loading
/// screen.
class KidoraScene : public velbric::core::Scene {
    VELBRIC_NODE(KidoraScene, "kidora::KidoraScene")
public:
    /// Seconds of each fade.
    static constexpr double FADE_TIME = 0.5;
    /// Seconds into the leaving fade at which the screen is drawn white once more, and at which
    /// the next scene is made current.
    static constexpr double REPAINT_TIME = 0.5;
    static constexpr double SWITCH_TIME = 0.6;

    explicit KidoraScene(base::Ref<velbric::core::SceneData> sceneData = nullptr, bool nativeRender = false,
                         int onRemoveAction = ONREMOVE_STOP_DISPOSE);

    /// Leaves for `next` (made by the caller, so its scene file is read while this scene still
    /// shows) behind the white fade. While a fade of this scene runs (its arrival once it has
    /// begun to clear, or an earlier `gotoScene`) the call only makes the scene untouchable: `next`
    /// is never shown and is disposed at once. Asked for as the scene arrives, before its cover
    /// has begun to clear (a screen that cannot start, from its own `onAddedToStage`), the leave
    /// takes the arrival's place: the white stays, and the switch comes as from any leave. Once
    /// the fade has started the scene goes: an arrival asked for before the switch (the loading
    /// screen's `onLoadComplete` calling `onAddedToStage`) leaves it running.
    void gotoScene(base::Ref<KidoraScene> next);

    [[nodiscard]] bool isLocaleEnglish() const;
    [[nodiscard]] bool isLocaleSpanish() const;

    /// Gives `listener` to every node of the scene whose class is exactly `Button` and that has
    /// no listener yet, depth first; buttons added later are not touched.
    template <class L>
    requires std::derived_from<L, base::Object> && std::derived_from<L, velbric::ui::ActionListener>
    void setButtonsListener(L* listener)
    {
        for (const base::Ref<velbric::core::Node>& node : getNodesByClass<velbric::ui::Button>()) {
            auto& button = static_cast<velbric::ui::Button&>(*node);
            if (button.actionListener() == nullptr) {
                button.setActionListener(listener);
            }
        }
    }

    /// Whether the white cover is there (a fade runs, or an early `addFadeImage` holds it).
    [[nodiscard]] bool fading() const { return static_cast<bool>(_fadeImage); }
    /// Whether a fade of this scene runs, its arrival or a `gotoScene` under way: `gotoScene`
    /// hands over only when none does.
    [[nodiscard]] bool fadeRunning() const;
    /// Whether a `gotoScene` asked for now hands over: no fade of the scene runs, or only an
    /// arrival that has shown nothing yet.
    [[nodiscard]] bool mayHandOver() const;

    /// Called by the loading screen once the scene's resources are loaded; nothing here.
    virtual void onLoadComplete() {}

protected:
    /// The white cover, made when there is none and put above every node there now.
    velbric::ui::ImageNode& addFadeImage();
    /// Removes and releases the cover when there is one.
    void removeFadeImage();

    /// Runs the arrival fade. Overrides call it to get the fade, visibility and touchability.
    /// Nothing while a `gotoScene` hands over: the scene is going.
    void onAddedToStage() override;
    /// Called once the arrival fade has ended, or after it once the loading screen's white has
    /// cleared; nothing here.
    virtual void onFadedIn() {}

private:
    void placeFadeImage();
    void arrived();
    /// The scene takes touches and `onFadedIn` runs.
    void start();
    void switchTo(const base::Ref<KidoraScene>& next);
    /// The arrival fade runs and its cover is still whole.
    [[nodiscard]] bool arrivalUnshown() const;
    base::Ref<velbric::ui::ImageNode> _fadeImage;
    /// From a `gotoScene` that started its fade to its switch.
    bool _handingOver = false;
};

}  // namespace kidora
