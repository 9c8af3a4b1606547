// Loading a large scene: 400 three-second voice lines and four atlases of one 2048 x 2048 page
// each, read whole and then loaded asset by asset on the asynchronous load's 10 ms ticks. The
// work must stay under 400 ms in all, and no tick may take more than 100 ms.
//
// Sounds are checked when they load (the container opened and its stream information read) and
// decoded only when they first play, on the simulated device's sound. The counters give the bytes
// of decoded samples after the load and after ten lines have played, which must stay within the
// audios' budget, and the worst time a first play took. The second run's audio maker only reads
// each file's header, for comparison.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "base/Object.h"
#include "platform/TimerQueue.h"
#include "platform/headless/SimulatedMedia.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/SceneData.h"
#include "velbric/io/FileStream.h"
#include "velbric/io/Folders.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kVoices = 400;
// Each atlas has a single page, so this is also the number of page files written.
constexpr int kPages = 4;
// The region loop in Fixture assumes this side: 8 columns of 256 pixels make exactly 2048, so the
// two must change together.
constexpr int kSide = 2048;

// Appends numbers with the high byte first, so u16(0x0800) adds 08 and then 00. The methods return
// the writer itself, so the order of a chain of calls is the order of the fields in the file.
struct Writer {
    std::vector<std::uint8_t> b;
    Writer& u8(unsigned v)
    {
        b.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    Writer& u16(unsigned v) { return u8(v >> 8).u8(v & 0xFF); }
    // Going through an unsigned 16-bit type keeps the two's complement pattern: -1 becomes FF FF.
    Writer& i16(int v) { return u16(static_cast<std::uint16_t>(v)); }
    Writer& u32(std::uint32_t v) { return u16(v >> 16).u16(v & 0xFFFF); }
    // Writes the float's bit pattern and not its rounded value: 3.0F goes out as 40 40 00 00.
    Writer& f32(float v)
    {
        std::uint32_t u = 0;
        std::memcpy(&u, &v, 4);
        return u32(u);
    }
    // The length takes two bytes, so a string must be shorter than 65,536 bytes for its length to
    // match what follows.
    Writer& str(const std::string& s)
    {
        u16(static_cast<unsigned>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Writer& bytes(const std::vector<std::uint8_t>& v)
    {
        b.insert(b.end(), v.begin(), v.end());
        return *this;
    }
};

// The negative window size makes zlib write a bare deflate stream, with no zlib header or
// checksum, so a reader must inflate it the same way. The output buffer has the size deflateBound
// gives, which lets one call with Z_FINISH take the whole input; it is then cut to the bytes
// really written.
std::vector<std::uint8_t> deflateRaw(const std::vector<std::uint8_t>& in)
{
    z_stream z{};
    deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::vector<std::uint8_t> out(deflateBound(&z, in.size()));
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// The stream is a temporary, so the file is flushed and closed by the end of the statement.
// Creating the parent folders here is what makes the "vo" folder for the voice lines.
void save(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// A page like the content compiler's: flat-coloured shapes with soft edges on transparency.
std::vector<std::uint8_t> pagePixels(unsigned seed)
{
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kSide) * kSide * 4, 0);
    // A fixed seed gives the same picture on every run, so the compressed size and the inflating
    // work stay comparable between runs.
    std::mt19937 rng(seed);
    for (int shape = 0; shape < 160; ++shape) {
        const int cx = static_cast<int>(rng() % kSide);
        const int cy = static_cast<int>(rng() % kSide);
        const int r = 20 + static_cast<int>(rng() % 90);
        // The top byte is forced to FF, so a shape starts opaque; on a little-endian machine
        // memcpy puts that byte fourth in the pixel.
        const std::uint32_t colour = rng() | 0xFF000000U;
        // Shapes may be centred near an edge, so the ranges are clamped to the page to keep the
        // index inside the buffer.
        for (int y = std::max(0, cy - r); y < std::min(kSide, cy + r); ++y) {
            for (int x = std::max(0, cx - r); x < std::min(kSide, cx + r); ++x) {
                const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                if (d2 < r * r) {
                    const std::size_t i = (static_cast<std::size_t>(y) * kSide + x) * 4;
                    // The amount taken off runs from 0 at the centre to 15 near the rim: with r =
                    // 20 and d2 = 200 it is 3200 / 400 = 8. It comes off the pixel as one 32-bit
                    // number, so it mostly changes the lowest byte.
                    const std::uint32_t shade = colour - static_cast<std::uint32_t>((d2 * 16) / (r * r));
                    std::memcpy(&px[i], &shade, 4);
                }
            }
        }
    }
    return px;
}

/// Three seconds of 22,050 Hz 16-bit mono WAV: header and a quiet tone.
std::vector<std::uint8_t> voiceLine(int n)
{
    const std::uint32_t samples = 22050 * 3;
    Writer w;
    // WAV numbers are little-endian, the opposite of Writer's own methods, so these two helpers
    // put the low byte first.
    auto le32 = [&](std::uint32_t v) { w.u8(v & 0xFF).u8((v >> 8) & 0xFF).u8((v >> 16) & 0xFF).u8(v >> 24); };
    auto le16 = [&](unsigned v) { w.u8(v & 0xFF).u8(v >> 8); };
    w.bytes({'R', 'I', 'F', 'F'});
    // A RIFF size leaves out the first eight bytes of the file. With 66,150 samples it is 36 +
    // 132,300 = 132,336, in a file of 132,344 bytes.
    le32(36 + samples * 2);
    w.bytes({'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    le32(16);
    le16(1);
    le16(1);
    le32(22050);
    // Bytes a second: 22,050 samples of two bytes. It must agree with the rate before it and with
    // the block size and bit depth after it.
    le32(44100);
    le16(2);
    le16(16);
    w.bytes({'d', 'a', 't', 'a'});
    le32(samples * 2);
    w.b.resize(w.b.size() + std::size_t{samples} * 2, static_cast<std::uint8_t>(n));
    return w.b;
}

/// The engine's own maker is the audio layer's; this one does what it does at load: checks.
class CheckedSound : public velbric::assets::Asset {
public:
    // Takes the file of the record's first locale, so the record must have at least one.
    explicit CheckedSound(const velbric::core::AudioRecord& record)
        : Asset(record.id, record.tag, record.locales.front().file)
    {
    }
    void loadResources() override
    {
        velbric::io::FileStream fs(file());
        std::uint8_t head[12];
        fs.readBytes(head);
        _checked = std::memcmp(head, "RIFF", 4) == 0;
    }
    void unloadResources() override { _checked = false; }
    bool _checked = false;
};

// Writes the scene's files once into the temporary folder and reuses them in later runs of the
// program.
struct Fixture {
    fs::path root;
    Fixture()
    {
        root = fs::temp_directory_path() / "kidora-bench-scene";
        // The scene file is written last, so finding it means the pages, atlases and voice lines
        // were written before it. After a change to the generator the folder must be deleted, or
        // the old files stay in use.
        if (fs::exists(root / "data/big/big.dat")) {
            return;
        }
        fs::create_directories(root / "data/big");
        Writer scene;
        scene.u8(1).str("en").u32(0).u16(0).u16(0);
        scene.u16(kPages);
        for (int p = 0; p < kPages; ++p) {
            const std::string name = "atlas" + std::to_string(p);
            Writer page;
            page.u16(kSide).u16(kSide).u8(1);
            const auto packed = deflateRaw(pagePixels(static_cast<unsigned>(p + 1)));
            // The packed size goes before the pixels, as their length can't be told from the
            // page's side. Despite its .png name the file holds this layout and not a PNG.
            page.u32(static_cast<std::uint32_t>(packed.size())).bytes(packed).u8(0).u8(0);
            save(root / "data/big" / (name + ".png"), page.b);
            Writer atlas;
            atlas.bytes({0, 0, 0, 0, 0}).u16(1).str(name + ".png").u16(64);
            for (int r = 0; r < 64; ++r) {
                // The regions tile the page row by row: region 10 lies in column 2 of row 1, at x
                // = 512 and y = 256.
                atlas.u16((r % 8) * 256).u16((r / 8) * 256).u16(256).u16(256);
            }
            atlas.u16(1).str("all").u16(64);
            for (int r = 0; r < 64; ++r) {
                atlas.u16(0).u16(r).i16(0).i16(0);
            }
            save(root / "data/big" / (name + ".atlas"), atlas.b);
            scene.str(name).i16(-1).str(name + ".atlas");
        }
        scene.u16(0).u16(0).u16(0).u16(0);
        scene.u16(kVoices);
        for (int v = 0; v < kVoices; ++v) {
            const std::string file = "vo/line" + std::to_string(v) + ".wav";
            save(root / "data/big" / file, voiceLine(v));
            // The 3.0 equals the length in seconds of the sound voiceLine makes; change them
            // together.
            scene.str("vo_" + std::to_string(v)).i16(-1).str(file).u8(4).u8(0).f32(3.0F);
        }
        scene.u16(0).u16(0).u16(0);
        save(root / "data/big/big.dat", deflateRaw(scene.b));
    }
};

// Time moves only when the benchmark adds to it, in seconds, so ticks and playing sounds need no
// real waiting.
class ManualClock : public platform::Clock {
public:
    [[nodiscard]] double now() const override { return time; }
    double time = 0;
};

// Each event overwrites the flag, so it tells whether the latest event was FINISH.
class Finish : public base::Object, public velbric::core::SceneDataListener {
public:
    void onSceneEvent(velbric::core::SceneDataEvent& event) override
    {
        finished = event.type() == velbric::core::SceneDataEvent::FINISH;
    }
    bool finished = false;
};

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void loadLargeScene(benchmark::State& state)
{
    // Being static, the files are made on the first call, before any timing, and serve both
    // arguments.
    static Fixture fixture;
    velbric::io::Folders::set(fixture.root.string(), fixture.root.string());
    if (state.range(0) == 1) {
        velbric::core::SceneAssetMakers::setAudioMaker(
            [](const velbric::core::AudioRecord& record) { return base::make<CheckedSound>(record); });
    }
    ManualClock clock;
    const auto media = platform::headless::makeMedia(clock, {});
    platform::TimerQueue timers(clock);
    velbric::core::SceneData::setTimers(&timers);
    double readMs = 0;
    double workMs = 0;
    double worstTick = 0;
    int ticks = 0;
    double loadedBytes = 0;
    double playedBytes = 0;
    double worstPlay = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto data = base::make<velbric::core::SceneData>("data/big/big.dat", "en");
        auto finish = base::make<Finish>();
        data->setListener(finish.get());
        data->loadResourcesAsynchronously();
        // Covers the constructor and whatever the asynchronous load does before it returns. It
        // counts towards the total work and also as a candidate for the worst tick.
        readMs = ms(Clock::now() - start);
        workMs = readMs;
        worstTick = readMs;
        ticks = 0;
        while (!finish->finished) {
            clock.time += 0.010;
            const auto tickStart = Clock::now();
            timers.runDue();
            const double tick = ms(Clock::now() - tickStart);
            worstTick = std::max(worstTick, tick);
            workMs += tick;
            ++ticks;
        }
        // Only the load is reported as the iteration's time, in seconds; the plays below are left
        // out.
        state.SetIterationTime(workMs / 1000.0);
        loadedBytes = static_cast<double>(velbric::assets::Audio::residentBytes());
        for (int v = 0; v < 10; ++v) {
            // The step of 37 spreads ten different lines over the scene, from 0 to 333.
            // CheckedSound is not an Audio, so with argument 1 there is nothing to play.
            const auto line = base::cast<velbric::assets::Audio>(data->getAudio(v * 37));
            if (!line) {
                continue;
            }
            const auto playStart = Clock::now();
            line->play();
            worstPlay = std::max(worstPlay, ms(Clock::now() - playStart));
            // Moves past the end of the three-second line before the device is pumped, so that the
            // plays don't pile up.
            clock.time += 3.1;
            media->pump();
        }
        playedBytes = static_cast<double>(velbric::assets::Audio::residentBytes());
        // Disposing, dropping the references and draining the pool end the iteration, so the next
        // one doesn't start with this scene's objects still waiting for release.
        data->dispose();
        data = nullptr;
        finish = nullptr;
        base::ReleasePool::drain();
    }
    // The timers are a local object and the audio maker is a global setting, so both are taken
    // back before the function returns.
    velbric::core::SceneData::setTimers(nullptr);
    velbric::core::SceneAssetMakers::setAudioMaker(nullptr);
    // The load's figures are those of the last iteration, and so is the check against the budget
    // below; only the worst first play is kept over all iterations.
    state.counters["read_ms"] = readMs;
    state.counters["work_ms"] = workMs;
    state.counters["worst_tick_ms"] = worstTick;
    state.counters["ticks"] = ticks;
    state.counters["sound_MiB_loaded"] = loadedBytes / (1 << 20);
    state.counters["sound_MiB_ten_played"] = playedBytes / (1 << 20);
    state.counters["worst_first_play_ms"] = worstPlay;
    if (workMs >= 400 || worstTick >= 100) {
        std::fprintf(stderr, "work %.1f ms, worst tick %.1f ms, ticks %d\n", workMs, worstTick, ticks);
        state.SkipWithError("over budget: 400 ms of work, 100 ms a tick");
    }
    if (loadedBytes >= velbric::assets::Audio::kSoundBudget || playedBytes >= velbric::assets::Audio::kSoundBudget) {
        state.SkipWithError("over the sound budget");
    }
}
// Argument 0: the engine's own audio (checked at load, decoded at first play). Argument 1: an
// audio maker that only reads each file's header.
BENCHMARK(loadLargeScene)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
