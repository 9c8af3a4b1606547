#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "platform/Sound.h"
#include "velbric/animator/Animator.h"
#include "velbric/animator/AnimatorListener.h"
#include "velbric/assets/Asset.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/assets/AudioListener.h"
#include "velbric/assets/AudioType.h"

namespace velbric::assets {

/// The sound of one locale of an audio record: its file and its length in seconds (0 = unknown).
struct AudioLocale {
    std::string file;
    double duration = 0;
};
using AudioLocales = std::map<std::string, AudioLocale, std::less<>>;

/// Samples decoded on a worker ahead of a sound's first play. Counted in `Audio::asideBytes` from
/// the end of their decoding until a play takes them or they are dropped unheard.
class AsideSamples {
public:
    explicit AsideSamples(platform::SoundSamples samples);
    AsideSamples(AsideSamples&& other) noexcept;
    AsideSamples& operator=(AsideSamples&& other) noexcept;
    AsideSamples(const AsideSamples&) = delete;
    AsideSamples& operator=(const AsideSamples&) = delete;
    ~AsideSamples();

    /// The samples, which count no longer.
    [[nodiscard]] platform::SoundSamples take();

private:
    void uncount() noexcept;
    platform::SoundSamples _samples;
};

/// The sound of an audio, shared by the audio and its duplicates: checked at load, decoded at its
/// first play, and released again when decoded sounds hold more than `Audio::kSoundBudget`.
struct AudioData {
    base::Ref<platform::SoundData> sound;  ///< Null until the first play, and once released.
    bool checked = false;                  ///< The file has been found to hold a sound.
    bool broken = false;                   ///< The file was found to hold none: reported once, silent.
    bool cut = false;                      ///< The file ends before its length: reported once.
    std::future<double> checking;          ///< A check of `checkingFile` on a worker, for the next load.
    std::string checkingFile;
    std::future<AsideSamples> decoding;  ///< The samples of `decodingFile` on a worker, for the first play.
    std::string decodingFile;
};

/// One sound of a scene file: a clip per locale, typed as effect, music or voice, played from
/// memory or (music, mostly) streamed from its file, with loops, a delayed start, fades, a delayed
/// stop, its own volume and mute, and PLAY, STOP and FINISH events. Owned by its scene data;
/// `AudioManager` lists it while it plays or waits to play.
///
/// Delays and fades run on one-shot animators, so they follow the frame step. A sound that cannot
/// be heard (no device, every voice busy, a file that cannot be decoded) still takes its time and
/// ends with FINISH, so nothing waits for it for ever. A file cut short plays what it holds and
/// the rest of its length as silence.
///
/// Loading only opens the file and reads its stream information, so a broken file is reported at
/// load; the samples are decoded when the sound first plays and kept for the next plays. When the
/// decoded samples of all audios pass `kSoundBudget`, those of sounds not playing are released,
/// the longest unplayed first, and decoded again at their next play.
class Audio : public Asset, public animator::AnimatorListener {
public:
    /// Bytes of decoded samples that audios may keep while their sounds do not play.
    static constexpr std::size_t kSoundBudget = std::size_t{16} << 20;
    /// Bytes of decoded samples that audios hold now.
    [[nodiscard]] static std::size_t residentBytes();
    /// Bytes of samples decoded aside (`decodeAside`) that no play has taken yet: outside the
    /// budget, held until the sound plays or unloads. Any thread.
    [[nodiscard]] static std::size_t asideBytes();

    Audio(std::string id, std::string tag, AudioLocales locales, std::string locale, std::int32_t type,
          bool streaming = false);
    ~Audio() override;

    /// A new audio of the same record; without streaming it shares this audio's loaded sound.
    [[nodiscard]] base::Ref<Asset> duplicate() const override;
    void setLocale(std::string_view locale) override;

    [[nodiscard]] std::int32_t type() const noexcept { return _type; }
    [[nodiscard]] bool streaming() const override { return _streaming; }
    /// Refused with a warning while the audio plays.
    void setStreaming(bool streaming);
    [[nodiscard]] bool playing() const noexcept { return _playing; }
    [[nodiscard]] bool paused() const noexcept { return _paused; }
    /// Seconds into the sound; 0 while no sound runs (paused, stopped).
    [[nodiscard]] double time() const;
    /// Seconds; warns when it is unknown (0).
    [[nodiscard]] double duration() const;

    [[nodiscard]] AudioListener* listener() const noexcept { return _listenerOwner.alive() ? _listener : nullptr; }
    template <class T>
    requires std::derived_from<T, base::Object> && std::derived_from<T, AudioListener>
    void setListener(T* listener) { bind(listener, listener); }
    template <class T>
    void setListener(const base::Ref<T>& listener)
    {
        setListener(listener.get());
    }
    void setListener(std::nullptr_t) { bind(nullptr, nullptr); }

    [[nodiscard]] double volume() const noexcept { return _volume; }
    void setVolume(double volume);
    [[nodiscard]] bool muted() const noexcept { return _muted; }
    void mute(bool mute);

    void play(std::int32_t loops = 0, bool restart = true, double fade = 0);
    void playDelayed(double delay, std::int32_t loops = 0, bool restart = true, double fade = 0);
    void pause(bool pause);
    void stop(double fade = 0);
    void stopDelayed(double delay, double fade = 0);

    // Engine-internal.
    void updateVolume();
    void onAnimatorEvent(const animator::AnimatorEvent& event) override;
    Audio* prev = nullptr;  ///< Links of the manager's list.
    Audio* next = nullptr;

    void loadResources() override;
    void unloadResources() override;
    /// Checks the file on a worker; the next `loadResources` takes the answer (or the error).
    void prefetch() override;
    /// Decodes the samples on a worker, for a sound that must start within a frame's budget: its
    /// first play takes them, waiting for them if they are still on their way, instead of decoding
    /// them itself, and needs no `loadResources` before. Does nothing for a streamed sound, one
    /// already decoded or without a device.
    void decodeAside();
    /// Whether samples decoded aside wait for the first play, or are on their way.
    [[nodiscard]] bool decodedAside() const { return _data->decoding.valid() && _data->decodingFile == file(); }
    [[nodiscard]] std::string_view className() const override { return "velbric.assets::Audio"; }

protected:
    void onDispose() override;

private:
    void bind(const base::Object* owner, AudioListener* listener);
    void dispatch(std::int32_t type);
    /// Starts the sound at `position` milliseconds, with a fade-in of `fade` seconds.
    void start(double position, double fade);
    void end(bool finished);
    void cancelFade();
    void cancelDelay();
    void dropChannel();
    void onComplete();
    /// A turn of a loop has ended and the next plays on: one loop fewer to go.
    void onTurn();
    /// True when the channel's turn ended at `reached` seconds, well before the length the scene
    /// file gives: the file was cut short. Reports it once and runs the rest as silence.
    bool endedEarly(double reached);
    /// The sound cannot be heard: run the rest of its length on the frame clock, then complete.
    void startSilence(double position);
    /// Decodes the sound for its first play (or its first since it was released).
    void decode(platform::Sound& sound);
    [[nodiscard]] std::string where(std::string_view operation) const;
    base::Ref<animator::Animator> makeFade(double from, double to, double seconds, std::int32_t interpolation);

    AudioLocales _locales;
    std::string _locale;
    std::int32_t _type;
    bool _streaming;
    std::shared_ptr<AudioData> _data;
    base::Ref<platform::SoundChannel> _channel;
    base::Ref<animator::Animator> _silence;  // Stands for the channel of a sound that cannot be heard.
    double _silenceFrom = 0;                 // Seconds into the sound where the silence began.
    bool _playing = false;
    bool _paused = false;
    double _duration = 0;
    double _pausePosition = 0;  // Milliseconds.
    std::int32_t _loops = 0;
    base::Ref<animator::Animator> _fade;
    base::Ref<animator::Animator> _delay;
    base::Weak<base::Object> _listenerOwner;
    AudioListener* _listener = nullptr;
    std::shared_ptr<AudioEvent> _event;
    double _volume = 1;
    bool _muted = false;
    bool _original = true;
};

}  // namespace velbric::assets
