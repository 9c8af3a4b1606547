#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/Zip.h"

namespace platform {

/// `Zip` over libzip, one worker thread an extraction. Both devices use it. Owned by the
/// device's media.
class LibZip final : public Zip {
public:
    LibZip() = default;
    LibZip(const LibZip&) = delete;
    LibZip& operator=(const LibZip&) = delete;
    /// Stops every extraction between entries and waits for its worker.
    ~LibZip() override;

    Id extract(Job job, Done done) override;
    void cancel(Id id) override;
    [[nodiscard]] std::size_t active() const override;
    void pump() override;

    /// Checks and writes one archive on the calling thread; returns an empty text on success,
    /// or why it failed. `stop` is read between entries.
    static std::string unpack(const Job& job, const std::atomic<bool>& stop);
    /// `unpack`, and for a job with `installTo` the staging before and the move into place and
    /// the clearing up after it; the same result.
    static std::string install(const Job& job, const std::atomic<bool>& stop);

private:
    struct Extraction {
        Id id = 0;
        Job job;
        Done done;
        std::thread worker;
        std::atomic<bool> stop{false};
        std::atomic<bool> finished{false};
        ZipFailure failure = ZipFailure::None;
        std::string error;
        bool dropped = false;
    };
    Id _next = 1;
    std::vector<std::unique_ptr<Extraction>> _extractions;
};

}  // namespace platform
