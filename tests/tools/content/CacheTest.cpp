#include <gtest/gtest.h>

#include <fstream>

#include "Cache.h"
#include "support/ScratchFolder.h"

namespace content_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class CachePrune : public ::testing::Test {
protected:
    /// Writes a file below the cache, `age` old.
    fs::path file(const std::string& name, std::chrono::hours age)
    {
        auto path = _folder / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "bytes";
        fs::last_write_time(path, fs::file_time_type::clock::now() - age);
        return path;
    }

    testing_support::ScratchFolder _folder{"cache-test"};
};

TEST_F(CachePrune, DropsOnlyItsOwnEntriesThatWentUnused)
{
    content::Cache cache(_folder.path());
    const fs::path dropped[] = {
        file("m0/m0123abcd", 30 * 24h),                                       // a media entry
        file("pa/pa99ff", 30 * 24h),                                          // a picture entry
        file("m0/m0456.tmp77-1", 30 * 24h),                                   // an interrupted write
        file("media/video/0123456789abcdef0123456789abcdef.mp4", 30 * 24h),   // a render
        file("media/video/0123456789abcdef0123456789abcdef.json", 30 * 24h),  // and its facts
    };
    const fs::path kept[] = {
        file("m1/m1fresh0", 1h),                                                 // used lately
        file("m0/m0789", 30 * 24h),                                              // old, but a build asks for it below
        file("icons/hammer.svg", 30 * 24h),                                      // not an entry of this cache
        file("notes.txt", 30 * 24h),                                             // nor this
        file("m0/readme", 30 * 24h),                                             // nor this, though in an entry folder
        file("media/video/sub/0123456789abcdef0123456789abcdef.mp4", 30 * 24h),  // too deep
    };
    EXPECT_TRUE(cache.get("m0789"));  // a hit renews the entry
    auto pruned = cache.prune(14 * 24h);
    EXPECT_EQ(pruned.files, std::size(dropped));
    EXPECT_EQ(pruned.bytes, 5 * std::size(dropped));
    for (const auto& f : dropped) {
        EXPECT_FALSE(fs::exists(f)) << f;
    }
    for (const auto& f : kept) {
        EXPECT_TRUE(fs::exists(f)) << f;
    }
    EXPECT_EQ(cache.prune(14 * 24h).files, 0u);
}

}  // namespace
}  // namespace content_test
