// The cost of one frame of the game loop with a scene of 1,000 nodes on stage: the fixed update
// order, touch delivery and the drawing of the stage, on the simulated device.
#include <benchmark/benchmark.h>

#include <memory>

#include "base/Ref.h"
#include "platform/Runtime.h"
#include "platform/headless/HeadlessDevice.h"
#include "support/Allocations.h"
#include "velbric/core/Game.h"
#include "velbric/core/GpuWrapper.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/Scene.h"
#include "velbric/core/Viewport.h"
#include "velbric/display/Quad.h"
#include "velbric/display/Sprite.h"

namespace {

using velbric::core::Node;

/// A plain coloured rectangle.
class Tile : public Node {
    VELBRIC_NODE(Tile, "bench::Tile")
public:
    Tile() = default;

protected:
    void render() override {}
    // The quad is attached here and `render` stays empty, so a tile's look doesn't change from
    // frame to frame; only its position does.
    void createGpu() override { getGpu()->addChild(base::make<velbric::display::Quad>(16.0f, 16.0f, 0x3366CCu)); }
    void disposeGpu() override {}
    void createNative() override {}
    void disposeNative() override {}
};

/// Moves every tile a little each frame, as a busy activity would.
class BusyScene : public velbric::core::Scene {
public:
    void update(double seconds) override
    {
        _phase += seconds;
        for (int g = 0; g < nodeCount(); ++g) {
            // The scene's direct nodes are the 50 groups, so one `setX` shifts a row of 20 tiles.
            // Rows start 37 units apart and move 60 units a second, wrapping at 1000: with
            // `_phase` at 0.5, row 30 gets (1110 + 30) % 1000 = 140.
            getNodeAt(g).setX(static_cast<float>((g * 37 + static_cast<int>(_phase * 60)) % 1000));
        }
    }

private:
    double _phase = 0;
};

void sceneFrame(benchmark::State& state)
{
    platform::headless::HeadlessDevice device;
    platform::Runtime runtime(device);
    if (!device.display().requestContext("baseline").created) {
        state.SkipWithError("no GL context");
        return;
    }
    velbric::core::GpuWrapper gpu(runtime, {0, 0, 1024, 768});
    gpu.setStageSize(1024, 768);
    auto game = base::make<velbric::core::Game>();
    velbric::core::Viewport viewport(1024, 768, 1024, 768);
    game->_init(viewport, runtime.proxy(), gpu, nullptr, {"en"});
    auto scene = base::make<BusyScene>();
    // 50 groups of 20 tiles make the 1,000 tiles; the groups come on top of that. The last row
    // sits at y 735, so its 16-unit tiles still end inside the 768-high stage.
    for (int g = 0; g < 50; ++g) {
        auto group = base::make<velbric::core::NodeGroup>();
        group->setY(static_cast<float>(g * 15));
        for (int i = 0; i < 20; ++i) {
            auto tile = base::make<Tile>();
            tile->setX(static_cast<float>(i * 20));
            group->addNode(tile);
        }
        scene->addNode(group);
    }
    game->setScene(scene);
    for (int i = 0; i < 10; ++i) {
        device.step(runtime);  // Settle caches and batches.
    }
    // Read after the settling steps, so that what they allocate stays out of the figure.
    const long before = testing_support::allocations();
    for (auto _ : state) {
        device.step(runtime);
    }
    // An average over the measured steps: a single allocation in 1,000 steps gives 0.001, which is
    // already enough to fail the check below.
    const double perStep =
        static_cast<double>(testing_support::allocations() - before) / static_cast<double>(state.iterations());
    state.counters["allocations_per_step"] = perStep;
    state.counters["objects"] = static_cast<double>(base::Object::liveCount());
    if (perStep > 0) {
        state.SkipWithError("a steady frame allocated");
    }
    // `SkipWithError` doesn't return, so a failed run also gets here, while `gpu`, `runtime` and
    // `device` are still alive.
    game->dispose();
}

}  // namespace

BENCHMARK(sceneFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
