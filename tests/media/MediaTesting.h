#pragma once

// A scratch cache and data folder per test, removed afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "media/Media.h"

namespace media_testing {

class MediaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device rd;
        _root = std::filesystem::temp_directory_path() / ("kidora-media-" + std::to_string(rd()));
        std::filesystem::create_directories(_root / "data");
        options.cacheDir = _root / "cache";
        options.dataDir = _root / "data";
    }
    void TearDown() override { std::filesystem::remove_all(_root); }

    /// The repository's data folder, for the cast and the kit.
    static std::filesystem::path repoData() { return std::filesystem::current_path() / "data"; }

    std::filesystem::path _root;
    content::media::RenderOptions options;
};

}  // namespace media_testing
