/*
 * Swaps the library icons named in an entry for paths of SVG files, writing a file only when the
 * folder lacks it, and hands the changed copy back.
 */
#include "IconFiles.h"

#include <algorithm>
#include <mutex>

#include "Bytes.h"
#include "IconLibrary.h"

namespace content {

namespace fs = std::filesystem;

nlohmann::ordered_json IconFiles::withIconFiles(nlohmann::ordered_json entry, const IconLibrary& icons,
                                                const fs::path& folder, const Where& where)
{
    auto file = [&](const std::string& name) {
        // The set prefix stays part of the file name, so "noto:hammer" becomes "noto_hammer.svg"
        // and differs from a plain "hammer".
        std::string safe = name;
        std::replace(safe.begin(), safe.end(), ':', '_');
        auto path = folder / (safe + ".svg");
        static std::mutex writing;  // Videos render on several threads and may share an icon.
        std::lock_guard lock(writing);
        std::error_code ec;
        // A file that exists is taken as it is, even if the library's drawing has changed since;
        // new drawings need another folder. An unknown icon throws before anything is written.
        if (!fs::exists(path, ec)) {
            fs::create_directories(folder, ec);
            writeFileAtomic(path, icons.svg(name, where));
        }
        return path.string();
    };
    if (entry.contains("props")) {
        for (auto& prop : entry["props"]) {
            if (prop.contains("icon")) {
                prop["svg"] = file(prop["icon"].get<std::string>());
                prop.erase("icon");
            }
        }
    }
    auto things = [&](nlohmann::ordered_json& figure) {
        for (const char* key : {"holds", "wears"}) {
            // A value that is already a string passes unchanged; only an object with `icon` is
            // replaced, by the path itself.
            if (figure.contains(key) && figure[key].is_object() && figure[key].contains("icon")) {
                figure[key] = file(figure[key]["icon"].get<std::string>());
            }
        }
    };
    if (entry.contains("actors")) {
        for (auto& actor : entry["actors"]) {
            things(actor);
        }
    }
    if (entry.contains("cast")) {
        things(entry);
    }
    return entry;
}

}  // namespace content
