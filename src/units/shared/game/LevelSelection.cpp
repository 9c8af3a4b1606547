#include "units/shared/game/LevelSelection.h"

#include "base/Error.h"
#include "units/shared/common/Blink.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/VoiceRotation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/SceneData.h"
#include "velbric/ui/Button.h"

namespace units::shared::game {

LevelSelection::LevelSelection(velbric::core::SceneData& data, velbric::core::NodeGroup& buttons, Delays& delays,
                               VoiceRotation& rotation, Setup setup)
    : _data(&data), _buttons(&buttons), _delays(delays), _rotation(rotation), _setup(std::move(setup))
{
    if (_setup.prompts.empty() && !_setup.invitation.empty()) {
        throw base::ArgumentError("LevelSelection()", "a level selection that speaks needs a prompt");
    }
}

base::Ref<velbric::assets::Audio> LevelSelection::audio(const std::string& id) const
{
    return base::cast<velbric::assets::Audio>(_data->getAudioById(id));
}

void LevelSelection::start()
{
    for (auto& button : _buttons->getNodesByClass<velbric::ui::Button>()) {
        button->setTouchable(false);
    }
    if (_setup.invitation.empty()) {  // A quiet selection: the buttons answer at once.
        _ready = true;
        for (auto& button : _buttons->getNodesByClass<velbric::ui::Button>()) {
            button->setTouchable(true);
        }
        if (onReady) {
            onReady();
        }
        return;
    }
    auto invitation = audio(_setup.invitation);
    invitation->setListener(this);
    invitation->play();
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
        armPrompt(event.audio()->id() == _setup.chooseLevel ? _setup.firstPrompt : _setup.everyPrompt);
    }
}

void LevelSelection::wake()
{
    _ready = true;
    for (auto& button : _buttons->getNodesByClass<velbric::ui::Button>()) {
        button->setTouchable(true);
    }
    auto choose = audio(_setup.chooseLevel);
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
    auto line = audio(p.line);
    if (_setup.clock == PromptClock::FromLineEnd) {
        line->setListener(this);
    } else {
        armPrompt(_setup.everyPrompt);
    }
    line->play();
    blink(p.buttonTag);
}

void LevelSelection::blink(const std::string& tag)
{
    if (auto button = _buttons->getNodeByTag(tag)) {
        common::Blink{.count = _setup.blinks, .shown = _setup.blinkStep, .hidden = _setup.blinkStep}.play(*button);
    }
}

}  // namespace units::shared::game
