#pragma once

// Builds the content: finds the scene sources under the data folder, writes every scene's
// bindings, and (unless only bindings are asked for) renders its pictures, fonts and media and
// writes its scene file, atlases, fonts and media into the output tree, then the unit archives.
// A scene whose inputs have not changed since its last build is not built again; a scene's own
// build is SceneBuilder's.

#include <filesystem>
#include <functional>
#include <set>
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
    // The compiler program: its bytes are part of every scene's digest, so that a compiler built
    // anew builds every scene again. Empty: the writers' version alone.
    std::filesystem::path tool;
};

struct CompileReport {
    int scenes = 0, built = 0, unchanged = 0, bindingsWritten = 0, archives = 0;
    bool nothingChanged = false;  // the stamp said so, and nothing was looked at
    /// The application headers the bindings looked for, found or not (full paths).
    std::set<std::string> headersLookedUp;
    /// The bindings headers written or found up to date, relative to the generated folder.
    std::set<std::string> headers;
};

class Compiler {
public:
    explicit Compiler(CompileOptions options);

    CompileReport run();

    /// A build that first compares the stamp of its files with the last complete build's
    /// (SourceStamp) and ends at once when they are equal; otherwise `run`, and keeps the new stamp.
    static CompileReport buildIfChanged(const CompileOptions& options);

    /// Every scene source below `data`: a file <folder>/<folder>.yaml; other YAML files are includes.
    static std::vector<std::filesystem::path> sources(const std::filesystem::path& data);

    /// The list of every bindings header in `generated`, one a line in name order, rewritten only
    /// when it changes: what the build system knows the bindings step writes.
    static std::filesystem::path headerList(const std::filesystem::path& generated);

    /// The folder that holds a scene's built files.
    std::filesystem::path outputFolder(const Scene& scene) const;

private:
    /// Builds the scenes side by side; rethrows the error of the first failing one in their order.
    void buildScenes(const std::vector<Scene>& scenes);
    /// Writes the header list, after removing the headers that the last one named and no scene writes now.
    void keepHeaderList(const std::set<std::string>& headers) const;
    /// A rough measure of a scene's rendering work, to start the longest first.
    static double estimatedWork(const Scene& scene);

    CompileOptions _options;
    Cache _cache;
    RenderWork _work;
    InputDigest _digest;
};

}  // namespace content
