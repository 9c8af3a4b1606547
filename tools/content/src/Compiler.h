#pragma once

// Builds the content: finds the scene sources under the data folder, writes every scene's
// bindings, and (unless only bindings are asked for) renders its pictures, fonts and media and
// writes its scene file, atlases, fonts and media into the output tree, then the unit archives.
// A scene whose inputs have not changed since its last build is not built again.

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "BuildTimings.h"
#include "Cache.h"
#include "FontBuilder.h"
#include "Model.h"
#include "SceneWriter.h"
#include "WorkGate.h"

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
    BuildTimings* timings = nullptr;  // where the time went, when asked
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

    /// The folder that holds a scene's built files.
    std::filesystem::path outputFolder(const Scene& scene) const;

private:
    /// Builds one parsed scene into the output tree (no up-to-date check). The calling thread
    /// holds a slot of the gate; the scene's work goes in at `priority`.
    void buildScene(const Scene& scene, long priority);
    /// Builds the scenes side by side; rethrows the error of the first failing one in their order.
    void buildScenes(const std::vector<Scene>& scenes);
    /// A rough measure of a scene's rendering work, to start the longest first.
    static double estimatedWork(const Scene& scene);
    /// Runs `fn(i)` for i in [0, count) on the calling thread's slot and on helpers that take free
    /// slots; the error of the first failing item is rethrown.
    void parallel(size_t count, long priority, const std::function<void(size_t)>& fn);
    /// The cached bytes of `key`, made by `make` when the cache lacks them. Scenes build side by
    /// side and share lines, pictures and films: while one renders a key, another that asks for it
    /// waits and reads the result from the cache instead of making it again. Sets `cached` when
    /// this call did not make them.
    Bytes renderOnce(const std::string& key, long priority, bool& cached, const std::function<Bytes()>& make);

    std::string inputHash(const Scene& scene) const;
    /// The files a media entry reads, by their names below the data folder and their bytes: the
    /// same in every checkout, so that a shared cache serves them all.
    std::string readsDigest(const std::string& kind, const std::string& id, const std::string& locale,
                            const nlohmann::ordered_json& entry, const Where& where) const;
    void writeArchive(const std::string& unit);
    void writeArchiveIndex(const std::set<std::string>& units);

    CompileOptions _options;
    Cache _cache;
    WorkGate _gate;
    std::mutex _rendering;
    std::map<std::string, std::shared_future<void>> _renders;  // keys made or being made by this build
};

}  // namespace content
