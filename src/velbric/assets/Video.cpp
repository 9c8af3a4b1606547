/*
 * Plays a video file, whole or by section, on a stream of the device, and turns the stream's
 * callbacks and the frame updates into listener events. playSection() starts or redirects
 * playback, onStatus() and onMetadata() follow the stream, checkProgress() finds READY and the
 * section's end, and _stop() ends the run. When the file fails, the same calls drive a clock of
 * their own in place of the stream. A listener may start or stop the video from inside an event,
 * so steps that go on after dispatch() first check _playing, and where needed the start count
 * _starts.
 */
#include "velbric/assets/Video.h"

#include <algorithm>
#include <utility>

#include "base/Error.h"
#include "base/Log.h"
#include "platform/Device.h"
#include "platform/Journal.h"
#include "platform/Media.h"
#include "render/YuvTexture.h"
#include "velbric/assets/VideoManager.h"
#include "velbric/core/Capabilities.h"
#include "velbric/core/Game.h"
#include "velbric/core/StageVideo.h"

namespace velbric::assets {
namespace {

// Serves twice in checkProgress(): as the time since the last seek, and as the distance the stream
// must have run past its starting point.
constexpr double kSettle = 0.2;         // Seconds of picture before READY, and of quiet after a seek.
constexpr double kPlayStartWait = 0.1;  // Wall-clock wait after the stream starts.
// A film of 30 s loops or ends at 29.5 s, by a timed step and not by the stream's own completion.
constexpr double kIosLead = 0.5;        // iOS loops and ends a whole video this much before its end.
constexpr double kHoldBefore = 1e-3;    // A section's end holds the picture just before it.

// An unknown locale gives an empty record: no file name, zero sizes, no sections.
const VideoLocale& localeOf(const VideoLocales& locales, std::string_view locale)
{
    // Static, because the function returns a reference that must outlive the call.
    static const VideoLocale kNone;
    const auto found = locales.find(locale);
    return found != locales.end() ? found->second : kNone;
}

}  // namespace

void uploadPicture(render::YuvTexture& texture, platform::VideoPicture& picture, bool follows)
{
    if (!picture.rgba.empty()) {
        // The changed cells describe the difference from the picture just before, so they go along
        // only when the texture holds that one.
        texture.uploadRgb(
            picture.width, picture.height, picture.rgba,
            follows ? std::span<const std::uint8_t>(picture.changedCells) : std::span<const std::uint8_t>());
        return;
    }
    texture.uploadPlanes(picture.width, picture.height, picture.planes[0], picture.planes[1], picture.planes[2],
                         {picture.bt709 ? render::YuvMatrix::Bt709 : render::YuvMatrix::Bt601, picture.fullRange});
}

NativeVideo::NativeVideo(int width, int height) : _width(width), _height(height), _image(base::make<display::Image>())
{
}

// A null stream detaches. The image and its texture are left as they are, so the last picture can
// stay.
void NativeVideo::attach(base::Ref<platform::VideoStream> stream)
{
    _stream = std::move(stream);
    if (_stream) {
        _stream->setPictureFormat(render::YuvTexture::pictureFormat());
    }
    // Zero stands for "nothing taken from this stream yet": its first picture is then uploaded
    // without counting as the successor of one from another stream.
    _shown = 0;
}

void NativeVideo::refresh()
{
    // Done even when no new picture has come, and before upload() may put another texture in place
    // of this one.
    if (_texture) {
        static_cast<render::YuvTexture&>(_texture->base()).settle();
    }
    upload();
    // A picture sent on the upload worker shows from a later frame: until then, nothing does.
    if (_texture && !_image->visible() && static_cast<render::YuvTexture&>(_texture->base()).showsPicture()) {
        _image->setVisible(true);
    }
}

void NativeVideo::upload()
{
    if (_image->parent() == nullptr) {
        return;  // Shown by no node (a texture video draws its own texture): nothing to upload.
    }
    platform::VideoPicture* picture = _stream ? _stream->picture() : nullptr;
    if (picture == nullptr || picture->empty() || _stream->pictureSerial() == _shown) {
        return;
    }
    // With picture 7 shown, 8 follows it, but 9 does not: the changes that came with 8 would be
    // missing from the texture. Must be worked out before _shown is overwritten.
    bool follows = _shown != 0 && _stream->pictureSerial() == _shown + 1;
    _shown = _stream->pictureSerial();
    if (!_texture || _texture->base().nativeWidth() != picture->width ||
        _texture->base().nativeHeight() != picture->height) {
        // The first picture, or one of another size, needs a new texture. That one holds no
        // earlier picture, so the upload must be a full one, and the image stays hidden until
        // refresh() finds a picture in it.
        _texture = base::make<render::YuvTexture>(picture->width, picture->height);
        _image->setTexture(_texture);
        _image->setVisible(false);
        follows = false;
    }
    uploadPicture(static_cast<render::YuvTexture&>(_texture->base()), *picture, follows);
    if (picture->width > 0 && picture->height > 0) {
        // A picture 512 wide in an object 1024 wide gets scale 2. A size given by setSize()
        // reaches the image here, with the next new picture.
        _image->setScaleX(static_cast<float>(_width) / static_cast<float>(picture->width));
        _image->setScaleY(static_cast<float>(_height) / static_cast<float>(picture->height));
    }
}

Video::Video(std::string id, std::string tag, VideoLocales locales, std::string locale)
    : Asset(std::move(id), std::move(tag)), _locales(std::move(locales)), _locale(std::move(locale))
{
    take(localeOf(_locales, _locale));
}

Video::~Video()
{
    // The manager's list links videos by plain pointers, so none may be left to a destroyed one.
    VideoManager::forget(this);
}

// Makes a locale's record the current one. It does not touch the stream: a film that plays needs
// switchFile() to move over.
void Video::take(const VideoLocale& locale)
{
    setFile(locale.file);
    _width = locale.width;
    _height = locale.height;
    _fps = locale.fps;
    _duration = locale.duration;
    _failed = false;  // Another file.
    // A locale without sections of its own keeps those already known.
    if (locale.sections) {
        _sections = *locale.sections;
    }
}

base::Ref<Asset> Video::duplicate() const
{
    throw base::Error("Video.duplicate()", "Not implemented");
}

void Video::setLocale(std::string_view locale)
{
    if (locale != _locale) {
        const VideoLocale& next = localeOf(_locales, locale);
        // Locales that share a file leave playback as it is, and the sizes, length and sections
        // with it.
        if (next.file != file()) {
            switchFile(next);
        }
    }
    _locale = std::string(locale);
}

void Video::switchFile(const VideoLocale& next)
{
    // A film whose language changes never leaves a hole on the screen. One that plays goes on in
    // the other file from the same moment, and its last picture stays until the other file's is
    // there; one that stands keeps its last picture, and plays the other file when started again.
    if (_blind) {
        stop(true);  // Nothing shows: it may try the other file from its start.
        take(next);
        return;
    }
    // Nothing to move over: the next start hands the new file() to the stream, even to one kept
    // open.
    if (!_playing || !_stream) {
        take(next);
        return;
    }
    const std::shared_ptr<const VideoSection> section = _section;
    // Read before play() below, which puts the stream on the other file.
    double at = _stream->time();
    take(next);
    if (section) {
        // The same place in the section of the same name, whose times may differ in this file.
        if (std::shared_ptr<const VideoSection> same = getSectionByName(section->name())) {
            // At 12.5 in a section 10 to 14, the offset is 2.5. If the section runs 11 to 13 in
            // the new file, 11 + 2.5 = 13.5 is cut to 13.
            at = std::clamp(same->start() + (at - section->start()), same->start(), same->end());
            _section = std::move(same);
        }
    }
    // A length of 0 is unknown and sets no limit.
    if (_duration > 0) {
        at = std::min(at, _duration);
    }
    onFileSwitched();
    _stream->play(file());
    if (_paused) {
        _stream->pause();
    }
    updateVolume();
    platform::journal::note("video", id());
    // The section wanted is still in _lastSection, and endPreroll() looks its name up among the
    // new file's sections, so no position is carried over here.
    if (_preroll) {
        _metadata = false;  // The muted run to a later section starts again in this file.
        return;
    }
    // Holds checkProgress() back until the stream has arrived: the old position must not end the
    // section. SeekComplete clears _seeking only while _sectionComplete is set.
    _seeking = true;
    _seekingTime = 0;
    _sectionComplete = true;
    _stream->seek(at);
    // The pending step was timed for the old file. With a new length of 20 s and a position of 5
    // s, it now fires after 14.5 s.
    if (_iosStep && !_section) {
        scheduleIosLoop(at);
    }
}

double Video::time() const
{
    if (_blind) {
        return _blindTime;
    }
    return _stream ? _stream->time() : 0;
}

// The owner is held weakly and is the same object as the listener, so listener() gives null once
// it has died. One event object serves all dispatches to this listener.
void Video::bind(const base::Object* owner, VideoListener* listener)
{
    _listenerOwner = owner;
    _listener = listener;
    _event = listener != nullptr ? std::make_shared<VideoEvent>(this) : nullptr;
}

void Video::dispatch(std::int32_t type, std::shared_ptr<const VideoSection> section)
{
    // The observer is told even when no listener is set.
    if (VideoManager::observer) {
        VideoManager::observer(*this, type);
    }
    VideoListener* target = listener();
    if (target == nullptr || !_event) {
        return;
    }
    // The listener may replace itself or drop the last reference to the video. These locals keep
    // the event, the listener and the video alive until the call returns.
    const std::shared_ptr<VideoEvent> event = _event;
    const base::Ref<base::Object> hold(_listenerOwner.peek());
    const base::Ref<Video> self(this);
    // A dispatch caused from inside the listener rewrites this same event, so a listener must read
    // type and section before it calls back into the video.
    event->_type = type;
    event->_section = std::move(section);
    target->onVideoEvent(*event);
}

void Video::setSoftware(bool software)
{
    // The stream is attached to its surface when it is opened, according to this mode, so the mode
    // may not change under it.
    if (_stream) {
        base::log::warning("Video.software(): " + id() + " - video is playing");
        return;
    }
    _software = software;
    _nativeVideo = software ? base::make<NativeVideo>(_width, _height) : nullptr;
}

void Video::setVolume(double volume)
{
    _volume = std::clamp(volume, 0.0, 1.0);
    updateVolume();
}

void Video::mute(bool mute)
{
    _muted = mute;
    updateVolume();
}

// Must run after a change to anything it reads: the video's volume or mute, the manager's, or
// _preroll. Own volume 0.5 under a manager volume of 0.8 gives 0.4.
void Video::updateVolume()
{
    if (_stream) {
        const bool silent = VideoManager::isMuted() || _muted || _preroll;
        _stream->setVolume(silent ? 0.0F : static_cast<float>(_volume * VideoManager::getVolume()));
    }
}

// The first of several sections with one name wins; null when none has it.
std::shared_ptr<const VideoSection> Video::getSectionByName(std::string_view name) const
{
    for (const auto& section : _sections) {
        if (section->name() == name) {
            return section;
        }
    }
    return nullptr;
}

void Video::openStream()
{
    _metadata = false;
    if (!platform::hasMedia()) {
        return;  // No device: `playSection` ends the video at once.
    }
    _stream = platform::media().video().createStream();
    // Both handlers are in place before the caller starts the stream, so its first status is not
    // missed.
    _stream->setOnStatus(
        base::Bound<void(platform::VideoStatus)>(this, [this](platform::VideoStatus s) { onStatus(s); }));
    _stream->setOnMetadata(base::Bound<void(const platform::VideoInfo&)>(
        this, [this](const platform::VideoInfo& info) { onMetadata(info); }));
    _attachNetStream(*_stream);
}

// The stage surface comes first unless the video is in software mode; otherwise the native object
// gets the stream, if there is one.
void Video::_attachNetStream(platform::VideoStream& stream)
{
    if (core::Capabilities::stageVideo() && !_software) {
        // The stage's video surface shows it over the whole screen, under the GPU layer.
        if (core::Game* game = core::Game::instance(); game != nullptr && game->gpuStage() != nullptr) {
            game->stageVideo().setViewPort(game->viewport().getBounds());
            game->stageVideo().attachNetStream(base::ref(&stream));
        }
    } else if (_nativeVideo) {
        _nativeVideo->setSmoothing(true);
        _nativeVideo->attach(base::ref(&stream));
    }
}

void Video::_deattachNetStream()
{
    // The stage surface is shared, so it is cleared only if it still shows this video's stream.
    // _stream must therefore still be set when this runs.
    if (core::Game* game = core::Game::instance();
        game != nullptr && _stream != nullptr && game->stageVideo().stream() == _stream.get()) {
        game->stageVideo().attachNetStream(nullptr);
    }
    if (_nativeVideo) {
        _nativeVideo->attach(nullptr);
    }
}

// Also ends blind play, so callers that want it set _blind after this call. It leaves _playing
// alone and sends no event.
void Video::detach()
{
    _blind = false;
    if (!_stream) {
        return;
    }
    // The handlers go first, so that closing cannot report a status back into this video.
    const base::Ref<platform::VideoStream> stream = _stream;
    stream->setOnStatus({});
    stream->setOnMetadata({});
    stream->close();
    _deattachNetStream();
    _stream = nullptr;
    _metadata = false;
    _preroll = false;
}

void Video::play(std::int32_t loops, bool deattachOnFinish)
{
    playSection(std::nullopt, loops);
    _deattachOnFinish = deattachOnFinish;
}

// While stopped it opens or reuses a stream and starts the file; while playing it seeks to the new
// start. A negative `loops` repeats without end, 0 and 1 both play once, and 3 gives three passes,
// as the count goes 3, 2, 1 and the pass that finds 1 is the last.
void Video::playSection(std::optional<std::string> name, std::int32_t loops)
{
    const base::Ref<Video> self(this);
    // Taken before any event: if a listener starts something else, _starts no longer equals this
    // copy and the older call gives up.
    const std::uint64_t starts = ++_starts;
    _section = nullptr;
    _lastSection.reset();
    _lastLoops = 0;
    std::shared_ptr<const VideoSection> found = name ? getSectionByName(*name) : nullptr;
    // The whole video plays instead. A video with no sections at all does so without a warning.
    if (name && !_sections.empty() && !found) {
        base::log::warning("Video.playSection(): Section not found - " + id() + "." + *name);
    }
    if (_failed) {
        playBlind(std::move(found), loops);
        return;
    }
    std::optional<double> target;
    if (!_playing) {
        if (!_stream) {
            openStream();
        }
        VideoManager::add(this);
        _playing = true;
        if (!_stream) {
            // Set first because fail() reads it: an endless film goes on blind, another one ends.
            _loops = loops;
            fail("no device");
            return;
        }
        if (found && found->start() != 0) {
            // Played muted from the start until the stream can seek: its beginning is never heard.
            _metadata = false;
            // The request waits here until metadata or the start of play arrives. endPreroll()
            // then calls this method again with _playing set, which takes the seeking branch.
            _lastSection = name;
            _lastLoops = loops;
            _preroll = true;
            updateVolume();
            _stream->play(file());
            return;
        }
        _stream->play(file());
        platform::journal::note("video", id());
        dispatch(VideoEvent::PLAY);
        if (!_playing || _starts != starts) {
            return;  // The listener moved on.
        }
    } else {
        target = found ? found->start() : 0.0;
    }
    _section = found;
    updateVolume();
    _loops = loops;
    _paused = false;
    _seekingTime = 0;
    // READY falls due 0.2 s past this point: for a section that starts at 12, at 12.2.
    _readyTime = target.value_or(0);
    if (target) {
        _seeking = true;
        _stream->seek(*target);
    } else {
        _stream->resume();
        _seeking = false;
    }
    if (_section) {
        dispatch(VideoEvent::SECTION_START, _section);
    }
    _sectionComplete = true;
    // With an unknown length, or one under 0.5 s, no step is set and the stream's own completion
    // ends the pass.
    if (core::Capabilities::iOS() && !name && _duration - kIosLead >= 0) {
        scheduleIosLoop();
    }
}

// Replaces a pending step, so that one pass is not ended twice. The delay does not go below zero,
// even when `from` lies within the last half second.
void Video::scheduleIosLoop(double from)
{
    if (_iosStep) {
        _iosStep->stop(true);
    }
    auto step = base::make<animator::Animator>();
    step->addScript(std::max(0.0, _duration - kIosLead - from), this, [this] { iosLoop(); });
    step->play();
    _iosStep = step;
}

void Video::iosLoop()
{
    if (!_playing) {
        return;
    }
    if (_loops < 0 || _loops > 1) {
        if (_loops > 1) {
            --_loops;
        }
        if (_stream) {
            _stream->pause();
            _stream->seek(0);
            _stream->resume();
            scheduleIosLoop();
        }
        return;
    }
    _stop(true, _deattachOnFinish);
}

void Video::onStatus(platform::VideoStatus status)
{
    // A listener called below may release the video, so it is kept alive to the end of the method.
    const base::Ref<Video> self(this);
    switch (status) {
        case platform::VideoStatus::PlayStart:
            if (platform::hasDevice()) {
                platform::device().timers().after(kPlayStartWait, base::Task(this, [this] { playStarted(); }));
            } else {
                playStarted();
            }
            break;
        case platform::VideoStatus::PlayComplete:
            // The listener hears of it first; if it stops the video, onPlayComplete() finds
            // _playing false and does nothing.
            dispatch(VideoEvent::NS_PLAY_COMPLETE);
            onPlayComplete();
            break;
        case platform::VideoStatus::SeekNotify:
            _seeking = true;
            break;
        case platform::VideoStatus::SeekComplete:
            if (_sectionComplete) {
                _seekingTime = 0;
                _seeking = false;
                // A section's loop or start left the stream to seek, so play goes on here.
                // Clearing the flag makes later SeekComplete notices count for nothing until
                // another seek sets it.
                if (!_paused && _section && _stream) {
                    _stream->resume();
                    _sectionComplete = false;
                }
            }
            break;
        case platform::VideoStatus::Failed:
            fail(_stream ? _stream->error() : std::string());
            break;
    }
}

void Video::playStarted()
{
    _seeking = false;
    _seekingTime = 0;
    // The muted run is still waiting, and the metadata has not ended it yet.
    if (_lastSection && !_metadata) {
        endPreroll();
    } else if (!_paused && _stream) {
        _stream->resume();
    }
}

void Video::onMetadata(const platform::VideoInfo& info)
{
    const base::Ref<Video> self(this);
    // What the locale's record gives takes precedence; the stream fills in only what is 0.
    if (_width == 0) {
        _width = info.width;
        _height = info.height;
    }
    if (_duration == 0) {
        _duration = info.duration;
    }
    dispatch(VideoEvent::NS_METADATA);
    // Tested after the event, as a listener that stopped the video has also dropped _lastSection.
    if (_lastSection && !_metadata) {
        endPreroll();
    }
}

// Reached from onMetadata() or playStarted(), whichever comes first; setting _metadata keeps the
// other from doing it again. PLAY is sent here because playSection() returned before sending it.
void Video::endPreroll()
{
    _metadata = true;
    _preroll = false;
    const std::optional<std::string> section = std::exchange(_lastSection, std::nullopt);
    const std::int32_t loops = _lastLoops;
    const std::uint64_t starts = _starts;
    platform::journal::note("video", id());
    dispatch(VideoEvent::PLAY);
    if (_playing && _starts == starts) {
        playSection(section, loops);
    }
}

void Video::onPlayComplete()
{
    // A section that runs to the end of the file ends by its own check, not by the stream's.
    if (!_playing || _section || _lastSection) {
        return;
    }
    if (_loops < 0 || _loops > 1) {
        if (_loops > 1) {
            --_loops;
        }
        _seeking = true;
        _stream->seek(0);
        return;
    }
    _stop(true, _deattachOnFinish);
}

// Ends in one of two ways: an endless film turns blind without any event, another gets its
// SECTION_END, if it had a section, and then finishes.
void Video::fail(const std::string& reason)
{
    // A missing or broken file would otherwise leave the video playing for ever, and whoever
    // waits for its end with it: report it, once, and end it.
    if (!_failed) {
        base::log::error("Video.play(): " + id() + " - " + file() + ": " + reason);
    }
    _failed = true;
    // Taken from the section in play or, during the muted run, from the one still waited for, so
    // that its end can be reported.
    std::shared_ptr<const VideoSection> section = _section;
    if (!section && _lastSection) {
        section = getSectionByName(*_lastSection);
    }
    const bool preroll = std::exchange(_preroll, false);
    _lastSection.reset();
    _section = nullptr;
    const std::uint64_t starts = _starts;
    // During the muted run _loops does not yet hold the count asked for, which waits in
    // _lastLoops, so it cannot decide here.
    if (_playing && _loops < 0 && !preroll) {
        // It never ends of itself: it goes on blind, from the start of what it was playing.
        detach();
        _section = std::move(section);
        _blind = true;
        _blindTime = _section ? _section->start() : 0;
        return;
    }
    if (section) {
        dispatch(VideoEvent::SECTION_END, section);
    }
    // The listener of SECTION_END may already have stopped the video or started another run, which
    // must not be ended.
    if (_playing && _starts == starts) {
        _stop(true, true);
    }
}

// Mirrors playSection() without a stream: the same PLAY and SECTION_START events, but a video
// already playing sends no second PLAY.
void Video::playBlind(std::shared_ptr<const VideoSection> section, std::int32_t loops)
{
    const base::Ref<Video> self(this);
    const std::uint64_t starts = _starts;
    if (!_playing) {
        VideoManager::add(this);
        _playing = true;
        detach();
        dispatch(VideoEvent::PLAY);
        if (!_playing || _starts != starts) {
            return;  // The listener moved on.
        }
    }
    _blind = true;
    _blindTime = section ? section->start() : 0;
    _section = std::move(section);
    _loops = loops;
    _paused = false;
    _seeking = false;
    // No picture will come, so no READY is due.
    _readyTime = -1;
    if (_section) {
        dispatch(VideoEvent::SECTION_START, _section);
    }
}

void Video::updateBlind(double elapsed)
{
    if (!_playing || _paused) {
        return;
    }
    // A pass lasts the film's or the section's length, at most a second (and a second when the
    // length is unknown): long enough that a listener restarting it at its end does so once a
    // second and not at every frame, short enough that a child is not kept waiting for a picture
    // that cannot come.
    constexpr double kLongestPass = 1;
    _blindTime += elapsed;
    const double start = _section ? _section->start() : 0;
    const double length = _section ? _section->end() - start : _duration;
    // A section from 10 to 14 ends its pass at 11, one from 10 to 10.4 at 10.4, and a whole film
    // of unknown length at 1.
    if (_blindTime < start + (length > 0 ? std::min(length, kLongestPass) : kLongestPass)) {
        return;
    }
    if (_loops < 0 || _loops > 1) {
        if (_loops > 1) {
            --_loops;
        }
        _blindTime = start;
        return;
    }
    if (_section) {
        const base::Ref<Video> self(this);
        // The film stays listed as playing but stands still, as after a section with a stream.
        // Unpaused, it would run on as a whole film, since _section is now null.
        _paused = true;
        const std::shared_ptr<const VideoSection> finished = std::move(_section);
        _section = nullptr;
        dispatch(VideoEvent::SECTION_END, finished);
        return;
    }
    _stop(true, _deattachOnFinish);
}

void Video::pause(bool pause)
{
    // Kept even without a stream, as updateBlind() goes by this flag alone.
    _paused = pause;
    if (_stream && _playing) {
        if (pause) {
            _stream->pause();
        } else {
            _stream->resume();
        }
    }
}

// Makes READY due again, 0.2 s past `time`. The current section stays, so a seek beyond its end
// finishes or loops it at the next check.
void Video::seek(double time)
{
    if (_blind) {
        _blindTime = time;
        return;
    }
    if (!_stream) {
        return;
    }
    _seeking = true;
    _seekingTime = 0;
    _readyTime = time;
    _stream->seek(time);
    _sectionComplete = true;
}

void Video::stop(bool deattach)
{
    _stop(false, deattach);
}

void Video::_stop(bool finish, bool deattach)
{
    const base::Ref<Video> self(this);
    if (_iosStep) {
        // iosLoop() can lead here from the step's own script; the local reference keeps the step
        // alive while it is stopped.
        const base::Ref<animator::Animator> step = std::move(_iosStep);
        _iosStep = nullptr;
        step->stop(true);
    }
    // Otherwise a late metadata or start notice would begin the section after the stop.
    _lastSection.reset();
    if (_playing) {
        // The state is settled before the event, and nothing follows it, so a listener may start
        // the video again from FINISH or STOP.
        _playing = false;
        _paused = false;
        _seeking = false;
        VideoManager::remove(this);
        if (deattach) {
            detach();
        } else if (!finish && _stream) {
            // The stream stays open for the next start to reuse.
            _stream->pause();
        }
        dispatch(finish ? VideoEvent::FINISH : VideoEvent::STOP);
        return;
    }
    // Already stopped: no event is sent, but a stream that was kept open can still be closed.
    if (deattach) {
        detach();
    }
    _paused = false;
    _seeking = false;
}

void Video::update(double elapsed)
{
    if (_blind) {
        updateBlind(elapsed);
        return;
    }
    _seekingTime += elapsed;
    checkProgress();
    // Checked after checkProgress(), whose listeners may have stopped the video.
    if (_nativeVideo && _playing) {
        _nativeVideo->refresh();
    }
}

void Video::checkProgress()
{
    // The 1e-9 lets frame times that add up to a hair under 0.2 count as 0.2.
    if (!_playing || _paused || _seeking || _seekingTime < kSettle - 1e-9 || !_stream) {
        return;
    }
    const base::Ref<Video> self(this);
    const double t = _stream->time();
    if (_readyTime >= 0 && t - _readyTime >= kSettle - 1e-9) {
        // Cleared before the event, so READY comes once per start or seek.
        _readyTime = -1;
        dispatch(VideoEvent::READY);
        if (!_playing || _paused || !_stream) {
            return;
        }
    }
    if (_section && t >= _section->end()) {
        if (_loops < 0 || _loops > 1) {
            _stream->pause();
            if (_loops > 1) {
                --_loops;
            }
            seek(_section->start());
            // seek() has just made READY due again; a further pass of the same section must not
            // send it.
            _readyTime = -1;
            return;
        }
        _sectionComplete = true;
        pause(true);
        // A section ending at 12 holds the picture at 11.999, since the one at 12 may already
        // belong to what comes next.
        _stream->holdAt(_section->end() - kHoldBefore);
        const std::shared_ptr<const VideoSection> finished = std::move(_section);
        // Cleared before the event, so that a section started by the listener is not wiped out
        // afterwards.
        _section = nullptr;
        dispatch(VideoEvent::SECTION_END, finished);
    }
}

void Video::onDispose()
{
    // Unbound first, so the stop below sends no event to the listener.
    bind(nullptr, nullptr);
    stop(true);
    _nativeVideo = nullptr;
    Asset::onDispose();
}

}  // namespace velbric::assets
