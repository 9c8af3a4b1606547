#include "platform/CurlHttp.h"

// The functions are called through a table, which the type-checking macros would rename.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/SharedLibrary.h"

namespace platform {

struct CurlHttp::Transfer {
    Id id = 0;
    std::string url;
    std::FILE* file = nullptr;
    std::uint64_t maxBytes = 0;
    Handlers handlers;
    std::thread worker;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
    std::atomic<std::uint64_t> received{0};
    std::atomic<std::uint64_t> total{0};
    bool writeFailed = false;  // Worker only, read after `finished`.
    bool tooLong = false;      // Worker only: the body passed `maxBytes`.
    bool ok = false;
    HttpFailure failure = HttpFailure::Network;
    std::string detail;
    // Application thread only: what the last progress call reported.
    std::uint64_t shownReceived = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t shownTotal = 0;
    bool dropped = false;  // Cancelled: deliver nothing, join when the worker ends.
};

namespace {

/// The transfer library's functions. It is opened by the first download, not linked: with the
/// TLS, directory and authentication libraries it brings, it would be loaded at every start.
struct Curl {
    decltype(&::curl_easy_init) easyInit;
    decltype(&::curl_easy_setopt) easySetopt;
    decltype(&::curl_easy_perform) easyPerform;
    decltype(&::curl_easy_getinfo) easyGetinfo;
    decltype(&::curl_easy_strerror) easyStrerror;
    decltype(&::curl_easy_cleanup) easyCleanup;
};

Curl openCurl()
{
    const SharedLibrary c(KIDORA_SONAME_CURL);
    const Curl functions{
        .easyInit = c.function<decltype(::curl_easy_init)>("curl_easy_init"),
        .easySetopt = c.function<decltype(::curl_easy_setopt)>("curl_easy_setopt"),
        .easyPerform = c.function<decltype(::curl_easy_perform)>("curl_easy_perform"),
        .easyGetinfo = c.function<decltype(::curl_easy_getinfo)>("curl_easy_getinfo"),
        .easyStrerror = c.function<decltype(::curl_easy_strerror)>("curl_easy_strerror"),
        .easyCleanup = c.function<decltype(::curl_easy_cleanup)>("curl_easy_cleanup"),
    };
    // Set up once, before any transfer uses it (`opened()` lets no other caller on until then).
    c.function<decltype(::curl_global_init)>("curl_global_init")(CURL_GLOBAL_DEFAULT);
    return functions;
}

std::size_t write(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& t = *static_cast<CurlHttp::Transfer*>(user);
    const std::size_t bytes = size * count;
    if (bytes > t.maxBytes - t.received.load(std::memory_order_relaxed)) {
        t.tooLong = true;  // Not a byte of it is kept: the file is not the one asked for.
        return 0;
    }
    if (std::fwrite(data, 1, bytes, t.file) != bytes) {
        t.writeFailed = true;
        return 0;
    }
    t.received.fetch_add(bytes, std::memory_order_relaxed);
    return bytes;
}

int progress(void* user, curl_off_t total, curl_off_t /*now*/, curl_off_t /*ulTotal*/, curl_off_t /*ulNow*/)
{
    auto& t = *static_cast<CurlHttp::Transfer*>(user);
    if (total > 0) {
        t.total.store(static_cast<std::uint64_t>(total), std::memory_order_relaxed);
    }
    return t.cancelled.load(std::memory_order_relaxed) ? 1 : 0;
}

void fail(CurlHttp::Transfer& t, HttpFailure failure, std::string detail)
{
    t.ok = false;
    t.failure = failure;
    t.detail = std::move(detail);
}

void failTooLong(CurlHttp::Transfer& t)
{
    fail(t, HttpFailure::Response, "the body is longer than the " + std::to_string(t.maxBytes) + " bytes allowed");
}

/// The path that a file:// address names on this machine (its host empty or "localhost",
/// escapes undone), or none for any other address.
std::optional<std::string> localPath(std::string_view url)
{
    constexpr std::string_view kScheme = "file://";
    if (url.substr(0, kScheme.size()) != kScheme) {
        return std::nullopt;
    }
    url.remove_prefix(kScheme.size());
    if (url.substr(0, 9) == "localhost") {
        url.remove_prefix(9);
    }
    if (url.empty() || url.front() != '/') {
        return std::nullopt;  // Another host: the transfer library says why it cannot be read.
    }
    auto hex = [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0 ? c - '0' : std::tolower(c) - 'a' + 10;
    };
    auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    std::string path;
    for (std::size_t i = 0; i < url.size(); ++i) {
        if (url[i] == '%' && i + 2 < url.size() && isHex(url[i + 1]) && isHex(url[i + 2])) {
            path.push_back(static_cast<char>(hex(url[i + 1]) * 16 + hex(url[i + 2])));
            i += 2;
        } else {
            path.push_back(url[i]);
        }
    }
    return path;
}

/// Copies a file of this machine, as the transfer library would, without opening it: the
/// library and the TLS library it sets up cost some megabytes for the life of the program, and
/// the built archives are read from a file:// address.
void copyLocal(CurlHttp::Transfer& t, const std::string& path)
{
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) {
        fail(t, HttpFailure::Network, "Couldn't open file " + path);
        return;
    }
    struct stat info {};
    if (::fstat(::fileno(in), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(in);
        fail(t, HttpFailure::Network, "Couldn't read file " + path);
        return;
    }
    t.total.store(static_cast<std::uint64_t>(info.st_size), std::memory_order_relaxed);
    if (static_cast<std::uint64_t>(info.st_size) > t.maxBytes) {
        std::fclose(in);
        failTooLong(t);
        return;
    }
    std::vector<char> buffer(64 * 1024);
    bool ok = true;
    while (!t.cancelled.load(std::memory_order_relaxed)) {
        const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in);
        if (n > 0 && write(buffer.data(), 1, n, &t) != n) {
            if (t.tooLong) {
                failTooLong(t);  // The file grew while it was copied.
            } else {
                fail(t, HttpFailure::Disk, "the file could not be written");
            }
            ok = false;
            break;
        }
        if (n < buffer.size()) {
            if (std::ferror(in) != 0) {
                fail(t, HttpFailure::Network, "Couldn't read file " + path);
                ok = false;
            }
            break;
        }
    }
    std::fclose(in);
    if (t.cancelled.load(std::memory_order_relaxed)) {
        fail(t, HttpFailure::Network, "cancelled");
    } else if (ok) {
        t.ok = true;
    }
}

void fetch(CurlHttp::Transfer& t, long stallSeconds)
{
    const Curl* api = nullptr;
    try {
        api = &SharedLibrary::opened<&openCurl>();
    } catch (const base::Error& e) {
        fail(t, HttpFailure::Network, e.what());
    }
    CURL* curl = api != nullptr ? api->easyInit() : nullptr;
    if (api != nullptr && curl == nullptr) {
        fail(t, HttpFailure::Network, "no transfer handle");
    }
    if (curl != nullptr) {
        char message[CURL_ERROR_SIZE] = {};
        api->easySetopt(curl, CURLOPT_URL, t.url.c_str());
        api->easySetopt(curl, CURLOPT_ERRORBUFFER, message);
        api->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
        api->easySetopt(curl, CURLOPT_WRITEFUNCTION, write);
        api->easySetopt(curl, CURLOPT_WRITEDATA, &t);
        api->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
        api->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
        api->easySetopt(curl, CURLOPT_XFERINFODATA, &t);
        api->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
        api->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        api->easySetopt(curl, CURLOPT_MAXREDIRS, 10L);
        api->easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        api->easySetopt(curl, CURLOPT_FAILONERROR, 1L);
        api->easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        api->easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        api->easySetopt(curl, CURLOPT_CONNECTTIMEOUT, stallSeconds);
        api->easySetopt(curl, CURLOPT_LOW_SPEED_LIMIT, Http::kLowSpeed);
        api->easySetopt(curl, CURLOPT_LOW_SPEED_TIME, stallSeconds);
        // A length announced beyond the limit fails before the body; one that is not announced is
        // counted as it comes (`write`).
        api->easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                        static_cast<curl_off_t>(std::min<std::uint64_t>(
                            t.maxBytes, static_cast<std::uint64_t>(std::numeric_limits<curl_off_t>::max()))));
        const CURLcode code = api->easyPerform(curl);
        curl_off_t announced = -1;
        api->easyGetinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        long status = 0;
        api->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        const std::string detail = message[0] != '\0' ? message : api->easyStrerror(code);
        api->easyCleanup(curl);

        const std::uint64_t received = t.received.load();
        if (code == CURLE_OK) {
            if (announced >= 0 && static_cast<std::uint64_t>(announced) != received) {
                fail(t, HttpFailure::Response,
                     "received " + std::to_string(received) + " of " + std::to_string(announced) + " bytes");
            } else {
                t.ok = true;
            }
        } else if (t.tooLong || code == CURLE_FILESIZE_EXCEEDED) {
            failTooLong(t);
        } else if (t.writeFailed) {
            fail(t, HttpFailure::Disk, "the file could not be written");
        } else if (code == CURLE_HTTP_RETURNED_ERROR || code == CURLE_PARTIAL_FILE) {
            fail(t, HttpFailure::Response, status != 0 ? "status " + std::to_string(status) + ": " + detail : detail);
        } else {
            fail(t, HttpFailure::Network, detail);
        }
    }
}

void run(CurlHttp::Transfer& t, long stallSeconds)
{
    if (const std::optional<std::string> path = localPath(t.url)) {
        copyLocal(t, *path);
    } else {
        fetch(t, stallSeconds);
    }
    // The bytes must be on the disk before the file counts as complete; a failed transfer's file
    // is deleted, and syncing the hundreds of megabytes an endless body left would only wait.
    const bool flushed = std::fflush(t.file) == 0 && (!t.ok || ::fsync(::fileno(t.file)) == 0);
    const bool closed = std::fclose(t.file) == 0;
    t.file = nullptr;
    if (t.ok && !(flushed && closed)) {
        fail(t, HttpFailure::Disk, "the file could not be written");
    }
    t.finished.store(true, std::memory_order_release);
}

}  // namespace

CurlHttp::CurlHttp(long stallSeconds) : _stallSeconds(stallSeconds) {}

CurlHttp::~CurlHttp()
{
    for (auto& t : _transfers) {
        t->cancelled = true;
    }
    for (auto& t : _transfers) {
        if (t->worker.joinable()) {
            t->worker.join();
        }
    }
}

Http::Id CurlHttp::download(const std::string& url, const std::string& path, std::uint64_t maxBytes, Handlers handlers)
{
    auto t = std::make_unique<Transfer>();
    t->id = _next++;
    t->url = url;
    t->maxBytes = maxBytes;
    t->handlers = std::move(handlers);
    t->file = std::fopen(path.c_str(), "wb");
    if (t->file == nullptr) {
        fail(*t, HttpFailure::Disk, "cannot open " + path);
        t->finished = true;
    } else {
        t->worker = std::thread(run, std::ref(*t), _stallSeconds);
    }
    const Id id = t->id;
    _transfers.push_back(std::move(t));
    return id;
}

void CurlHttp::cancel(Id id)
{
    for (auto& t : _transfers) {
        if (t->id == id) {
            t->cancelled = true;
            t->dropped = true;
        }
    }
}

std::size_t CurlHttp::active() const
{
    return static_cast<std::size_t>(
        std::count_if(_transfers.begin(), _transfers.end(), [](const auto& t) { return !t->dropped; }));
}

void CurlHttp::pump()
{
    if (_transfers.empty()) {
        return;
    }
    // Callbacks may start and cancel transfers, so the list is walked by index and a finished
    // transfer leaves it before anything of it is delivered.
    for (std::size_t i = 0; i < _transfers.size();) {
        Transfer& t = *_transfers[i];
        const bool finished = t.finished.load(std::memory_order_acquire);
        if (t.dropped) {
            if (finished) {
                if (t.worker.joinable()) {
                    t.worker.join();
                }
                _transfers.erase(_transfers.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            ++i;
            continue;
        }
        const std::uint64_t received = t.received.load(std::memory_order_relaxed);
        const std::uint64_t total = t.total.load(std::memory_order_relaxed);
        if (received != t.shownReceived || total != t.shownTotal) {
            t.shownReceived = received;
            t.shownTotal = total;
            auto report = t.handlers.progress;
            report(received, total);
            if (t.dropped || i >= _transfers.size() || _transfers[i].get() != &t) {
                continue;
            }
        }
        if (!finished) {
            ++i;
            continue;
        }
        if (t.worker.joinable()) {
            t.worker.join();
        }
        std::unique_ptr<Transfer> done = std::move(_transfers[i]);
        _transfers.erase(_transfers.begin() + static_cast<std::ptrdiff_t>(i));
        if (done->ok) {
            done->handlers.complete();
        } else {
            done->handlers.failure(done->failure, done->detail);
        }
    }
}

}  // namespace platform
