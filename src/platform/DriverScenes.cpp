#include "platform/DriverScenes.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <deque>
#include <memory>

#include "platform/GlProfiles.h"
#include "platform/GpuFence.h"

namespace platform {
namespace {

// Two fences on the same scene: the GL lets go of the driver's fence as soon as it has seen
// that a fence passed, so the one looked at holds nothing from then on, and the other holds.
struct Hold {
    std::unique_ptr<GpuFence> kept;
    std::unique_ptr<GpuFence> looked;
};

struct Held {
    int followers = 0;
    bool on = false;
    std::deque<Hold> fences;  // Oldest first.
    std::size_t mostInFlight = 0;
    std::size_t placed = 0;
    int uncounted = 0;  // `DriverScenes::Uncounted` standing.
};

Held& state()
{
    thread_local Held h;
    return h;
}

// A new fence is checked against the few held before it: older ones that passed are let go by
// a later hold, once a newer one has passed too.
constexpr std::size_t kLooked = 4;

}  // namespace

void DriverScenes::follow()
{
    Held& h = state();
    if (h.followers++ > 0) {
        return;
    }
    h.mostInFlight = 0;  // A new context's driver has scenes of its own.
    h.placed = 0;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    h.on = renderer != nullptr && isSoftwareRenderer(renderer) && GpuFence::available();
}

void DriverScenes::stop() noexcept
{
    Held& h = state();
    if (h.followers > 0 && --h.followers == 0) {
        if (!h.fences.empty()) {
            glFinish();  // The scenes held are done before they are let go.
        }
        h.fences.clear();
        h.on = false;
    }
}

void DriverScenes::hold()
{
    Held& h = state();
    if (!h.on) {
        return;
    }
    Hold hold{.kept = GpuFence::place(), .looked = GpuFence::place()};
    if (hold.kept && hold.looked) {
        h.fences.push_back(std::move(hold));
        ++h.placed;
    }
    const std::size_t last = h.fences.size() > kLooked ? h.fences.size() - kLooked : 0;
    std::size_t inFlight = 0;
    for (std::size_t i = h.fences.size(); i-- > std::max<std::size_t>(last, 1);) {
        if (h.fences[i].looked->passed()) {
            h.fences.erase(h.fences.begin(), h.fences.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
        ++inFlight;
    }
    if (h.uncounted == 0) {
        h.mostInFlight = std::max(h.mostInFlight, inFlight);
    }
}

void DriverScenes::bindFramebuffer(unsigned framebuffer)
{
    if (!state().on) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        return;
    }
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (static_cast<unsigned>(bound) != framebuffer) {
        hold();
    }
}

void DriverScenes::flush()
{
    glFlush();
    hold();
}

std::size_t DriverScenes::mostInFlight() noexcept
{
    return state().mostInFlight;
}

DriverScenes::Uncounted::Uncounted() noexcept
{
    ++state().uncounted;
}

DriverScenes::Uncounted::~Uncounted()
{
    --state().uncounted;
}

bool DriverScenes::holding() noexcept
{
    return state().on;
}

std::size_t DriverScenes::held() noexcept
{
    return state().fences.size();
}

std::size_t DriverScenes::placed() noexcept
{
    return state().placed;
}

bool DriverScenes::oldestPassed()
{
    const Held& h = state();
    return h.fences.empty() || h.fences.front().looked->passed();
}

}  // namespace platform
