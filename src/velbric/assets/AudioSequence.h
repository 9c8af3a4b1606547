#pragma once

#include <concepts>
#include <vector>

#include "base/Ref.h"
#include "velbric/animator/Animator.h"
#include "velbric/assets/Audio.h"

namespace velbric::assets {

/// Plays a list of audios one after another with a fixed silence between them, and forwards
/// their events to its own listener. It becomes the listener of its audios. Owned by the scene
/// that plays it.
class AudioSequence : public base::Object, public AudioListener {
public:
    explicit AudioSequence(std::vector<base::Ref<Audio>> audios, double silence = 0);

    template <class T>
    requires std::derived_from<T, base::Object> && std::derived_from<T, AudioListener>
    void play(T* listener) { start(listener, listener); }
    void play() { start(nullptr, nullptr); }
    void stop();
    [[nodiscard]] bool playing() const noexcept { return _index != -1; }
    /// The audios' durations with the silences between them, computed once.
    [[nodiscard]] double duration() const noexcept { return _duration; }

    void onAudioEvent(const AudioEvent& event) override;

private:
    void start(const base::Object* owner, AudioListener* listener);
    void playAt(int index);
    void dropSilence();

    std::vector<base::Ref<Audio>> _audios;
    double _silence;
    double _duration = 0;
    base::Weak<base::Object> _listenerOwner;
    AudioListener* _listener = nullptr;
    int _index = -1;
    base::Ref<animator::Animator> _animator;
};

}  // namespace velbric::assets
