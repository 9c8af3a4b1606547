#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/Object.h"
#include "base/Ref.h"
#include "units/shared/game/VoiceRotation.h"
#include "velbric/assets/AudioListener.h"

namespace velbric::assets {
class Audio;
}
namespace velbric::core {
class Node;
class NodeGroup;
}  // namespace velbric::core

namespace units::shared::game {

class Delays;

/// The spoken part of a game's level selection: the invitation plays while the level buttons
/// wait untouchable; when it ends the buttons wake, "choose a level" is said, and from then on a
/// prompt comes now and then, each naming one button and blinking it, drawn from a rotation so
/// that no prompt comes twice running. Games differ in the waits, in whether a wait counts from
/// the start of the last prompt or from the end of the last line, and in whether a line cut short
/// (stopped) counts as ended. Owned by the game while its level selection shows; the rotation is
/// the game's, so that a game may keep it across selections or start it afresh.
class LevelSelection : public base::Object, public velbric::assets::AudioListener {
public:
    struct Prompt {
        base::Ref<velbric::assets::Audio> line;
        int level = 0;  ///< the level whose button it blinks; 0: none
    };
    /// Where the wait before the next prompt starts.
    enum class PromptClock : std::uint8_t {
        /// At the invitation's end, then at each prompt's start: a prompt every `everyPrompt`.
        FromPrompt,
        /// At the end of "choose a level", then at each prompt line's end.
        FromLineEnd,
    };
    struct Setup {
        /// None: a quiet selection, whose buttons answer at once, with no line and no prompt.
        base::Ref<velbric::assets::Audio> invitation;
        base::Ref<velbric::assets::Audio> chooseLevel;
        /// One or more; a single prompt is said every time.
        std::vector<Prompt> prompts;
        double firstPrompt = 10;  ///< seconds to the first prompt
        double everyPrompt = 10;  ///< seconds to each later one
        PromptClock clock = PromptClock::FromLineEnd;
        /// Whether a line that is stopped before its end counts as ended.
        bool stopCountsAsEnd = true;
        /// The blink of a prompt's button: hidden `blinkStep` s, shown `blinkStep` s, `blinks` times.
        int blinks = 4;
        double blinkStep = 0.1;
    };

    /// `buttons` holds the level buttons (and the home button), all woken at the invitation's end;
    /// `levels` are the level buttons, level 1 first, that the prompts blink.
    LevelSelection(velbric::core::NodeGroup& buttons, std::vector<base::Ref<velbric::core::Node>> levels,
                   Delays& delays, VoiceRotation& rotation, Setup setup);

    void start();
    /// Ends the prompts (a level was picked): no later prompt, no blink.
    void stop();
    [[nodiscard]] bool ready() const { return _ready; }
    [[nodiscard]] const Setup& setup() const { return _setup; }

    /// Called when the buttons wake.
    std::function<void()> onReady;

    void onAudioEvent(const velbric::assets::AudioEvent& event) override;

private:
    void wake();
    void armPrompt(double seconds);
    void prompt();
    void blink(int level);

    base::Weak<velbric::core::NodeGroup> _buttons;
    std::vector<base::Ref<velbric::core::Node>> _levels;
    Delays& _delays;
    VoiceRotation& _rotation;
    Setup _setup;
    bool _ready = false;
    bool _stopped = false;
};

}  // namespace units::shared::game
