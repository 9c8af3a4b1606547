#include "render/FrameTrace.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace render {
namespace {

FrameTrace* gTrace = nullptr;

double wallMs() noexcept
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double cpuMs() noexcept
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

constexpr auto kUpload = static_cast<std::size_t>(FrameTrace::Part::Upload);

}  // namespace

FrameTrace::FrameTrace()
{
    gTrace = this;
}

FrameTrace::~FrameTrace()
{
    if (gTrace == this) {
        gTrace = nullptr;
    }
}

void FrameTrace::begin() noexcept
{
    if (gTrace != nullptr) {
        gTrace->_lastWall = wallMs();
        gTrace->_lastCpu = cpuMs();
    }
}

void FrameTrace::mark(Part part) noexcept
{
    if (gTrace == nullptr) {
        return;
    }
    const double wall = wallMs();
    const double cpu = cpuMs();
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
        _cpu = cpuMs();
    }
}

FrameTrace::Upload::~Upload()
{
    if (gTrace != nullptr && _wall != 0) {
        gTrace->_frame.wallMs[kUpload] += wallMs() - _wall;
        gTrace->_frame.cpuMs[kUpload] += cpuMs() - _cpu;
    }
}

FrameTrace::Frame FrameTrace::take() noexcept
{
    return std::exchange(_frame, Frame{});
}

}  // namespace render
