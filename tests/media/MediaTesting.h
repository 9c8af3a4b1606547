#pragma once

// A scratch cache and data folder per test, removed afterwards.

#include <gtest/gtest.h>

#include <filesystem>

#include "media/Media.h"
#include "support/ScratchFolder.h"

namespace media_testing {

class MediaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(_root / "data");
        options.cacheDir = _root / "cache";
        options.dataDir = _root / "data";
    }

    /// The repository's data folder, for the cast and the kit.
    static std::filesystem::path repoData() { return std::filesystem::current_path() / "data"; }

    testing_support::ScratchFolder _root{"media"};
    content::media::RenderOptions options;
};

}  // namespace media_testing
