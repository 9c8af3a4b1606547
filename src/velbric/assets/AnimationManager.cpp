#include "velbric/assets/AnimationManager.h"

#include "base/Ref.h"
#include "velbric/assets/Animation.h"
#include "velbric/core/FrameService.h"
#include "velbric/core/Game.h"

namespace velbric::assets {
namespace {

/// How the frame loop reaches the animations: the pass first of the per-frame updates, and
/// stop-all for a scene removed with the stop bit.
class AnimationService : public core::FrameService {
public:
    void update(double step) override { AnimationManager::update(step); }
    void stopAll() override { AnimationManager::stop(); }
};

AnimationService gService;

}  // namespace

void AnimationManager::update(double elapsed)
{
    Animation* const outer = _cursor;  // A listener may run a pass of its own.
    for (Animation* animation = _first; animation != nullptr; animation = _cursor) {
        _cursor = animation->next;  // Moves on by itself when that one leaves the list.
        if (animation->playing()) {
            const base::Ref<Animation> hold(animation);
            animation->update(elapsed * animation->speed());
        }
    }
    _cursor = outer;
}

void AnimationManager::stop()
{
    // Each listed animation is stopped once a call. A listener may start others meanwhile (at the
    // head, behind the walk): walk again until a walk stops none. An animation that a listener
    // restarts after its own stop plays on, listed; so two that restart each other end too.
    const std::uint64_t pass = ++_stopPass;
    for (bool stopped = true; stopped;) {
        stopped = false;
        for (Animation* animation = _first; animation != nullptr; animation = _cursor) {
            _cursor = animation->next;  // Moves on by itself when that one leaves the list.
            if (animation->stopPass == pass) {
                continue;
            }
            animation->stopPass = pass;
            const base::Ref<Animation> hold(animation);
            animation->stop();
            stopped = true;
        }
    }
}

void AnimationManager::pause(bool pause)
{
    for (Animation* animation = _first; animation != nullptr; animation = animation->next) {
        animation->pause(pause);
    }
}

void AnimationManager::add(Animation* animation)
{
    if (core::Game::service(core::ServiceSlot::Animations) == nullptr) {
        core::Game::setService(core::ServiceSlot::Animations, &gService);  // Once the first animation plays.
    }
    if (animation->prev != nullptr || animation->next != nullptr || _first == animation) {
        return;
    }
    animation->next = _first;
    if (_first != nullptr) {
        _first->prev = animation;
    }
    _first = animation;
}

void AnimationManager::remove(Animation* animation)
{
    if (animation->prev == nullptr && _first != animation) {
        return;  // Not listed.
    }
    if (_cursor == animation) {
        _cursor = animation->next;
    }
    if (animation->prev != nullptr) {
        animation->prev->next = animation->next;
    } else {
        _first = animation->next;
    }
    if (animation->next != nullptr) {
        animation->next->prev = animation->prev;
    }
    animation->prev = nullptr;
    animation->next = nullptr;
}

}  // namespace velbric::assets
