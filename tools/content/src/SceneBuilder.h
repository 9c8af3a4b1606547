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
    struct Building;
    /// Every frame of every picture, per locale of its atlas, rendered on all cores and packed.
    void buildPictures(Building& building);
    /// The fonts, then the labels that use them, which must fit their slots in every locale.
    void buildFonts(Building& building);
    /// One request per entry and locale (sounds without words are made once): the sounds and
    /// guides first, then the films, whose times may follow the sounds' lengths.
    void buildMedia(Building& building);
    /// The files copied as they are, and the single pictures written as raw images.
    void buildFiles(Building& building);
    /// The scene file, last, and the record of what this build wrote.
    void finish(Building& building) const;

    const CompileOptions& _options;
    const Cache& _cache;
    RenderWork& _work;
    const InputDigest& _digest;
};

}  // namespace content
