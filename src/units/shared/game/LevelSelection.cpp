#include "units/shared/game/LevelSelection.h"

#include "units/shared/game/Delays.h"
#include "units/shared/game/VoiceRotation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/SceneData.h"
#include "velbric/ui/Button.h"

namespace units::shared::game {

namespace {
base::Ref<velbric::assets::Audio> audio(velbric::core::SceneData& data, const char* id)
{
    return base::cast<velbric::assets::Audio>(data.getAudioById(id));
}
}  // namespace

LevelSelection::LevelSelection(velbric::core::SceneData& data, velbric::core::NodeGroup& buttons, Delays& delays,
                               VoiceRotation& rotation, const Lines& lines)
    : _data(&data), _buttons(&buttons), _delays(delays), _rotation(rotation), _lines(lines)
{
}

void LevelSelection::start()
{
    for (auto& button : _buttons->getNodesByClass<velbric::ui::Button>()) {
        button->setTouchable(false);
    }
    auto invitation = audio(*_data, _lines.invitation);
    invitation->setListener(this);
    invitation->play();
}

void LevelSelection::stop()
{
    _stopped = true;
}

void LevelSelection::onAudioEvent(const velbric::assets::AudioEvent& event)
{
    if (event.type() != velbric::assets::AudioEvent::FINISH || _stopped || _ready) {
        return;
    }
    event.audio()->setListener(nullptr);
    _ready = true;
    for (auto& button : _buttons->getNodesByClass<velbric::ui::Button>()) {
        button->setTouchable(true);
    }
    audio(*_data, _lines.chooseLevel)->play();
    _delays.after(_lines.firstPrompt, this, [this] { prompt(); });
    if (onReady) {
        onReady();
    }
}

void LevelSelection::prompt()
{
    if (_stopped || disposed()) {
        return;
    }
    const Prompt& p = _lines.prompts.at(static_cast<std::size_t>(_rotation.next(2) - 1));
    audio(*_data, p.line)->play();
    blink(p.buttonTag);
    _delays.after(_lines.everyPrompt, this, [this] { prompt(); });
}

void LevelSelection::blink(const std::string& tag)
{
    auto button = _buttons->getNodeByTag(tag);
    if (!button) {
        return;
    }
    // Four blinks: hidden 0.1 s, then shown 0.1 s.
    for (int i = 0; i < 8; ++i) {
        const bool visible = i % 2 == 1;
        _delays.after(0.1 * i, button.get(), [button = button.get(), visible] { button->setVisible(visible); });
    }
    _delays.after(0.8, button.get(), [button = button.get()] { button->setVisible(true); });
}

}  // namespace units::shared::game
