// The town's frame, the largest scene of the application, on the simulated device with the built
// content: about 180 map objects, 71 agents at their routines, depth-sorted every frame. Each case
// runs the town for a stretch of simulated time and reports the main thread's CPU time a frame
// (median and 99th percentile; the frame's step and the drawing it submits), the most draw calls
// of a frame and the heap allocations a frame.
//   watching: the town left alone at its start (its idle hints slide it and flash the tap ghosts);
//   dragging: a finger drags the town slowly from its start to its far end and back, so that the
//             map moves in every frame and every object is measured again;
//   far end:  the town left alone at its far end.
// Run it on its own (`build/bin/bench_town_frame`); under `perf record` it shows where the frame
// goes, and `perf stat -e instructions` is steadier than the clock on a busy machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/TimedApplication.h"
#include "app/drive/Driver.h"
#include "base/Object.h"
#include "render/FrameTrace.h"
#include "render/Painter.h"
#include "support/Allocations.h"
#include "velbric/core/Game.h"

namespace {

/// The town opened from unit 0's menu through the driver, past its welcome.
struct Town {
    app::drive::Driver driver{app::drive::DriveOptions{}};
    app::TimedApplication timed{driver.program().runtime()};

    bool open()
    {
        const auto answer = driver.command("open 0 activity");
        if (answer["ok"] != true) {
            std::fprintf(stderr, "open 0 activity: %s\n", answer.dump().c_str());
            return false;
        }
        driver.command("wait 8");  // The loading screen, the fade and the welcome line.
        return true;
    }

    /// Runs `frames` steps, `before` being called ahead of each, and fills the counters. The
    /// slowest frames go to standard error part by part (CPU milliseconds).
    void measure(benchmark::State& state, const char* name, int frames, const std::function<void(int)>& before)
    {
        struct Frame {
            double cpuMs = 0;
            render::FrameTrace::Frame parts;
        };
        std::vector<Frame> measured;
        measured.reserve(static_cast<std::size_t>(frames));
        render::FrameTrace trace;
        int drawCalls = 0;
        long allocations = 0;
        for (auto _ : state) {
            for (int i = 0; i < frames; ++i) {
                before(i);
                timed.clear();
                (void)trace.take();
                const long allocated = testing_support::allocations();
                driver.device().step(timed);
                allocations += testing_support::allocations() - allocated;
                const render::FrameTrace::Frame parts = trace.take();
                for (const double ms : timed.takeCpu()) {
                    measured.push_back({ms, parts});
                }
                base::ReleasePool::drain();
                if (const auto* game = driver.program().game(); game != nullptr && game->painter() != nullptr) {
                    drawCalls = std::max(drawCalls, game->painter()->frameDrawCalls());
                }
            }
        }
        if (measured.empty()) {
            state.SkipWithError("no frame ran");
            return;
        }
        std::sort(measured.begin(), measured.end(), [](const Frame& a, const Frame& b) { return a.cpuMs < b.cpuMs; });
        const auto at = [&](double fraction) {
            return measured[static_cast<std::size_t>(fraction * static_cast<double>(measured.size() - 1))].cpuMs;
        };
        const auto count = static_cast<double>(measured.size());
        state.counters["cpu_p50_ms"] = at(0.5);
        state.counters["cpu_p99_ms"] = at(0.99);
        state.counters["draw_calls"] = drawCalls;
        state.counters["allocations_a_frame"] = static_cast<double>(allocations) / count;
        std::array<double, render::FrameTrace::kParts> mean{};
        for (const Frame& f : measured) {
            for (std::size_t p = 0; p < mean.size(); ++p) {
                mean[p] += f.parts.cpuMs[p] / count;
            }
        }
        for (std::size_t p = 0; p < mean.size(); ++p) {
            if (mean[p] >= 0.005) {
                state.counters[std::string(render::FrameTrace::kNames[p]) + "_ms"] = mean[p];
            }
        }
        for (std::size_t i = 0; i < std::min<std::size_t>(5, measured.size()); ++i) {
            const Frame& f = measured[measured.size() - 1 - i];
            std::string line = std::string(name) + ": " + std::to_string(f.cpuMs) + " ms:";
            for (std::size_t p = 0; p < mean.size(); ++p) {
                if (f.parts.cpuMs[p] >= 0.01) {
                    line += " " + std::string(render::FrameTrace::kNames[p]) + " " + std::to_string(f.parts.cpuMs[p]);
                }
            }
            std::fprintf(stderr, "%s\n", line.c_str());
        }
    }

    void touch(platform::TouchPhase phase, float x, float y)
    {
        driver.device().post(platform::TouchEvent{.id = 0, .phase = phase, .x = x, .y = y});
    }
};

void watching(benchmark::State& state)
{
    Town town;
    if (!town.open()) {
        state.SkipWithError("the town did not open");
        return;
    }
    town.measure(state, "watching", 1800, [](int) {});
}

void dragging(benchmark::State& state)
{
    Town town;
    if (!town.open()) {
        state.SkipWithError("the town did not open");
        return;
    }
    // 600 frames one way and 600 back, 4 units a frame (the town moves about twice that).
    constexpr int kLeg = 600;
    float x = 900;
    town.measure(state, "dragging", 2 * kLeg + 2, [&](int i) {
        if (i == 0) {
            town.touch(platform::TouchPhase::Began, x, 384);
        } else if (i == 2 * kLeg + 1) {
            town.touch(platform::TouchPhase::Ended, x, 384);
        } else {
            x += i <= kLeg ? -4.0F : 4.0F;
            if (x < 20 || x > 1000) {
                // Lift and put down again at the other side, as a child does.
                town.touch(platform::TouchPhase::Ended, x, 384);
                x = i <= kLeg ? 900.0F : 120.0F;
                town.touch(platform::TouchPhase::Began, x, 384);
            } else {
                town.touch(platform::TouchPhase::Moved, x, 384);
            }
        }
    });
}

void farEnd(benchmark::State& state)
{
    Town town;
    if (!town.open()) {
        state.SkipWithError("the town did not open");
        return;
    }
    town.driver.command("drag 1000 384 0 384 1");
    town.driver.command("drag 1000 384 0 384 1");
    town.driver.command("wait 1");
    town.measure(state, "far end", 1800, [](int) {});
}

}  // namespace

BENCHMARK(watching)->Name("town/watching")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(dragging)->Name("town/dragging")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(farEnd)->Name("town/far end")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
