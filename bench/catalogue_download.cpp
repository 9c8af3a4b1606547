// A 300 MB unit downloaded and unpacked from a real server on loopback, played by touches on the
// catalogue: how much memory the download adds and the longest frame step meanwhile.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "base/Object.h"
#include "kidora/Kidora.h"
#include "kidora/menu/Menu.h"
#include "kidora/menu/Screen1.h"
#include "kidora/menu/UnitInstaller.h"
#include "platform/Runtime.h"
#include "platform/headless/HeadlessDevice.h"
#include "velbric/core/GpuWrapper.h"
#include "velbric/core/Viewport.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace {

namespace fs = std::filesystem;
using kidora::menu::UnitState;

constexpr std::size_t kArchiveBytes = 300ULL * 1024 * 1024;

/// Resident memory of the process, in bytes.
std::size_t residentBytes()
{
    // Linux gives sizes in pages here: the first number is the whole address space, the second the
    // resident part. If the file can't be read, the result is 0.
    std::ifstream in("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    in >> pages >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

/// A unit 3 archive of about `bytes`, stored uncompressed so that it is as large as it says.
fs::path makeArchive(std::size_t bytes)
{
    // The process id keeps two runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("kidora-big-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path blob = dir / "video.mp4";
    {
        // The inner block closes the stream, so the whole file is on disk before libzip reads it.
        std::ofstream out(blob, std::ios::binary);
        std::string chunk(std::size_t{1024} * 1024, '\0');
        for (std::size_t i = 0; i < chunk.size(); ++i) {
            // Spreads the index over the byte values: 1 gives 0x9E and 2 gives 0x3C.
            chunk[i] = static_cast<char>((i * 2654435761U) >> 24);
        }
        // Writes whole chunks of 1 MiB, so a size that isn't a multiple of that is rounded up.
        for (std::size_t written = 0; written < bytes; written += chunk.size()) {
            out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        }
    }
    fs::path archive = dir / "unit3.zip";
    int error = 0;
    zip_t* z = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    zip_dir_add(z, "unit3/data", ZIP_FL_ENC_UTF_8);
    const zip_int64_t index =
        zip_file_add(z, "unit3/data/video.mp4", zip_source_file(z, blob.c_str(), 0, -1), ZIP_FL_ENC_UTF_8);
    zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    // libzip reads the source file only when the archive is closed, so the blob must exist until
    // here and can be removed only afterwards.
    zip_close(z);
    fs::remove(blob);
    return archive;
}

void catalogueDownload300MB(benchmark::State& state)
{
    const fs::path archive = makeArchive(kArchiveBytes);
    const std::size_t size = fs::file_size(archive);
    httplib::Server server;
    server.Get("/data/unit3.zip", [&](const httplib::Request&, httplib::Response& res) {
        // Each request opens its own stream, and the shared pointer in the provider keeps it open
        // until the response is done with it.
        auto in = std::make_shared<std::ifstream>(archive, std::ios::binary);
        res.set_content_provider(size, "application/zip",
                                 [in](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                     // Sends at most 256 KiB a call; the server library calls
                                     // again with the next offset until the length is reached. The
                                     // server runs in the measured process, so reading the archive
                                     // whole would show up as memory added by the download.
                                     std::string buffer(std::min<std::size_t>(length, std::size_t{256} * 1024), '\0');
                                     in->seekg(static_cast<std::streamoff>(offset));
                                     in->read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
                                     sink.write(buffer.data(), static_cast<std::size_t>(in->gcount()));
                                     return true;
                                 });
    });
    // The port is bound before the thread starts, so its number is known for the installer's
    // address. Listening blocks, hence the thread.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread listener([&] { server.listen_after_bind(); });

    for (auto _ : state) {
        platform::headless::HeadlessDevice device;
        platform::Runtime runtime(device);
        device.display().requestContext("baseline");
        velbric::core::GpuWrapper gpu(runtime, velbric::core::Viewport::Rect{0, 0, 1024, 768});
        gpu.setStageSize(1024, 768);
        auto kidora = base::make<kidora::Kidora>();
        // The installer is set before _init, so the catalogue starts with the one that points at
        // the local server.
        kidora->setInstaller(base::make<kidora::menu::UnitInstaller>(
            kidora::menu::UnitInstaller::Options{.storageFolder = device.storage().storageFolder(),
                                                 .contentServer = "http://127.0.0.1:" + std::to_string(port)}));
        velbric::core::Viewport viewport(1024, 768, 1024, 768);
        kidora->_init(viewport, runtime.proxy(), gpu, nullptr, {"en"});
        auto steps = [&](int n) {
            for (int i = 0; i < n; ++i) {
                device.step(runtime);
            }
        };
        steps(180);
        auto* menu = dynamic_cast<kidora::menu::Menu*>(kidora->scene());
        // Touches the middle of a node: x = 100 with a width of 80 gives 140. The stage and the
        // viewport are both 1024 x 768, so the menu's coordinates serve as the touch's. The steps
        // between the two phases give the program frames in which to see the press and then the
        // release.
        auto tap = [&](velbric::core::Node& node) {
            const velbric::display::Rectangle b = node.getBounds(menu);
            const float x = b.x + b.width / 2;
            const float y = b.y + b.height / 2;
            device.post(platform::TouchEvent{.id = 1, .phase = platform::TouchPhase::Began, .x = x, .y = y});
            steps(3);
            device.post(platform::TouchEvent{.id = 1, .phase = platform::TouchPhase::Ended, .x = x, .y = y});
            steps(3);
        };
        tap(*menu->screen1()->icon(3).image());
        steps(100);
        // Taken once the unit's panel has had 100 steps to settle, so its own memory isn't counted
        // as the download's.
        const std::size_t before = residentBytes();
        std::size_t peak = before;
        double worst = 0;
        int frames = 0;
        tap(*menu->screen1()->screen().general_description()->download()->donwload());
        // The tap has already run six steps; they are not in the time, the frame count or the
        // worst step.
        const auto started = std::chrono::steady_clock::now();
        kidora::menu::UnitInstaller& installer = kidora->installer();
        // The tap's steps must have moved the unit out of NotInstalled, or the loop would end at
        // once. Coming back to that state ends the wait without success, which the "installed"
        // counter then shows as 0.
        while (installer.state(3) != UnitState::Installed && installer.state(3) != UnitState::NotInstalled) {
            const auto t0 = std::chrono::steady_clock::now();
            device.step(runtime);
            const auto t1 = std::chrono::steady_clock::now();
            const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
            if (ms > 1000.0 / 60) {
                std::fprintf(stderr, "step %d took %.1f ms, unit 3 state %d\n", frames, ms,
                             static_cast<int>(installer.state(3)));
            }
            worst = std::max(worst, ms);
            peak = std::max(peak, residentBytes());
            ++frames;
            // The wait is counted from the start of the step: one of 5 ms is followed by a sleep
            // of about 11.7 ms, one longer than a frame by none.
            std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));  // As the real loop paces.
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.counters["installed"] = installer.state(3) == UnitState::Installed ? 1 : 0;
        state.counters["memory_added_MiB"] = static_cast<double>(peak - before) / (1024.0 * 1024.0);
        state.counters["worst_step_ms"] = worst;
        state.counters["frames"] = frames;
        state.counters["seconds"] = seconds;
        // Disposed of and drained while the device, the runtime and the GPU wrapper still exist,
        // as they are destroyed at the end of the iteration.
        kidora->dispose();
        base::ReleasePool::drain();
    }
    // Stopping makes the listening call return, so the join can finish. Only then is the archive
    // removed, as the handler reads it and uses this function's locals by reference.
    server.stop();
    listener.join();
    fs::remove_all(archive.parent_path());
}

// A fixed single iteration keeps the library from calling the function again to calibrate, which
// would build and download the archive anew.
BENCHMARK(catalogueDownload300MB)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
