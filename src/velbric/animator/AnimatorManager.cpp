#include "velbric/animator/AnimatorManager.h"

#include "velbric/animator/AbstractAnimator.h"
#include "velbric/core/FrameService.h"
#include "velbric/core/Game.h"

namespace velbric::animator {
namespace {

AbstractAnimator* gFirst = nullptr;
AbstractAnimator* gCursor = nullptr;  // The next animator of the walk under way.
std::size_t gCount = 0;

// The manager as the frame loop sees it. Deactivation needs nothing: the loop stands still.
class Service : public core::FrameService {
public:
    void update(double step) override { AnimatorManager::update(step); }
    void stopAll() override { AnimatorManager::stop(); }
};

}  // namespace

bool AnimatorManager::registerWithGame()
{
    static Service service;
    core::Game::setService(core::ServiceSlot::Animators, &service);
    return true;
}

void AnimatorManager::add(AbstractAnimator* animator)
{
    if (animator->_listed) {
        return;
    }
    animator->retain();
    animator->_listed = true;
    animator->_start.mark();
    animator->_prev = nullptr;
    animator->_next = gFirst;
    if (gFirst != nullptr) {
        gFirst->_prev = animator;
    }
    gFirst = animator;
    ++gCount;
}

void AnimatorManager::remove(AbstractAnimator* animator)
{
    if (!animator->_listed) {
        return;
    }
    if (gCursor == animator) {
        gCursor = animator->_next;
    }
    if (animator->_prev != nullptr) {
        animator->_prev->_next = animator->_next;
    } else {
        gFirst = animator->_next;
    }
    if (animator->_next != nullptr) {
        animator->_next->_prev = animator->_prev;
    }
    animator->_prev = nullptr;
    animator->_next = nullptr;
    animator->_listed = false;
    --gCount;
    animator->release();  // Freed after the frame if nothing else holds it.
}

void AnimatorManager::update(double elapsed)
{
    AbstractAnimator* saved = gCursor;  // A nested walk (unusual) resumes the outer one after.
    struct Restore {
        AbstractAnimator* saved;
        ~Restore() { gCursor = saved; }
    } restore{saved};
    for (AbstractAnimator* a = gFirst; a != nullptr; a = gCursor) {
        gCursor = a->_next;
        if (!a->_start.leavesOut()) {
            a->update(elapsed);
        }
    }
}

void AnimatorManager::stop()
{
    while (gFirst != nullptr) {
        AbstractAnimator* head = gFirst;
        head->stop();
        if (gFirst == head) {
            remove(head);  // A stop that did not end the run still leaves the list.
        }
    }
}

void AnimatorManager::pause(bool pause)
{
    for (AbstractAnimator* a = gFirst; a != nullptr; a = a->_next) {
        a->pause(pause);
    }
}

AbstractAnimator* AnimatorManager::first() noexcept
{
    return gFirst;
}

std::size_t AnimatorManager::count() noexcept
{
    return gCount;
}

}  // namespace velbric::animator
