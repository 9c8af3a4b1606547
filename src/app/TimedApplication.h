#pragma once

// Times the application's own work in every frame (its step and the drawing it submits) while
// handing every event and frame on to the application it wraps. Made by whoever drives a device
// step by step and wants the figures: the headless driver's `stats`, the speed bench.

#include <vector>

#include "platform/Device.h"

namespace app {

class TimedApplication final : public platform::Application {
public:
    explicit TimedApplication(platform::Application& inner) : _inner(inner) {}

    void onEvent(const platform::Event& event) override { _inner.onEvent(event); }
    bool onFrame() override;

    /// Whether the last frame was drawn (a still one is not drawn again).
    [[nodiscard]] bool drew() const noexcept { return _drew; }
    /// Milliseconds of work of each frame since the last `take` or `clear`, by the wall clock:
    /// with the waits on the display and the rasteriser, and the time the system gave the
    /// thread to others.
    [[nodiscard]] const std::vector<double>& samples() const noexcept { return _samples; }
    /// Hands the samples over and starts again.
    [[nodiscard]] std::vector<double> take();
    /// The same frames' CPU time of the calling thread, in milliseconds: the work alone.
    [[nodiscard]] std::vector<double> takeCpu();
    void clear() noexcept
    {
        _samples.clear();
        _cpuSamples.clear();
    }

    /// The `fraction` quantile (0.99: the 99th percentile) of `ms` by rank; 0 for none.
    [[nodiscard]] static double percentile(std::vector<double> ms, double fraction);

private:
    platform::Application& _inner;
    std::vector<double> _samples;
    std::vector<double> _cpuSamples;
    bool _drew = false;
};

}  // namespace app
