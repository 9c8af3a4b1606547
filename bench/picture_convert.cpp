// A film's picture turned from its planes into RGBA on the decoding worker, as software GL shows
// it: one 1024 x 768 picture a run, limited-range BT.601 (the films' colours). The goal is well
// under a millisecond a picture on one core.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/PictureConverter.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

void convertOnePicture(benchmark::State& state)
{
    // Gentle gradients with some grain, as a drawn film's picture has.
    const int cw = (kWidth + 1) / 2;
    const int ch = (kHeight + 1) / 2;
    std::vector<std::uint8_t> y(std::size_t{kWidth} * kHeight);
    std::vector<std::uint8_t> u(static_cast<std::size_t>(cw) * ch);
    std::vector<std::uint8_t> v(u.size());
    std::uint32_t grain = 12345;
    for (std::size_t i = 0; i < y.size(); ++i) {
        grain = grain * 1664525u + 1013904223u;
        y[i] = static_cast<std::uint8_t>(16 + (i % kWidth) * 200 / kWidth + (grain >> 29));
    }
    for (std::size_t i = 0; i < u.size(); ++i) {
        u[i] = static_cast<std::uint8_t>(64 + (i / cw) * 128 / ch);
        v[i] = static_cast<std::uint8_t>(192 - (i % cw) * 128 / cw);
    }
    std::vector<std::uint8_t> rgba(std::size_t{kWidth} * kHeight * 4);
    platform::PictureConverter converter;
    const platform::PictureConverter::Planes planes{{y.data(), u.data(), v.data()}, {kWidth, cw, cw}};
    converter.convert(planes, kWidth, kHeight, false, false, rgba.data());  // Opens the library.
    for (auto _ : state) {
        converter.convert(planes, kWidth, kHeight, false, false, rgba.data());
        benchmark::DoNotOptimize(rgba.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(convertOnePicture)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
