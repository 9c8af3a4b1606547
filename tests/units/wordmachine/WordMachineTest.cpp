#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/drive/Driver.h"
#include "support/Testing.h"
#include "units/shared/wordmachine/WordMachine.h"
#include "units/shared/wordmachine/WordMachineRow.h"
#include "units/unit5/wordmachine/WordMachine.h"
#include "velbric/core/Game.h"
#include "velbric/core/GameLauncher.h"

namespace {

namespace fs = std::filesystem;
using units::shared::wordmachine::WordMachine;
using units::shared::wordmachine::WordMachineMemory;

/// The real engine on the simulated device with a unit's built content installed in its storage.
class WordMachineTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        WordMachineMemory::resetAll();
        storage = fs::temp_directory_path() / ("kidora-wordmachine-" + std::to_string(::getpid()));
        fs::remove_all(storage);
        fs::create_directories(storage);
    }
    void TearDown() override
    {
        driver.reset();
        fs::remove_all(storage);
        EngineTest::TearDown();
    }

    /// Installs unit `unit`'s built content and shows `scene`.
    template <class Machine>
    Machine& open(int unit)
    {
        const fs::path built = fs::path(KIDORA_CONTENT_DIR) / ("unit" + std::to_string(unit));
        fs::copy(built, storage / ("unit" + std::to_string(unit)), fs::copy_options::recursive);
        driver = std::make_unique<app::drive::Driver>(app::drive::DriveOptions{.storage = storage.string()},
                                                      velbric::core::gameClass<velbric::core::Game>());
        EXPECT_TRUE(driver->program().started());
        EXPECT_NE(velbric::core::Game::instance()->gpuStage(), nullptr);
        auto scene = base::make<Machine>();
        velbric::core::Game::instance()->setScene(scene);
        run("wait 0.1");
        return *scene;
    }

    nlohmann::ordered_json run(const std::string& line)
    {
        auto answer = driver->command(line);
        EXPECT_EQ(answer["ok"], true) << line << ": " << answer.dump();
        return answer;
    }

    /// Waits until the current video is a word again (at most `seconds`).
    void waitForIdle(WordMachine& machine, double seconds = 30)
    {
        for (double t = 0; t < seconds; t += 0.5) {
            auto* video = machine.currentVideo();
            if (video != nullptr && (video->tag() == "video_idle_base" || video->tag() == "video_idle")) {
                return;
            }
            run("wait 0.5");
        }
        FAIL() << "no rest clip within " << seconds << " s";
    }

    std::string shots() const
    {
        const char* dir = std::getenv("KIDORA_SHOTS");
        return dir != nullptr ? dir : "";
    }
    void shot(const std::string& name)
    {
        if (!shots().empty()) {
            run("shot " + shots() + "/" + name + ".png");
        }
    }

    fs::path storage;
    std::unique_ptr<app::drive::Driver> driver;
};

TEST_F(WordMachineTest, UnitFivePlaysAWordAtOnceRefusesNextAndWrapsAfterTheLastPick)
{
    auto& machine = open<units::unit5::wordmachine::WordMachine>(5);
    ASSERT_EQ(machine.words().size(), 14U);
    ASSERT_NE(machine.currentVideo(), nullptr);
    const std::string first = machine.currentVideo()->id();
    EXPECT_EQ(machine.currentVideo(), machine.words()[static_cast<std::size_t>(machine.lastWord())].get());
    run("wait 1");
    shot("wm_unit5_word");

    run("tap @next");  // Refused while a word plays.
    EXPECT_EQ(machine.currentVideo()->id(), first);

    // The first end of the first visit brings the tutorial: the index opens and closes by itself.
    waitForIdle(machine);
    run("wait 0.1");
    EXPECT_TRUE(machine.tutorialRunning());
    run("wait 2.2");
    EXPECT_TRUE(velbric::core::Game::instance()->scene()->getNodeByTag("menu")->visible());
    shot("wm_unit5_tutorial_index");
    run("wait 2.6");
    EXPECT_FALSE(velbric::core::Game::instance()->scene()->getNodeByTag("menu")->visible());
    EXPECT_FALSE(machine.tutorialRunning());
    EXPECT_EQ(WordMachineMemory::of(5).tutorials, 1);

    // Pick the last word from the index; next then wraps to the first.
    run("tap @button_menu");
    run("wait 0.8");
    shot("wm_unit5_index");
    run("tap main.menu.video14");
    run("wait 0.8");
    ASSERT_NE(machine.currentVideo(), nullptr);
    EXPECT_EQ(machine.currentVideo()->id(), "mkds_uni12_wmn01_sht22");
    waitForIdle(machine);
    run("wait 1.1");
    run("tap @next");
    ASSERT_NE(machine.currentVideo(), nullptr);
    EXPECT_EQ(machine.currentVideo()->id(), "mkds_uni12_wmn01_sht01");
    EXPECT_EQ(driver->exitStatus(), 0);
}

}  // namespace
