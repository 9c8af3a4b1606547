#pragma once

#include <array>
#include <functional>
#include <string>

#include "base/Object.h"
#include "base/Ref.h"
#include "velbric/assets/AudioListener.h"

namespace velbric::core {
class NodeGroup;
class SceneData;
}  // namespace velbric::core

namespace units::shared::game {

class Delays;
class VoiceRotation;

/// The spoken part of a game's level selection: the invitation plays while the level buttons
/// wait untouchable; when it ends the buttons wake, "choose a level" is said, and from then on a
/// prompt comes now and then, each naming one button and blinking it, drawn from a rotation so
/// that they alternate. Owned by the game while its level selection shows.
class LevelSelection : public base::Object, public velbric::assets::AudioListener {
public:
    struct Prompt {
        const char* line;       ///< audio id
        const char* buttonTag;  ///< the button it blinks
    };
    struct Lines {
        const char* invitation;
        const char* chooseLevel;
        std::array<Prompt, 2> prompts;
        double firstPrompt = 3;  ///< seconds after the invitation ends
        double everyPrompt = 14;
    };

    /// `buttons` holds the level buttons (and the home button), all woken at the invitation's end.
    LevelSelection(velbric::core::SceneData& data, velbric::core::NodeGroup& buttons, Delays& delays,
                   VoiceRotation& rotation, const Lines& lines);

    void start();
    /// Ends the prompts (a level was picked): no later prompt, no blink.
    void stop();
    [[nodiscard]] bool ready() const { return _ready; }

    /// Called when the buttons wake.
    std::function<void()> onReady;

    void onAudioEvent(const velbric::assets::AudioEvent& event) override;

private:
    void prompt();
    void blink(const std::string& tag);

    base::Weak<velbric::core::SceneData> _data;
    base::Weak<velbric::core::NodeGroup> _buttons;
    Delays& _delays;
    VoiceRotation& _rotation;
    Lines _lines;
    bool _ready = false;
    bool _stopped = false;
};

}  // namespace units::shared::game
