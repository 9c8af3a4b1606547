// A frame of the story editor's drawing: one new piece of stroke painted and the page drawn.
// Its cost must not grow with what the page already holds: a page of 20 strokes and one of
// 4,000 strokes (400,000 points would overflow the drawing's cap, so 50 points each) cost alike.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "base/Ref.h"
#include "render/OffscreenContext.h"
#include "render/Painter.h"
#include "render/Stage.h"
#include "units/shared/storymaker/Drawing.h"

namespace {

using units::shared::storymaker::Drawing;
using units::shared::storymaker::Paint;
using units::shared::storymaker::Stroke;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kPointsPerStroke = 50;

std::vector<Stroke> scribble(int strokes)
{
    std::vector<Stroke> out;
    for (int s = 0; s < strokes; ++s) {
        Stroke stroke{.paint = static_cast<Paint>(s % 9), .width = 0, .points = {}};
        for (int p = 0; p < kPointsPerStroke; ++p) {
            const float t = static_cast<float>(s * kPointsPerStroke + p) * 0.05f;
            stroke.points.push_back({512 + 450 * std::sin(t * 0.37f), 384 + 330 * std::cos(t * 0.23f)});
        }
        out.push_back(std::move(stroke));
    }
    return out;
}

/// Milliseconds of one frame (a new segment, then the stage drawn and finished) on a page that
/// already holds `strokes` strokes.
double frameMs(render::Painter& painter, int strokes, int frames)
{
    auto stage = base::make<render::Stage>(kWidth, kHeight);
    auto drawing = base::make<Drawing>(Drawing::Mode::Live);
    drawing->setStrokes(scribble(strokes));
    stage->addChild(base::Ref<render::DisplayObject>(drawing->displayObject()));
    painter.renderStage(*stage);
    (void)painter.readBackBuffer(0, 0, 1, 1);
    render::Point last{100, 100};
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        const render::Point next{100 + static_cast<float>(i % 800), 100 + 200 * std::sin(static_cast<float>(i) * 0.1f)};
        drawing->segment(last, next, Paint::Red);
        last = next;
        painter.renderStage(*stage);
        (void)painter.readBackBuffer(0, 0, 1, 1);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    drawing->dispose();
    return ms / frames;
}

void drawingFrameDoesNotGrowWithStrokes(benchmark::State& state)
{
    render::OffscreenContext context(kWidth, kHeight);
    if (!context.ok()) {
        state.SkipWithError(context.error().c_str());
        return;
    }
    render::Painter painter;
    double small = 0;
    double large = 0;
    for (auto _ : state) {
        small = frameMs(painter, 20, 60);
        large = frameMs(painter, 4000, 60);
    }
    state.counters["frame_ms_20_strokes"] = small;
    state.counters["frame_ms_4000_strokes"] = large;
    // Some slack for the driver's noise; a cost that grows with the strokes is 100 times over.
    if (large > small * 2 + 0.5) {
        state.SkipWithError("a frame's cost grew with the number of strokes");
    }
}
BENCHMARK(drawingFrameDoesNotGrowWithStrokes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
