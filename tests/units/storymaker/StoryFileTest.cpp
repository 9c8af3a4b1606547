#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/Error.h"
#include "support/LockedPath.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"
#include "units/shared/storymaker/StoryFile.h"
#include "units/shared/storymaker/StoryMakerRow.h"

namespace {

namespace fs = std::filesystem;
using namespace units::shared::storymaker;

class StoryFileTest : public testing_support::EngineTest {
public:
    /// Writes an empty file `name` whose modification time lies `age` seconds in the past.
    void touch(const std::string& name, int age)
    {
        fs::create_directories(folder);
        std::ofstream(folder / name) << "x";
        fs::last_write_time(folder / name, fs::file_time_type::clock::now() - std::chrono::seconds(age));
    }
    [[nodiscard]] std::vector<std::string> names(const StoryList& list) const
    {
        std::vector<std::string> out;
        for (const auto& path : list) {
            out.push_back(fs::path(path).filename().string());
        }
        return out;
    }

    testing_support::ScratchFolder scratch{"storyfile"};
    fs::path folder = scratch / "unit3.storymaker";  // made by the first story written
};

StoryRecord sample()
{
    StoryRecord r;
    r.placeId = "02";
    r.placeIndex = 2;
    r.pieces = {{.sticker = "tree_big", .x = 100.5f, .y = 700, .scaleX = 1, .touchable = false, .ofPlace = true},
                {.sticker = "character_01", .x = 512, .y = 384, .scaleX = -1, .touchable = true}};
    r.starterLine = "vo_sm_starter_02_a";
    r.strokes = {{.paint = 3, .width = 12, .points = {{10, 10}, {20.25f, 30.5f}, {40, 50}}},
                 {.paint = 8, .width = 30, .points = {{-5, 800}}}};
    return r;
}

void expectSame(const StoryRecord& a, const StoryRecord& b)
{
    EXPECT_EQ(a.placeId, b.placeId);
    EXPECT_EQ(a.placeIndex, b.placeIndex);
    ASSERT_EQ(a.pieces.size(), b.pieces.size());
    for (std::size_t i = 0; i < a.pieces.size(); ++i) {
        EXPECT_EQ(a.pieces[i].sticker, b.pieces[i].sticker);
        EXPECT_EQ(a.pieces[i].x, b.pieces[i].x);
        EXPECT_EQ(a.pieces[i].y, b.pieces[i].y);
        EXPECT_EQ(a.pieces[i].scaleX, b.pieces[i].scaleX);
        EXPECT_EQ(a.pieces[i].touchable, b.pieces[i].touchable);
        EXPECT_EQ(a.pieces[i].ofPlace, b.pieces[i].ofPlace);
    }
    EXPECT_EQ(a.starterLine, b.starterLine);
    ASSERT_EQ(a.strokes.size(), b.strokes.size());
    for (std::size_t i = 0; i < a.strokes.size(); ++i) {
        EXPECT_EQ(a.strokes[i].paint, b.strokes[i].paint);
        EXPECT_EQ(a.strokes[i].width, b.strokes[i].width);
        ASSERT_EQ(a.strokes[i].points.size(), b.strokes[i].points.size());
        for (std::size_t k = 0; k < a.strokes[i].points.size(); ++k) {
            EXPECT_EQ(a.strokes[i].points[k].x, b.strokes[i].points[k].x);
            EXPECT_EQ(a.strokes[i].points[k].y, b.strokes[i].points[k].y);
        }
    }
}

TEST_F(StoryFileTest, WritesAndReadsBackEverythingThePageHolds)
{
    const std::string path = (folder / "story_1").string();
    EXPECT_FALSE(StoryFile::read(path).has_value());  // No file yet: a new story.
    StoryFile::write(path, sample());                 // The folder did not exist.
    const auto back = StoryFile::read(path);
    ASSERT_TRUE(back.has_value());
    expectSame(*back, sample());
    EXPECT_FALSE(fs::exists(StoryFile::temporaryOf(path)));

    StoryFile::write(path, StoryRecord{});  // Replaces: a starter line cleared, no place.
    const auto empty = StoryFile::read(path);
    ASSERT_TRUE(empty.has_value());
    EXPECT_FALSE(empty->placeId.has_value());
    EXPECT_FALSE(empty->starterLine.has_value());
    EXPECT_TRUE(empty->pieces.empty());
}

TEST_F(StoryFileTest, RefusesEveryDamagedFile)
{
    const std::vector<std::uint8_t> good = StoryFile::encode(sample());
    // Every cut is refused, never read as a shorter story.
    for (std::size_t n = 0; n < good.size(); ++n) {
        EXPECT_THROW((void)StoryFile::decode({good.data(), n}), base::Error) << n;
    }
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
    };
    const Case cases[] = {
        {"magic", 0, 'X'},      {"version", 4, 9},         {"flags", 6, 1},
        {"has place id", 8, 7}, {"place index", 15, 0xF0}, {"piece count", 17, 0xFF},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bad = good;
        bad[c.at] = c.value;
        EXPECT_THROW((void)StoryFile::decode(bad), base::Error) << c.what;
    }
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_THROW((void)StoryFile::decode(longer), base::Error);

    // A stroke that claims more points than the file holds is refused before anything is made.
    StoryRecord one;
    one.strokes = {{.paint = 1, .width = 4, .points = {{1, 1}}}};
    std::vector<std::uint8_t> huge = StoryFile::encode(one);
    const std::size_t count = huge.size() - 8;  // The point count precedes the one point.
    huge[count] = huge[count + 1] = huge[count + 2] = 0xFF;
    huge[count + 3] = 0x00;
    EXPECT_THROW((void)StoryFile::decode(huge), base::Error);
}

TEST_F(StoryFileTest, ASaveThatDiesBeforeItsRenameLeavesTheOldStory)
{
    const std::string path = (folder / "story_4").string();
    StoryFile::write(path, sample());
    // What a killed save leaves behind: a half-written temporary file beside the story.
    std::vector<std::uint8_t> partial = StoryFile::encode(StoryRecord{});
    partial.resize(partial.size() / 2);
    std::ofstream(StoryFile::temporaryOf(path), std::ios::binary)
        .write(reinterpret_cast<const char*>(partial.data()), static_cast<std::streamsize>(partial.size()));
    const auto back = StoryFile::read(path);
    ASSERT_TRUE(back.has_value());
    expectSame(*back, sample());
    // The listing ignores it, and the next save replaces it.
    const StoryListing listing = listStories(folder.string(), "story_");
    EXPECT_EQ(names(listing.stories), std::vector<std::string>{"story_4"});
    StoryFile::write(path, StoryRecord{});
    EXPECT_FALSE(fs::exists(StoryFile::temporaryOf(path)));
}

TEST_F(StoryFileTest, ListsStoriesNewestFirstAndNamesAFreshFile)
{
    // No folder: nothing listed, story 1 next, the folder still not made.
    StoryListing none = listStories(folder.string(), "story_");
    EXPECT_TRUE(none.stories.empty());
    EXPECT_EQ(fs::path(none.nextFile).filename(), "story_1");
    EXPECT_FALSE(fs::exists(folder));

    touch("story_1", 30);
    touch("story_2", 10);
    touch("story_5", 20);
    touch("story_5.mic", 5);
    touch("story_abc", 40);      // Counts as a story, numbered 0.
    touch(".story_7.tmp", 1);    // A save under way.
    touch("unit10.story_9", 1);  // Another prefix.
    // Numbers at and past the end of the counting do not run the next number past it.
    touch("story_9223372036854775807", 50);
    touch("story_99999999999999999999", 60);
    StoryListing listing = listStories(folder.string(), "story_");
    EXPECT_EQ(names(listing.stories),
              (std::vector<std::string>{"story_2", "story_5", "story_1", "story_abc", "story_9223372036854775807",
                                        "story_99999999999999999999"}));
    EXPECT_EQ(fs::path(listing.nextFile).filename(), "story_6");

    // Unit 10's prefix sees only its own.
    StoryListing ten = listStories(folder.string(), "unit10.story_");
    EXPECT_EQ(names(ten.stories), std::vector<std::string>{"unit10.story_9"});
    EXPECT_EQ(fs::path(ten.nextFile).filename(), "unit10.story_10");
}

TEST_F(StoryFileTest, TidyingClearsWhatSavesThatNeverEndedLeftAndHoldsTheCap)
{
    // Nineteen stories (a save landed after the oldest could not make room), story_4 the
    // oldest, with a recording; temporary files of saves that were killed or refused.
    for (int k = 1; k <= 19; ++k) {
        touch("story_" + std::to_string(k), k == 4 ? 1000 : k);
    }
    touch("story_4.mic", 1000);
    touch(".story_3.tmp", 5);
    touch(".story_20.tmp", 5);
    touch(".unit10.story_2.tmp", 5);  // Another unit's prefix is left to it.
    tidyStories(folder.string(), "story_");
    EXPECT_FALSE(fs::exists(folder / ".story_3.tmp"));
    EXPECT_FALSE(fs::exists(folder / ".story_20.tmp"));
    EXPECT_TRUE(fs::exists(folder / ".unit10.story_2.tmp"));
    EXPECT_FALSE(fs::exists(folder / "story_4"));
    EXPECT_FALSE(fs::exists(folder / "story_4.mic"));
    EXPECT_EQ(listStories(folder.string(), "story_").stories.size(), kMaxStories);
    // Within the cap nothing more goes; with no folder, none is made.
    tidyStories(folder.string(), "story_");
    EXPECT_EQ(listStories(folder.string(), "story_").stories.size(), kMaxStories);
    tidyStories((scratch / "unit5.storymaker").string(), "story_");
    EXPECT_FALSE(fs::exists(scratch / "unit5.storymaker"));
}

TEST_F(StoryFileTest, AStoryGoesOnlyAfterItsRecordingSoACutRemovalLeavesNoRecordingAlone)
{
    // Nineteen stories, story_4 the oldest, whose recording cannot be deleted now: the removal
    // stops where a kill between the two files would, and the story stays with its voice.
    for (int k = 1; k <= 19; ++k) {
        touch("story_" + std::to_string(k), k == 4 ? 1000 : k);
    }
    touch("story_4.mic", 1000);
    auto locked = std::make_unique<testing_support::LockedPath>(folder / "story_4.mic");
    if (!locked->held()) {
        GTEST_SKIP() << "this file system cannot lock a file here";
    }
    tidyStories(folder.string(), "story_");
    EXPECT_TRUE(fs::exists(folder / "story_4"));
    EXPECT_TRUE(fs::exists(folder / "story_4.mic"));
    // Once it can be deleted, the next tidying removes both.
    locked.reset();
    tidyStories(folder.string(), "story_");
    EXPECT_FALSE(fs::exists(folder / "story_4"));
    EXPECT_FALSE(fs::exists(folder / "story_4.mic"));
    EXPECT_EQ(listStories(folder.string(), "story_").stories.size(), kMaxStories);
}

TEST_F(StoryFileTest, TheNextFileNeverExists)
{
    // Only a recording: no story, but its name is not handed out, nor one taken by a folder.
    touch("story_1.mic", 1);
    fs::create_directories(folder / "story_2");
    StoryListing listing = listStories(folder.string(), "story_");
    EXPECT_TRUE(listing.stories.empty());
    EXPECT_EQ(fs::path(listing.nextFile).filename(), "story_3");

    // A folder that cannot be listed still gives a file that is not there.
    fs::remove_all(folder);
    fs::create_directories(folder.parent_path());
    std::ofstream(folder) << "not a folder";
    StoryListing broken = listStories(folder.string(), "story_");
    EXPECT_TRUE(broken.stories.empty());
    EXPECT_FALSE(fs::exists(broken.nextFile));
}

StoryRecord bigger()
{
    StoryRecord b;
    b.pieces = {{.sticker = "prop_02", .x = 1, .y = 2}};
    b.strokes.resize(2000, StrokeRecord{.paint = 1, .width = 14, .points = std::vector<render::Point>(50, {3, 4})});
    return b;
}

/// Not a test of its own: the saver that the next test starts as a separate program and kills.
TEST_F(StoryFileTest, SaverLoop)
{
    const char* path = std::getenv("KIDORA_STORY_SAVER");
    if (path == nullptr) {
        GTEST_SKIP() << "run by KillingTheProgramDuringASaveLeavesTheOldStoryOrTheNew";
    }
    const StoryRecord a = sample();
    const StoryRecord b = bigger();
    for (int i = 0;; ++i) {
        StoryFile::write(path, i % 2 == 0 ? b : a);
    }
}

TEST_F(StoryFileTest, KillingTheProgramDuringASaveLeavesTheOldStoryOrTheNew)
{
    const std::string path = (folder / "story_9").string();
    StoryFile::write(path, sample());
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=StoryFileTest.SaverLoop";
    std::string env = "KIDORA_STORY_SAVER=" + path;
    char* argv[] = {self.data(), filter.data(), nullptr};
    char* envp[] = {env.data(), nullptr};
    for (int round = 0; round < 6; ++round) {
        pid_t child = 0;
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        const int spawned = ::posix_spawn(&child, self.c_str(), &quiet, nullptr, argv, envp);
        posix_spawn_file_actions_destroy(&quiet);
        ASSERT_EQ(spawned, 0);
        // Long enough for the program to start and save many times, cut at a different moment each round.
        std::this_thread::sleep_for(std::chrono::milliseconds(300 + round * 71));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const auto back = StoryFile::read(path);
        ASSERT_TRUE(back.has_value()) << round;
        if (back->strokes.size() == 2000) {
            expectSame(*back, bigger());
        } else {
            expectSame(*back, sample());
        }
        // The listing never shows the temporary file, whatever it holds.
        EXPECT_EQ(names(listStories(folder.string(), "story_").stories), std::vector<std::string>{"story_9"});
    }
}

}  // namespace
