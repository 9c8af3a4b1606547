#include "Cache.h"

#include <cstdlib>

namespace content {

std::filesystem::path Cache::defaultFolder()
{
    if (auto* env = std::getenv("KIDORA_CONTENT_CACHE"); env && *env) {
        return env;
    }
    if (auto* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "kidora-content";
    }
    if (auto* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".cache" / "kidora-content";
    }
    return std::filesystem::temp_directory_path() / "kidora-content";
}

std::filesystem::path Cache::path(const std::string& key) const
{
    return _folder / key.substr(0, 2) / key;
}

std::optional<Bytes> Cache::get(const std::string& key) const
{
    std::error_code ec;
    auto p = path(key);
    if (!std::filesystem::exists(p, ec)) {
        return std::nullopt;
    }
    try {
        return readFile(p);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void Cache::put(const std::string& key, const Bytes& value) const
{
    writeFileAtomic(path(key), value);
}

}  // namespace content
