#pragma once

// Builds the content: finds the scene sources under the data folder, writes every scene's
// bindings, and (unless only bindings are asked for) renders its pictures, fonts and media and
// writes its scene file, atlases, fonts and media into the output tree, then the unit archives.
// A scene whose inputs have not changed since its last build is not built again; a scene's own
// build is SceneBuilder's.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BuildTimings.h"
#include "Cache.h"
#include "InputDigest.h"
#include "Model.h"
#include "RenderWork.h"

namespace content {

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
    /// Builds the scenes side by side; rethrows the error of the first failing one in their order.
    void buildScenes(const std::vector<Scene>& scenes);
    /// A rough measure of a scene's rendering work, to start the longest first.
    static double estimatedWork(const Scene& scene);

    CompileOptions _options;
    Cache _cache;
    RenderWork _work;
    InputDigest _digest;
};

}  // namespace content
