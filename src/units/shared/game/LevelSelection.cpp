/*
 * Runs a level selection from its first line to its last prompt. start() takes one of four ways
 * in: a timed introduction, timed prompts at once, a quiet selection, or an invitation whose end,
 * heard in onAudioEvent(), wakes the buttons. From there the prompts come either from a delay that
 * calls prompt(), armed anew for each one, or from a single timeline laid out beforehand. _place
 * carries the next prompt and its wait, and stop() writes the wait there. Once _stopped is set,
 * later delays and audio events do nothing.
 */
#include "units/shared/game/LevelSelection.h"

#include <algorithm>
#include <vector>

#include "base/Error.h"
#include "units/shared/common/Blink.h"
#include "units/shared/common/Script.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/SoundsAside.h"
#include "units/shared/game/VoiceRotation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/Button.h"

namespace units::shared::game {

std::vector<base::Ref<velbric::assets::Audio>> LevelSelection::Setup::lines() const
{
    std::vector<base::Ref<velbric::assets::Audio>> said;
    for (const auto* line : {&invitation, &chooseLevel}) {
        if (*line) {
            said.push_back(*line);
        }
    }
    for (const auto& prompt : prompts) {
        if (prompt.line) {
            said.push_back(prompt.line);
        }
    }
    for (const auto& step : introduction) {
        if (step.line) {
            said.push_back(step.line);
        }
    }
    return said;
}

LevelSelection::LevelSelection(velbric::core::NodeGroup& buttons, std::vector<base::Ref<velbric::core::Node>> levels,
                               Delays& delays, VoiceRotation& rotation, Setup setup)
    : _buttons(&buttons), _levels(std::move(levels)), _delays(delays), _rotation(rotation), _setup(std::move(setup))
{
    // An invitation leads on to prompt(), which picks from the prompts by index, so an empty list
    // is refused here and not when the first wait ends.
    if (_setup.prompts.empty() && _setup.invitation) {
        throw base::ArgumentError("LevelSelection()", "a level selection that speaks needs a prompt");
    }
}

void LevelSelection::start()
{
    decodeLinesAside(_setup.lines());
    // An introduction goes before everything else: when a setup has both, the invitation is not
    // played.
    if (!_setup.introduction.empty()) {
        playIntroduction();
        return;
    }
    if (!_setup.invitation && (_setup.clock == PromptClock::FromPromptEnd || _setup.clock == PromptClock::Once)) {
        // Timed prompts with no introduction: the buttons answer at once, the prompts wait.
        _ready = true;
        open({});
        for (auto& node : _buttons->getNodesByClass<velbric::ui::Button>()) {
            node->setTouchable(true);
        }
        if (onReady) {
            onReady();
        }
        startPrompts();
        return;
    }
    for (auto& button : _buttons->getNodesByClass<velbric::ui::Button>()) {
        button->setTouchable(false);
    }
    if (!_setup.invitation) {  // A quiet selection: the buttons answer at once.
        _ready = true;
        for (auto& button : _buttons->getNodesByClass<velbric::ui::Button>()) {
            button->setTouchable(true);
        }
        if (onReady) {
            onReady();
        }
        return;
    }
    // The listener is set before the line plays, because the buttons stay untouchable until its
    // end reaches onAudioEvent().
    _setup.invitation->setListener(this);
    _setup.invitation->play();
}

void LevelSelection::stop()
{
    if (_stopped) {
        return;
    }
    _stopped = true;
    // The seconds left are read before the delay is cancelled, and startPrompts() of a later
    // selection with the same place waits just those. The prompt to come needs no saving here, as
    // prompt() has already moved it on.
    if (_delays.pending(_wait)) {
        _place->wait = _delays.left(_wait);
    } else if (_ready && _script && _script->playing()) {
        _place->wait = 0;  // A prompt under way: its wait is over.
    }
    _delays.cancel(_wait);
    if (_script) {
        _script->stop(false, !_setup.linesPlayOut);
    }
    if (_timeline) {
        _timeline->stop(false, !_setup.linesPlayOut);
    }
}

base::Ref<velbric::core::Node> LevelSelection::button(int level) const
{
    if (level == kHome) {
        return _home;
    }
    // Levels count from the setup's first number: level 2 is index 1 when first is 1, and index 2
    // when first is 0. A number outside the list gives null, which the callers skip.
    const int index = level - _setup.first;
    if (index < 0 || static_cast<std::size_t>(index) >= _levels.size()) {
        return nullptr;
    }
    return _levels[static_cast<std::size_t>(index)];
}

void LevelSelection::open(const std::vector<int>& closed)
{
    // Sets every level button, not just the closed ones, so each step undoes the closing of the
    // step before and an empty list opens them all. The list holds level numbers, not indices.
    for (std::size_t i = 0; i < _levels.size(); ++i) {
        const int level = static_cast<int>(i) + _setup.first;
        _levels[i]->setTouchable(std::ranges::find(closed, level) == closed.end());
    }
}

void LevelSelection::playIntroduction()
{
    // The buttons answer from the start, each step closing the ones it names.
    _ready = true;
    for (auto& node : _buttons->getNodesByClass<velbric::ui::Button>()) {
        node->setTouchable(true);
    }
    _script = base::make<common::Script>(this);
    auto& s = *_script;
    double linesEnd = 0;  // where the last of the steps' lines ends on the timeline
    for (const Step& step : _setup.introduction) {
        s.async();
        if (step.line) {
            linesEnd = std::max(linesEnd, s.end() + step.line->duration());
            s.audio(step.line);
        }
        // The list is copied into the call, which runs later on the timeline; after a stop it
        // leaves the buttons as they are.
        s.call([this, closed = step.closed] {
            if (!_stopped) {
                open(closed);
            }
        });
        placeBlinks(s, step.blinks);
        s.wait(step.seconds > 0 ? step.seconds : -1);
    }
    // A step may be shorter than its line. If a lone step has 3 s and a 5 s line, linesEnd is 5
    // and the script ends at 3, so 2 s are added before the prompts may start.
    if (_setup.linesPlayOut && s.end() < linesEnd) {
        s.wait(linesEnd - s.end());
    }
    // Opens the levels that the last step closed before the game hears that the selection is
    // ready.
    s.onFinish([this] {
        open({});
        if (onReady) {
            onReady();
        }
        startPrompts();
    });
    s.play(true, !_setup.linesPlayOut);
}

void LevelSelection::placeBlinks(common::Script& script, const std::vector<int>& levels)
{
    for (int level : levels) {
        auto node = button(level);
        if (!node) {
            continue;
        }
        if (_setup.stepFade) {
            // The fade and the node are copied into the call, so the fade starts when the timeline
            // gets there and adds nothing to the length of the block, unlike the blink below.
            script.call([fade = *_setup.stepFade, node] { fade.play(*node); });
        } else {
            script.blink(node, _setup.stepBlink);
        }
    }
}

void LevelSelection::startPrompts()
{
    if (_setup.clock == PromptClock::Once) {
        playTimeline();
    } else {
        // A kept wait of 0 counts and brings the prompt without delay; only a negative one falls
        // back to the first wait.
        armPrompt(_place->wait >= 0 ? _place->wait : _setup.firstPrompt);
    }
}

void LevelSelection::playTimeline()
{
    _timeline = base::make<common::Script>(this);
    auto& s = *_timeline;
    // With a first wait of 10 and two prompts of 3 s, each with a `then` of 7, the prompts start
    // at 10 and 20 and the timeline ends at 23. The last prompt's `then` is left out, as nothing
    // follows it.
    s.wait(_setup.firstPrompt);
    for (std::size_t i = 0; i < _setup.prompts.size(); ++i) {
        const Prompt& p = _setup.prompts[i];
        s.async().audio(p.line);
        placeBlinks(s, p.blinks);
        s.wait(p.seconds > 0 ? p.seconds : -1);
        if (i + 1 < _setup.prompts.size()) {
            s.wait(p.then);
        }
    }
    s.play(false, !_setup.linesPlayOut);
}

void LevelSelection::touched()
{
    // Only PromptClock::Once makes a timeline, so with the other clocks a touch changes nothing
    // here.
    if (_stopped || !_timeline || !_timeline->playing()) {
        return;
    }
    _timeline->stop();
    _timeline->play(false);
}

void LevelSelection::playTimedPrompt(const Prompt& p)
{
    // The introduction and the timed prompts share one script, so it is reset before the next
    // block is laid out.
    _script->reset();
    auto& s = *_script;
    s.async().audio(p.line);
    placeBlinks(s, p.blinks);
    s.wait(p.seconds > 0 ? p.seconds : -1);
    s.onFinish([this, then = p.then] {
        // If a stop comes 4 s into a `then` of 10, it replaces this 10 with the 6 that are left.
        _place->wait = then;
        armPrompt(then);
    });
    s.play(true, !_setup.linesPlayOut);
}

void LevelSelection::onAudioEvent(const velbric::assets::AudioEvent& event)
{
    const bool ended = event.type() == velbric::assets::AudioEvent::FINISH ||
                       (_setup.stopCountsAsEnd && event.type() == velbric::assets::AudioEvent::STOP);
    if (!ended || _stopped || event.audio() == nullptr) {
        return;
    }
    // The listener serves for one end only; prompt() sets it again each time it says a line with
    // PromptClock::FromLineEnd.
    event.audio()->setListener(nullptr);
    // Until the buttons are ready the invitation is the only line listened to, so an end heard now
    // is its end.
    if (!_ready) {
        wake();
    } else if (_setup.clock == PromptClock::FromLineEnd) {
        double wait = _setup.everyPrompt;
        if (event.audio() == _setup.chooseLevel.get()) {
            wait = _setup.firstPrompt;
        } else if (_saying != nullptr && _saying->wait && event.audio() == _saying->line.get()) {
            wait = *_saying->wait;
        }
        armPrompt(wait);
    }
}

void LevelSelection::wake()
{
    // Set before "choose a level" is said, or the end of that line would be taken for the
    // invitation's and wake the selection again.
    _ready = true;
    for (auto& button : _buttons->getNodesByClass<velbric::ui::Button>()) {
        button->setTouchable(true);
    }
    const auto& choose = _setup.chooseLevel;
    // Either the wait starts when "choose a level" ends, or it starts now and runs while the line
    // is said.
    if (_setup.clock == PromptClock::FromLineEnd) {
        choose->setListener(this);
    } else {
        armPrompt(_setup.firstPrompt);
    }
    choose->play();
    if (onReady) {
        onReady();
    }
}

void LevelSelection::armPrompt(double seconds)
{
    _wait = _delays.after(seconds, this, [this] { prompt(); });
}

void LevelSelection::prompt()
{
    if (_stopped) {
        return;
    }
    const auto count = static_cast<int>(_setup.prompts.size());
    if (_setup.clock == PromptClock::FromPromptEnd) {
        // The remainder also brings a kept place into range: a next of 4 among 3 prompts gives 1.
        // The place moves on before the prompt plays, so a stop during it goes on with the one
        // after.
        const int next = _place->next % count;
        _place->next = (next + 1) % count;
        if (!_script) {
            _script = base::make<common::Script>(this);
        }
        playTimedPrompt(_setup.prompts.at(static_cast<std::size_t>(next)));
        return;
    }
    int index = 0;
    // A single prompt that names its own wait puts all of them in written order. Otherwise the
    // rotation draws a number counted from 1, and a lone prompt stays at index 0 without a draw.
    if (ladder()) {
        index = _place->next % count;
        _place->next = (index + 1) % count;
    } else if (count > 1) {
        index = _rotation.next(count) - 1;
    }
    const Prompt& p = _setup.prompts.at(static_cast<std::size_t>(index));
    // Points into the setup's prompts, which do not change after construction; onAudioEvent()
    // reads this prompt's own wait from it.
    _saying = &p;
    const auto& line = p.line;
    if (_setup.clock == PromptClock::FromLineEnd) {
        line->setListener(this);
    } else {
        // The wait runs from the line's start: with 10 s between prompts, a 3 s line leaves 7 s of
        // silence.
        armPrompt(_setup.everyPrompt);
    }
    line->play();
    blink(p.level);
}

bool LevelSelection::ladder() const
{
    return std::ranges::any_of(_setup.prompts, [](const Prompt& p) { return p.wait.has_value(); });
}

void LevelSelection::blink(int level)
{
    if (level < 1) {
        return;  // A prompt that names no button.
    }
    if (auto node = button(level)) {
        // With 4 blinks and a step of 0.1 this takes 4 times 0.2, so 0.8 s.
        common::Blink{.count = _setup.blinks, .shown = _setup.blinkStep, .hidden = _setup.blinkStep}.play(*node);
    }
}

}  // namespace units::shared::game
