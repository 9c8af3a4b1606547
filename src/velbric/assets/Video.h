#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "platform/VideoStream.h"
#include "render/Texture.h"
#include "velbric/animator/Animator.h"
#include "velbric/assets/Asset.h"
#include "velbric/assets/VideoEvent.h"
#include "velbric/assets/VideoListener.h"
#include "velbric/assets/VideoSection.h"
#include "velbric/display/Image.h"

namespace render {
class YuvTexture;
}

namespace velbric::assets {

/// Hands a decoded picture to its texture: its planes and how they map to RGB, or the picture
/// converted to RGBA. `follows`: the texture holds the picture the stream gave just before this
/// one, so only the rows that changed since are sent. The texture may take the picture's RGBA
/// pixels (see `YuvTexture::uploadRgb`); its owner calls `YuvTexture::settle` in each frame.
void uploadPicture(render::YuvTexture& texture, platform::VideoPicture& picture, bool follows);

using VideoSections = std::vector<std::shared_ptr<const VideoSection>>;

/// The video of one locale of a video record: file, picture size, frame rate, length (0 =
/// unknown) and, when the file has them, its named sections.
struct VideoLocale {
    std::string file;
    int width = 0;
    int height = 0;
    int fps = 0;
    double duration = 0;
    std::optional<VideoSections> sections;
};
using VideoLocales = std::map<std::string, VideoLocale, std::less<>>;

/// The native video object of a video in software mode: the stream whose pictures a node on the
/// native path shows, at the size that its callers give it. The video refreshes its picture in
/// each frame update.
class NativeVideo : public base::Object {
public:
    NativeVideo(int width, int height);
    [[nodiscard]] int width() const noexcept { return _width; }
    [[nodiscard]] int height() const noexcept { return _height; }
    void setSize(int width, int height)
    {
        _width = width;
        _height = height;
    }
    [[nodiscard]] bool smoothing() const noexcept { return _smoothing; }
    void setSmoothing(bool smoothing) { _smoothing = smoothing; }
    /// The stream attached to it, or none.
    [[nodiscard]] platform::VideoStream* stream() const noexcept { return _stream.get(); }
    void attach(base::Ref<platform::VideoStream> stream);
    /// What a native container shows: an image of the latest picture, at the object's size.
    [[nodiscard]] const base::Ref<display::Image>& image() const noexcept { return _image; }
    /// Takes the stream's new picture, if it has one and a node shows the image.
    void refresh();

private:
    void upload();

    int _width;
    int _height;
    bool _smoothing = false;
    base::Ref<platform::VideoStream> _stream;
    base::Ref<display::Image> _image;
    base::Ref<render::Texture> _texture;
    std::uint64_t _shown = 0;
};

/// A local video file of a scene file, per locale, with named sections. It plays the whole file
/// or one section, with loops, on a stream that the device decodes; the picture goes to the
/// stage's video surface, or in software mode to its native video object. It tells its listener
/// when its picture is really running (READY), when sections start and end, and when it finishes.
/// Owned by its scene data; `VideoManager` lists it while it plays and updates it every frame.
class Video : public Asset {
public:
    Video(std::string id, std::string tag, VideoLocales locales, std::string locale);
    ~Video() override;

    /// Fails: a video has one instance, the one its scene data holds.
    [[nodiscard]] base::Ref<Asset> duplicate() const override;
    void setLocale(std::string_view locale) override;

    [[nodiscard]] bool playing() const noexcept { return _playing; }
    [[nodiscard]] bool paused() const noexcept { return _paused; }
    [[nodiscard]] bool seeking() const noexcept { return _seeking; }
    /// The stream's position, seconds; 0 without a stream. A film playing blind counts its own.
    [[nodiscard]] double time() const;
    /// Its file could not be read: that was said once, and every later play runs blind.
    [[nodiscard]] bool failed() const noexcept { return _failed; }
    [[nodiscard]] double duration() const noexcept { return _duration; }
    [[nodiscard]] int width() const noexcept { return _width; }
    [[nodiscard]] int height() const noexcept { return _height; }
    [[nodiscard]] int fps() const noexcept { return _fps; }

    [[nodiscard]] VideoListener* listener() const noexcept { return _listenerOwner.alive() ? _listener : nullptr; }
    template <class T>
    requires std::derived_from<T, base::Object> && std::derived_from<T, VideoListener>
    void setListener(T* listener) { bind(listener, listener); }
    template <class T>
    void setListener(const base::Ref<T>& listener)
    {
        setListener(listener.get());
    }
    void setListener(std::nullptr_t) { bind(nullptr, nullptr); }

    [[nodiscard]] bool software() const noexcept { return _software; }
    /// Refused with a warning while a stream is open.
    void setSoftware(bool software);
    [[nodiscard]] NativeVideo* nativeVideo() const noexcept { return _nativeVideo.get(); }

    [[nodiscard]] double volume() const noexcept { return _volume; }
    void setVolume(double volume);
    [[nodiscard]] bool muted() const noexcept { return _muted; }
    void mute(bool mute);

    [[nodiscard]] const VideoSections& sections() const noexcept { return _sections; }
    [[nodiscard]] const std::shared_ptr<const VideoSection>& section() const noexcept { return _section; }
    [[nodiscard]] std::shared_ptr<const VideoSection> getSectionByName(std::string_view name) const;

    void play(std::int32_t loops = 0, bool deattachOnFinish = true);
    /// None plays the whole video.
    virtual void playSection(std::optional<std::string> section, std::int32_t loops = 0);
    void pause(bool pause);
    void stop(bool deattach = false);
    void seek(double time);

    // Engine-internal.
    virtual void update(double elapsed);
    void updateVolume();
    /// After activation resumed it: a video texture hides its stale picture for a moment.
    virtual void onResumedFromActivation() {}
    /// The stream, while one is open (the stage's video surface shows it).
    [[nodiscard]] platform::VideoStream* stream() const noexcept { return _stream.get(); }
    Video* prev = nullptr;  ///< Links of the manager's list.
    Video* next = nullptr;
    std::uint64_t stopPass = 0;  ///< The manager's stop-all that stopped it last.

    void loadResources() override {}
    void unloadResources() override {}
    [[nodiscard]] std::string_view className() const override { return "velbric.assets::Video"; }

protected:
    void onDispose() override;
    virtual void _stop(bool finish, bool deattach);
    virtual void _attachNetStream(platform::VideoStream& stream);
    virtual void _deattachNetStream();
    /// The stream is about to play the file of another locale, in place of the one shown.
    virtual void onFileSwitched() {}
    /// READY and the section end, once the settle time allows them.
    void checkProgress();
    /// Plays with no stream, after its file failed.
    [[nodiscard]] bool blind() const noexcept { return _blind; }
    void dispatch(std::int32_t type, std::shared_ptr<const VideoSection> section = nullptr);

    bool _playing = false;
    bool _paused = false;
    bool _seeking = false;
    double _duration = 0;
    std::int32_t _loops = 0;
    double _seekingTime = 0;
    double _readyTime = -1;
    bool _deattachOnFinish = false;
    base::Ref<NativeVideo> _nativeVideo;
    double _volume = 1;
    bool _muted = false;
    VideoSections _sections;
    std::shared_ptr<const VideoSection> _section;

private:
    void bind(const base::Object* owner, VideoListener* listener);
    void openStream();
    void detach();
    void onStatus(platform::VideoStatus status);
    void onMetadata(const platform::VideoInfo& info);
    void playStarted();
    void endPreroll();
    void onPlayComplete();
    /// The iOS loop step, `from` seconds into the pass.
    void scheduleIosLoop(double from = 0);
    void iosLoop();
    void fail(const std::string& reason);
    void playBlind(std::shared_ptr<const VideoSection> section, std::int32_t loops);
    void updateBlind(double elapsed);
    void take(const VideoLocale& locale);
    void switchFile(const VideoLocale& next);

    VideoLocales _locales;
    std::string _locale;
    int _width = 0;
    int _height = 0;
    int _fps = 0;
    base::Ref<platform::VideoStream> _stream;
    bool _metadata = false;
    std::optional<std::string> _lastSection;
    std::int32_t _lastLoops = 0;
    bool _software = false;
    bool _sectionComplete = false;
    std::uint64_t _starts = 0;  // Counts starts, so a step can tell that a listener began another.
    bool _preroll = false;      // The stream plays muted from the start, for a section that begins later.
    // A film whose file failed is not opened again: it plays blind, with no stream, its time
    // running on frame time, and it ends or loops after its length (at most a second a pass).
    // So whoever plays it again, or plays it for ever, meets no new failure (and no new end) at
    // every frame.
    bool _failed = false;
    bool _blind = false;
    double _blindTime = 0;
    base::Ref<animator::Animator> _iosStep;
    base::Weak<base::Object> _listenerOwner;
    VideoListener* _listener = nullptr;
    std::shared_ptr<VideoEvent> _event;
};

}  // namespace velbric::assets
