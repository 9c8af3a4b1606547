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
    _cpuSamples.push_back(base::threadCpuMs() - cpu);
    _samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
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
