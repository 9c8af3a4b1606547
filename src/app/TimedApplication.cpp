#include "app/TimedApplication.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "base/ThreadClock.h"

namespace app {

bool TimedApplication::onFrame()
{
    const auto start = std::chrono::steady_clock::now();
    const double cpu = base::threadCpuMs();
    _drew = _inner.onFrame();
    // Both clocks are read before either figure is kept: a vector that grows to keep one takes a
    // block of the heap, which the threads that share it may have left slow to find.
    const double cpuMs = base::threadCpuMs() - cpu;
    const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    _cpuSamples.push_back(cpuMs);
    _samples.push_back(wallMs);
    return _drew;
}

std::vector<double> TimedApplication::take()
{
    std::vector<double> taken = std::move(_samples);
    _samples.clear();
    return taken;
}

std::vector<double> TimedApplication::takeCpu()
{
    std::vector<double> taken = std::move(_cpuSamples);
    _cpuSamples.clear();
    return taken;
}

double TimedApplication::percentile(std::vector<double> ms, double fraction)
{
    if (ms.empty()) {
        return 0;
    }
    std::sort(ms.begin(), ms.end());
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(ms.size())));
    return ms[std::clamp<std::size_t>(rank, 1, ms.size()) - 1];
}

}  // namespace app
