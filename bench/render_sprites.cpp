// 2,000 moving sprites of one atlas: one draw call, the CPU cost of update and batching (without
// the GL driver's own work), and no allocation in a steady frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "base/Ref.h"
#include "render/Mesh.h"
#include "render/OffscreenContext.h"
#include "render/Painter.h"
#include "render/Stage.h"
#include "render/detail/PainterImpl.h"
#include "support/Allocations.h"

namespace {

constexpr int kSprites = 2000;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

void movingSpritesOfOneAtlas(benchmark::State& state)
{
    render::OffscreenContext context(kWidth, kHeight);
    if (!context.ok()) {
        state.SkipWithError(context.error().c_str());
        return;
    }
    render::Painter painter;
    auto stage = base::make<render::Stage>(kWidth, kHeight);
    std::vector<std::uint8_t> pixels(std::size_t{256} * 256 * 4, 255);
    auto page = render::Texture::fromPixels(256, 256, pixels);
    std::vector<base::Ref<render::Image>> sprites;
    for (int i = 0; i < kSprites; ++i) {
        const float cell = static_cast<float>(i % 16) * 16;
        auto image = base::make<render::Image>(render::Texture::fromTexture(page, {cell, cell, 16, 16}));
        image->setPivot(8, 8);
        image->setColor(0xFF8040);
        stage->addChild(image);
        sprites.push_back(image);
    }
    int frame = 0;
    auto step = [&] {
        ++frame;
        for (int i = 0; i < kSprites; ++i) {
            const float t = static_cast<float>(frame + i) * 0.01f;
            render::Image& s = *sprites[static_cast<std::size_t>(i)];
            s.setPosition(512 + 400 * std::sin(t), 384 + 300 * std::cos(t * 1.3f));
            s.setRotation(t);
            s.setAlpha(0.5f + 0.5f * std::sin(t * 3));
        }
        painter.renderStage(*stage);
    };
    step();
    step();
    const long allocationsBefore = testing_support::allocations();
    double own = 0;
    for (auto _ : state) {
        const double submitted = painter.impl().submitSeconds;
        const auto start = std::chrono::steady_clock::now();
        step();
        const double all = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        own += all - (painter.impl().submitSeconds - submitted);
    }
    const auto iterations = static_cast<double>(state.iterations());
    const double allocations = static_cast<double>(testing_support::allocations() - allocationsBefore) / iterations;
    state.counters["draw_calls"] = painter.frameDrawCalls();
    state.counters["own_ms"] = own / iterations * 1000;
    state.counters["allocations_per_frame"] = allocations;
    if (painter.frameDrawCalls() != 1) {
        state.SkipWithError("the sprites took more than one draw call");
    } else if (allocations > 0) {
        state.SkipWithError("a steady frame allocated");
    } else if (own / iterations > 0.001) {
        state.SkipWithError("update and batching took more than 1 ms a frame");
    }
}
BENCHMARK(movingSpritesOfOneAtlas)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
