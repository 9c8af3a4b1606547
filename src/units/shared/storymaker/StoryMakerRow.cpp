#include "units/shared/storymaker/StoryMakerRow.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "base/Log.h"
#include "kidora/Kidora.h"
#include "kidora/WorkSaver.h"
#include "platform/Device.h"

namespace fs = std::filesystem;

namespace units::shared::storymaker {

namespace {

/// Story numbers above this are not counted for the next one: no child saves a billion stories,
/// and a name such as `story_9223372036854775807` must not run the numbering past its end.
constexpr long long kMaxNumber = 1'000'000'000;

/// The number after the prefix, or 0 when the rest of the name is not a whole number of at most
/// `kMaxNumber`.
long long numberOf(std::string_view rest)
{
    long long n = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    return error == std::errc() && end == rest.data() + rest.size() && n >= 0 && n <= kMaxNumber ? n : 0;
}

}  // namespace

std::string storyFolder(const StoryMakerRow& row)
{
    return (fs::path(platform::device().storage().storageFolder()) / std::string(row.folder)).string();
}

std::string recordingOf(const std::string& storyFile)
{
    return storyFile + ".mic";
}

bool removeStory(const std::string& storyFile)
{
    for (const std::string& file : {recordingOf(storyFile), storyFile}) {
        kidora::WorkSaver::forgetWork(file);  // Work waiting for storage must not come back.
        std::error_code ec;
        fs::remove(file, ec);
        if (ec) {
            base::log::warning("StoryMaker: " + file + " could not be removed: " + ec.message());
            return false;
        }
    }
    return true;
}

StoryListing listStories(const StoryMakerRow& row)
{
    return listStories(storyFolder(row), row.prefix);
}

void tidyStories(const std::string& folderName, std::string_view prefixText)
{
    const fs::path folder(folderName);
    const std::string prefix(prefixText);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        return;
    }
    // Saves run to their end before anything else happens, so a temporary file of a save is
    // what a save that never ended (the program killed, the disk full) left behind.
    std::vector<fs::path> orphans;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with("." + prefix) && name.ends_with(".tmp")) {
            orphans.push_back(it->path());
        }
    }
    for (const fs::path& orphan : orphans) {
        fs::remove(orphan, ec);
    }
    // A unit keeps at most its cap of stories on disk: a save that landed after the oldest could
    // not make room for it leaves one more, the least recently saved of which goes.
    StoryListing listing = listStories(folderName, prefixText);
    std::erase_if(listing.stories, [](const std::string& path) {
        std::error_code exists;
        return !fs::exists(path, exists);
    });
    while (listing.stories.size() > kMaxStories) {
        removeStory(listing.stories.back());
        listing.stories.pop_back();
    }
}

void tidyStories(const StoryMakerRow& row)
{
    tidyStories(storyFolder(row), row.prefix);
}

StoryListing listStories(const std::string& folderName, std::string_view prefixText)
{
    struct Entry {
        std::string path;
        fs::file_time_type time;
        long long number;
    };
    const fs::path folder(folderName);
    const std::string prefix(prefixText);
    std::vector<Entry> entries;
    long long next = 1;
    try {
        std::error_code ec;
        if (fs::is_directory(folder, ec)) {
            for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
                const std::string name = e.path().filename().string();
                if (!name.starts_with(prefix) || name.find(".mic") != std::string::npos) {
                    continue;
                }
                const long long number = numberOf(std::string_view(name).substr(prefix.size()));
                next = std::max(next, number + 1);
                if (!e.is_regular_file(ec)) {
                    continue;  // Not a story the page could read; its name is still taken.
                }
                const fs::file_time_type time = e.last_write_time(ec);
                entries.push_back({e.path().string(), ec ? fs::file_time_type::min() : time, number});
            }
        }
    } catch (const std::exception& e) {
        // A folder that cannot be listed is not the child's fault: the gallery shows what was found.
        base::log::warning(std::string("StoryMaker.getMyStories(): ") + e.what());
    }
    // Work that storage has not taken yet is the newest of all: it was saved in this run.
    std::vector<std::string> kept;
    if (kidora::Kidora* game = kidora::Kidora::instance()) {
        kept = game->saver().keptIn(folderName);
    }
    std::erase_if(kept, [&prefix](const std::string& path) {
        const std::string name = fs::path(path).filename().string();
        return !name.starts_with(prefix) || name.find(".mic") != std::string::npos;
    });
    for (const std::string& path : kept) {
        const long long number = numberOf(std::string_view(fs::path(path).filename().string()).substr(prefix.size()));
        next = std::max(next, number + 1);
        std::erase_if(entries, [&path](const Entry& e) { return fs::path(e.path) == fs::path(path); });
        entries.push_back({path, fs::file_time_type::max(), number});
    }
    std::ranges::sort(entries, [](const Entry& a, const Entry& b) {
        return a.time != b.time ? a.time > b.time : a.number > b.number;
    });
    StoryListing listing;
    listing.stories.reserve(entries.size());
    for (Entry& e : entries) {
        listing.stories.push_back(std::move(e.path));
    }
    // Whatever the listing found, the next file is one that is not there, nor waiting to be.
    std::error_code ec;
    for (;; ++next) {
        fs::path candidate = folder / (prefix + std::to_string(next));
        const bool waiting = std::ranges::find(kept, candidate.string()) != kept.end();
        if (!waiting && !fs::exists(candidate, ec) && !fs::exists(recordingOf(candidate.string()), ec)) {
            listing.nextFile = candidate.string();
            break;
        }
    }
    return listing;
}

}  // namespace units::shared::storymaker
