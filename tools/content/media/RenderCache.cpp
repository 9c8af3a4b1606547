#include "RenderCache.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

namespace content::media {

namespace {

// Bump when every renderer changes what it makes: every cached render is made again.
constexpr const char* kRendererVersion = "media-1";

/// A kind's own version, bumped when that renderer alone changes what it makes, so that only its
/// renders are made again. Kinds not listed are at their first. The compiler caches what it makes of
/// each render too: bump the kind's version in its MediaBridge renderer with it. A film mixes its
/// voices in, so a new voice version needs a new video version.
struct KindVersion {
    std::string_view kind;
    int version;
};
constexpr KindVersion kKindVersions[] = {
    // The sound kinds at their versions of the reader that decodes a file to its last sample: the
    // length that each render stores beside it is measured so.
    {.kind = "voice", .version = 4},   // resampled with weights worked out once for each place between frames
    {.kind = "video", .version = 4},   // a picture that repeats the one before is not stored
    {.kind = "song", .version = 3},    // a drawn-out syllable starts on its beat
    {.kind = "effect", .version = 2},  // an effect may loop: it lasts its beats, its ring folded on its start
    {.kind = "tune", .version = 2},    // a loop shorter than its ring takes the ring in several turns
};

int kindVersion(const std::string& kind)
{
    for (const KindVersion& k : kKindVersions) {
        if (k.kind == kind) {
            return k.version;
        }
    }
    return 1;
}

std::uint64_t fnv(const std::string& bytes, std::uint64_t seed)
{
    std::uint64_t h = 1469598103934665603ull ^ seed;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // Final mix so that near keys spread.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

}  // namespace

std::string contentHash(const std::string& bytes)
{
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(fnv(bytes, 0)),
                  static_cast<unsigned long long>(fnv(bytes, 0x9e3779b97f4a7c15ull)));
    return text;
}

std::string fileHash(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return "";
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return contentHash(bytes.str());
}

RenderCache::RenderCache(const RenderOptions& options, const std::string& kind, const nlohmann::json& key,
                         const std::string& extension)
{
    nlohmann::json full = {{"renderer", kRendererVersion}, {"seed", options.seed}, {"key", key}};
    if (int version = kindVersion(kind); version > 1) {
        full["version"] = version;  // only then, so that the keys of other kinds stay as they were
    }
    std::string hash = contentHash(full.dump());
    std::filesystem::path dir = options.cacheDir / kind;
    std::filesystem::create_directories(dir);
    _file = dir / (hash + extension);
    _facts = dir / (hash + ".json");
    static std::atomic<unsigned> counter{0};
    std::ostringstream tag;
    tag << ".tmp-" << ::getpid() << "-" << std::this_thread::get_id() << "-" << counter++;
    _scratch = dir / (hash + tag.str() + extension);
}

bool RenderCache::hit() const
{
    if (!std::filesystem::exists(_file) || !std::filesystem::exists(_facts)) {
        return false;
    }
    // A hit renews both files, so that pruning the cache keeps what builds still use.
    std::error_code ec;
    const auto now = std::filesystem::file_time_type::clock::now();
    std::filesystem::last_write_time(_file, now, ec);
    std::filesystem::last_write_time(_facts, now, ec);
    return true;
}

nlohmann::json RenderCache::facts() const
{
    std::ifstream in(_facts);
    return nlohmann::json::parse(in);
}

void RenderCache::store(const nlohmann::json& facts) const
{
    std::filesystem::path factsScratch = _scratch;
    factsScratch += ".json";
    {
        std::ofstream out(factsScratch);
        out << facts.dump(1) << "\n";
    }
    // The file first: a facts file only ever stands beside its complete render.
    std::filesystem::rename(_scratch, _file);
    std::filesystem::rename(factsScratch, _facts);
}

}  // namespace content::media
