#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "Compiler.h"

namespace content {

/// The cheap check that lets a build with nothing to do end at once. A stamp sums up, by name,
/// size and modification time, every file a build reads (the sources, the installed materials, the
/// compiler itself) and every file it writes, and whether the application headers that the
/// bindings include once they exist are there. A build that ends well keeps the stamp of what it
/// read before it started and what it left; the next build whose stamp is the same has nothing to
/// do. Any difference (an edited, added or removed source, a rebuilt compiler, a lost output) runs
/// the full check, which compares content hashes scene by scene.
class SourceStamp {
public:
    /// The stamp of what a build with `options` reads.
    [[nodiscard]] static std::string inputs(const CompileOptions& options);
    /// The full stamp: `inputs` taken before the build, what the build wrote as it is now, and
    /// whether each of the application headers that the bindings looked for is there.
    [[nodiscard]] static std::string complete(const CompileOptions& options, const std::string& inputs,
                                              const std::set<std::string>& headersLookedUp = {});
    /// The headers that the last complete build's bindings looked for, as `keep` stored them.
    [[nodiscard]] static std::set<std::string> headersLookedUp(const CompileOptions& options);
    /// Where the stamp of a build with `options` is kept (inside what it writes, so that removing
    /// the output removes the stamp).
    [[nodiscard]] static std::filesystem::path file(const CompileOptions& options);

    /// Whether the stamp kept for `options` is `stamp`. Builds of a few scenes keep none.
    [[nodiscard]] static bool current(const CompileOptions& options, const std::string& stamp);
    static void keep(const CompileOptions& options, const std::string& stamp,
                     const std::set<std::string>& headersLookedUp = {});
};

}  // namespace content
