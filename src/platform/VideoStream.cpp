/*
 * Plays video files against a clock, with decoding kept a little ahead of what is shown. On a
 * threaded stream the application queues open, seek and close commands, and a worker carries them
 * out, decodes pictures and sound, and converts pictures to RGBA where that was asked for.
 * `picture()` takes the picture due at the clock's present time, while `pump()` moves the state on
 * and calls the application back. The two threads meet in `_shared`, which `_lock` guards; each
 * command raises a generation number, so work begun before it is recognised as out of date.
 * Without a worker, `picture()` decodes on the caller's thread and there is no sound.
 */
#include "platform/VideoStream.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "base/Log.h"
#include "platform/ffmpeg/VideoReader.h"

namespace platform {

/// A video's sound between the worker that decodes it and the mixer that plays it.
class VideoAudio {
public:
    void push(const std::vector<float>& samples)
    {
        std::lock_guard guard(_lock);
        _samples.insert(_samples.end(), samples.begin(), samples.end());
    }
    void clear()
    {
        std::lock_guard guard(_lock);
        _samples.clear();
    }
    // Reports the full count even when the queue runs short, because a smaller count would tell
    // the mixer that the sound has ended. With 300 frames queued and 512 asked for, 600 floats are
    // copied, 424 zeros follow and 512 is returned. The sound therefore ends only when the stream
    // stops its channel.
    std::size_t read(float* out, std::size_t frames)
    {
        std::lock_guard guard(_lock);
        const std::size_t n = std::min(frames, _samples.size() / 2);
        std::copy_n(_samples.begin(), n * 2, out);
        _samples.erase(_samples.begin(), _samples.begin() + static_cast<std::ptrdiff_t>(n * 2));
        std::fill(out + n * 2, out + frames * 2, 0.0F);  // Waiting for the worker: silence.
        return frames;
    }

private:
    std::mutex _lock;
    std::deque<float> _samples;
};

namespace {

// The pictures decoded ahead hold about this many bytes, and from 2 to 8 pictures: a 1024 x 768
// film keeps 4 planar pictures ahead (1.2 MiB each), 160 ms at 25 pictures a second, or 2 to be
// converted to RGBA (3 MiB each). A picture decodes in a few milliseconds; twice as many ahead
// held 5 MiB more for each film a screen plays.
constexpr std::size_t kAheadBytes = std::size_t{5} * 1024 * 1024;
constexpr std::size_t kLeastAhead = 2;
constexpr std::size_t kMostAhead = 8;
constexpr std::size_t kSpares = 1;  // Enough for the worker to decode into while one is shown.

/// How many pictures to decode ahead, for pictures of `bytes` each (0: none decoded yet).
std::size_t picturesAhead(std::size_t bytes)
{
    // The division rounds down before the clamp: 1920 x 1080 planar pictures (3110400 bytes) give
    // 1, raised to 2, and 320 x 240 RGBA pictures (307200 bytes) give 17, cut to 8.
    return bytes == 0 ? kLeastAhead : std::clamp(kAheadBytes / bytes, kLeastAhead, kMostAhead);
}
// The longest one call of `picture()` blocks for a first picture. When it runs out, `_fresh` stays
// set, so the next call may wait again.
constexpr auto kFreshPictureWait = std::chrono::milliseconds(150);

// Shares ownership of the queue, so the mixer can go on reading from it whatever becomes of the
// stream. Seeking does nothing here: the stream moves the sound by emptying the queue and sending
// the worker to the new place.
class VideoAudioSource : public SoundSource {
public:
    explicit VideoAudioSource(std::shared_ptr<VideoAudio> audio) : _audio(std::move(audio)) {}
    std::size_t read(float* out, std::size_t frames) override { return _audio->read(out, frames); }
    void seek(double /*seconds*/) override {}
    [[nodiscard]] double duration() const override { return 0; }

private:
    std::shared_ptr<VideoAudio> _audio;
};

}  // namespace

// Sound needs the worker to fill its queue, so an unthreaded stream drops `sound` altogether.
// `_audio` exists exactly when `_sound` is set.
VideoStream::VideoStream(const Clock& clock, Sound* sound, bool threaded)
    : _clock(clock), _sound(threaded ? sound : nullptr), _threaded(threaded)
{
    if (_sound != nullptr) {
        _audio = std::make_shared<VideoAudio>();
    }
}

VideoStream::~VideoStream()
{
    stopSound();
    if (_worker.joinable()) {
        {
            // Set under the lock: the worker holds it from testing `quit` until it waits, so the
            // notification cannot fall between the two and leave the join hanging.
            std::lock_guard guard(_lock);
            _shared.quit = true;
        }
        _wake.notify_all();
        _worker.join();
    }
}

void VideoStream::startWorker()
{
    if (!_worker.joinable()) {
        _worker = std::thread([this] { work(); });
    }
}

// Raising the generation and dropping the pictures ahead happen under one lock, so the worker can
// never add a picture of the old place to the emptied queue. Clearing `ended` lets it decode again
// after it had reached the end of a file.
void VideoStream::send(Command command)
{
    {
        std::lock_guard guard(_lock);
        command.generation = ++_shared.generation;
        _generation = command.generation;
        dropAhead();
        _shared.ended = false;
        _shared.commands.push_back(std::move(command));
    }
    if (_audio) {
        // Comes after the generation has moved on. The worker pushes sound under `_lock` and only
        // for the present generation, so no old sound can arrive behind this clearing.
        _audio->clear();
    }
    _wake.notify_all();
}

void VideoStream::play(const std::string& path)
{
    stopSound();
    _paused = false;
    _base = 0;
    // A negative `_since` means that the clock stands still at `_base`.
    _since = -1;
    _hasPicture = false;
    _fresh = true;
    _error.clear();
    _pending.clear();
    _state = State::Opening;
    if (_threaded) {
        startWorker();
        send({Command::Kind::Open, path, 0, _format});
        // `pump()` accepts only the result bearing this number, so when two files are opened in
        // quick succession the first one's outcome is ignored.
        _openGeneration = _generation;
        return;
    }
    {
        std::lock_guard guard(_lock);
        dropAhead();
        _shared.ended = false;
    }
    try {
        _inlineReader = std::make_unique<ffmpeg::VideoReader>(path, false, _format);
        _info = _inlineReader->info();
        _metadataDue = true;
        _state = State::Playing;
        // Even though the file is open already, the status waits for `pump()`, so callbacks are
        // never run from inside `play()`.
        _pending.push_back(VideoStatus::PlayStart);
        runClock(true);
    } catch (const MediaError& e) {
        _inlineReader.reset();
        _error = e.what();
        _state = State::Failed;
        _pending.push_back(VideoStatus::Failed);
    }
}

void VideoStream::pause()
{
    if (!_paused) {
        _paused = true;
        runClock(false);
        stopSound();
    }
}

// Moves a standing clock back, never forward, and leaves a running one alone. Standing at 5.0, a
// call with 4.96 sets 4.96 and one with 5.2 changes nothing.
void VideoStream::holdAt(double seconds)
{
    if (_since < 0 && seconds < _base) {
        _base = std::max(0.0, seconds);
    }
}

void VideoStream::resume()
{
    if (_paused) {
        _paused = false;
        // While the stream is still opening or seeking, clearing `_paused` is enough: `pump()`
        // starts the clock and the sound once that has finished.
        if (_state == State::Playing) {
            runClock(true);
            startSound();
        }
    }
}

void VideoStream::seek(double seconds)
{
    if (_state == State::Closed || _state == State::Failed) {
        return;
    }
    // The clock must stop before `_base` is set: stopping it writes the time reached into `_base`,
    // which would otherwise overwrite the target.
    runClock(false);
    _base = std::max(0.0, _info.duration > 0 ? std::min(seconds, _info.duration) : seconds);
    stopSound();
    _fresh = true;
    if (_threaded) {
        send({Command::Kind::Seek, {}, _base, _format});
        _seekGeneration = _generation;
    } else {
        {
            std::lock_guard guard(_lock);
            dropAhead();
            _shared.ended = false;
        }
        _inlineReader->seek(_base);
    }
    // A stream still opening keeps that state, and `pump()` turns to the seek once the file is
    // open. An ended one leaves its end here and plays on after the seek.
    if (_state != State::Opening) {
        _state = State::Seeking;
    }
    _pending.push_back(VideoStatus::SeekNotify);
}

// The worker only lets go of its file; the thread itself stays for the next `play()` and ends in
// the destructor. Statuses not yet reported are dropped.
void VideoStream::close()
{
    stopSound();
    if (_threaded && _state != State::Closed) {
        send({Command::Kind::Close});
    }
    _inlineReader.reset();
    _state = State::Closed;
    _paused = false;
    _since = -1;
    _base = 0;
    _hasPicture = false;
    _pending.clear();
    _metadataDue = false;
}

// Calling it twice with the same value is harmless. Stopping folds the elapsed time into `_base`:
// with a base of 2.0, started at 10.0 and stopped at 13.5, the base becomes 5.5. `time()` has to
// be read before `_since` is reset.
void VideoStream::runClock(bool run)
{
    if (run && _since < 0) {
        _since = _clock.now();
    } else if (!run && _since >= 0) {
        _base = time();
        _since = -1;
    }
}

double VideoStream::time() const
{
    double t = _base + (_since >= 0 ? _clock.now() - _since : 0);
    if (_info.duration > 0) {
        t = std::min(t, _info.duration);
    }
    return t;
}

void VideoStream::setVolume(float volume)
{
    _volume = volume;
    if (_channel) {
        _channel->setVolume(volume);
    }
}

// The conditions let it be called whenever the state may have changed without starting a second
// channel. It starts at 0 because the queue already begins at the stream's present place.
void VideoStream::startSound()
{
    if (_sound != nullptr && _info.hasSound && !_channel && _state == State::Playing && !_paused) {
        _channel = _sound->play(std::make_unique<VideoAudioSource>(_audio), 0, _volume);
    }
}

void VideoStream::stopSound()
{
    if (_channel) {
        _channel->stop();
        _channel = nullptr;
    }
}

// Gives the latest picture due by the present time, or the one shown before when nothing newer is
// due; null until there is a first one. `_serial` goes up only when the picture changes. The
// pointer is to `_current`, whose contents a later call may swap out.
VideoPicture* VideoStream::picture()
{
    if (_state == State::Closed || _state == State::Opening || _state == State::Failed) {
        return nullptr;
    }
    const double t = time();
    std::unique_lock lock(_lock);
    if (_threaded) {
        if (_fresh && (!_hasPicture || _state != State::Seeking)) {
            // After a start the last film's picture must not stay: wait briefly for the new one.
            // While a seek runs the film's own picture stays, as its time stands still meanwhile,
            // and the seek completes with its first picture decoded: waiting here for the whole
            // seek stalled a looping menu's frame (12 to 28 ms under load).
            _delivered.wait_for(lock, kFreshPictureWait, [&] {
                return (!_shared.ahead.empty() && ready(_shared.ahead.front())) ||
                       (_shared.ended && _shared.ahead.empty() && !_shared.converting);
            });
        }
    } else {
        // Reads on until a picture lies beyond the present time, which proves that the one before
        // it is the right one. At 0.05 with pictures at 0.00, 0.04 and 0.08, it stops after
        // reading 0.08; the loop below then takes 0.00 and 0.04 and leaves 0.08 queued.
        while (!_shared.ended && (_shared.ahead.empty() || _shared.ahead.back().time <= t + 1e-6)) {
            VideoPicture next = takeSpare(_format == PictureFormat::Rgba);
            bool got = false;
            try {
                got = _inlineReader->next(next, nullptr);
            } catch (const MediaError& e) {
                base::log::warning(e.what());
            }
            if (!got) {
                _shared.ended = true;
                break;
            }
            _shared.ahead.push_back(std::move(next));
        }
    }
    bool took = false;
    // After a start or seek the first picture is taken whatever its time, since it may lie a
    // little past the clock. Clearing `_fresh` then holds the following ones to their times.
    while (!_shared.ahead.empty() && ready(_shared.ahead.front()) &&
           (_fresh || _shared.ahead.front().time <= t + 1e-6)) {
        // Pictures dropped since the last one shown still count as changes on the way to this one.
        // Only the first picture taken needs them; later ones inherit them through `_current`.
        if (!took && std::exchange(_shared.unseen, false)) {
            addChanges(_shared.unseenChanges, _shared.ahead.front().changedCells);
        }
        if (took) {
            // The picture taken before this one is never shown: this one's changes count from
            // the picture shown before it.
            addChanges(_current.changedCells, _shared.ahead.front().changedCells);
        }
        // The picture shown until now goes back to the worker, which decodes into its buffers.
        std::swap(_current, _shared.ahead.front());
        _shared.spare.push_back(std::move(_shared.ahead.front()));
        _shared.ahead.pop_front();
        _fresh = false;
        took = true;
    }
    // Pictures whose time passed while they waited as planes are left out, so that the worker
    // converts the one of the present time next.
    const bool dropped = _threaded && !_fresh && dropPassed(t, false);
    lock.unlock();
    // Dropping made room in the queue or brought a new picture to its front, and the worker may be
    // asleep. Where a picture was taken, the notification below does this.
    if (dropped && !took) {
        _wake.notify_all();
    }
    if (took) {
        _hasPicture = true;
        ++_serial;
        _wake.notify_all();
    }
    return _hasPicture ? &_current : nullptr;
}

// A picture that the worker is decoding or converting at this moment is in neither list, so it is
// not counted.
std::size_t VideoStream::picturesHeld()
{
    std::lock_guard guard(_lock);
    return _shared.ahead.size() + _shared.spare.size() + (_current.empty() ? 0 : 1);
}

std::size_t VideoStream::bytesHeld()
{
    const auto held = [](const VideoPicture& picture) {
        return picture.rgba.capacity() + picture.planes[0].capacity() + picture.planes[1].capacity() +
               picture.planes[2].capacity();
    };
    std::lock_guard guard(_lock);
    std::size_t bytes = held(_current);
    for (const auto* pictures : {&_shared.spare}) {
        for (const VideoPicture& picture : *pictures) {
            bytes += held(picture);
        }
    }
    for (const VideoPicture& picture : _shared.ahead) {
        bytes += held(picture);
    }
    return bytes;
}

// Blocks until the worker has what the present time needs, or until `limit` passes; the caller is
// not told which.
void VideoStream::awaitDecoding(std::chrono::milliseconds limit)
{
    if (!_threaded || _state == State::Closed || _state == State::Failed) {
        return;
    }
    const double t = time();
    std::unique_lock lock(_lock);
    _delivered.wait_for(lock, limit, [&] {
        if (_shared.convertLater) {
            // The picture of the present time must be converted: none before it is shown.
            if (!_fresh && dropPassed(t, true)) {
                _wake.notify_all();  // The worker converts the one of the present time.
            }
            if (_shared.converting || (!_shared.ahead.empty() && !ready(_shared.ahead.front()) &&
                                       (_fresh || _shared.ahead.front().time <= t + 1e-6))) {
                return false;
            }
        }
        // A decoded picture later than the present time shows that the one due now has been
        // decoded too. A full queue or the end of the file also ends the wait, as nothing more
        // would come.
        return _shared.ended || _shared.ahead.size() >= picturesAhead(_shared.pictureBytes) ||
               (!_shared.ahead.empty() && _shared.ahead.back().time > t + 1e-6);
    });
}

void VideoStream::pump()
{
    // A callback may let go of the last reference to this stream, which must outlive the call.
    const base::Ref<VideoStream> hold(this);
    if (_threaded) {
        std::unique_lock lock(_lock);
        if (_state == State::Opening && _shared.opened == _openGeneration) {
            _info = _shared.info;
            _error = _shared.error;
            lock.unlock();
            if (!_error.empty()) {
                _state = State::Failed;
                _pending.push_back(VideoStatus::Failed);
            } else {
                _metadataDue = true;
                // A seek asked for while the file was opening has already queued its notice, and
                // the start must be reported before it.
                _pending.insert(_pending.begin(), VideoStatus::PlayStart);
                // Opened as 7 and sought as 8, the stream goes on to seek; a seek left from an
                // earlier film has a number below 7 and is ignored.
                _state = _seekGeneration > _openGeneration ? State::Seeking : State::Playing;
                _fresh = true;
                if (_state == State::Playing) {
                    runClock(!_paused);
                    startSound();
                }
            }
            lock.lock();
        }
        if (_state == State::Seeking && _shared.sought == _seekGeneration) {
            lock.unlock();
            _state = State::Playing;
            _pending.push_back(VideoStatus::SeekComplete);
            runClock(!_paused);
            startSound();
        }
    } else if (_state == State::Seeking) {
        _state = State::Playing;
        _pending.push_back(VideoStatus::SeekComplete);
        runClock(!_paused);
    }
    if (_state == State::Playing) {
        bool atEnd = false;
        // With a known length the clock decides the end, so the last picture stays for its full
        // time. Otherwise the end comes once all pictures are taken; one being converted is out of
        // the queue but still to be shown.
        if (_info.duration > 0) {
            atEnd = time() >= _info.duration;
        } else {
            std::lock_guard guard(_lock);
            atEnd = _shared.ended && _shared.ahead.empty() && !_shared.converting;
        }
        if (atEnd) {
            runClock(false);
            stopSound();
            _state = State::Ended;
            _pending.push_back(VideoStatus::PlayComplete);
        }
    }
    if (_metadataDue) {
        _metadataDue = false;
        _onMetadata(_info);
    }
    // Taken out before the calls, as a callback may play, seek or close and so change `_pending`.
    // What it adds is reported by the next `pump()`.
    const std::vector<VideoStatus> statuses = std::exchange(_pending, {});
    for (VideoStatus s : statuses) {
        _onStatus(s);
    }
}

void VideoStream::work()
{
    std::unique_ptr<ffmpeg::VideoReader> reader;
    std::unique_lock lock(_lock);
    while (!_shared.quit) {
        if (!step(lock, reader)) {
            _wake.wait(lock);
        }
    }
    lock.unlock();
    reader.reset();
}

// Does one piece of work: a command first, then a conversion, then decoding one more picture. It
// is entered and left with the lock held, releasing it for the slow parts. It returns false only
// without having released it, so `work()` can wait without missing a wake-up.
bool VideoStream::step(std::unique_lock<std::mutex>& lock, std::unique_ptr<ffmpeg::VideoReader>& reader)
{
    if (!_shared.commands.empty()) {
        Command command = std::move(_shared.commands.front());
        _shared.commands.pop_front();
        if (command.kind == Command::Kind::Open) {
            _shared.convertLater = command.format == PictureFormat::Rgba;
        }
        lock.unlock();
        std::string error;
        switch (command.kind) {
            case Command::Kind::Open:
                reader.reset();
                try {
                    reader = std::make_unique<ffmpeg::VideoReader>(command.path, _sound != nullptr, command.format);
                    reader->convertLater();
                } catch (const MediaError& e) {
                    error = e.what();
                }
                break;
            case Command::Kind::Seek:
                if (reader) {
                    reader->seek(command.time);
                }
                break;
            case Command::Kind::Close:
                reader.reset();
                break;
        }
        lock.lock();
        if (command.kind == Command::Kind::Open) {
            _shared.info = reader ? reader->info() : VideoInfo{};
            _shared.error = error;
            _shared.opened = command.generation;
        } else if (command.kind == Command::Kind::Seek) {
            // Finished once its first picture is decoded (or none comes), so that the picture is
            // there when the application hears of it.
            _shared.seeking = command.generation;
            // With no file open no picture will come, so the seek finishes at once rather than
            // leaving the stream seeking for ever.
            if (!reader) {
                _shared.sought = std::exchange(_shared.seeking, 0);
            }
        }
        _delivered.notify_all();
        return true;
    }
    if (reader && convertNext(lock, *reader)) {
        return true;
    }
    if (!reader || _shared.ended || _shared.ahead.size() >= picturesAhead(_shared.pictureBytes)) {
        return false;
    }
    // Noted before the lock is released: if it differs afterwards, a command came in meanwhile and
    // the picture and its sound belong to the old place.
    const std::uint64_t generation = _shared.generation;
    VideoPicture picture = takeSpare(false);
    // Spares beyond what decoding needs (a seek drops the pictures ahead) are freed here, off the
    // application's thread.
    std::vector<VideoPicture> surplus;
    trimSpares(surplus);
    lock.unlock();
    surplus.clear();
    std::vector<float> sound;
    bool got = false;
    try {
        got = reader->next(picture, _audio ? &sound : nullptr);
    } catch (const MediaError&) {
        got = false;  // A damaged tail ends the video where the damage starts.
    }
    lock.lock();
    if (generation == _shared.generation) {
        if (got) {
            // Counted converted, so that as many go ahead as when they waited in RGBA.
            _shared.pictureBytes = _shared.convertLater ? static_cast<std::size_t>(picture.width) *
                                                              static_cast<std::size_t>(picture.height) * 4
                                                        : picture.bytes();
            _shared.ahead.push_back(std::move(picture));
        } else {
            // Keeps the worker from reading past the end until a new command clears it.
            _shared.ended = true;
        }
        // A seek to be converted finishes with its first picture's conversion.
        if (_shared.seeking == generation && (!got || !_shared.convertLater)) {
            _shared.sought = std::exchange(_shared.seeking, 0);
        }
        if (_audio && !sound.empty()) {
            _audio->push(sound);
        }
        _delivered.notify_all();
    } else if (got && !_shared.convertLater) {
        dropUnseen(picture);  // Decoded while a seek was asked for.
    }
    return true;
}

// Converts the front picture, the next to be shown. It leaves the queue for that time so that the
// application cannot take it half done, and `converting` says that an empty queue is not yet the
// end. Since only the worker adds to the queue, putting it back in front keeps the order of times.
bool VideoStream::convertNext(std::unique_lock<std::mutex>& lock, ffmpeg::VideoReader& reader)
{
    if (!_shared.convertLater || _shared.ahead.empty() || ready(_shared.ahead.front())) {
        return false;
    }
    const std::uint64_t generation = _shared.generation;
    VideoPicture picture = std::move(_shared.ahead.front());
    _shared.ahead.pop_front();
    _shared.converting = true;
    std::vector<std::uint8_t> rgba = std::move(takeSpare(true).rgba);
    lock.unlock();
    reader.toRgba(picture, rgba);
    VideoPicture planes;  // Back to the spares, for the next picture decoded.
    // Parting the planes from the picture frees their buffers for the next decode at once, and
    // keeps each spare of a single kind, as `takeSpare()` expects.
    std::swap(planes.planes, picture.planes);
    lock.lock();
    _shared.converting = false;
    _shared.spare.push_back(std::move(planes));
    if (generation == _shared.generation) {
        _shared.ahead.push_front(std::move(picture));
        if (_shared.seeking == generation) {
            _shared.sought = std::exchange(_shared.seeking, 0);
        }
    } else {
        dropUnseen(picture);  // Converted while a seek was asked for: its changes count.
        _shared.spare.push_back(std::move(picture));
    }
    _delivered.notify_all();
    return true;
}

// Drops the front picture only when the one behind it is due too, so the picture of the present
// time always stays. At 1.05 with pictures at 1.00, 1.04 and 1.08, only 1.00 goes. Without
// `converted` it stops at the first picture that is ready. The lock must be held.
bool VideoStream::dropPassed(double t, bool converted)
{
    bool dropped = false;
    while (_shared.ahead.size() > 1 && _shared.ahead[1].time <= t + 1e-6 &&
           (converted || !ready(_shared.ahead.front()))) {
        if (ready(_shared.ahead.front())) {
            dropUnseen(_shared.ahead.front());
        }
        _shared.spare.push_back(std::move(_shared.ahead.front()));
        _shared.ahead.pop_front();
        dropped = true;
    }
    return dropped;
}

// Gathers the changed cells of pictures that were compared but never shown, until `picture()`
// merges them into the next one shown. Without this, a cell that changed only in a dropped picture
// would keep its old pixels.
void VideoStream::dropUnseen(const VideoPicture& picture)
{
    if (!_shared.unseen) {
        _shared.unseen = true;
        _shared.unseenChanges.assign(picture.changedCells.begin(), picture.changedCells.end());
        return;
    }
    // Both orders give the same: the cells of either, or all new when either is.
    addChanges(picture.changedCells, _shared.unseenChanges);
}

// Merges cell by cell: 1,0,0 into 0,0,1 gives 1,0,1. An empty list means that the whole picture is
// new, so lists of different sizes give an empty one.
void VideoStream::addChanges(const std::vector<std::uint8_t>& earlier, std::vector<std::uint8_t>& later)
{
    if (earlier.size() != later.size()) {
        later.clear();  // Either is all new.
        return;
    }
    for (std::size_t cell = 0; cell < later.size(); ++cell) {
        later[cell] |= earlier[cell];
    }
}

// Passes the buffers to the spares instead of freeing them, which keeps this short on the
// application's thread. The lock must be held.
void VideoStream::dropAhead()
{
    for (VideoPicture& picture : _shared.ahead) {
        if (ready(picture)) {
            dropUnseen(picture);  // Planes waiting to be converted were never compared.
        }
        _shared.spare.push_back(std::move(picture));
    }
    _shared.ahead.clear();
}

VideoPicture VideoStream::takeSpare(bool rgba)
{
    for (auto it = _shared.spare.rbegin(); it != _shared.spare.rend(); ++it) {
        // The kind is told by capacity, as a spare may hold a buffer with nothing in it.
        if ((it->rgba.capacity() > 0) == rgba) {
            VideoPicture picture = std::move(*it);
            // A reverse iterator's `base()` is one past its element, so stepping on first gives
            // the element itself.
            _shared.spare.erase(std::next(it).base());
            return picture;
        }
    }
    return {};
}

// Keeps one spare of each kind and moves the others out, so the caller can free them after
// releasing the lock. Of three planar and two RGBA spares, three go to `surplus`.
void VideoStream::trimSpares(std::vector<VideoPicture>& surplus)
{
    std::size_t rgba = 0;
    std::size_t planes = 0;
    for (auto it = _shared.spare.begin(); it != _shared.spare.end();) {
        std::size_t& kept = it->rgba.capacity() > 0 ? rgba : planes;
        if (++kept > kSpares) {
            surplus.push_back(std::move(*it));
            it = _shared.spare.erase(it);
        } else {
            ++it;
        }
    }
}

base::Ref<VideoStream> VideoPlayback::createStream()
{
    auto stream = base::make<VideoStream>(_clock, _sound, _threaded);
    // Held weakly: the stream lives only as long as its users hold it, and later calls sweep out
    // the dead entries.
    _streams.emplace_back(stream);
    return stream;
}

void VideoPlayback::pump()
{
    // The streams are gathered before any is pumped, as a callback may create one and so change
    // `_streams`. A stream created meanwhile waits for the next call, and one disposed of by an
    // earlier callback is passed over.
    std::vector<base::Ref<VideoStream>> live;
    live.reserve(_streams.size());
    std::erase_if(_streams, [](const base::Weak<VideoStream>& w) { return !w.alive(); });
    for (const auto& w : _streams) {
        live.push_back(w.lock());
    }
    for (const auto& stream : live) {
        if (stream && !stream->disposed()) {
            stream->pump();
        }
    }
}

std::size_t VideoPlayback::liveStreams()
{
    std::erase_if(_streams, [](const base::Weak<VideoStream>& w) { return !w.alive(); });
    return _streams.size();
}

}  // namespace platform
