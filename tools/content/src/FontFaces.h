#pragma once

// The type faces the content draws words with, by family: "Andika" (reading), "Rounded"
// (titles), "Condensed" and "Mono". Owns a private fontconfig setup that knows the faces that
// come with the materials, so that a build never depends on what else the machine has.

#include <filesystem>
#include <mutex>
#include <string>

#include "Diagnostic.h"

typedef struct _PangoFontMap PangoFontMap;  // NOLINT(bugprone-reserved-identifier): the library's own name

namespace content {

class FontFaces {
public:
    explicit FontFaces(std::filesystem::path materials);

    /// The Pango family description for one of our families; unknown families are an error.
    std::string pangoFamily(const std::string& family, const Where& where) const;
    /// The font map to build Pango contexts from; use it only while holding `lock()`.
    PangoFontMap* fontMap() const;
    static std::mutex& lock();
    /// What draws `family`, for the keys of what it draws: the materials' face and its version for
    /// "Rounded"; empty for the faces that come with the system.
    std::string version(const std::string& family) const;

private:
    std::filesystem::path _materials;
};

}  // namespace content
