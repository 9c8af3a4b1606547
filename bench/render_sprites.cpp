// 2,000 moving sprites of one atlas: one draw call, the CPU cost of update and batching (without
// the GL driver's own work), and no allocation in a steady frame. Then a full scene drawn only where
// it changed: one small sprite moving over it, and everything changing, each frame finished by the
// GL driver; the first costs a small fraction of the second.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <array>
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

/// A screen as a menu shows it: a full-screen picture, 120 pictures of four textures over it and
/// one sprite; each frame moves the sprite, of 48 x 48 (0) or a tenth of the screen (2) in all it
/// covers, or fades the whole screen a little (1). Its CPU time is the whole process's, the
/// software rasteriser's threads with the painter's: what a frame costs the machine.
void fullScene(benchmark::State& state)
{
    const bool everything = state.range(0) == 1;
    const float side = state.range(0) == 2 ? 270 : 48;
    render::OffscreenContext context(kWidth, kHeight);
    if (!context.ok()) {
        state.SkipWithError(context.error().c_str());
        return;
    }
    render::Painter painter;
    painter.setBackBufferKept(true);
    auto stage = base::make<render::Stage>(kWidth, kHeight);
    std::vector<std::uint8_t> ground(std::size_t{kWidth} * kHeight * 4);
    for (std::size_t i = 0; i < ground.size(); i += 4) {
        ground[i] = static_cast<std::uint8_t>(i / 4 % kWidth / 4);
        ground[i + 1] = static_cast<std::uint8_t>(i / 4 / kWidth / 3);
        ground[i + 2] = 160;
        ground[i + 3] = 255;
    }
    auto back = base::make<render::Image>(render::Texture::fromPixels(kWidth, kHeight, ground));
    stage->addChild(back);
    std::vector<base::Ref<render::Texture>> textures;
    for (int t = 0; t < 4; ++t) {
        std::vector<std::uint8_t> pixels(std::size_t{64} * 64 * 4, static_cast<std::uint8_t>(60 + t * 50));
        textures.push_back(render::Texture::fromPixels(64, 64, pixels));
    }
    for (int i = 0; i < 120; ++i) {
        auto image = base::make<render::Image>(textures[static_cast<std::size_t>(i % 4)]);
        image->setPosition(static_cast<float>(i % 12) * 84 + 8, static_cast<float>(i / 12) * 74 + 8);
        image->setAlpha(i % 3 == 0 ? 0.7f : 1.0f);
        stage->addChild(image);
    }
    auto sprite = base::make<render::Quad>(side, side, 0xFF4020);
    stage->addChild(sprite);
    int frame = 0;
    std::array<render::Stage*, 1> layers{stage.get()};
    std::int64_t pixels = 0;
    auto step = [&] {
        ++frame;
        if (everything) {
            back->setAlpha(frame % 2 == 0 ? 1.0f : 0.95f);
        } else {
            sprite->setPosition(400 + static_cast<float>(frame % 40) * 3, 300);
        }
        for (const render::PixelRect& rect : painter.planFrame(layers, stage->color())) {
            painter.clipFrame(&rect);
            painter.renderStage(*stage);
            pixels += rect.area();
        }
        painter.clipFrame(nullptr);
        glFinish();
    };
    step();
    step();
    pixels = 0;
    for (auto _ : state) {
        step();
    }
    state.counters["pixels_per_frame"] = static_cast<double>(pixels) / static_cast<double>(state.iterations());
}
BENCHMARK(fullScene)->ArgName("case")->Arg(0)->Arg(2)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
