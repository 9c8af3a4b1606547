/*
 * Plays one sound through the platform mixer, or as timed silence when it cannot be heard. The
 * play calls lead to start, which opens a stream or decodes the samples, replaces the old channel
 * and lists the audio with AudioManager; mixer and animator callbacks then lead through onTurn,
 * onComplete and updateVolume to end, which sends the closing event. Duplicates that do not stream
 * share one AudioData, so a check, a decoding or a release by one holds for the others. Workers
 * only check and decode files; their futures are taken up by the next load or play.
 */
#include "velbric/assets/Audio.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <list>
#include <utility>

#include "base/Error.h"
#include "base/Log.h"
#include "platform/Journal.h"
#include "platform/Media.h"
#include "platform/WorkerPool.h"
#include "platform/ffmpeg/AudioReader.h"
#include "velbric/animator/Keyframe.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/io/FileStream.h"

namespace velbric::assets {
namespace {

constexpr const char* kFade = "fade";
/// Seconds that a sound may end before the length its scene file gives: decoders may drop a few
/// frames of padding at either end.
constexpr double kCutTolerance = 0.1;

/// The mixer's turns for a loop count: `loops > 1` turns, for ever when negative, else one.
std::int32_t turnsOf(std::int32_t loops)
{
    return loops < 0 ? -1 : std::max(loops, 1);
}

platform::Sound* output()
{
    return platform::hasMedia() ? &platform::media().sound() : nullptr;
}

const AudioLocale& localeOf(const AudioLocales& locales, std::string_view locale)
{
    // Static, because the function returns a reference. A locale that is not in the map gives an
    // empty file and a duration of 0, which means unknown.
    static const AudioLocale kNone;
    const auto found = locales.find(locale);
    return found != locales.end() ? found->second : kNone;
}

// Every decoded sound, the longest unplayed first. Application thread only.
std::list<std::weak_ptr<AudioData>>& decoded()
{
    static std::list<std::weak_ptr<AudioData>> list;
    return list;
}

/// Puts `data` last: played most recently.
void remember(const std::shared_ptr<AudioData>& data)
{
    auto& list = decoded();
    list.remove_if([&](const std::weak_ptr<AudioData>& entry) {
        const auto held = entry.lock();
        return !held || held == data;
    });
    list.push_back(data);
}

/// Releases the samples of sounds not playing, the longest unplayed first, until those left fit
/// the budget. A playing sound's samples are held by its channel too.
void trim()
{
    // Entries without samples were not counted in this total, so dropping them below subtracts
    // nothing.
    std::size_t total = Audio::residentBytes();
    auto& list = decoded();
    for (auto it = list.begin(); it != list.end() && total > Audio::kSoundBudget;) {
        const auto held = it->lock();
        if (!held || !held->sound) {
            it = list.erase(it);
        } else if (held->sound->refCount() == 1) {
            // One reference means that only the AudioData holds the samples and no channel plays
            // them. Its checked flag stays set, so the next play decodes again without another
            // load.
            total -= held->sound->bytes();
            held->sound = nullptr;
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

// Atomic, since samples are counted in on the worker that decoded them and counted out wherever
// they are taken or dropped.
std::atomic<std::size_t>& asideTotal()
{
    static std::atomic<std::size_t> total{0};
    return total;
}

}  // namespace

AsideSamples::AsideSamples(platform::SoundSamples samples) : _samples(std::move(samples))
{
    asideTotal() += _samples.bytes();
}

// The total stays as it is: the count moves with the samples, and the emptied source has none left
// to subtract when it is destroyed.
AsideSamples::AsideSamples(AsideSamples&& other) noexcept : _samples(std::exchange(other._samples, {})) {}

AsideSamples& AsideSamples::operator=(AsideSamples&& other) noexcept
{
    if (this != &other) {
        // The samples about to be overwritten leave the total first, while their size can still be
        // read.
        uncount();
        _samples = std::exchange(other._samples, {});
    }
    return *this;
}

AsideSamples::~AsideSamples()
{
    uncount();
}

void AsideSamples::uncount() noexcept
{
    asideTotal() -= _samples.bytes();
}

platform::SoundSamples AsideSamples::take()
{
    // Must come before the exchange, because uncount reads the size from the samples still held
    // here.
    uncount();
    return std::exchange(_samples, {});
}

std::size_t Audio::asideBytes()
{
    return asideTotal().load();
}

std::size_t Audio::residentBytes()
{
    std::size_t total = 0;
    for (const auto& entry : decoded()) {
        const auto held = entry.lock();
        if (held && held->sound) {
            total += held->sound->bytes();
        }
    }
    return total;
}

Audio::Audio(std::string id, std::string tag, AudioLocales locales, std::string locale, std::int32_t type,
             bool streaming)
    : Asset(std::move(id), std::move(tag)),
      _locales(std::move(locales)),
      _locale(std::move(locale)),
      _type(type),
      _streaming(streaming),
      _data(std::make_shared<AudioData>())
{
    AudioType::check(type);
    const AudioLocale& current = localeOf(_locales, _locale);
    setFile(current.file);
    _duration = current.duration;
}

Audio::~Audio()
{
    AudioManager::forget(this);
}

base::Ref<Asset> Audio::duplicate() const
{
    auto copy = base::make<Audio>(id(), tag(), _locales, _locale, _type, _streaming);
    if (!_streaming) {
        // A streaming copy keeps the empty AudioData of its constructor, as each stream belongs to
        // one channel.
        copy->_data = _data;
    }
    // The length may have been found by a load or a play rather than given by the record, so it is
    // copied too.
    copy->_duration = _duration;
    // Keeps onDispose of the copy from unloading the sound that it shares with others.
    copy->_original = false;
    return copy;
}

std::string Audio::where(std::string_view operation) const
{
    return "Audio." + std::string(operation) + "()";
}

void Audio::setLocale(std::string_view locale)
{
    if (locale != _locale) {
        const AudioLocale& next = localeOf(_locales, locale);
        // Two locales may name the same file; the loaded sound then stays and plays on. Otherwise
        // the new file is set before the reload, which reads file(), and a sound that was never
        // checked is left for a later load.
        if (next.file != file()) {
            setFile(next.file);
            _duration = next.duration;
            if (_data->checked) {
                unloadResources();
                loadResources();
            }
        }
    }
    _locale = std::string(locale);
}

void Audio::setStreaming(bool streaming)
{
    if (_playing) {
        base::log::warning(where("streaming") + ": " + id() + " - audio is playing");
        return;
    }
    _streaming = streaming;
}

double Audio::time() const
{
    if (_channel) {
        return _channel->position();
    }
    if (_silence) {
        return _silenceFrom + _silence->time();
    }
    return 0;
}

double Audio::duration() const
{
    if (_duration == 0) {
        base::log::warning(where("duration") + ": duration unknown - " + id() + " " + file());
    }
    return _duration;
}

void Audio::bind(const base::Object* owner, AudioListener* listener)
{
    _listenerOwner = owner;
    _listener = listener;
    _event = listener != nullptr ? std::make_shared<AudioEvent>(this) : nullptr;
}

void Audio::dispatch(std::int32_t type)
{
    if (AudioManager::observer) {
        AudioManager::observer(*this, type);
    }
    AudioListener* target = listener();
    if (target == nullptr || !_event) {
        return;
    }
    const std::shared_ptr<AudioEvent> event = _event;  // Kept if the listener changes in the call.
    // The listener may drop the last reference to itself or to this audio during the call, so both
    // are held until it returns.
    const base::Ref<base::Object> hold(_listenerOwner.peek());
    const base::Ref<Audio> self(this);
    event->_type = type;
    target->onAudioEvent(*event);
}

void Audio::setVolume(double volume)
{
    _volume = std::clamp(volume, 0.0, 1.0);
    updateVolume();
}

void Audio::mute(bool mute)
{
    _muted = mute;
    updateVolume();
}

void Audio::play(std::int32_t loops, bool restart, double fade)
{
    playDelayed(0, loops, restart, fade);
}

void Audio::playDelayed(double delay, std::int32_t loops, bool restart, double fade)
{
    // A new play replaces a delayed play or stop that still waits. When the delay itself calls
    // play, this stops the animator that is running the script, which cancelDelay keeps alive
    // meanwhile.
    cancelDelay();
    if (delay == 0) {
        _loops = loops;
        if (restart || !_playing) {
            start(0, fade);
            platform::journal::note("audio", id());
            dispatch(AudioEvent::PLAY);
        } else if (_channel) {
            // Without restart, a running sound only gets a new loop count and sends no PLAY. A
            // paused one has no channel; it uses the new _loops when it resumes.
            _channel->setTurns(turnsOf(loops));
        }
        return;
    }
    auto wait = base::make<animator::Animator>();
    wait->addScript(delay, this, [this, loops, restart, fade] { play(loops, restart, fade); });
    wait->play();
    _delay = wait;
    AudioManager::add(this);
}

base::Ref<animator::Animator> Audio::makeFade(double from, double to, double seconds, std::int32_t interpolation)
{
    auto fade = base::make<animator::Animator>();
    fade->addProperty(kFade).addKeyframe(0, from, interpolation).addKeyframe(seconds, to, interpolation);
    fade->setListener(this);
    // Progress events bring each step of the fade to onAnimatorEvent, which applies it to the
    // channel.
    fade->setListenerProgress(true);
    return fade;
}

void Audio::start(double position, double fade)
{
    // The new stream or samples are made ready before the old channel is dropped. A failure on the
    // way leaves audible false, and the sound runs as silence. The position is in milliseconds and
    // the mixer takes seconds: 2500 becomes 2.5. No PLAY is sent here, so loops and resumes can
    // call this unnoticed by the listener.
    const base::Ref<Audio> self(this);
    platform::Sound* sound = output();
    std::unique_ptr<platform::SoundSource> stream;
    bool audible = sound != nullptr && !_data->broken;
    if (audible) {
        try {
            if (_streaming) {
                stream = sound->openStream(file());
                if (_duration == 0) {
                    _duration = stream->duration();
                }
            } else if (!_data->sound) {
                // Samples decoded aside need no check: they give the length themselves.
                const bool aside = _data->decoding.valid() && _data->decodingFile == file();
                if (!_data->checked && !aside) {
                    base::log::warning(where("play") + ": resources not loaded - " + id() + " " + file());
                    loadResources();
                }
                decode(*sound);
            } else {
                remember(_data);
            }
        } catch (const std::exception& e) {
            // Reported, and played as silence of its length: whoever waits for it goes on.
            base::log::error(std::string(e.what()));
            audible = false;
        }
    }
    cancelFade();
    dropChannel();
    _pausePosition = position;
    if (audible) {
        // The mixer plays the loops itself, each turn joined to the last on the very sample.
        _channel = _streaming ? sound->play(std::move(stream), position / 1000, 0.0F, turnsOf(_loops))
                              : sound->play(_data->sound, position / 1000, 0.0F, turnsOf(_loops));
        if (fade > 0) {
            _fade = makeFade(0.0, 1.0, fade, animator::Keyframe::LINEAR);
            _fade->play();
        }
        // The channel was started at volume 0; this sets the real one, with a fade-in already in
        // place so that its first value counts.
        updateVolume();
        _channel->setOnComplete(base::Task(this, [this] { onComplete(); }));
        _channel->setOnTurn(base::Task(this, [this] { onTurn(); }));
        trim();  // After the channel holds the samples, so that they stay.
    } else {
        startSilence(position / 1000);
    }
    AudioManager::add(this);
    _playing = true;
    _paused = false;
}

void Audio::startSilence(double position)
{
    _silenceFrom = position;
    auto silence = base::make<animator::Animator>();
    // With a length of 5 s and a position of 2 s, the silence takes 3 s. An unknown length of 0
    // gives a wait of 0.
    silence->addScript(std::max(0.0, _duration - position), this, [this] { onComplete(); });
    silence->play();
    _silence = silence;
}

void Audio::dropChannel()
{
    if (_channel) {
        // Cleared before the stop, so that a channel dropped on purpose cannot count as a sound
        // that completed.
        _channel->setOnComplete({});
        _channel->stop();
        _channel = nullptr;
    }
    if (_silence) {
        const base::Ref<animator::Animator> silence = std::move(_silence);
        _silence = nullptr;
        silence->stop(true);
    }
}

void Audio::cancelFade()
{
    if (_fade) {
        const base::Ref<animator::Animator> fade = std::move(_fade);  // Detached first: its last events change nothing.
        _fade = nullptr;
        fade->stop();
    }
}

void Audio::cancelDelay()
{
    if (_delay) {
        const base::Ref<animator::Animator> delay = std::move(_delay);
        _delay = nullptr;
        delay->stop(true);
    }
}

void Audio::onAnimatorEvent(const animator::AnimatorEvent& event)
{
    // STOP is left out because a fade that is cut off must not be taken for one that reached its
    // end. Events of a fade already detached from _fade are ignored as well.
    if (_fade && event.animator() == _fade.get() && event.type() != animator::AnimatorEvent::STOP) {
        updateVolume();
    }
}

void Audio::updateVolume()
{
    double factor = 1;
    if (_fade) {
        factor = _fade->getProperty(kFade)->value();
        // A fade that has run out is dropped here. If it ended at 0 it was a fade-out, so the
        // audio ends with STOP; this comes before the channel test, so a silent sound fades out
        // and ends too.
        if (!_fade->playing()) {
            _fade = nullptr;
            if (factor == 0) {
                end(false);
                return;
            }
        }
    }
    if (!_channel) {
        return;
    }
    const std::size_t index = AudioType::index(_type);
    const bool silent = AudioManager::mutes[index] || _muted;
    // The factors multiply: a volume of 0.5, halfway through a linear fade, with 0.8 for its type
    // gives 0.2. Muting only sets 0, and the sound runs on.
    _channel->setVolume(silent ? 0.0F : static_cast<float>(_volume * factor * AudioManager::volumes[index]));
}

void Audio::onTurn()
{
    if (!_playing || !_channel || endedEarly(_channel->turnEnd())) {
        return;
    }
    // Keeps _loops at the turns still to play, so that a resume asks the mixer for the right
    // number. After play(3) it is 2 once the first turn ends, then 1.
    if (_loops > 1) {
        --_loops;
    }
}

void Audio::onComplete()
{
    if (!_playing || (_channel && endedEarly(_channel->position()))) {
        return;
    }
    // A silence lasts one turn, so its loops start over here. After play(3) it restarts twice,
    // with _loops at 2 and then 1, and the third completion sends FINISH.
    if (_loops < 0 || _loops > 1) {
        if (_loops > 1) {
            --_loops;
        }
        start(0, 0);
        return;
    }
    end(true);
}

bool Audio::endedEarly(double reached)
{
    // For a length of 5 s, reaching 4.95 s is a normal end, while 3 s leaves 2 s of silence to
    // run. An unknown length of 0 never counts as early.
    if (_duration - reached <= kCutTolerance) {
        return false;
    }
    if (!_data->cut) {
        _data->cut = true;
        base::log::error(
            base::Error(where("play"), id(),
                        fmt::format("{}: the file ends at {:.2f} s of its {:.2f} s", file(), reached, _duration))
                .what());
    }
    // dropChannel also drops a silence, so it has to run before the new one starts.
    dropChannel();
    startSilence(reached);
    return true;
}

void Audio::end(bool finished)
{
    // Leaving the manager's list or the event may release the last reference. The state is cleared
    // before the event goes out, so a listener can play the audio again from its handler.
    const base::Ref<Audio> self(this);
    _playing = false;
    _paused = false;
    AudioManager::remove(this);
    cancelFade();
    dropChannel();  // A stream goes with its channel; the next play opens it again.
    dispatch(finished ? AudioEvent::FINISH : AudioEvent::STOP);
}

void Audio::stop(double fade)
{
    cancelDelay();
    if (_playing) {
        cancelFade();
        if (fade <= 0) {
            end(false);
        } else {
            // The sound stays playing during the fade; updateVolume ends it and sends STOP once
            // the value has reached 0.
            _fade = makeFade(1.0, 0.0, fade, animator::Keyframe::SMOOTH);
            _fade->play();
        }
    }
    _paused = false;
}

void Audio::stopDelayed(double delay, double fade)
{
    if (delay == 0) {
        stop(fade);
        return;
    }
    if (!_playing) {
        return;
    }
    // A delayed stop and a delayed play share _delay, so while the sound plays the later request
    // replaces the earlier.
    cancelDelay();
    auto wait = base::make<animator::Animator>();
    wait->addScript(delay, this, [this, fade] { stop(fade); });
    wait->play();
    _delay = wait;
}

void Audio::pause(bool pause)
{
    const bool wasPaused = _paused;
    _paused = pause;
    if (!_playing) {
        return;
    }
    if (pause) {
        cancelFade();
        // A second pause finds neither channel nor silence and keeps the stored position, as
        // time() would now give 0. Paused at 2.5 s, it stores 2500, and resuming starts there at
        // full fade level.
        if (_channel || _silence) {
            _pausePosition = time() * 1000;
            dropChannel();
        }
    } else if (wasPaused) {
        start(_pausePosition, 0);
    }
}

void Audio::decode(platform::Sound& sound)
{
    try {
        if (_data->decoding.valid() && _data->decodingFile == file()) {
            // Moved out first, so that the stored future is empty even if get throws. The get call
            // waits when the worker is not done.
            auto decoding = std::move(_data->decoding);
            _data->sound = base::make<platform::SoundData>(decoding.get().take());  // Throws what the decoding threw.
        } else {
            // Whatever was decoded aside for another file, such as that of an earlier locale, is
            // dropped.
            _data->decoding = {};
            _data->sound = sound.decodeFile(file());
        }
    } catch (const std::exception& e) {
        throw base::Error(where("play"), id(), file() + ": " + e.what());
    }
    if (_duration == 0) {
        _duration = _data->sound->duration();
    }
    remember(_data);
}

void Audio::loadResources()
{
    if (_streaming || _data->checked) {
        return;
    }
    try {
        double seconds = 0;
        if (_data->checking.valid() && _data->checkingFile == file()) {
            auto checking = std::move(_data->checking);
            seconds = checking.get();  // Throws what the check threw.
        } else {
            _data->checking = {};
            {
                // The scope closes the file again before the device's check opens it.
                const io::FileStream exists(file());
            }
            platform::Sound* sound = output();
            if (sound == nullptr) {
                return;  // Nothing to decode for: the audio plays as silence of its length.
            }
            seconds = sound->check(file());
        }
        if (_duration == 0) {
            _duration = seconds;
        }
        _data->checked = true;
    } catch (const std::exception& e) {
        // Makes start choose silence without trying the file again, until unloadResources clears
        // the flag.
        _data->broken = true;
        throw base::Error(where("loadResources"), id(), file() + ": " + e.what());
    }
}

void Audio::prefetch()
{
    if (_streaming || _data->checked || _data->checking.valid() || output() == nullptr) {
        return;
    }
    // The device's check, which reads only the file and so may run beside the loop.
    _data->checkingFile = file();
    _data->checking = platform::WorkerPool::shared().run([path = file()] {
        {
            const io::FileStream exists(path);
        }
        return platform::ffmpeg::AudioReader::check(path);
    });
}

void Audio::decodeAside()
{
    if (_streaming || _data->sound || _data->broken || output() == nullptr ||
        (_data->decoding.valid() && _data->decodingFile == file())) {
        return;
    }
    // The reader touches nothing of the engine; the samples become a sound at the first play.
    _data->decodingFile = file();
    // The job has its own copy of the path, so it does not depend on this audio living until it
    // ends.
    _data->decoding = platform::WorkerPool::shared().run(
        [path = file()] { return AsideSamples(platform::ffmpeg::AudioReader::fromFile(path)->readAll()); });
}

void Audio::unloadResources()
{
    // Stopped first, so that this audio's channel no longer holds the samples. Clearing broken
    // below lets a later load try the file anew.
    stop();
    _data->sound = nullptr;
    _data->decoding = {};
    _data->checking = {};
    _data->checked = false;
    _data->broken = false;
}

void Audio::onDispose()
{
    // Unbound before the stop, so the listener gets no STOP from an audio being disposed; the
    // manager's observer still does.
    bind(nullptr, nullptr);
    stop();
    if (_original) {
        unloadResources();
    }
    // Leaves the shared data to the duplicates and keeps _data non-null, which the other methods
    // rely on.
    _data = std::make_shared<AudioData>();
    Asset::onDispose();
}

}  // namespace velbric::assets
