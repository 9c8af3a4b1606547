#include "units/shared/Recorder.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/Log.h"
#include "platform/WholeFile.h"
#include "velbric/core/Capabilities.h"
#include "velbric/media/MicRecorder.h"

namespace units::shared {

Recorder::Recorder(const base::Object* owner, std::string file, std::string scratch)
    : _owner(owner), _file(std::move(file)), _scratch(std::move(scratch))
{
    _microphone = velbric::core::Capabilities::microphone();
    _kept = base::make<velbric::media::MicRecorder>(_file);
    _take = _scratch.empty() ? _kept : base::make<velbric::media::MicRecorder>(_scratch);
    _allowedListener = _kept->addEventListener(velbric::media::MicRecorder::ALLOWED_ACCESS, _owner, [this] {
        _allowed = true;
        if (_allowedHook) {
            _allowedHook();
        }
    });
    _playedListener = _kept->addEventListener(velbric::media::MicRecorder::AUDIO_FINISH, _owner, [this] {
        if (_playedHook) {
            _playedHook();
        }
    });
}

Recorder::~Recorder()
{
    release();
}

void Recorder::probe()
{
    if (_kept) {
        _kept->checkPermissions();
    }
}

bool Recorder::exists() const
{
    return _kept && _kept->isAudioFileExists();
}

double Recorder::level() const
{
    const platform::Microphone* mic = _take ? _take->mic() : nullptr;
    return mic != nullptr ? mic->activity() / 100.0 : 0;
}

void Recorder::start()
{
    if (!_allowed || recording() || !_take) {
        return;
    }
    _time = 0;
    _take->startRecorder();
}

bool Recorder::update(double elapsed)
{
    if (!_allowed || !recording() || !_take) {
        return false;
    }
    _take->saveFrame();
    _time += elapsed;
    return _time >= kLimit;
}

void Recorder::finish(bool keep)
{
    if (!recording() || !_take) {
        return;
    }
    _time = -1;
    _take->stopRecorder();
    _take->clear();
    if (_take == _kept || !keep) {
        return;
    }
    // The take is whole on disk: it replaces the kept one in one step, or not at all.
    try {
        std::ifstream in(_scratch, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!in.eof() && in.fail()) {
            throw std::runtime_error("cannot read " + _scratch);
        }
        platform::writeWhole(_file, bytes, "Recorder.finish()");
    } catch (const std::exception& e) {
        base::log::error(std::string("The recording could not be kept: ") + e.what());
    }
}

void Recorder::play(double volume)
{
    if (_kept) {
        _kept->playAudioFile(volume);  // A missing file plays nothing.
    }
}

void Recorder::stopPlayback()
{
    if (_kept) {
        _kept->stopAudioFile();
        _kept->clear();
    }
}

void Recorder::close()
{
    if (_kept) {
        _kept->clear();
    }
}

void Recorder::stopListening()
{
    if (_kept) {
        _kept->removeEventListener(_allowedListener);
        _kept->removeEventListener(_playedListener);
    }
}

void Recorder::release()
{
    stopListening();
    if (_take && _take != _kept) {
        _take->dispose();
    }
    if (_kept) {
        _kept->dispose();
    }
    _take = nullptr;
    _kept = nullptr;
    _time = -1;
}

}  // namespace units::shared
