#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "kidora/WorkSaver.h"
#include "platform/WholeFile.h"
#include "support/LockedPath.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"
#include "units/shared/notebook/NotebookPageFile.h"
#include "units/shared/storymaker/StoryFile.h"
#include "units/support/DriveProcess.h"
#include "units/unit4/journal/PageFile.h"
#include "velbric/media/MicRecorder.h"

// The program killed, as a phone's system kills an application, while the child records and while
// the child's work is being saved: every piece of work is then the one before or the new one, whole,
// and what the cut save left is cleared when the activity opens again.

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using units_testing::DriveProcess;

Bytes bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put(const fs::path& file, const Bytes& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// Half a second of a quiet tone, as the microphone's recorder writes it.
Bytes toneRecording()
{
    std::vector<float> tone(22050);
    for (std::size_t i = 0; i < tone.size(); ++i) {
        tone[i] = (i / 50 % 2 == 0) ? 0.2F : -0.2F;
    }
    return velbric::media::MicRecorder::encodeFrame(tone);
}

units::shared::PackedPixels photo()
{
    units::shared::PackedPixels picture{.width = 48, .height = 36, .pixels = {}};
    picture.pixels.assign(48 * 36, 0xFF336699U);
    return picture;
}

/// Holds the save of one file in its middle: the temporary file that the save writes before it
/// takes the file's name is a pipe of one page that the test does not empty, so the program stays
/// inside the write, whatever the size of the work, until it is killed there.
class HeldSave {
public:
    explicit HeldSave(const fs::path& file) : _temporary(platform::temporaryOf(file.string()))
    {
        fs::create_directories(_temporary.parent_path());
        if (::mkfifo(_temporary.c_str(), 0600) == 0) {
            _pipe = ::open(_temporary.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            ::fcntl(_pipe, F_SETPIPE_SZ, 4096);
        }
    }
    HeldSave(const HeldSave&) = delete;
    HeldSave& operator=(const HeldSave&) = delete;
    ~HeldSave()
    {
        if (_pipe >= 0) {
            ::close(_pipe);
        }
    }

    /// Whether the program began writing the work within `seconds` of real time.
    bool began(double seconds) const
    {
        pollfd ready{.fd = _pipe, .events = POLLIN, .revents = 0};
        return _pipe >= 0 && ::poll(&ready, 1, static_cast<int>(seconds * 1000)) == 1 && (ready.revents & POLLIN) != 0;
    }
    /// Once the program is dead: what it had written stands where a disk would have kept it, in
    /// the temporary file. Returns its size.
    std::size_t leaveOnDisk()
    {
        Bytes written;
        std::uint8_t chunk[4096];
        for (ssize_t n = 0; (n = ::read(_pipe, chunk, sizeof chunk)) > 0;) {
            written.insert(written.end(), chunk, chunk + n);
        }
        ::close(_pipe);
        _pipe = -1;
        fs::remove(_temporary);
        put(_temporary, written);
        return written.size();
    }

private:
    fs::path _temporary;
    int _pipe = -1;
};

/// One piece of the child's work: where it lies, what stood there before, and the touches that
/// make a new one and save it.
struct Work {
    const char* name;
    int unit;
    /// The driver's line that opens the activity.
    const char* open;
    /// The work's file, in the storage.
    std::string file;
    /// Writes the work that stood there before.
    std::function<void(const fs::path& storage)> before;
    /// From the opened activity to the new work under way: a recording runs (the pages: the child
    /// draws, or edits).
    std::vector<std::string> make;
    /// The touches that end it and save it; the save runs in the last of them.
    std::vector<std::string> keep;
    /// Whether a file's bytes hold a whole piece of this work.
    std::function<bool(const Bytes&)> whole;
};

/// A failure names the work.
void PrintTo(const Work& work, std::ostream* out)
{
    *out << work.name;
}

bool wholeRecording(const Bytes& bytes)
{
    const auto reading = velbric::media::MicRecorder::read(bytes);
    return reading.damage.empty() && !reading.samples.empty();
}

template <class File>
bool decodes(const Bytes& bytes)
{
    try {
        [[maybe_unused]] const auto record = File::decode(bytes);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

/// From the story maker's landing to the editor on the gallery's first story, past its opening.
std::vector<std::string> toTheFirstStory()
{
    return {"wait 3", "tap @mystories", "wait 4", "tap 268 313", "wait 20"};
}

/// From the journal's index to happy's page in the book: the first tutorial skipped, the book,
/// a turn from the page's cover.
std::vector<std::string> toHappysPage()
{
    return {"wait 12", "tap @common_skip", "wait 4", "tap index.journal", "wait 6", "tap 1010 400", "wait 3"};
}

/// A notebook's topic page holding a recording: the introduction skipped, the topic's page with
/// its tutorial skipped, and a recording made in the book's recording section `section`.
Work notebookPage(const char* name, int unit, const char* open, const std::string& topic, const std::string& section,
                  const std::string& bookmark)
{
    const std::string file = "unit" + std::to_string(unit) + ".journal/" + topic + ".page";
    return {.name = name,
            .unit = unit,
            .open = open,
            .file = file,
            .before =
                [file](const fs::path& storage) {
                    fs::create_directories((storage / file).parent_path());
                    units::shared::notebook::NotebookPageFile::write(
                        (storage / file).string(), {.photo = photo(), .drawing = {}, .recording = toneRecording()});
                },
            .make = {"wait 3", "tap @common_skip", "wait 3", "tap @" + topic, "wait 8", "tap @common_skip", "wait 5",
                     "tap " + section + ".btn_mic", "wait 8"},
            .keep = {"tap " + section + ".btn_stop", "wait 2", "tap " + bookmark, "wait 3"},
            .whole = decodes<units::shared::notebook::NotebookPageFile>};
}

const std::vector<Work>& works()
{
    static const std::vector<Work> all{
        {.name = "SongSinging",
         .unit = 3,
         .open = "open 3 song",
         .file = "unit3.song/audio",
         .before =
             [](const fs::path& storage) {
                 put(storage / "unit3.song/temp", {});
                 put(storage / "unit3.song/audio", toneRecording());
             },
         .make = {"wait 2", "tap @recordyourself", "wait 8"},
         .keep = {"key back", "wait 2"},
         .whole = wholeRecording},
        {.name = "SongDance",
         .unit = 3,
         .open = "open 3 song",
         .file = "unit3.video.mp4",
         .before =
             [](const fs::path& storage) {
                 put(storage / "unit3.song/temp", {});
                 fs::copy_file(fs::path(KIDORA_CONTENT_DIR) / "unit3/data/song/mkds_uni07_sng01_en.mp4",
                               storage / "unit3.video.mp4");
             },
         .make = {"wait 2", "tap @recordvideo", "wait 5"},
         .keep = {"key back", "wait 2"},
         .whole = [](const Bytes& b) { return b.size() > 8 && std::string(b.begin() + 4, b.begin() + 8) == "ftyp"; }},
        {.name = "StoryVoice",
         .unit = 1,
         .open = "open 1 storymaker",
         .file = "unit1.storymaker/story_1.mic",
         .before =
             [](const fs::path& storage) {
                 fs::create_directories(storage / "unit1.storymaker");
                 units::shared::storymaker::StoryFile::write((storage / "unit1.storymaker/story_1").string(), {});
                 put(storage / "unit1.storymaker/story_1.mic", toneRecording());
             },
         // The recording tab, record, the line and 3, 2, 1.
         .make = toTheFirstStory() + std::vector<std::string>{"tap 860 635", "wait 12", "tap 260 710", "wait 8"},
         .keep = {"tap 730 710", "wait 1"},
         .whole = wholeRecording},
        {.name = "StoryPage",
         .unit = 1,
         .open = "open 1 storymaker",
         .file = "unit1.storymaker/story_1",
         .before =
             [](const fs::path& storage) {
                 fs::create_directories(storage / "unit1.storymaker");
                 units::shared::storymaker::StoryFile::write((storage / "unit1.storymaker/story_1").string(), {});
             },
         // The drawing tab, the red pencil and a stroke.
         .make = toTheFirstStory() + std::vector<std::string>{"tap 970 635", "wait 10", "tap 653 714", "wait 3",
                                                              "drag 300 300 500 320 0.5", "wait 1"},
         .keep = {"key back", "wait 3"},
         .whole = decodes<units::shared::storymaker::StoryFile>},
        {.name = "JournalVoice",
         .unit = 4,
         .open = "open 4 activity",
         .file = "unit4.journal/happy.audio",
         .before =
             [](const fs::path& storage) {
                 fs::create_directories(storage / "unit4.journal");
                 units::unit4::journal::PageFile::write((storage / "unit4.journal/happy.page").string(),
                                                        {.stamp = 1, .photo = photo(), .stickers = {}, .strokes = {}});
                 put(storage / "unit4.journal/happy.audio", toneRecording());
             },
         // Record on happy's page: the line and 3, 2, 1.
         .make = toHappysPage() + std::vector<std::string>{"tap journalpages.mic.rec", "wait 9"},
         .keep = {"tap journalpages.mic.stop", "wait 1"},
         .whole = wholeRecording},
        {.name = "JournalPage",
         .unit = 4,
         .open = "open 4 activity",
         .file = "unit4.journal/happy.page",
         .before =
             [](const fs::path& storage) {
                 fs::create_directories(storage / "unit4.journal");
                 units::unit4::journal::PageFile::write((storage / "unit4.journal/happy.page").string(),
                                                        {.stamp = 1, .photo = photo(), .stickers = {}, .strokes = {}});
             },
         // The page's editor with its tutorial skipped: the child edits.
         .make = toHappysPage() +
                 std::vector<std::string>{"tap journalpages.tools", "wait 8", "tap @common_skip", "wait 8"},
         .keep = {"tap trigger.checkmark", "wait 2"},
         .whole = decodes<units::unit4::journal::PageFile>},
        notebookPage("SensesNotebookPage", 6, "open 6 song", "obj_big", "book.page3.grupo_3", "book.btn_celo"),
        notebookPage("ShapesNotebookPage", 9, "open 9 extra", "cube", "book.page3.record", "book.btn_clip"),
    };
    return all;
}

class KilledWorkTest : public testing_support::EngineTest, public ::testing::WithParamInterface<Work> {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        const Work& work = GetParam();
        const fs::path built = fs::path(KIDORA_CONTENT_DIR) / ("unit" + std::to_string(work.unit));
        ASSERT_TRUE(fs::is_directory(built)) << "unit " << work.unit << " is not built";
        fs::create_directory_symlink(built, storage / built.filename());
        work.before(storage.path());
        file = storage / work.file;
        before = bytesOf(file);
        ASSERT_FALSE(before.empty()) << "the work before is there";
    }

    /// The driver over the test's storage; small, since the screen does not matter here.
    [[nodiscard]] std::unique_ptr<DriveProcess> start() const
    {
        return std::make_unique<DriveProcess>(
            std::vector<std::string>{"--storage", storage.path().string(), "--seed", "4", "--size", "256x192"});
    }
    /// Whether the alert that says the work could not be saved is up.
    static bool refusalSaid(DriveProcess& program)
    {
        const nlohmann::json tree = program.command("tree");
        return tree.contains("alert") && tree["alert"]["id"] == kidora::WorkSaver::kFailedAlert;
    }
    /// Opens the activity and plays `lines`, each answered.
    static void play(DriveProcess& program, const std::string& open, const std::vector<std::string>& lines)
    {
        ASSERT_TRUE(program.running());
        for (const std::string& line : std::vector<std::string>{open} + lines) {
            const nlohmann::json answer = program.command(line);
            ASSERT_TRUE(answer.is_object() && answer["ok"] == true) << line << ": " << answer.dump();
        }
    }
    /// The program started again opens the activity, which leaves the work before whole and
    /// nothing of the cut save beside it, and ends well.
    void expectTheWorkBefore(const std::string& when)
    {
        SCOPED_TRACE(when);
        auto again = start();
        ASSERT_NO_FATAL_FAILURE(play(*again, GetParam().open, {"wait 2"}));
        EXPECT_EQ(again->finish(), 0);
        EXPECT_EQ(bytesOf(file), before) << "the work before, whole";
        for (const auto& entry : fs::directory_iterator(file.parent_path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_FALSE(name.ends_with(".tmp") || name.ends_with(".part")) << name << " is left";
        }
    }

    testing_support::ScratchFolder storage{"killed"};
    fs::path file;
    Bytes before;
};

TEST_P(KilledWorkTest, KilledWhileRecordingOrSavingTheWorkBeforeStaysWhole)
{
    const Work& work = GetParam();

    // Killed while the child records (or edits): nothing of the new work is on disk yet.
    {
        auto program = start();
        ASSERT_NO_FATAL_FAILURE(play(*program, work.open, work.make));
        program->kill();
    }
    expectTheWorkBefore("killed while the child works");

    // Killed inside the save, with part of the new work written.
    {
        auto program = start();
        ASSERT_NO_FATAL_FAILURE(play(*program, work.open, work.make));
        HeldSave held(file);
        for (const std::string& line : work.keep) {
            program->send(line);
        }
        ASSERT_TRUE(held.began(120)) << "the save goes through a temporary file";
        program->kill();
        EXPECT_GT(held.leaveOnDisk(), 0U);
    }
    expectTheWorkBefore("killed while saving");

    // Storage that refuses the new work, and the program killed before it takes writes again:
    // the grown-up was told, and the work before stays.
    {
        auto program = start();
        ASSERT_NO_FATAL_FAILURE(play(*program, work.open, work.make));
        testing_support::LockedPath locked(file.parent_path());
        if (!locked.held()) {
            GTEST_SKIP() << "this file system cannot be made read-only here";
        }
        ASSERT_NO_FATAL_FAILURE(play(*program, "wait 0", work.keep));
        EXPECT_TRUE(refusalSaid(*program));
        program->kill();
    }
    expectTheWorkBefore("refused, then killed");

    // Storage that refuses it, then takes writes again while the program runs: the new work lands,
    // whole, with no touch.
    auto program = start();
    ASSERT_NO_FATAL_FAILURE(play(*program, work.open, work.make));
    testing_support::LockedPath locked(file.parent_path());
    ASSERT_NO_FATAL_FAILURE(play(*program, "wait 0", work.keep));
    EXPECT_TRUE(refusalSaid(*program));
    EXPECT_EQ(bytesOf(file), before);
    locked.release();
    ASSERT_NO_FATAL_FAILURE(
        play(*program, "answer 0", {"wait " + std::to_string(2 * kidora::WorkSaver::kRetrySeconds)}));
    EXPECT_EQ(program->finish(), 0);
    const Bytes after = bytesOf(file);
    EXPECT_NE(after, before);
    EXPECT_TRUE(work.whole(after)) << "the new work, whole";
    EXPECT_TRUE(work.whole(before)) << "and the work before was whole too";
}

INSTANTIATE_TEST_SUITE_P(Work, KilledWorkTest, ::testing::ValuesIn(works()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
