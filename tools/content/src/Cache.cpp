/*
 * Stores byte blocks on disk under string keys and deletes those long unused. put and get meet
 * through path, and a hit in get renews the file's time, which prune takes as its last use. prune
 * also covers the renders under media, and leaves files whose names fit neither pattern.
 */
#include "Cache.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace content {

std::filesystem::path Cache::defaultFolder()
{
    // The first variable that is set and not empty wins; an empty one counts as unset.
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
    // Key "p4a9c" is stored as p4/p4a9c, the shape isEntry looks for.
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
        auto bytes = readFile(p);
        // A failure here lands in ec and is ignored, since the bytes are already read.
        std::filesystem::last_write_time(p, std::filesystem::file_time_type::clock::now(), ec);
        return bytes;
    } catch (const std::exception&) {
        // An unreadable file, such as one pruned since the check above, counts as a miss.
        return std::nullopt;
    }
}

namespace {

bool hexDigits(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) && !std::isupper(c); });
}

/// `get`'s entries: <kind letter><two hex digits>/<the same three><hex digits>[.tmp<scratch>].
bool isEntry(const std::filesystem::path& file)
{
    const auto folder = file.parent_path().filename().string();
    const auto name = file.filename().string();
    // The digits run from the second character to the first dot or the end: "p4a9.tmp7-0" tests
    // "4a9".
    return folder.size() == 2 && (folder[0] == 'm' || folder[0] == 'p') && hexDigits(folder.substr(1)) &&
           name.starts_with(folder) && hexDigits(name.substr(1, std::min(name.find('.'), name.size()) - 1));
}

/// The media renderers' results: media/<kind>/<32 hex digits><extension or scratch tag>.
bool isRender(const std::filesystem::path& file, const std::filesystem::path& media)
{
    const auto name = file.filename().string();
    return file.parent_path().parent_path() == media && name.size() > 32 && hexDigits(name.substr(0, 32)) &&
           name[32] == '.';
}

}  // namespace

Cache::Pruned Cache::prune(std::chrono::seconds unused) const
{
    Pruned out;
    const auto before = std::filesystem::file_time_type::clock::now() - unused;
    const auto media = _folder / "media";
    std::error_code ec;
    std::vector<std::filesystem::path> old;
    for (auto it = std::filesystem::recursive_directory_iterator(_folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it.depth() >= 2) {
            it.disable_recursion_pending();
        }
        // A failed time query returns the earliest time, which would look old, so ec is tested
        // last. Links are skipped because is_regular_file follows them.
        if (!it->is_regular_file(ec) || it->is_symlink(ec) || it->last_write_time(ec) >= before || ec) {
            continue;
        }
        const auto& file = it->path();
        if ((it.depth() == 1 && isEntry(file)) || (it.depth() == 2 && isRender(file, media))) {
            old.push_back(file);
        }
    }
    // Deleting waits until the walk is over, so the iterator never runs over folders being changed
    // by this loop.
    for (const auto& file : old) {
        const auto size = std::filesystem::file_size(file, ec);
        if (std::filesystem::remove(file, ec)) {
            ++out.files;
            out.bytes += ec ? 0 : size;
        }
    }
    return out;
}

void Cache::put(const std::string& key, const Bytes& value) const
{
    writeFileAtomic(path(key), value);
}

}  // namespace content
