/*
 * Pins down how the settings object keeps a locale and an audio flag in one small file,
 * kidora.config. The tests build a KidoraConfig on a scratch folder, call load or save, and
 * compare the raw bytes on disk with the values the object reports. The layout they fix is a
 * two-byte length with the high byte first, that many bytes of locale, then one flag byte.
 * Unreadable contents must fall back to defaults without blocking, and a refused save must leave
 * the previous file as it was.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "kidora/KidoraConfig.h"
#include "support/RefusingStorage.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"

namespace {

namespace fs = std::filesystem;
using kidora::KidoraConfig;

class KidoraConfigTest : public testing_support::EngineTest {
protected:
    [[nodiscard]] fs::path file() const { return _folder / "kidora.config"; }
    // The stream is a temporary that closes at the end of the statement, so the bytes can be read
    // back as soon as this returns.
    void write(const std::string& bytes) const { std::ofstream(file(), std::ios::binary) << bytes; }
    [[nodiscard]] std::string read() const
    {
        std::ifstream in(file(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    testing_support::ScratchFolder _folder{"config"};
};

TEST_F(KidoraConfigTest, SavesSpanishWithMusicOffAsFiveBytesAndReadsThemBack)
{
    KidoraConfig config(_folder.path().string());
    config.setLocale("es");
    config.setAudio(false);
    config.save();
    // The length 5 is passed because the text holds zero bytes, which would end a plain C string.
    // The literal is split because "e" is a hex digit and would be swallowed by the \x02 escape.
    // Here 00 02 is the length of "es" and the last 00 means music off.
    EXPECT_EQ(read(), std::string("\x00\x02"
                                  "es\x00",
                                  5));
    EXPECT_FALSE(fs::exists(file().string() + ".tmp"));

    // A second object, so that the values can only come from the file and not from the first one's
    // memory.
    KidoraConfig again(_folder.path().string());
    again.load();
    EXPECT_EQ(again.locale(), "es");
    EXPECT_FALSE(again.audio());
}

TEST_F(KidoraConfigTest, ReadsWhatTheFileHolds)
{
    // What stands at the settings' name: the bytes of a file, or no file at all.
    enum class Kind : std::uint8_t { File, Pipe, Folder };
    struct Case {
        const char* name;
        std::string bytes;
        std::string locale;
        bool audio;
        bool kept;  // Whether the file is still there afterwards.
        Kind kind = Kind::File;
    };
    // A complete file with an unknown locale reads as "en", keeps its flag and stays on disk. A
    // broken one is removed with a warning, and what was not read keeps its default: "no flag"
    // still gives "es" but audio stays true. In "length beyond the bytes" 00 09 asks for nine
    // bytes where three follow.
    const Case cases[] = {
        {"no flag",
         std::string("\x00\x02"
                     "es",
                     4),
         "es", true, false},
        {"other locale",
         std::string("\x00\x02"
                     "fr\x00",
                     5),
         "en", false, true},
        {"upper case",
         std::string("\x00\x02"
                     "ES\x00",
                     5),
         "en", false, true},
        {"flag 2",
         std::string("\x00\x02"
                     "es\x02",
                     5),
         "es", true, true},
        {"empty", "", "en", true, false},
        {"one byte", std::string("\x00", 1), "en", true, false},
        {"length beyond the bytes",
         std::string("\x00\x09"
                     "es\x00",
                     5),
         "en", true, false},
        // Nobody writes into the pipe: opening it to read would wait for ever.
        {"a pipe", "", "en", true, false, Kind::Pipe},
        {"a folder", "", "en", true, false, Kind::Folder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous row left, since mkfifo fails when the name is already taken.
        fs::remove(file());
        switch (c.kind) {
            case Kind::File:
                write(c.bytes);
                break;
            case Kind::Pipe:
                ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
                break;
            case Kind::Folder:
                fs::create_directory(file());
                break;
        }
        KidoraConfig config(_folder.path().string());
        testing::internal::CaptureStderr();
        // Read aside, so that a read that waits fails the row instead of holding the test: a
        // writer that opens and closes the pipe lets a waiting reader go.
        auto loading = std::async(std::launch::async, [&config] { config.load(); });
        if (loading.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
            ADD_FAILURE() << "the settings' reading waits on what stands at their name";
            // With O_NONBLOCK this open fails at once when no reader waits on the pipe, so the
            // rescue cannot hang in its turn.
            const int writer = ::open(file().c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) {
                ::close(writer);
            }
        }
        // From here the loading thread is done with config, so this thread may read it.
        loading.wait();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(config.locale(), c.locale);
        EXPECT_EQ(config.audio(), c.audio);
        EXPECT_EQ(fs::exists(file()), c.kept);
        if (c.kept) {
            EXPECT_EQ(read(), c.bytes);
        } else {
            EXPECT_NE(said.find("warning: KidoraConfig.load(): The settings cannot be read"), std::string::npos)
                << said;
        }
    }
}

TEST_F(KidoraConfigTest, NoFileKeepsTheDefaults)
{
    KidoraConfig config(_folder.path().string());
    config.load();
    EXPECT_EQ(config.locale(), "en");
    EXPECT_TRUE(config.audio());
}

TEST_F(KidoraConfigTest, AFailedSaveSaysSoAndLeavesTheOldFileWhole)
{
    using testing_support::RefusingStorage;
    KidoraConfig config(_folder.path().string());
    config.setLocale("es");
    config.save();
    // The reference for the three rounds below: 00 02, "es" and the flag 01.
    const std::string before = read();
    enum class Refusal : std::uint8_t { FolderInTheWay, ReadOnly, Full };
    for (const Refusal refusal : {Refusal::FolderInTheWay, Refusal::ReadOnly, Refusal::Full}) {
        SCOPED_TRACE(static_cast<int>(refusal));
        std::vector<std::string> errors;
        base::log::setErrorHook([&errors](std::string_view text) { errors.emplace_back(text); });
        {
            // The guard is destroyed at the end of this block, before the clean-up and the checks
            // below use the folder again.
            std::unique_ptr<RefusingStorage> refusing;
            if (refusal == Refusal::FolderInTheWay) {
                fs::create_directories(file().string() + ".tmp");  // The temporary file cannot be made.
            } else {
                refusing = std::make_unique<RefusingStorage>(
                    refusal == Refusal::Full ? RefusingStorage::Kind::Full : RefusingStorage::Kind::ReadOnly,
                    _folder.path());
                if (!refusing->held()) {
                    GTEST_SKIP() << "this file system cannot be made read-only here";
                }
            }
            // A different locale from the saved "es", so that a file overwritten in spite of the
            // refusal differs from `before`.
            config.setLocale("en");
            config.save();
        }
        // Takes away the folder planted in the first round, which would block the next save; a
        // missing name is no error here.
        fs::remove_all(file().string() + ".tmp");
        EXPECT_EQ(read(), before);
        ASSERT_EQ(errors.size(), 1U) << "one line on standard error";
        EXPECT_NE(errors[0].find("KidoraConfig.save(): Cannot save the settings - " + file().string()),
                  std::string::npos)
            << errors[0];
        EXPECT_EQ(std::distance(fs::directory_iterator(_folder.path()), fs::directory_iterator()), 1)
            << "nothing left over";
    }
    base::log::setErrorHook(nullptr);

    // Any text is written unchanged; only reading turns it into "en".
    config.setLocale("fr");
    config.save();
    EXPECT_EQ(read(), std::string("\x00\x02"
                                  "fr\x01",
                                  5));
}

}  // namespace
