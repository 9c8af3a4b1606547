/*
 * Keeps a doubly linked list of audios and applies stop, pause, volume and mute to those whose
 * type is in a mask. Bulk changes go through each(), which lets an audio unlink itself while it is
 * being handled. Volume and mute are stored per type first, and only then are the listed audios
 * told to refresh. A separate record of what deactivation paused keeps the matching resume from
 * waking audios that were paused before.
 */
#include "velbric/assets/AudioManager.h"

#include <algorithm>

#include "base/Ref.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/FrameService.h"
#include "velbric/core/Game.h"

namespace velbric::assets {
namespace {

/// How the frame loop reaches the audios: stop-all for a scene removed with the stop bit, and
/// the pause and resume of deactivation and activation.
class AudioService : public core::FrameService {
public:
    void stopAll() override { AudioManager::stop(); }
    void pauseForActivation(bool pause) override { AudioManager::pause(pause, AudioType::ALL, true); }
};

AudioService gService;

}  // namespace

template <class F>
void AudioManager::each(std::int32_t types, F&& fn)
{
    for (Audio* audio = _first; audio != nullptr;) {
        Audio* following = audio->next;  // The audio may leave the list in `fn`.
        if ((audio->type() & types) != 0) {
            // Keeps the audio alive until `fn` returns, even if `fn` drops the last other
            // reference to it.
            const base::Ref<Audio> hold(audio);
            fn(*audio);
        }
        audio = following;
    }
}

void AudioManager::add(Audio* audio)
{
    if (core::Game::service(core::ServiceSlot::Audio) == nullptr) {
        core::Game::setService(core::ServiceSlot::Audio, &gService);  // Once the first audio plays.
    }
    // A lone audio has no neighbours, so only the comparison with the head recognises it. Because
    // insertion is at the head, a walk already under way does not reach the new audio.
    if (audio->prev != nullptr || audio->next != nullptr || _first == audio) {
        return;
    }
    audio->next = _first;
    if (_first != nullptr) {
        _first->prev = audio;
    }
    _first = audio;
}

void AudioManager::remove(Audio* audio)
{
    // Among listed audios only the head has no predecessor, so a second removal ends here.
    if (audio->prev == nullptr && _first != audio) {
        return;  // Not listed.
    }
    if (audio->prev != nullptr) {
        audio->prev->next = audio->next;
    } else {
        _first = audio->next;
    }
    if (audio->next != nullptr) {
        audio->next->prev = audio->prev;
    }
    audio->prev = nullptr;
    audio->next = nullptr;
}

void AudioManager::forget(Audio* audio)
{
    remove(audio);
    // The record holds plain pointers; a stale one could match a later audio at the same address.
    std::erase(_pausedFromActivation, audio);
}

void AudioManager::stop(std::int32_t types)
{
    AudioType::check(types, true);
    each(types, [](Audio& audio) { audio.stop(); });
}

bool AudioManager::playing(std::int32_t types)
{
    AudioType::check(types, true);
    for (Audio* audio = _first; audio != nullptr; audio = audio->next) {
        if ((audio->type() & types) != 0 && audio->playing()) {
            return true;
        }
    }
    return false;
}

void AudioManager::pause(bool pause, std::int32_t types, bool fromGameActivation)
{
    AudioType::check(types, true);
    if (!fromGameActivation) {
        each(types, [pause](Audio& audio) { audio.pause(pause); });
        return;
    }
    if (pause) {
        each(types, [](Audio& audio) {
            // An audio that is already paused is not recorded, and so stays paused on resume.
            if (!audio.paused()) {
                audio.pause(true);
                _pausedFromActivation.push_back(&audio);
            }
        });
        return;
    }
    each(types, [](Audio& audio) {
        if (std::find(_pausedFromActivation.begin(), _pausedFromActivation.end(), &audio) !=
            _pausedFromActivation.end()) {
            audio.pause(false);
        }
    });
    _pausedFromActivation.clear();
}

void AudioManager::setVolume(double volume, std::int32_t types)
{
    AudioType::check(types, true);
    volume = std::clamp(volume, 0.0, 1.0);
    for (std::int32_t type : {AudioType::FX, AudioType::MUSIC, AudioType::VOICE}) {
        if ((types & type) != 0) {
            // Mask 5 writes slots 0 and 2, as 1 >> 1 is 0 and 4 >> 1 is 2.
            volumes[AudioType::index(type)] = volume;
        }
    }
    each(types, [](Audio& audio) { audio.updateVolume(); });
}

double AudioManager::getVolume(std::int32_t type)
{
    // A mask is refused because it has no slot of its own: 3 >> 1 would read the one of MUSIC.
    AudioType::check(type);
    return volumes[AudioType::index(type)];
}

void AudioManager::mute(bool mute, std::int32_t types)
{
    AudioType::check(types, true);
    for (std::int32_t type : {AudioType::FX, AudioType::MUSIC, AudioType::VOICE}) {
        if ((types & type) != 0) {
            mutes[AudioType::index(type)] = mute;
        }
    }
    each(types, [](Audio& audio) { audio.updateVolume(); });
}

bool AudioManager::isMuted(std::int32_t type)
{
    AudioType::check(type);
    return mutes[AudioType::index(type)];
}

void AudioManager::reset()
{
    // Must come before the unlinking, since each() reaches only listed audios.
    stop();
    while (_first != nullptr) {
        remove(_first);
    }
    _pausedFromActivation.clear();
    volumes = {1, 1, 1};
    mutes = {false, false, false};
    observer = nullptr;
}

}  // namespace velbric::assets
