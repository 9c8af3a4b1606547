/*
 * Records microphone blocks as compressed frames and plays such recordings back. `startRecorder`
 * opens a partial file, `deliver` queues sample blocks, `saveFrame` and `stopRecorder` turn the
 * queue into frames, and `clear` renames the partial file over the last recording, which stays
 * untouched until then. In memory mode the frames gather in `_taken` instead. Playback decodes up
 * to the first damage, plays the mono samples in stereo and ends with `AUDIO_FINISH`; without a
 * media device an animator waits out the same length.
 */
#include "velbric/media/MicRecorder.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/Error.h"
#include "base/Log.h"
#include "platform/Device.h"
#include "platform/Media.h"
#include "velbric/animator/Animator.h"
#include "velbric/core/Capabilities.h"
#include "velbric/io/IOUtil.h"

namespace velbric::media {
namespace {

// Swapping is its own inverse, so the bytes in memory come out big-endian on either kind of host.
std::uint32_t toBig(std::uint32_t v)
{
    return std::endian::native == std::endian::little ? __builtin_bswap32(v) : v;
}

std::uint32_t readBig(const std::uint8_t* p)
{
    // Built from shifts, so it needs neither an aligned pointer nor a particular host byte order.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::string partialOf(const std::string& file)
{
    return file + ".part";
}

/// Every recorder alive, for the pause of their playbacks at deactivation.
std::vector<MicRecorder*>& recorders()
{
    static std::vector<MicRecorder*> all;
    return all;
}

}  // namespace

MicRecorder::MicRecorder(std::string file) : _file(std::move(file))
{
    recorders().push_back(this);
}

MicRecorder::~MicRecorder()
{
    std::erase(recorders(), this);
    closeFile(false);
}

void MicRecorder::pauseForActivation(bool pause)
{
    const std::vector<MicRecorder*> all = recorders();
    for (MicRecorder* recorder : all) {
        if (pause && recorder->_channel && recorder->_channel->playing()) {
            // The position must be read before the channel is dropped. `_sound` is kept, because
            // the restart below needs both.
            recorder->_resumeAt = recorder->_channel->position();
            recorder->_channel->stop();  // No completion: it is not over.
            recorder->_channel = nullptr;
        } else if (!pause && recorder->_resumeAt >= 0 && recorder->_sound) {
            // Taking the position and leaving -1 makes each pause resume at most once.
            const double at = std::exchange(recorder->_resumeAt, -1);
            recorder->startChannel(at);
        }
    }
}

bool MicRecorder::isAudioFileExists() const
{
    std::error_code error;
    return std::filesystem::is_regular_file(_file, error);
}

platform::Microphone* MicRecorder::prepare()
{
    // On a desktop an opened microphone counts as permitted; a phone asks its permission service
    // at start-up, and the simulated one grants it.
    if (!platform::hasMedia()) {
        return nullptr;
    }
    platform::Microphone& mic = platform::media().microphone();
    return mic.available() ? &mic : nullptr;
}

void MicRecorder::checkPermissions()
{
    _mic = prepare();
    if (_mic == nullptr) {
        return;
    }
    // Set before the microphone starts, so that the first delivery already finds the flag.
    _probing = true;
    _mic->start(platform::Microphone::Delivery(this, [this](const std::vector<float>& s) { deliver(s); }));
}

void MicRecorder::startRecorder(bool pause)
{
    // Gives up only when the capability is absent and no microphone can be had either.
    if (!core::Capabilities::microphone() && prepare() == nullptr) {
        return;
    }
    _pause = pause;
    _playback.clear();
    // Discards a partial file that was never completed, before the same name is opened again.
    closeFile(false);
    _refused = false;
    _taken.clear();
    if (!_inMemory) {
        _out = std::fopen(partialOf(_file).c_str(), "wb");
        // A failed open does not stop the recorder: the microphone still runs, but with `_out`
        // null no frame is written and `stopRecorder` drops the queue.
        if (_out == nullptr) {
            refuse("startRecorder", std::strerror(errno));
        }
    }
    _mic = prepare();
    if (_mic != nullptr) {
        _recording = true;
        _mic->start(platform::Microphone::Delivery(this, [this](const std::vector<float>& s) { deliver(s); }));
    }
}

void MicRecorder::deliver(const std::vector<float>& samples)
{
    if (_probing) {
        _probing = false;
        // If a recording began while the probe was waiting, the microphone is still needed and
        // keeps running. The block that ended the probe then goes on to the recording check below.
        if (!_recording) {
            _mic->stop();
        }
        send(ALLOWED_ACCESS);
    }
    // Blocks that arrive during a pause are dropped, not held back, so the pause leaves no gap of
    // silence in the recording.
    if (_recording && !_pause) {
        _blocks.push_back(samples);
    }
}

// A frame is a big-endian uint32 length followed by that many bytes of raw DEFLATE, which hold
// big-endian floats. For example, 2,048 samples make 8,192 raw bytes; if they deflate to 7,000,
// the frame is 7,004 bytes long and its prefix says 7,000.
std::vector<std::uint8_t> MicRecorder::encodeFrame(const std::vector<float>& samples)
{
    std::vector<std::uint8_t> raw(samples.size() * 4);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const std::uint32_t big = toBig(std::bit_cast<std::uint32_t>(samples[i]));
        std::memcpy(raw.data() + i * 4, &big, 4);
    }
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);  // Raw DEFLATE.
    // Four bytes are reserved for the prefix, which can be filled in only after the compressed
    // length is known. The bound leaves room for the whole block in one call.
    std::vector<std::uint8_t> frame(4 + deflateBound(&z, static_cast<uLong>(raw.size())));
    z.next_in = raw.data();
    z.avail_in = static_cast<uInt>(raw.size());
    z.next_out = frame.data() + 4;
    z.avail_out = static_cast<uInt>(frame.size() - 4);
    deflate(&z, Z_FINISH);
    const auto length = static_cast<std::uint32_t>(z.total_out);
    deflateEnd(&z);
    frame.resize(4 + length);
    const std::uint32_t big = toBig(length);
    std::memcpy(frame.data(), &big, 4);
    return frame;
}

// Needs a queued block, and either memory mode or an open `_out`; both callers check this.
void MicRecorder::writeFrame()
{
    const std::vector<std::uint8_t> frame = encodeFrame(_blocks.front());
    _blocks.pop_front();
    if (_inMemory) {
        _taken.insert(_taken.end(), frame.begin(), frame.end());
        return;
    }
    // After a refusal blocks are still taken off the queue but no longer written, so the queue
    // keeps draining.
    if (!_refused && std::fwrite(frame.data(), 1, frame.size(), _out) != frame.size()) {
        refuse("saveFrame", std::strerror(errno));
    }
}

void MicRecorder::saveFrame()
{
    // Encodes at most one block per call; whatever is left waits for the next call or for
    // `stopRecorder`.
    if (!_blocks.empty() && (_out != nullptr || _inMemory)) {
        writeFrame();
    }
}

void MicRecorder::stopRecorder()
{
    if (_mic != nullptr && _recording) {
        _mic->stop();
    }
    _recording = false;
    _probing = false;
    // The microphone has been stopped, so this writes out the remaining queue. The file itself
    // stays open until `clear` completes it or another path discards it.
    while (!_blocks.empty() && (_out != nullptr || _inMemory)) {
        writeFrame();
    }
    _blocks.clear();
}

void MicRecorder::closeFile(bool complete)
{
    if (_out == nullptr) {
        return;
    }
    // The data is flushed to the system and then to the disk before the rename, so the final name
    // is not given to contents that are still only in buffers.
    const bool flushed = std::fflush(_out) == 0 && ::fsync(::fileno(_out)) == 0;
    // Kept now because `fclose` may overwrite `errno`.
    const int flushError = errno;
    const bool closed = std::fclose(_out) == 0;
    _out = nullptr;
    if (complete && !_refused && !(flushed && closed)) {
        refuse("clear", std::strerror(flushed ? errno : flushError));
    }
    std::error_code error;
    if (complete && !_refused) {
        // The rename replaces the previous recording in one step; on success there is no partial
        // file left to remove.
        std::filesystem::rename(partialOf(_file), _file, error);
        if (!error) {
            return;
        }
        refuse("clear", error.message());
    }
    // Reached when the recording is discarded, was refused or could not be renamed. The previous
    // recording is not touched.
    std::filesystem::remove(partialOf(_file), error);
}

void MicRecorder::refuse(std::string_view where, const std::string& why)
{
    // Only the first failure of a recording is logged. `startRecorder` clears the flag for the
    // next one.
    if (_refused) {
        return;
    }
    _refused = true;
    base::log::error(base::Error("MicRecorder." + std::string(where) + "()", "Cannot keep the recording",
                                 partialOf(_file) + ": " + why + "; the last recording stays")
                         .what());
}

// Walks the frames in order and stops at the first damage, returning the samples decoded so far
// together with a description. Damage is reported in the result and not thrown, so an empty
// `damage` means that the whole input was read.
MicRecorder::Reading MicRecorder::read(const std::vector<std::uint8_t>& file, std::size_t maxSamples)
{
    Reading reading;
    std::vector<float>& samples = reading.samples;
    std::size_t at = 0;
    while (at < file.size()) {
        if (file.size() - at < 4) {
            reading.damage = "a stray byte at " + std::to_string(at);
            break;
        }
        const std::uint32_t length = readBig(file.data() + at);
        // Subtracting from the file size avoids the overflow that adding a huge length to `at`
        // could cause. The check above guarantees that the four prefix bytes are there.
        if (length > file.size() - at - 4) {
            reading.damage = "the frame at " + std::to_string(at) + " is cut short";
            break;
        }
        const std::span<const std::uint8_t> block(file.data() + at + 4, length);
        std::vector<std::uint8_t> raw;
        // Each frame may inflate only to the room that is left: with 1,000 samples allowed and 900
        // held, the limit is 400 bytes. So the total never passes `maxSamples`, however many
        // frames follow.
        try {
            raw =
                io::IOUtil::decompress(block, io::Compression::Deflate, (maxSamples - samples.size()) * 4, "recording");
        } catch (const std::exception& e) {
            // Damaged, or beyond what a recording can hold.
            reading.damage = "the frame at " + std::to_string(at) + ": " + e.what();
            break;
        }
        at += 4 + length;
        if (raw.size() % 4 != 0) {
            reading.damage = "the frame at " + std::to_string(at) + " ends inside a sample";
        }
        // Whole samples are kept even when the frame ends inside one: 10 bytes give two samples,
        // and the last two bytes are ignored.
        for (std::size_t i = 0; i + 4 <= raw.size(); i += 4) {
            samples.push_back(std::bit_cast<float>(readBig(raw.data() + i)));
        }
        if (!reading.damage.empty()) {
            break;
        }
    }
    return reading;
}

std::vector<float> MicRecorder::readFrames(const std::vector<std::uint8_t>& file, std::size_t maxSamples)
{
    return read(file, maxSamples).samples;
}

void MicRecorder::playAudioFile(double volume)
{
    if (!isAudioFileExists()) {
        base::log::warning("No existe el archivo que se quiere reproducir: " + _file);
        return;
    }
    stopAudioFile();
    _playback.clear();
    // A damaged recording plays what it holds up to the damage, as a damaged page shows empty:
    // with a warning, and the playback's end comes all the same.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(_file, error);
    // The size is checked before the buffer is allocated. On either failure `_playback` stays
    // empty, and the call still goes on to `playSamples`.
    if (error || size > kMaxFileBytes) {
        base::log::warning("The recording " + _file +
                           " plays silent: " + (error ? error.message() : "it is longer than a recording can be"));
    } else {
        std::ifstream in(_file, std::ios::binary);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(in.gcount()));  // It may have shrunk meanwhile.
        _playback = readPlayback(bytes, _file);
    }
    playSamples(volume);
}

void MicRecorder::playRecording(const std::vector<std::uint8_t>& file, double volume)
{
    // Plays frames already in memory; `_file` serves here only as the name in a warning.
    stopAudioFile();
    _playback = readPlayback(file, _file);
    playSamples(volume);
}

std::vector<float> MicRecorder::readPlayback(const std::vector<std::uint8_t>& file, const std::string& name)
{
    Reading reading = read(file);
    if (!reading.damage.empty()) {
        base::log::warning("The recording " + name + " is damaged and plays up to the damage: " + reading.damage);
    }
    return std::move(reading.samples);
}

void MicRecorder::playSamples(double volume)
{
    if (!platform::hasMedia()) {
        // No device: the recording takes its time all the same.
        auto wait = base::make<animator::Animator>();
        // The number of samples divided by the sample rate is the length of the recording, so
        // `AUDIO_FINISH` comes about when real playback would have ended.
        wait->addScript(static_cast<double>(_playback.size()) / platform::Microphone::kRate, this,
                        [this] { onPlaybackEnd(); });
        wait->play();
        _silentPlayback = wait;
        return;
    }
    // Each mono sample is heard in both ears.
    std::vector<float> stereo(_playback.size() * 2);
    for (std::size_t i = 0; i < _playback.size(); ++i) {
        stereo[i * 2] = _playback[i];
        stereo[i * 2 + 1] = _playback[i];
    }
    // The sound and the volume are kept in members because resuming after a pause starts a new
    // channel from them.
    _sound = base::make<platform::SoundData>(platform::SoundSamples(stereo));
    _volume = volume;
    startChannel(0);
}

void MicRecorder::startChannel(double at)
{
    _channel = platform::media().sound().play(_sound, at, static_cast<float>(_volume));
    _channel->setOnComplete(base::Task(this, [this] { onPlaybackEnd(); }));
}

void MicRecorder::onPlaybackEnd()
{
    // The playback state is cleared before the event goes out, so a listener can start another
    // playback at once without having it wiped afterwards.
    _channel = nullptr;
    _sound = nullptr;
    _silentPlayback = nullptr;
    send(AUDIO_FINISH);
}

void MicRecorder::stopAudioFile()
{
    // Clearing the saved position and the sound keeps a later `pauseForActivation(false)` from
    // restarting a playback that was stopped on purpose.
    _resumeAt = -1;
    _sound = nullptr;
    if (_channel) {
        _channel->stop();
        _channel = nullptr;
    }
    if (_silentPlayback) {
        _silentPlayback->stop(true);
        _silentPlayback = nullptr;
    }
}

void MicRecorder::clear()
{
    // This is what keeps a recording: the partial file becomes the final one. Call it after
    // `stopRecorder`, which writes the blocks still queued.
    closeFile(true);
    stopAudioFile();
}

platform::Signal<const std::string&>::Id MicRecorder::addEventListener(std::string name, const base::Object* owner,
                                                                       std::function<void()> fn)
{
    // All events share one signal, so each listener is wrapped in a check that lets only its own
    // name through.
    return _events.add(base::Bound<void(const std::string&)>(
        owner, [name = std::move(name), fn = std::move(fn)](const std::string& sent) {
            if (sent == name) {
                fn();
            }
        }));
}

void MicRecorder::send(const std::string& name)
{
    // A listener may release the last outside reference; this one keeps the recorder alive until
    // the emit returns.
    const base::Ref<MicRecorder> hold(this);
    _events.emit(name);
}

void MicRecorder::onDispose()
{
    if (_mic != nullptr && (_recording || _probing)) {
        _mic->stop();
    }
    _recording = false;
    _probing = false;
    // A recording that `clear` has not completed by now is discarded with its partial file.
    closeFile(false);
    stopAudioFile();
    base::Object::onDispose();
}

}  // namespace velbric::media
