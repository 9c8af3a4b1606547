#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/Object.h"
#include "base/Ref.h"
#include "units/shared/common/Blink.h"
#include "units/shared/game/VoiceRotation.h"
#include "velbric/assets/AudioListener.h"

namespace velbric::assets {
class Audio;
}
namespace velbric::core {
class Node;
class NodeGroup;
}  // namespace velbric::core

namespace units::shared::common {
class Script;
}

namespace units::shared::game {

class Delays;

/// The spoken part of a game's level selection: the invitation plays while the level buttons
/// wait untouchable; when it ends the buttons wake, "choose a level" is said, and from then on a
/// prompt comes now and then, each naming one button and blinking it, drawn from a rotation so
/// that no prompt comes twice running. Games differ in the waits, in whether a wait counts from
/// the start of the last prompt or from the end of the last line, and in whether a line cut short
/// (stopped) counts as ended. Owned by the game while its level selection shows; the rotation is
/// the game's, so that a game may keep it across selections or start it afresh.
///
/// A selection may instead open with an introduction of timed steps, during which its buttons
/// answer as each step allows, and prompt with timed blocks that blink several buttons and name
/// their own wait before the next prompt: both play on a timeline of the selection's own.
class LevelSelection : public base::Object, public velbric::assets::AudioListener {
public:
    /// The "level" of a step's or a prompt's blink that names the selection's home button.
    static constexpr int kHome = -1;
    struct Prompt {
        base::Ref<velbric::assets::Audio> line;
        int level = 0;  ///< the level whose button it blinks; 0: none
        /// The levels whose buttons blink together (for a selection whose first level is 0).
        std::vector<int> blinks;
        /// The prompt's own length: a block of `seconds` s, after whose end the next wait starts
        /// (with `PromptClock::FromPromptEnd`); 0: as long as its line.
        double seconds = 0;
        /// Seconds from this prompt's end to the next (with `PromptClock::FromPromptEnd`).
        double then = 10;
        /// Seconds from the end of this prompt's line to the next prompt (with
        /// `PromptClock::FromLineEnd`); none: `everyPrompt`. Prompts that name their own waits
        /// form a ladder: they come in their written order, the first again after the last.
        std::optional<double> wait;
    };
    /// A step of an introduction: its line plays while the named buttons blink and the buttons
    /// of `closed` do not answer (the others do).
    struct Step {
        base::Ref<velbric::assets::Audio> line;
        std::vector<int> closed;
        std::vector<int> blinks;
        /// The step's length; 0: as long as its line and its blinks.
        double seconds = 0;
    };
    /// Where the prompts stand when a selection goes, so that the next one goes on from there:
    /// the prompt that comes next and the wait before it (negative: the first wait).
    struct Place {
        int next = 0;
        double wait = -1;
    };
    /// Where the wait before the next prompt starts.
    enum class PromptClock : std::uint8_t {
        /// At the invitation's end, then at each prompt's start: a prompt every `everyPrompt`.
        FromPrompt,
        /// At the end of "choose a level", then at each prompt line's end.
        FromLineEnd,
        /// At the introduction's end, then at each prompt's end (its `seconds`), waiting the
        /// prompt's `then`; the prompts come in their written order, the first after the last.
        FromPromptEnd,
        /// One timeline of the prompts, run through once: the first after `firstPrompt`, each
        /// later one the `then` of the one before after that one's end; a touch (`touched`)
        /// starts it over from its first wait.
        Once,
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
        /// Timed steps that play in place of the invitation and "choose a level" (empty: none);
        /// the buttons answer from the first step on, as each step allows, and all of them at
        /// the end. The introduction's and the timed prompts' blinks are `stepBlink`.
        std::vector<Step> introduction;
        common::Blink stepBlink{.count = 4};
        /// The blinks of the introduction and the timed prompts as fades of the buttons' alpha
        /// instead (none: `stepBlink`); a fade takes no time of its step.
        std::optional<common::FadeBlink> stepFade;
        /// Whether the lines of the introduction and the timed prompts play out: the introduction
        /// lasts until its lines have ended, so that the first prompt's wait counts from the end
        /// of the last one, and neither its end nor a stop of the selection (a pick) cuts a line.
        bool linesPlayOut = false;
        /// The number of the first of the level buttons (0 where a practice comes first).
        int first = 1;

        /// The spoken part that most games share, from bindings that name its lines so: the
        /// invitation (`audio_vo_sg1_wanttoplayagame`), "choose a level"
        /// (`audio_vo_sg1_choosealevel`) and one prompt, naming level 1
        /// (`audio_vo_sg2_chooselevel1`), 10 s after "choose a level" and after each prompt.
        template <class Data>
        [[nodiscard]] static Setup usual(const Data& data)
        {
            return {.invitation = data.audio_vo_sg1_wanttoplayagame(),
                    .chooseLevel = data.audio_vo_sg1_choosealevel(),
                    .prompts = {{.line = data.audio_vo_sg2_chooselevel1(), .level = 1}}};
        }
        /// Every line the selection may say: the invitation, "choose a level", the prompts' and
        /// the steps' lines, in that order, without the ones it has none of.
        [[nodiscard]] std::vector<base::Ref<velbric::assets::Audio>> lines() const;
    };

    /// `buttons` holds the level buttons (and the home button), all woken at the invitation's end;
    /// `levels` are the level buttons, level 1 first, that the prompts blink.
    LevelSelection(velbric::core::NodeGroup& buttons, std::vector<base::Ref<velbric::core::Node>> levels,
                   Delays& delays, VoiceRotation& rotation, Setup setup);

    void start();
    /// Ends the prompts (a level was picked): no later prompt, no blink.
    void stop();
    /// Keeps where the prompts stand in `place`, which outlives the selection: a selection made
    /// with the same place goes on with its next prompt and the rest of its wait (a wait cut
    /// short by a prompt under way is over: the next prompt comes as the introduction ends).
    void keepPlace(Place& place) { _place = &place; }
    /// The selection's home button, which a blink may name as `kHome`.
    void setHome(base::Ref<velbric::core::Node> home) { _home = std::move(home); }
    /// A touch on the screen: a timeline of prompts under way (`PromptClock::Once`) starts over
    /// from its first wait, cutting the line being said; one that has run through stays done.
    void touched();
    /// The timeline of the introduction and the timed prompts, none before it is needed.
    [[nodiscard]] const base::Ref<common::Script>& prompts() const { return _timeline ? _timeline : _script; }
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
    [[nodiscard]] bool ladder() const;
    void playIntroduction();
    void playTimedPrompt(const Prompt& prompt);
    void playTimeline();
    void startPrompts();
    [[nodiscard]] base::Ref<velbric::core::Node> button(int level) const;
    void open(const std::vector<int>& closed);
    void placeBlinks(common::Script& script, const std::vector<int>& levels);

    base::Weak<velbric::core::NodeGroup> _buttons;
    std::vector<base::Ref<velbric::core::Node>> _levels;
    base::Ref<velbric::core::Node> _home;
    Delays& _delays;
    VoiceRotation& _rotation;
    Setup _setup;
    bool _ready = false;
    bool _stopped = false;
    base::Ref<common::Script> _script;    // The introduction and the timed prompts.
    base::Ref<common::Script> _timeline;  // The prompts that run through once.
    Place _ownPlace;
    Place* _place = &_ownPlace;
    std::uint32_t _wait = 0;          // The delay before the next timed prompt.
    const Prompt* _saying = nullptr;  // The prompt whose line is said last.
};

}  // namespace units::shared::game
