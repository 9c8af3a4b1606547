#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "kidora/WorkSaver.h"
#include "platform/Runtime.h"
#include "platform/WholeFile.h"
#include "platform/headless/HeadlessDevice.h"
#include "support/RefusingStorage.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"
#include "velbric/tools/Alerts.h"

namespace {

namespace fs = std::filesystem;
using kidora::WorkSaver;
using testing_support::RefusingStorage;

std::vector<std::uint8_t> bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WorkSaverTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The alert stays up until the test closes it, as on a screen nobody has looked at yet.
        velbric::tools::Alerts::setShow([this](const velbric::tools::Alerts::Alert& alert, const base::Task& onClose) {
            _alerts.push_back(alert.id);
            _close = onClose;
        });
        _device = std::make_unique<platform::headless::HeadlessDevice>(
            platform::headless::HeadlessDevice::Options{.gl = false});
        _runtime = std::make_unique<platform::Runtime>(*_device);
        _saver = base::make<WorkSaver>();
    }
    void TearDown() override
    {
        _saver->dispose();
        _runtime.reset();
        _device.reset();
        velbric::tools::Alerts::setShow(nullptr);
        EngineTest::TearDown();
    }
    /// Runs the device for `seconds` of its own time.
    void wait(double seconds)
    {
        const double end = _device->clock().now() + seconds;
        while (_device->clock().now() < end) {
            _device->step(*_runtime);
        }
    }

    testing_support::ScratchFolder _root{"saver"};
    std::unique_ptr<platform::headless::HeadlessDevice> _device;
    std::unique_ptr<platform::Runtime> _runtime;
    base::Ref<WorkSaver> _saver;
    std::vector<int> _alerts;
    base::Task _close;
};

TEST_F(WorkSaverTest, WorkThatStorageRefusesIsSaidKeptAndSavedOnceItTakesIt)
{
    for (const RefusingStorage::Kind kind : {RefusingStorage::Kind::Full, RefusingStorage::Kind::ReadOnly}) {
        SCOPED_TRACE(RefusingStorage::name(kind));
        _alerts.clear();
        const fs::path folder = _root / RefusingStorage::name(kind);
        fs::create_directories(folder);
        const std::string story = (folder / "story_1").string();
        const std::string other = (folder / "story_2").string();
        ASSERT_TRUE(_saver->save(story, bytes("old")));
        auto refusing = std::make_unique<RefusingStorage>(kind, folder);
        if (!refusing->held()) {
            continue;  // This file system cannot be made read-only here.
        }
        // Refused: said on screen, kept in memory, and the old file untouched.
        EXPECT_FALSE(_saver->save(story, bytes("first edit")));
        EXPECT_EQ(_alerts, std::vector<int>{WorkSaver::kFailedAlert});
        // A later save of the same work replaces what waited; another file waits beside it, and
        // the alert still up is not shown again.
        EXPECT_FALSE(_saver->save(story, bytes("second edit")));
        EXPECT_FALSE(_saver->save(other, bytes("new story")));
        EXPECT_EQ(_alerts.size(), 1u);
        ASSERT_NE(_saver->kept(story), nullptr);
        EXPECT_EQ(*_saver->kept(story), bytes("second edit"));
        EXPECT_EQ(_saver->keptIn(folder.string()), (std::vector<std::string>{story, other}));
        EXPECT_EQ(readFile(story), "old");
        EXPECT_FALSE(fs::exists(other));
        EXPECT_FALSE(fs::exists(platform::temporaryOf(story)));
        // While storage refuses, the retries change nothing and say nothing more.
        wait(3 * WorkSaver::kRetrySeconds);
        EXPECT_EQ(_saver->waiting(), 2u);
        _close();
        EXPECT_FALSE(_saver->save(story, bytes("third edit")));
        EXPECT_EQ(_alerts.size(), 2u);  // The alert had been closed: a new refusal says so again.

        // Storage takes writes again: the work lands while the program runs, with no save asked.
        refusing->release();
        wait(WorkSaver::kRetrySeconds + 0.5);
        EXPECT_EQ(_saver->waiting(), 0u);
        EXPECT_EQ(_saver->kept(story), nullptr);
        EXPECT_EQ(readFile(story), "third edit");
        EXPECT_EQ(readFile(other), "new story");
        EXPECT_EQ(_alerts.size(), 2u);
        _close();
    }
}

}  // namespace
