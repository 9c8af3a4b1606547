/*
 * Plays audios in turn by listening to their events: a FINISH starts the next one, at once or
 * after an Animator has waited out the silence, and a STOP ends the whole sequence. `_index` is
 * the current position, or -1 when nothing plays. The sequence updates this state before it
 * forwards the event, so a listener told of the last FINISH finds playing() false.
 */
#include "velbric/assets/AudioSequence.h"

namespace velbric::assets {

AudioSequence::AudioSequence(std::vector<base::Ref<Audio>> audios, double silence)
    : _audios(std::move(audios)), _silence(silence)
{
    for (const auto& audio : _audios) {
        // Durations 2 and 3 with silence 1 add up as 2, then 3, then 6; no silence precedes the
        // first audio.
        if (_duration > 0) {
            _duration += _silence;
        }
        _duration += audio->duration();
    }
}

void AudioSequence::start(const base::Object* owner, AudioListener* listener)
{
    _listenerOwner = owner;
    _listener = listener;
    if (!_audios.empty()) {
        playAt(0);
    }
}

void AudioSequence::playAt(int index)
{
    _index = index;
    Audio& audio = *_audios[static_cast<std::size_t>(index)];
    audio.setListener(this);
    audio.play();
}

void AudioSequence::dropSilence()
{
    _animator = nullptr;
}

void AudioSequence::onAudioEvent(const AudioEvent& event)
{
    // Keeps the sequence alive if the listener lets go of it during the call.
    const base::Ref<AudioSequence> hold(this);
    if (event.type() == AudioEvent::STOP) {
        _index = -1;
        dropSilence();
    } else if (event.type() == AudioEvent::FINISH) {
        const int next = _index + 1;
        if (_index >= 0 && next < static_cast<int>(_audios.size())) {
            // Advanced before the wait, so playing() stays true during the silence.
            _index = next;
            if (_silence <= 0) {
                playAt(next);
            } else {
                auto wait = base::make<animator::Animator>();
                wait->addScript(_silence, this, [this, next] { playAt(next); });
                wait->play();
                _animator = wait;
            }
        } else {
            _index = -1;
            dropSilence();
        }
    }
    if (_listener != nullptr && _listenerOwner.alive()) {
        const base::Ref<base::Object> owner(_listenerOwner.peek());
        _listener->onAudioEvent(event);
    }
}

void AudioSequence::stop()
{
    if (_animator) {
        _animator->reset();
        _animator = nullptr;
    }
    for (const auto& audio : _audios) {
        audio->stop();
    }
    _index = -1;
}

}  // namespace velbric::assets
