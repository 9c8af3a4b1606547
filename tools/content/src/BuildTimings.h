#pragma once

// Where a content build's time went: one span per piece of work (a scene, a picture, a sound, a
// film, a guide, an atlas, an archive) with when it started, how long it took and whether the
// cache held it. `kidora-content build --timings FILE` writes them as tab-separated lines, for
// finding what a build waits on. Spans are added from every worker thread.

#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace content {

class BuildTimings {
public:
    struct Span {
        std::string scene, kind, id, locale;
        double start = 0, seconds = 0;  // from the start of the build
        bool cached = false;
    };

    /// Seconds since this record was made.
    double now() const;
    void add(Span span);
    /// Every span, ordered by start: scene, kind, id, locale, start, seconds, cached.
    void write(const std::filesystem::path& file) const;

    /// Adds one span to the build's timings (when they are kept: `timings` may be null) as it
    /// goes out of scope.
    class Timed {
    public:
        Timed(BuildTimings* timings, std::string scene, std::string kind, std::string id, std::string locale = {});
        ~Timed();
        Timed(const Timed&) = delete;
        Timed& operator=(const Timed&) = delete;
        /// The cache held what this span made.
        void cached() { _span.cached = true; }

    private:
        BuildTimings* _timings;
        Span _span;
    };

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
    mutable std::mutex _mutex;
    std::vector<Span> _spans;
};

}  // namespace content
