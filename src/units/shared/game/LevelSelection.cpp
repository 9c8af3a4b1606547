#include "units/shared/game/LevelSelection.h"

#include "base/Error.h"
#include "units/shared/common/Blink.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/VoiceRotation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/Button.h"

namespace units::shared::game {

LevelSelection::LevelSelection(velbric::core::NodeGroup& buttons, std::vector<base::Ref<velbric::core::Node>> levels,
                               Delays& delays, VoiceRotation& rotation, Setup setup)
    : _buttons(&buttons), _levels(std::move(levels)), _delays(delays), _rotation(rotation), _setup(std::move(setup))
{
    if (_setup.prompts.empty() && _setup.invitation) {
        throw base::ArgumentError("LevelSelection()", "a level selection that speaks needs a prompt");
    }
}

void LevelSelection::start()
{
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
    _setup.invitation->setListener(this);
    _setup.invitation->play();
}

void LevelSelection::stop()
{
    _stopped = true;
}

void LevelSelection::onAudioEvent(const velbric::assets::AudioEvent& event)
{
    const bool ended = event.type() == velbric::assets::AudioEvent::FINISH ||
                       (_setup.stopCountsAsEnd && event.type() == velbric::assets::AudioEvent::STOP);
    if (!ended || _stopped || event.audio() == nullptr) {
        return;
    }
    event.audio()->setListener(nullptr);
    if (!_ready) {
        wake();
    } else if (_setup.clock == PromptClock::FromLineEnd) {
        armPrompt(event.audio() == _setup.chooseLevel.get() ? _setup.firstPrompt : _setup.everyPrompt);
    }
}

void LevelSelection::wake()
{
    _ready = true;
    for (auto& button : _buttons->getNodesByClass<velbric::ui::Button>()) {
        button->setTouchable(true);
    }
    const auto& choose = _setup.chooseLevel;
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
    _delays.after(seconds, this, [this] { prompt(); });
}

void LevelSelection::prompt()
{
    if (_stopped) {
        return;
    }
    const auto count = static_cast<int>(_setup.prompts.size());
    const Prompt& p = _setup.prompts.at(static_cast<std::size_t>(count > 1 ? _rotation.next(count) - 1 : 0));
    const auto& line = p.line;
    if (_setup.clock == PromptClock::FromLineEnd) {
        line->setListener(this);
    } else {
        armPrompt(_setup.everyPrompt);
    }
    line->play();
    blink(p.level);
}

void LevelSelection::blink(int level)
{
    if (level < 1 || static_cast<std::size_t>(level) > _levels.size()) {
        return;  // A prompt that names no button.
    }
    if (velbric::core::Node* node = _levels[static_cast<std::size_t>(level - 1)].get()) {
        common::Blink{.count = _setup.blinks, .shown = _setup.blinkStep, .hidden = _setup.blinkStep}.play(*node);
    }
}

}  // namespace units::shared::game
