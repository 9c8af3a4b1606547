#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/Sha256.h"

namespace testing_support {

/// An index that a content server publishes of unit 3's archive, and whether the archive installs
/// by it: the archive's own size and digest, another archive's digest, and half its size.
struct PublishedIndex {
    const char* name;
    std::string json;
    bool installs;
};

inline std::vector<PublishedIndex> publishedIndexes(const std::string& archive)
{
    base::Sha256 sha;
    sha.add(archive);
    const std::string digest = sha.hex();
    const auto index = [](std::size_t bytes, const std::string& sha256) {
        return R"({"unit3.zip": )" + std::to_string(bytes) + R"(, "unit3.zip.sha256": ")" + sha256 + R"("})";
    };
    return {
        {"the published archive", index(archive.size(), digest), true},
        {"not the published archive",
         index(archive.size(), "b94d27b9934d3e08a52e52d7da7dabfac484efe37a5380ee9088f7ace2efcde9"), false},
        {"longer than published", index(archive.size() / 2, digest), false},
    };
}

}  // namespace testing_support
