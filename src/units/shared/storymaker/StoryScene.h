#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>

#include "base/Ref.h"
#include "units/shared/UnitScene.h"
#include "units/shared/storymaker/StoryMakerRow.h"
#include "units/shared/storymaker/data/StoryMakerExtendedData.h"
#include "velbric/assets/AudioListener.h"
#include "velbric/ui/ActionListener.h"

namespace velbric::animator {
class Animator;
}
namespace velbric::assets {
class Audio;
class AudioSequence;
}  // namespace velbric::assets

namespace units::shared::storymaker {

/// What the landing, make-a-story and gallery scenes share: the unit's row and catalogue, the
/// scene settings of the activity (no scene data of their own, so leaving never disposes the
/// catalogue; dispose without stopping, so the music plays on), the corner buttons of the edition,
/// the orange glow of a button that a line names, the spoken sequences, the 30 s help timer that
/// fires once, and the 0.3 s hand-over to the next scene. Owned by the game while current.
class StoryScene : public UnitScene, public velbric::ui::ActionListener, public velbric::assets::AudioListener {
public:
    using Catalogue = StoryMakerRow::Catalogue;

    /// Seconds from a leaving tap to the start of the white fade.
    static constexpr double kLeaveDelay = 0.3;
    /// Seconds without help before the scene offers it by itself (once).
    static constexpr double kHelpDelay = 30;
    /// The orange of every glow, and the silence between two lines of a sequence.
    static constexpr std::uint32_t kGlowColor = 0xFF8D13;
    static constexpr double kSilence = 0.5;

    ~StoryScene() override;

    [[nodiscard]] const StoryMakerRow& row() const { return _row; }
    [[nodiscard]] const Catalogue& catalogue() const { return _data; }
    /// Whether the scene has begun to leave, now or in 0.3 s (no touch does anything from then on).
    [[nodiscard]] bool departing() const { return _departing || leaving(); }

protected:
    StoryScene(const StoryMakerRow& row, Catalogue data);

    /// A voice line or sound of the catalogue's scene file by id (without "audio_").
    [[nodiscard]] base::Ref<velbric::assets::Audio> audio(std::string_view id) const;
    /// The corner buttons, placed as the unit's common kit places them: home or back, then help.
    enum class Corner : std::uint8_t { Home, Back };
    void addCornerButtons(Corner corner);

    /// Plays the lines in order with 0.5 s between them, this scene hearing their events;
    /// stops the sequence that played before.
    void playSequence(std::initializer_list<std::string_view> ids);
    void playSequence(std::span<const std::string_view> ids);
    void stopSequence();
    [[nodiscard]] velbric::assets::AudioSequence* sequence() const { return _sequence.get(); }

    static void glow(velbric::core::Node& node, double blur);
    static void unglow(velbric::core::Node& node);
    /// Has the glow that `glow` gives `node` made ahead, over the next frames, so that the frame
    /// that lights it for a line draws it at once.
    static void prepareGlow(velbric::core::Node& node, double blur);

    /// Starts the help timer: after 30 s it forgets itself and calls `onHelpTimeout`.
    void startHelpTimer();
    /// What the help timer does: here, a click on the help button (no click sound).
    virtual void onHelpTimeout();
    /// Counts the 30 s again, if the timer has not fired yet.
    void restartHelpTimer();
    void stopHelpTimer();

    /// Leaves in 0.3 s: the scene takes no touch from now; then `leaveFor(next())`, which stops
    /// every frame animation, animator and effect and voice sound (the music plays on) and runs
    /// the white fade; a `next` that gives no scene (it has sent the child elsewhere) leaves not.
    void leaveSoon(std::function<base::Ref<kidora::KidoraScene>()> next);
    /// The help timer stops: it must not fire into a scene that the fade is about to dispose.
    void beforeLeaving() override;

    void onDispose() override;

    const StoryMakerRow& _row;
    Catalogue _data;

private:
    base::Ref<velbric::assets::AudioSequence> _sequence;
    base::Ref<velbric::animator::Animator> _timeout;
    base::Ref<velbric::animator::Animator> _leave;
    bool _departing = false;
};

}  // namespace units::shared::storymaker
