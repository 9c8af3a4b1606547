// How long a sound takes from `play` to its first sample leaving the mixer, on SDL2's audio
// device (the dummy driver where there is no sound card). A frame is 16.7 ms: a line must start
// within one. The second case is a voice line at its first play: a three-second Ogg Vorbis line
// decoded from its file, then started.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/Clocks.h"
#include "platform/sdl/SdlSound.h"

namespace {

base::Ref<platform::SoundData> tone(double seconds)
{
    const auto frames = static_cast<std::size_t>(seconds * platform::kSampleRate);
    std::vector<float> samples(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        samples[i * 2] = samples[i * 2 + 1] = 0.2F * static_cast<float>(std::sin(static_cast<double>(i) * 0.06));
    }
    return base::make<platform::SoundData>(platform::SoundSamples(samples));
}

void soundStartsWithinAFrame(benchmark::State& state)
{
    platform::SteadyClock clock;
    platform::sdl::SdlSound sound(clock);
    if (!sound.hasDevice()) {
        state.SkipWithError("no SDL audio device (set SDL_AUDIODRIVER=dummy)");
        return;
    }
    const auto data = tone(0.5);
    double worst = 0;
    for (auto _ : state) {
        // Play at a random point of the device's period, as a frame would.
        std::this_thread::sleep_for(std::chrono::microseconds(1000 + (state.iterations() * 3731) % 20000));
        const auto start = std::chrono::steady_clock::now();
        auto channel = sound.play(data, 0, 1.0F);
        while (channel->position() <= 0) {
            std::this_thread::yield();
        }
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        worst = std::max(worst, elapsed);
        state.SetIterationTime(elapsed);
        channel->stop();
        sound.pump();
    }
    state.counters["worst_ms"] = worst * 1000;
    state.counters["frame_ms"] = 1000.0 / 60;
}

/// A three-second line as the content compiler writes voices: Ogg Vorbis.
std::string voiceLine()
{
    auto path = (std::filesystem::temp_directory_path() / "kidora-bench-line.ogg").string();
    if (!std::filesystem::exists(path)) {
        const std::string command =
            "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i "
            "\"sine=frequency=220:sample_rate=44100:duration=3\" -ac 1 -c:a libvorbis '" +
            path + "'";
        if (std::system(command.c_str()) != 0) {
            return {};
        }
    }
    return path;
}

void lineStartsWithinAFrameAtItsFirstPlay(benchmark::State& state)
{
    platform::SteadyClock clock;
    platform::sdl::SdlSound sound(clock);
    const std::string line = voiceLine();
    if (!sound.hasDevice() || line.empty()) {
        state.SkipWithError("no SDL audio device (set SDL_AUDIODRIVER=dummy) or no ffmpeg to write the line");
        return;
    }
    double worst = 0;
    double worstDecode = 0;
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::microseconds(1000 + (state.iterations() * 3731) % 20000));
        const auto start = std::chrono::steady_clock::now();
        auto data = sound.decodeFile(line);
        worstDecode =
            std::max(worstDecode, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        auto channel = sound.play(data, 0, 1.0F);
        while (channel->position() <= 0) {
            std::this_thread::yield();
        }
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        worst = std::max(worst, elapsed);
        state.SetIterationTime(elapsed);
        channel->stop();
        sound.pump();
    }
    state.counters["worst_ms"] = worst * 1000;
    state.counters["worst_decode_ms"] = worstDecode * 1000;
    state.counters["frame_ms"] = 1000.0 / 60;
}

}  // namespace

BENCHMARK(lineStartsWithinAFrameAtItsFirstPlay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(soundStartsWithinAFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK_MAIN();
