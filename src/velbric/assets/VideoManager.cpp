#include "velbric/assets/VideoManager.h"

#include <algorithm>

#include "base/Ref.h"
#include "velbric/assets/Video.h"
#include "velbric/core/FrameService.h"
#include "velbric/core/Game.h"

namespace velbric::assets {
namespace {

/// How the frame loop reaches the videos.
class VideoService : public core::FrameService {
public:
    void update(double step) override { VideoManager::update(step); }
    void stopAll() override { VideoManager::stop(); }
    void pauseForActivation(bool pause) override { VideoManager::pauseFromGameActivation(pause); }
};

VideoService gService;

template <class F>
void each(F&& fn)
{
    for (Video* video = VideoManager::first(); video != nullptr;) {
        Video* following = video->next;  // The video may leave the list in `fn`.
        const base::Ref<Video> hold(video);
        fn(*video);
        video = following;
    }
}

}  // namespace

void VideoManager::add(Video* video)
{
    if (core::Game::service(core::ServiceSlot::Videos) == nullptr) {
        core::Game::setService(core::ServiceSlot::Videos, &gService);  // Once the first video plays.
    }
    if (video->prev != nullptr || video->next != nullptr || _first == video) {
        return;
    }
    video->next = _first;
    if (_first != nullptr) {
        _first->prev = video;
    }
    _first = video;
}

void VideoManager::remove(Video* video)
{
    if (video->prev == nullptr && _first != video) {
        return;
    }
    if (video->prev != nullptr) {
        video->prev->next = video->next;
    } else {
        _first = video->next;
    }
    if (video->next != nullptr) {
        video->next->prev = video->prev;
    }
    video->prev = nullptr;
    video->next = nullptr;
}

void VideoManager::forget(Video* video)
{
    remove(video);
    std::erase(_fromActivation, video);
}

void VideoManager::stop()
{
    // Each listed video is stopped once a call. A listener may start others meanwhile (at the head,
    // behind the walk): walk again until a walk stops none. A video that a listener restarts after
    // its own stop plays on, listed; so two that restart each other end too.
    const std::uint64_t pass = ++_stopPass;
    for (bool stopped = true; stopped;) {
        stopped = false;
        for (Video* video = _first; video != nullptr;) {
            Video* following = video->next;  // Ends the walk early if it leaves the list meanwhile.
            if (video->stopPass != pass) {
                video->stopPass = pass;
                const base::Ref<Video> hold(video);
                video->stop(true);
                stopped = true;
            }
            video = following;
        }
    }
}

void VideoManager::pause(bool pause)
{
    each([pause](Video& video) { video.pause(pause); });
}

void VideoManager::pauseFromGameActivation(bool pause)
{
    if (pause) {
        each([](Video& video) {
            if (!video.paused()) {
                _fromActivation.push_back(&video);
                video.pause(true);
            }
        });
        return;
    }
    while (!_fromActivation.empty()) {
        Video* video = _fromActivation.back();
        _fromActivation.pop_back();
        const base::Ref<Video> hold(video);
        video->pause(false);
        video->onResumedFromActivation();
    }
}

void VideoManager::update(double elapsed)
{
    each([elapsed](Video& video) { video.update(elapsed); });
}

void VideoManager::setVolume(double volume)
{
    _volume = std::clamp(volume, 0.0, 1.0);
    each([](Video& video) { video.updateVolume(); });
}

void VideoManager::mute(bool mute)
{
    _muted = mute;
    each([](Video& video) { video.updateVolume(); });
}

void VideoManager::reset()
{
    stop();
    _fromActivation.clear();
    _volume = 1;
    _muted = false;
    observer = nullptr;
}

}  // namespace velbric::assets
