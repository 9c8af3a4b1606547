/*
 * Records into memory through a microphone recorder and passes kept takes to the work saver.
 * `probe` asks for access, whose event sets `_allowed`; until then `start` does nothing. `update`
 * captures a block per call until `finish` takes the bytes out. `_time` doubles as the state:
 * negative when idle, zero or more while recording.
 */
#include "units/shared/Recorder.h"

#include "kidora/WorkSaver.h"
#include "velbric/core/Capabilities.h"
#include "velbric/media/MicRecorder.h"

namespace units::shared {

Recorder::Recorder(const base::Object* owner, std::string file) : _owner(owner)
{
    _microphone = velbric::core::Capabilities::microphone();
    open(std::move(file));
}

Recorder::~Recorder()
{
    release();
}

void Recorder::open(std::string file)
{
    // Releasing first detaches the old listeners and sets `_time` to -1, so a take under way is
    // dropped unsaved.
    release();
    _file = std::move(file);
    _mic = base::make<velbric::media::MicRecorder>(_file);
    _mic->setInMemory(true);  // Kept through the saver, or by the caller.
    listen();
    if (_probed && !_allowed) {
        _mic->checkPermissions();  // The answer had not come for the file before.
    }
}

void Recorder::listen()
{
    // The hook is looked up when the event fires, so it may be set after construction.
    _allowedListener = _mic->addEventListener(velbric::media::MicRecorder::ALLOWED_ACCESS, _owner, [this] {
        _allowed = true;
        if (_allowedHook) {
            _allowedHook();
        }
    });
    _playedListener = _mic->addEventListener(velbric::media::MicRecorder::AUDIO_FINISH, _owner, [this] {
        if (_playedHook) {
            _playedHook();
        }
    });
}

void Recorder::probe()
{
    if (_mic) {
        _probed = true;
        _mic->checkPermissions();
    }
}

bool Recorder::exists() const
{
    return _mic && !_file.empty() && kidora::WorkSaver::workExists(_file);
}

double Recorder::level() const
{
    const platform::Microphone* mic = _mic ? _mic->mic() : nullptr;
    // An activity of 50 gives 0.5.
    return mic != nullptr ? mic->activity() / 100.0 : 0;
}

void Recorder::start()
{
    if (!_allowed || recording() || !_mic) {
        return;
    }
    _time = 0;
    _mic->startRecorder();
}

bool Recorder::update(double elapsed)
{
    if (!_allowed || !recording() || !_mic) {
        return false;
    }
    _mic->saveFrame();
    _time += elapsed;
    // Only reports the limit; recording runs on until `finish`. From 29.99, a step of 0.02 gives
    // 30.01, hence true.
    return _time >= kLimit;
}

Recorder::Take Recorder::finish(bool keep)
{
    if (!recording() || !_mic) {
        return {};
    }
    // From here `recording()` is false, even for code that the stop below may run.
    _time = -1;
    _mic->stopRecorder();
    Take take{.bytes = _mic->takeRecording()};
    _mic->clear();
    // Returning before the save leaves the earlier recording in place.
    if (!keep || take.bytes.empty()) {
        return {};
    }
    if (!_file.empty()) {
        // Written whole in place of the one before, or kept by the saver until storage takes it.
        take.saved = kidora::WorkSaver::saveWork(_file, take.bytes, "Recorder.finish()");
    }
    return take;
}

void Recorder::play(double volume)
{
    if (!_mic) {
        return;
    }
    // A take that storage refused is held by the saver, and the file could only give an older one
    // or none.
    if (const std::vector<std::uint8_t>* kept = kidora::WorkSaver::keptWork(_file)) {
        _mic->playRecording(*kept, volume);
    } else {
        _mic->playAudioFile(volume);  // A missing file plays nothing.
    }
}

void Recorder::play(const std::vector<std::uint8_t>& recording, double volume)
{
    if (_mic) {
        _mic->playRecording(recording, volume);
    }
}

void Recorder::stopPlayback()
{
    if (_mic) {
        _mic->stopAudioFile();
        _mic->clear();
    }
}

void Recorder::close()
{
    if (_mic) {
        _mic->clear();
    }
}

void Recorder::stopListening()
{
    if (_mic) {
        _mic->removeEventListener(_allowedListener);
        _mic->removeEventListener(_playedListener);
    }
}

void Recorder::release()
{
    // Listeners go before the dispose, so nothing it raises reaches the owner. A repeated call
    // finds no recorder and only resets `_time`.
    stopListening();
    if (_mic) {
        _mic->dispose();
    }
    _mic = nullptr;
    _time = -1;
}

}  // namespace units::shared
