#pragma once

// What the speed bench's two programs measure of themselves, the same way: time since their
// launch, resident memory, CPU time of every thread, and a 60 Hz pace.

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace bench {

/// Milliseconds since the launch that `KIDORA_BENCH_LAUNCH_NS` names (CLOCK_REALTIME
/// nanoseconds, set by the bench script just before it starts the program); -1 without it.
inline double msSinceLaunch()
{
    const char* launch = std::getenv("KIDORA_BENCH_LAUNCH_NS");
    if (launch == nullptr) {
        return -1;
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const double nowNs = static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
    return (nowNs - std::strtod(launch, nullptr)) / 1e6;
}

/// A figure of /proc/self/status in MiB, such as "VmRSS" (resident memory) or "RssAnon" (the
/// part of it that no file backs: heaps, stacks, the GL driver's buffers).
inline double statusMiB(const std::string& name)
{
    std::ifstream status("/proc/self/status");
    const std::string key = name + ":";
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key, 0) == 0) {
            return std::strtod(line.c_str() + key.size(), nullptr) / 1024.0;
        }
    }
    return 0;
}

/// Resident memory of this process, MiB.
inline double residentMiB()
{
    return statusMiB("VmRSS");
}

/// With `KIDORA_BENCH_SMAPS` naming a folder, copies this process's map of resident memory there
/// as `<name>.smaps`, to see where a screen's memory goes.
/// The machine's load: runnable threads, averaged over the last minute (other programs' and ours).
inline double machineLoad()
{
    std::FILE* file = std::fopen("/proc/loadavg", "r");
    double load = -1;
    if (file != nullptr) {
        if (std::fscanf(file, "%lf", &load) != 1) {
            load = -1;
        }
        std::fclose(file);
    }
    return load;
}

inline void keepMemoryMap(const std::string& name)
{
    const char* folder = std::getenv("KIDORA_BENCH_SMAPS");
    if (folder == nullptr) {
        return;
    }
    std::string file = name;
    for (char& c : file) {
        c = c == ' ' ? '-' : c;
    }
    std::ifstream in("/proc/self/smaps");
    std::ofstream out(std::string(folder) + "/" + file + ".smaps");
    out << in.rdbuf();
}

/// The C allocator's figures, MiB: what the program holds, and what is freed but kept.
struct Heap {
    double inUse = 0;
    double free = 0;
};
inline Heap heap()
{
    const struct mallinfo2 info = mallinfo2();
    constexpr double kMiB = 1024.0 * 1024.0;
    return {.inUse = static_cast<double>(info.uordblks + info.hblkhd) / kMiB,
            .free = static_cast<double>(info.fordblks) / kMiB};
}

/// CPU time of the whole process (all its threads) since construction.
class CpuClock {
public:
    CpuClock() : _start(total()) {}
    [[nodiscard]] double ms() const { return total() - _start; }

private:
    static double total()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        auto ms = [](const timeval& t) {
            return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
        };
        return ms(usage.ru_utime) + ms(usage.ru_stime);
    }
    double _start;
};

/// CPU time of the software rasteriser's threads (named "llvmpipe-N") since construction: the part
/// of the process's CPU that drawing costs in the GL driver, beside our own.
class RasteriserClock {
public:
    RasteriserClock() : _start(total()) {}
    [[nodiscard]] double ms() const { return total() - _start; }

private:
    static double total()
    {
        static const double kTickMs = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
        double ticks = 0;
        std::error_code ignored;
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ignored)) {
            std::ifstream comm(task.path() / "comm");
            std::string name;
            std::getline(comm, name);
            if (name.rfind("llvmpipe", 0) != 0) {
                continue;
            }
            // Fields 14 and 15 of stat, after the name in parentheses: user and system ticks.
            std::ifstream stat(task.path() / "stat");
            std::string line;
            std::getline(stat, line);
            std::istringstream rest(line.substr(line.rfind(')') + 2));
            std::string field;
            for (int i = 3; i < 14 && rest >> field; ++i) {
            }
            double user = 0;
            double system = 0;
            rest >> user >> system;
            ticks += user + system;
        }
        return ticks * kTickMs;
    }
    double _start;
};

/// Paces a loop at 60 frames a second, as the real device does.
class Pacer {
public:
    [[nodiscard]] double elapsed() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }
    /// Sleeps to the next frame, or `wakeIn` seconds from now when that comes first (a timer of
    /// the program's loop falls due), and goes on from there.
    void waitNextFrame(double wakeIn = -1)
    {
        _next += std::chrono::microseconds(16667);
        const auto now = std::chrono::steady_clock::now();
        if (wakeIn >= 0) {
            _next = std::min(_next, now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              std::chrono::duration<double>(wakeIn)));
        }
        if (_next < now) {
            _next = now;  // Behind: go on at once rather than catch up with a burst.
        } else {
            std::this_thread::sleep_until(_next);
        }
    }

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point _next = _start;
};

}  // namespace bench
