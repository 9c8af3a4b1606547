#pragma once

// Builds the content: finds the scene sources under the data folder, writes every scene's
// bindings, and (unless only bindings are asked for) renders its pictures, fonts and media and
// writes its scene file, atlases, fonts and media into the output tree, then the unit archives.
// A scene whose inputs have not changed since its last build is not built again.

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "Cache.h"
#include "FontBuilder.h"
#include "Model.h"
#include "SceneWriter.h"

namespace content {

class IconLibrary;

/// The entry with every library icon that it names as a held, worn or video prop thing
/// (`holds: {icon: hammer}`) replaced by that icon's SVG file, written once into `folder`.
nlohmann::ordered_json withIconFiles(nlohmann::ordered_json entry, const IconLibrary& icons,
                                     const std::filesystem::path& folder, const Where& where);

struct CompileOptions {
    std::filesystem::path data;       // the sources
    std::filesystem::path out;        // the built tree: out/data/..., out/unit<N>/data/..., out/data/unit<N>.zip
    std::filesystem::path generated;  // the bindings headers
    std::filesystem::path materials;  // the installed icon sets and title faces (node_modules inside)
    std::filesystem::path cache = Cache::defaultFolder();
    bool bindingsOnly = false;
    unsigned jobs = 0;                // 0: every core
    std::vector<std::string> scenes;  // folders to build; empty: all
    std::function<void(const std::string&)> progress;
};

struct CompileReport {
    int scenes = 0, built = 0, unchanged = 0, bindingsWritten = 0, archives = 0;
};

class Compiler {
public:
    explicit Compiler(CompileOptions options);

    CompileReport run();

    /// Every scene source below `data`: a file <folder>/<folder>.yaml; other YAML files are includes.
    static std::vector<std::filesystem::path> sources(const std::filesystem::path& data);

    /// Builds one parsed scene into the output tree (no up-to-date check).
    void buildScene(const Scene& scene);
    /// The folder that holds a scene's built files.
    std::filesystem::path outputFolder(const Scene& scene) const;

    /// Runs `fn(i)` for i in [0, count) on every core; the first error is rethrown.
    static void parallel(size_t count, unsigned jobs, const std::function<void(size_t)>& fn);

private:
    std::string inputHash(const Scene& scene) const;
    /// The files a media entry reads, by their names below the data folder and their bytes: the
    /// same in every checkout, so that a shared cache serves them all.
    std::string readsDigest(const std::string& kind, const std::string& id, const std::string& locale,
                            const nlohmann::ordered_json& entry, const Where& where) const;
    void writeArchive(const std::string& unit);
    void writeArchiveIndex(const std::set<std::string>& units);

    CompileOptions _options;
    Cache _cache;
};

}  // namespace content
