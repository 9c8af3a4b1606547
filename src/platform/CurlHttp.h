#pragma once

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/Http.h"

namespace platform {

/// `Http` over libcurl, one worker thread a transfer. Certificates are verified, redirects are
/// followed only to http and https, and a transfer slower than `kLowSpeed` bytes a second for
/// `stallSeconds` fails. Both
/// devices use it: the content server is often a file:// address beside the program, and tests
/// run a real server on loopback. A file of this machine is copied without libcurl, which is
/// then never opened. Owned by the device's media.
class CurlHttp final : public Http {
public:
    explicit CurlHttp(long stallSeconds = kStallSeconds);
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;
    /// Stops every transfer and waits for its worker.
    ~CurlHttp() override;

    Id download(const std::string& url, const std::string& path, std::uint64_t maxBytes, Handlers handlers) override;
    void cancel(Id id) override;
    [[nodiscard]] std::size_t active() const override;
    void pump() override;

    struct Transfer;

private:
    long _stallSeconds;
    Id _next = 1;
    std::vector<std::unique_ptr<Transfer>> _transfers;
};

}  // namespace platform
