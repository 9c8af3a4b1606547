#pragma once

// Builds one parsed scene into its folder of the built tree: its pictures rendered and packed into
// atlases, its fonts (and the labels that must fit them), its sounds, then its films timed by
// those sounds, its guides and plain files, and its scene file last; records what it wrote so
// that the next build removes what it no longer writes. Made by the compiler for each scene, on
// the build's render work; owns nothing beyond the call.

#include <filesystem>

#include "Cache.h"
#include "InputDigest.h"
#include "Model.h"
#include "RenderWork.h"

namespace content {

struct CompileOptions;

class SceneBuilder {
public:
    SceneBuilder(const CompileOptions& options, const Cache& cache, RenderWork& work, const InputDigest& digest);

    /// Builds the scene into `outDir` (no up-to-date check). The calling thread holds a slot of
    /// the work's gate; the scene's work goes in at `priority`.
    void build(const Scene& scene, const std::filesystem::path& outDir, long priority);

private:
    const CompileOptions& _options;
    const Cache& _cache;
    RenderWork& _work;
    const InputDigest& _digest;
};

}  // namespace content
