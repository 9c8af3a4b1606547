#include <gtest/gtest.h>
#include <httplib.h>
#include <zip.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>

#include "app/Program.h"
#include "app/drive/Driver.h"
#include "base/Log.h"
#include "kidora/AlertLayer.h"
#include "kidora/Kidora.h"
#include "kidora/KidoraConfig.h"
#include "kidora/KidoraScene.h"
#include "kidora/LoadingScreen.h"
#include "kidora/SplashData.h"
#include "kidora/menu/UnitInstaller.h"
#include "support/PublishedIndex.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"
#include "velbric/tools/Alerts.h"

namespace {

namespace fs = std::filesystem;
using app::drive::Driver;

/// A unit menu and an activity that only say who they are.
class FakeMenu : public kidora::KidoraScene {
    VELBRIC_NODE(FakeMenu, "tests.unit3::FakeMenu")
public:
    // Static because the menu is made inside the table's factory, out of the test's reach. It
    // keeps its value between menus, so it tells only how the latest unit 3 menu was opened.
    static inline bool lastIntro = false;
    FakeMenu() = default;
};
// Differs from the menu only in its registered name, which is what the driver's answers give as
// the scene.
class FakeGame : public kidora::KidoraScene {
    VELBRIC_NODE(FakeGame, "tests.unit3::FakeGame")
};
/// An activity that loads its pictures (the splash's, here) behind the shared loading screen.
class FakeLoading : public kidora::KidoraScene {
    VELBRIC_NODE(FakeLoading, "tests.unit3::FakeLoading")
public:
    FakeLoading() : KidoraScene(base::make<kidora::SplashData>()) {}
    // Nodes are added only here, once the pictures are loaded, so a populated tree shows that
    // loading has ended.
    void onLoadComplete() override { addNode(sceneData<kidora::SplashData>()->layout_splash()); }

protected:
    void onAddedToStage() override
    {
        KidoraScene::onAddedToStage();
        // Loading starts when the scene reaches the stage, not in the constructor. The call only
        // begins the work; the scene fills itself later, in onLoadComplete.
        kidora::Kidora::instance()->loadResourcesAsynchronously(*sceneData());
    }
};

// Only units 3 and 4 have rows, and the failure cases below lean on that: 7 is a valid unit number
// without a row, and 4 has a menu but no activity factory.
constexpr std::array kRows{
    kidora::UnitShell{.number = 3,
                      .menu = [](bool intro) -> base::Ref<velbric::core::Scene> {
                          FakeMenu::lastIntro = intro;
                          return base::make<FakeMenu>();
                      },
                      .activity = [](std::string_view tag) -> base::Ref<velbric::core::Scene> {
                          if (tag == "game") {
                              return base::make<FakeGame>();
                          }
                          if (tag == "loading") {
                              return base::make<FakeLoading>();
                          }
                          // A null scene is how a row says that it does not know the tag; `open 3
                          // nothing` takes this path and is answered with an error.
                          return nullptr;
                      }},
    // Its archive is missing from the server.
    kidora::UnitShell{.number = 4,
                      .menu = [](bool) -> base::Ref<velbric::core::Scene> { return base::make<FakeMenu>(); }},
};

class LauncherDriveTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        fs::create_directories(server / "data");
        // unit3.zip: one folder unit3/ with a file in it.
        int error = 0;
        zip_t* z = zip_open((server / "data" / "unit3.zip").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        // Static because the zip source is given the buffer without a copy (last argument 0), and
        // libzip reads it only when zip_close writes the archive.
        static constexpr std::string_view kBody = "unit three";
        zip_dir_add(z, "unit3", ZIP_FL_ENC_UTF_8);
        zip_file_add(z, "unit3/data/readme.txt", zip_source_buffer(z, kBody.data(), kBody.size(), 0), ZIP_FL_ENC_UTF_8);
        zip_close(z);
    }
    /// The program's application object, with the rows above and the test's server.
    velbric::core::GameClass game(std::string address = {})
    {
        app::Options options;
        options.contentServer = address.empty() ? "file://" + server.path().string() : std::move(address);
        auto made = app::Program::gameClass(options);
        // Replaces only the creation step and keeps the rest of the program's own game class. The
        // address is captured by value because `options` is gone by the time the lambda runs.
        made.create = [url = options.contentServer] {
            auto kidora = base::make<kidora::Kidora>();
            kidora->setInstaller(
                base::make<kidora::menu::UnitInstaller>(kidora::menu::UnitInstaller::Options{.contentServer = url}));
            kidora->setUnits(kRows);
            return base::Ref<base::Object>(kidora);
        };
        return made;
    }
    testing_support::ScratchFolder server{"server"};
};

TEST_F(LauncherDriveTest, OpenInstallsTheUnitAndShowsItsMenuOrTheActivityOfATag)
{
    Driver driver({}, game());
    auto answer = driver.command("open 3");
    ASSERT_EQ(answer["ok"], true) << answer.dump();
    EXPECT_EQ(answer["scene"], "tests.unit3::FakeMenu");
    EXPECT_TRUE(FakeMenu::lastIntro) << "opened as the catalogue opens it";
    EXPECT_TRUE(fs::exists(driver.device().storage().storageFolder() + "/unit3/data/readme.txt"));

    answer = driver.command("open 3 game");
    ASSERT_EQ(answer["ok"], true) << answer.dump();
    EXPECT_EQ(answer["scene"], "tests.unit3::FakeGame");

    struct Case {
        const char* line;
        const char* reason;
    };
    // One case for each way to fail: a tag the row's factory turns down, a number in range without
    // a row, a number out of range, and a row without activities.
    for (const Case& c : {Case{"open 3 nothing", "has no activity 'nothing'"}, Case{"open 7", "no row"},
                          Case{"open 15", "units are 0 to 14"}, Case{"open 4 game", "no activities"}}) {
        answer = driver.command(c.line);
        EXPECT_EQ(answer["ok"], false) << c.line;
        EXPECT_NE(answer["error"].get<std::string>().find(c.reason), std::string::npos) << answer.dump();
        // The game opened before the loop must still be up after every failure, so the cases do
        // not depend on their order.
        EXPECT_EQ(answer["scene"], "tests.unit3::FakeGame") << "a failed open leaves the scene";
    }
}

TEST_F(LauncherDriveTest, OpenHoldsTheClockWhileTheArchiveComes)
{
    // A server that takes a second and a half of real time to answer: the simulated clock moves
    // only by the wait before the unpacking and a few frames, not by the steps run meanwhile.
    httplib::Server http;
    http.Get("/data/unit3.zip", [this](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        std::ifstream in(server / "data" / "unit3.zip", std::ios::binary);
        res.set_content(std::string(std::istreambuf_iterator<char>(in), {}), "application/zip");
    });
    // Binding comes before the thread starts, so the port is known when the address is built, and
    // a free one is picked so that tests running side by side do not collide.
    const int port = http.bind_to_any_port("127.0.0.1");
    std::thread listener([&] { http.listen_after_bind(); });
    {
        Driver driver({}, game("http://127.0.0.1:" + std::to_string(port)));
        // Any answer carries the simulated time; `log` is asked here just to read it before the
        // open.
        const double before = driver.command("log")["time"].get<double>();
        const auto answer = driver.command("open 3");
        ASSERT_EQ(answer["ok"], true) << answer.dump();
        // The server alone holds the answer back for 1.5 s of real time. The half second of slack
        // is for the few frames around the install.
        EXPECT_LT(answer["time"].get<double>() - before, kidora::menu::UnitInstaller::kUnpackDelay + 0.5);
    }
    // The Driver's scope has closed by now, so no client is left. listen_after_bind returns only
    // after stop, so joining first would hang.
    http.stop();
    listener.join();
}

TEST_F(LauncherDriveTest, OpenWaitsForALateIndexAndKeepsToIt)
{
    // The server's index answers a second and a half after it is asked for, long after the
    // archive would have come: `open` installs only what the index publishes.
    std::ifstream in(server / "data" / "unit3.zip", std::ios::binary);
    // Read once and captured by reference in the handlers; it outlives every server because each
    // listener is joined before its iteration ends.
    const std::string archive(std::istreambuf_iterator<char>(in), {});
    for (const testing_support::PublishedIndex& c : testing_support::publishedIndexes(archive)) {
        SCOPED_TRACE(c.name);
        httplib::Server http;
        http.Get("/data/unit3.zip", [&archive](const httplib::Request&, httplib::Response& res) {
            res.set_content(archive, "application/zip");
        });
        http.Get("/data/units.json", [&c](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content(c.json, "application/json");
        });
        const int port = http.bind_to_any_port("127.0.0.1");
        std::thread listener([&] { http.listen_after_bind(); });
        {
            Driver driver({}, game("http://127.0.0.1:" + std::to_string(port)));
            const auto answer = driver.command("open 3");
            EXPECT_EQ(answer["ok"], c.installs) << answer.dump();
            // Checked in both directions: an index that does not allow the install must leave no
            // unpacked file behind, not merely give a failed answer.
            EXPECT_EQ(fs::exists(driver.device().storage().storageFolder() + "/unit3/data/readme.txt"), c.installs);
            const auto tree = driver.command("tree");
            if (c.installs) {
                EXPECT_EQ(answer["scene"], "tests.unit3::FakeMenu");
                EXPECT_FALSE(tree.contains("alert")) << tree.dump();
            } else {
                ASSERT_TRUE(tree.contains("alert")) << tree.dump();
                EXPECT_EQ(tree["alert"]["id"], kidora::menu::UnitInstaller::kFailedAlert);
            }
        }
        http.stop();
        listener.join();
    }
}

TEST_F(LauncherDriveTest, TheDevicesLanguageIsSavedOnlyWhenThereAreNoSettings)
{
    // A named folder shared by both drivers, so that the second one starts with the settings left
    // by the first run and the edit below.
    const fs::path storage = server / "storage";
    fs::create_directories(storage);
    {
        Driver driver({.storage = storage.string(), .language = "es"}, game());
        EXPECT_EQ(kidora::Kidora::instance()->config().locale(), "es") << "a first run in Spanish";
        EXPECT_EQ(driver.program().game()->locale(), "es");
    }
    // Written after the first driver is gone and before the second starts. The device stays
    // Spanish, so only the saved file can explain an English result.
    kidora::KidoraConfig saved(storage.string());
    saved.setLocale("en");
    saved.save();
    Driver driver({.storage = storage.string(), .language = "es"}, game());
    EXPECT_EQ(kidora::Kidora::instance()->config().locale(), "en") << "the saved language holds";
}

TEST_F(LauncherDriveTest, AnActivityLoadsBehindTheLoadingScreenAndComesOutOfWhite)
{
    // Pictures are saved only when this variable names a folder; the checks run either way.
    const char* shots = std::getenv("KIDORA_SHOTS");
    for (const auto& size : {std::pair{1024, 768}, std::pair{1920, 1080}, std::pair{800, 600}}) {
        Driver driver({.width = size.first, .height = size.second}, game());
        ASSERT_EQ(driver.command("open 3 loading")["ok"], true);
        // Long enough for the loading screen to be up and short enough that it has not finished;
        // the 3 s wait below then sees it through.
        driver.command("wait 0.6");
        auto* kidora = kidora::Kidora::instance();
        ASSERT_TRUE(kidora->loading());
        if (shots != nullptr) {
            driver.command(std::string("shot ") + shots + "/loading-" + std::to_string(size.first) + "x" +
                           std::to_string(size.second) + ".png");
        }
        driver.command("wait 3");
        EXPECT_FALSE(kidora->loading());
        const auto tree = driver.command("tree");
        EXPECT_EQ(tree["nodes"].size(), 11U) << "the scene built itself when loading ended";
        EXPECT_EQ(driver.exitStatus(), 0);
    }
}

TEST_F(LauncherDriveTest, AFailedInstallIsAnsweredAndItsAlertIsAnsweredByTheDriver)
{
    Driver driver({}, game());
    // SetUp writes no unit4.zip, so the row exists but its download fails.
    auto answer = driver.command("open 4");
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer["error"].get<std::string>().find("could not be installed"), std::string::npos) << answer.dump();
    const auto tree = driver.command("tree");
    ASSERT_TRUE(tree.contains("alert")) << tree.dump();
    EXPECT_EQ(tree["alert"]["id"], kidora::menu::UnitInstaller::kFailedAlert);
    EXPECT_EQ(tree["alert"]["buttons"], nlohmann::ordered_json::array({"OK"}));
    // Answers count buttons from 0, so with OK alone the only valid answer is 0. The refused
    // answer must leave the alert up for the next line.
    EXPECT_EQ(driver.command("answer 1")["ok"], false) << "the alert has one button";
    EXPECT_EQ(driver.command("answer 0")["ok"], true);
    EXPECT_FALSE(driver.command("tree").contains("alert"));
    EXPECT_EQ(driver.command("answer 0")["ok"], false) << "no alert is up";
    EXPECT_FALSE(fs::exists(driver.device().storage().storageFolder() + "/unit4"));
}

TEST_F(LauncherDriveTest, AnAlertIsDrawnOverTheSceneAndAnsweredByATouchOnItsButton)
{
    Driver driver({.width = 1280, .height = 800}, game());
    // No button has the number -1, so it means that nothing has been answered yet.
    int answered = -1;
    const auto ask = [&](int id) {
        velbric::tools::Alerts::ask({id, "Unit 4", "Do you want to cancel this unit downloading?", "CANCEL", {"OK"}},
                                    velbric::tools::Alerts::Answer(nullptr, [&answered](int b) { answered = b; }));
    };
    ask(334);
    ask(335);  // Waits behind the first.
    driver.command("wait 0.1");
    auto* kidora = kidora::Kidora::instance();
    ASSERT_NE(kidora, nullptr);
    ASSERT_TRUE(kidora->alerts().showing());
    EXPECT_EQ(kidora->alerts().current().id, 334);
    if (const char* shots = std::getenv("KIDORA_SHOTS")) {  // For looking at it.
        driver.command(std::string("shot ") + shots + "/alert-1280x800.png");
    }

    // A tap on the dimmed screen beside the panel does nothing.
    EXPECT_EQ(driver.command("tap 20 20")["ok"], true);
    EXPECT_EQ(answered, -1);

    // A tap in the middle of OK, given in design units like every driver coordinate.
    const auto bounds = kidora->alerts().buttonBounds(1);
    ASSERT_EQ(bounds.size(), 4U);
    const auto& stage = kidora->viewport().getBoundsCenter();
    const double scale = kidora->viewport().scale();
    // The bounds are in screen pixels as x, y, width and height, while `tap` takes design units:
    // take the button's centre, subtract the stage's origin and divide by the scale. With a stage
    // starting at x = 106 and a scale of 800 / 768, pixel 640 becomes 534 / 1.0417, about 512.6.
    const double x = (bounds[0] + bounds[2] / 2 - static_cast<double>(stage.x)) / scale;
    const double y = (bounds[1] + bounds[3] / 2 - static_cast<double>(stage.y)) / scale;
    EXPECT_EQ(driver.command("tap " + std::to_string(x) + " " + std::to_string(y))["ok"], true);
    EXPECT_EQ(answered, 1);
    ASSERT_TRUE(kidora->alerts().showing());
    EXPECT_EQ(kidora->alerts().current().id, 335) << "the next alert shows once the first is answered";
    EXPECT_EQ(driver.command("answer 0")["ok"], true);
    // The second alert's answer overwrites the 1 left by the first, which shows that its own
    // callback ran.
    EXPECT_EQ(answered, 0);
    EXPECT_FALSE(kidora->alerts().showing());
    EXPECT_EQ(driver.exitStatus(), 0);
}

}  // namespace
