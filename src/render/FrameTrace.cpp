/*
 * Charges time by difference: `begin` stores both clocks, and `mark` adds what passed since the
 * stored readings to a part, then stores the new ones. A mark therefore belongs right after the
 * work it names. Everything reports through one global pointer, and the static calls return
 * without reading a clock while it is null.
 */
#include "render/FrameTrace.h"

#include <chrono>
#include <utility>

#include "base/ThreadClock.h"

namespace render {
namespace {

FrameTrace* gTrace = nullptr;

double wallMs() noexcept
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

constexpr auto kUpload = static_cast<std::size_t>(FrameTrace::Part::Upload);

}  // namespace

FrameTrace::FrameTrace()
{
    gTrace = this;
}

FrameTrace::~FrameTrace()
{
    // A trace made later takes the pointer over, and destroying the earlier one must not switch it
    // off.
    if (gTrace == this) {
        gTrace = nullptr;
    }
}

void FrameTrace::begin() noexcept
{
    if (gTrace != nullptr) {
        gTrace->_lastWall = wallMs();
        gTrace->_lastCpu = base::threadCpuMs();
    }
}

void FrameTrace::mark(Part part) noexcept
{
    if (gTrace == nullptr) {
        return;
    }
    const double wall = wallMs();
    const double cpu = base::threadCpuMs();
    const auto p = static_cast<std::size_t>(part);
    gTrace->_frame.wallMs[p] += wall - gTrace->_lastWall;
    gTrace->_frame.cpuMs[p] += cpu - gTrace->_lastCpu;
    gTrace->_lastWall = wall;
    gTrace->_lastCpu = cpu;
}

FrameTrace::Upload::Upload(std::int64_t bytes) noexcept
{
    if (gTrace != nullptr) {
        gTrace->_frame.uploadBytes += bytes;
        ++gTrace->_frame.uploads;
        _wall = wallMs();
        _cpu = base::threadCpuMs();
    }
}

FrameTrace::Upload::~Upload()
{
    if (gTrace != nullptr && _wall != 0) {
        // The last readings stay unmoved, so the surrounding part counts this time too.
        gTrace->_frame.wallMs[kUpload] += wallMs() - _wall;
        gTrace->_frame.cpuMs[kUpload] += base::threadCpuMs() - _cpu;
    }
}

FrameTrace::Frame FrameTrace::take() noexcept
{
    return std::exchange(_frame, Frame{});
}

}  // namespace render
