#pragma once

#include <cstdint>
#include <string>

#include "base/Bound.h"

namespace platform {

/// Why a transfer failed. `Network`: no connection, a refused or stalled transfer, a redirect
/// to another scheme, a bad certificate. `Response`: the server answered with an error status,
/// a body shorter than it announced, or one longer than the transfer allows. `Disk`: the file
/// could not be opened or written.
enum class HttpFailure : std::uint8_t { Network, Response, Disk };

/// Streams http, https and file:// addresses into files, one worker a transfer, and delivers
/// what happened on the application's thread between frames. Every callback names an owner and
/// is dropped with it. Owned by the device's media; reached through `platform::media().http()`.
class Http {
public:
    using Id = std::uint64_t;
    /// A transfer slower than `kLowSpeed` bytes a second for this long fails: a server that
    /// sends nothing, or a few bytes now and then, would hold the unit's job for ever.
    static constexpr long kStallSeconds = 30;
    /// A unit's archive of a few hundred megabytes at this speed would take days.
    static constexpr long kLowSpeed = 1024;

    struct Handlers {
        /// Bytes received so far and the announced total, 0 when the response announced none.
        base::Bound<void(std::uint64_t received, std::uint64_t total)> progress;
        base::Bound<void()> complete;
        base::Bound<void(HttpFailure failure, const std::string& detail)> failure;
    };

    virtual ~Http() = default;
    /// Starts a GET of `url` into the file `path`, which is created or truncated at once. A body
    /// that announces, or reaches, more than `maxBytes` stops there and fails, so that a server
    /// that sends without end cannot fill the disk. Exactly one of complete and failure follows,
    /// unless the transfer is cancelled first.
    virtual Id download(const std::string& url, const std::string& path, std::uint64_t maxBytes, Handlers handlers) = 0;
    /// Stops a transfer; nothing more is delivered for it. Unknown ids are ignored.
    virtual void cancel(Id id) = 0;
    /// Transfers started and not yet ended or cancelled.
    [[nodiscard]] virtual std::size_t active() const = 0;
    /// Delivers what the workers have done. Called by the device between frames.
    virtual void pump() = 0;
};

}  // namespace platform
