#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "SourceStamp.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using content::SourceStamp;

void write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Lays out data, output, generated headers and materials under one scratch folder. The materials
// lie inside the output folder, so the tests can tell files the build wrote from files that merely
// lie there.
class SourceStampTest : public testing::Test {
protected:
    void SetUp() override
    {
        options.data = _root / "data";
        options.out = _root / "out";
        options.generated = _root / "generated";
        options.materials = _root / "out" / "materials";
        write(options.data / "unit0/menu/menu.yaml", "scene: a\n");
        write(options.data / "unit0/menu/town.svg", "<svg/>");
        write(options.materials / "installed.stamp", "");
        write(options.materials / "node_modules/icon.svg", "<svg/>");
        write(options.out / "data/unit0.zip", "zip");
        write(options.generated / "unit0/menu/Menu.h", "#pragma once\n");
    }

    /// A build that changed nothing: the stamp of what it read before and left after.
    void build() { SourceStamp::keep(options, SourceStamp::complete(options, SourceStamp::inputs(options))); }
    [[nodiscard]] bool current() const
    {
        return SourceStamp::current(options, SourceStamp::complete(options, SourceStamp::inputs(options)));
    }
    /// Moves a file's time on, as an edit that keeps its size does.
    static void touch(const fs::path& path)
    {
        // Counts from the file's own time and moves it by two whole seconds, so the change shows
        // even where file times are coarse or the test runs fast.
        fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(2));
    }

    content::CompileOptions options;
    testing_support::ScratchFolder _root{"stamp"};
};

TEST_F(SourceStampTest, ANewBuildIsSkippedOnlyWhileNothingItReadsOrWroteChanged)
{
    EXPECT_FALSE(current()) << "no build yet";
    build();
    EXPECT_TRUE(current());
    touch(options.materials / "node_modules/icon.svg");  // Inside the output, but not the build's.
    EXPECT_TRUE(current());

    struct Change {
        const char* what;
        std::function<void(const content::CompileOptions&)> make;
    };
    // The order matters: the file removed in the third case is the one added in the second. The
    // edited binding is also one byte longer than before, so its size changes along with its text.
    const Change changes[] = {
        {"a source edited to the same size", [](auto& o) { touch(o.data / "unit0/menu/town.svg"); }},
        {"a source added", [](auto& o) { write(o.data / "unit0/menu/_more.yaml", "x: 1\n"); }},
        {"a source removed", [](auto& o) { fs::remove(o.data / "unit0/menu/_more.yaml"); }},
        {"the materials installed again", [](auto& o) { touch(o.materials / "installed.stamp"); }},
        {"an archive lost", [](auto& o) { fs::remove(o.out / "data/unit0.zip"); }},
        {"a binding edited", [](auto& o) { write(o.generated / "unit0/menu/Menu.h", "#pragma twice\n"); }},
    };
    for (const Change& change : changes) {
        change.make(options);
        EXPECT_FALSE(current()) << change.what;
        // Keeps a stamp of the files as they now are, so the next case is judged by its own change
        // alone. A lost archive stays lost, and the new stamp matches the folder without it.
        build();
        EXPECT_TRUE(current()) << change.what;
    }
}

TEST_F(SourceStampTest, SourcesEditedDuringABuildAreSeenByTheNext)
{
    // Taken before the edit, as a build reads its sources before it writes. Were the inputs read
    // only at the end, the stamp would cover an edit that the build never saw, and the next build
    // would be skipped.
    const std::string before = SourceStamp::inputs(options);
    touch(options.data / "unit0/menu/menu.yaml");  // While the build runs.
    SourceStamp::keep(options, SourceStamp::complete(options, before));
    EXPECT_FALSE(current());
}

TEST_F(SourceStampTest, BindingsAndPartialBuildsKeepTheirOwnOrNone)
{
    build();
    content::CompileOptions bindings = options;
    bindings.bindingsOnly = true;
    // The full build's stamp does not count for a build of the bindings alone, though both use the
    // same folders.
    EXPECT_FALSE(SourceStamp::current(bindings, SourceStamp::complete(bindings, SourceStamp::inputs(bindings))));
    SourceStamp::keep(bindings, SourceStamp::complete(bindings, SourceStamp::inputs(bindings)));
    EXPECT_TRUE(SourceStamp::current(bindings, SourceStamp::complete(bindings, SourceStamp::inputs(bindings))));
    EXPECT_TRUE(current()) << "the bindings' stamp lies beside the headers, unseen by the build's";

    content::CompileOptions some = options;
    some.scenes = {"unit0/menu"};
    SourceStamp::keep(some, SourceStamp::complete(some, SourceStamp::inputs(some)));
    // Even straight after keep, with nothing changed, a build of chosen scenes is not current, so
    // it is never skipped on the strength of a stamp.
    EXPECT_FALSE(SourceStamp::current(some, SourceStamp::complete(some, SourceStamp::inputs(some))));
}

}  // namespace
