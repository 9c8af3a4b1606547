/*
 * Drives whole games through text commands and checks the JSON answers along with what the
 * commands caused: touches, clock time, logged events, frame counts and pixels. Most tests build a
 * Driver from a window size and, where the scene matters, a small game class, then send commands
 * one by one; one test feeds a stream through serve, and another checks option parsing without a
 * Driver. BoxGame and SlidingBoxGame talk to their tests through static members, which the tests
 * set before they build the Driver.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/drive/Driver.h"
#include "base/Log.h"
#include "platform/Journal.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"
#include "velbric/Fixtures.h"
#include "velbric/core/Game.h"

namespace {

using app::drive::Driver;

class DriverTest : public testing_support::EngineTest {
protected:
    /// A game class whose game writes down the touches that reach the runtime.
    velbric::core::GameClass recordingGame()
    {
        return {.create = [] { return base::make<base::Object>(); },
                .init =
                    [this](base::Object& root, const velbric::core::StartUp& s) {
                        // The handler stores into the fixture through this, so the Driver must not
                        // outlive the fixture; as a local of the test body it is destroyed first.
                        s.gpu.runtime().events().add({&root, [this](const platform::Event& e) {
                                                          if (const auto* t = std::get_if<platform::TouchEvent>(&e)) {
                                                              touches.push_back(*t);
                                                          }
                                                      }});
                    }};
    }
    std::vector<platform::TouchEvent> touches;
};

TEST_F(DriverTest, TouchesArriveThroughTheLetterboxInDesignUnits)
{
    // 768 design units fill the 800 pixels of height, a scale of about 1.0417. The tap at (512,
    // 384) therefore lands at x = 106 + 533.33 = 639.33 and y = 400, with no band above the stage.
    Driver driver({.width = 1280, .height = 800}, recordingGame());
    ASSERT_TRUE(driver.program().started());
    EXPECT_EQ(driver.command("tap 512 384")["ok"], true);
    ASSERT_EQ(touches.size(), 2U);
    EXPECT_EQ(touches[0].phase, platform::TouchPhase::Began);
    EXPECT_EQ(touches[1].phase, platform::TouchPhase::Ended);
    EXPECT_FLOAT_EQ(touches[0].x, 106 + 512 * 800.0F / 768);  // The stage starts after the 106-pixel band.
    EXPECT_FLOAT_EQ(touches[0].y, 400);

    touches.clear();
    const double before = driver.device().clock().now();
    const auto answer = driver.command("drag 0 0 100 0 0.5");
    EXPECT_EQ(answer["ok"], true);
    // Each touch step takes one frame of 1/60 second, so a drag of 0.5 seconds lasts 32 frames,
    // about 0.533 seconds.
    EXPECT_NEAR(answer["time"].get<double>() - before, 32.0 / 60, 1e-9);  // Down, 30 moves, up.
    ASSERT_EQ(touches.size(), 32U);
    // The final touch carries the end of the drag: 100 units are 104.17 pixels, so x is 210.17.
    EXPECT_FLOAT_EQ(touches.back().x, 106 + 100 * 800.0F / 768);

    touches.clear();
    // Two fingers overlap here, and each line must give exactly one event. The fourth line lifts
    // finger 2 while finger 1 is still down, so touches[3] has to carry id 2.
    for (const char* line : {"down 1 10 10", "down 2 20 20", "move 1 30 30", "up 2", "up 1"}) {
        EXPECT_EQ(driver.command(line)["ok"], true) << line;
    }
    ASSERT_EQ(touches.size(), 5U);
    EXPECT_EQ(touches[3].id, 2);
    EXPECT_EQ(touches[3].phase, platform::TouchPhase::Ended);
    EXPECT_EQ(driver.exitStatus(), 0);
}

TEST_F(DriverTest, AnswersEveryCommandWithOkTimeAndScene)
{
    const testing_support::ScratchFolder scratch("drive");
    const auto shot = scratch / "shot.png";
    Driver driver({.width = 320, .height = 240});
    struct Case {
        const char* line;
        bool ok;
    };
    // The first six lines are accepted and the other nine refused, among them a negative or
    // non-numeric wait, a tap with one coordinate, the release of a finger that is not down and an
    // unknown command. The application is brought back to the foreground before the refused lines
    // run.
    for (const Case& c :
         {Case{"wait 2", true}, Case{"key menu", true}, Case{"background", true}, Case{"foreground", true},
          Case{"stats", true}, Case{"log", true}, Case{"wait -1", false}, Case{"wait soon", false},
          Case{"tap 1", false}, Case{"up 3", false}, Case{"key home", false}, Case{"open 99", false},
          Case{"monkey soon", false}, Case{"answer 1", false}, Case{"frobnicate", false}}) {
        const auto answer = driver.command(c.line);
        EXPECT_EQ(answer["ok"], c.ok) << c.line << ": " << answer.dump();
        EXPECT_TRUE(answer.contains("time") && answer.contains("scene")) << c.line;
        // The error field must be present exactly when the command fails.
        EXPECT_EQ(answer.contains("error"), !c.ok) << c.line;
    }
    const auto picture = driver.command("shot " + shot.string());
    EXPECT_EQ(picture["ok"], true) << picture.dump();
    EXPECT_GT(std::filesystem::file_size(shot), 0U);
    const auto stats = driver.command("stats");
    for (const char* field :
         {"objects", "texture_bytes", "sound_bytes", "draw_calls", "update_ms_p99", "frames", "pixels"}) {
        EXPECT_TRUE(stats.contains(field)) << field;
    }
    // On the catalogue, Back ends the application.
    EXPECT_EQ(driver.command("key back")["ok"], true);
    // The refusals in the table above decide the status; the successful commands after them do not
    // reset it.
    EXPECT_EQ(driver.exitStatus(), 1) << "a failed command fails the run";
}

TEST_F(DriverTest, CaughtErrorsAndServiceEventsAreLoggedAndFailTheRun)
{
    Driver driver({});
    // The start time is kept so that the error's stamp can be compared with the moment the timer
    // was due, half a second later, and not with the end of the one-second wait.
    const double set = driver.device().clock().now();
    driver.device().timers().after(0.5, {nullptr, [] {
                                             platform::journal::note("audio", "vo_hello");
                                             base::log::error("Something broke");
                                         }});
    // The wait runs the clock past the timer. The first log then collects both events, and the
    // second must find nothing left.
    std::istringstream in("wait 1\nlog\nlog\n");
    std::ostringstream out;
    // The test above shows that wait and log succeed, so the status of 1 comes from the logged
    // error.
    EXPECT_EQ(driver.serve(in, out), 1);
    std::vector<nlohmann::ordered_json> answers;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        answers.push_back(nlohmann::ordered_json::parse(line));
    }
    ASSERT_EQ(answers.size(), 3U);
    // The ordered JSON type keeps keys as they were written, so this checks that ok comes first in
    // the line.
    EXPECT_EQ(answers[0].begin().key(), "ok");
    const auto& events = answers[1]["events"];
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[0]["kind"], "audio");
    EXPECT_EQ(events[0]["id"], "vo_hello");
    EXPECT_EQ(events[1]["kind"], "error");
    EXPECT_DOUBLE_EQ(events[1]["time"].get<double>(), set + 0.5);
    EXPECT_TRUE(answers[2]["events"].empty()) << "events since the last call only";
    // The error record belongs to base::log and not to this Driver, so the deliberate error is
    // cleared here to keep it out of later tests.
    base::log::resetErrors();
}

TEST_F(DriverTest, OptionsComeFromTheCommandLineOrTheEnvironment)
{
    // The refused sizes cover a zero side, a missing height, a width that is too large and
    // trailing text after the number.
    for (const auto& [text, ok] : {std::pair{"1280x800", true}, std::pair{"800x600", true}, std::pair{"0x600", false},
                                   std::pair{"1280", false}, std::pair{"99999x10", false}, std::pair{"12x3y", false}}) {
        EXPECT_EQ(app::parseSize(text).has_value(), ok) << text;
    }
    ::setenv("KIDORA_SIZE", "800x600", 1);
    ::setenv("KIDORA_PARTNER_URL", "https://example.org/partner", 1);
    int status = -1;
    const char* plain[] = {"kidora"};
    auto options = app::parseOptions(1, plain, status);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->width, 800);
    EXPECT_EQ(options->partnerUrl, "https://example.org/partner");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // with no server given, the content address is a file URL.
    EXPECT_EQ(options->contentServer.rfind("file://", 0), 0U);
    const char* given[] = {"kidora", "--size", "1280x800", "--fullscreen", "--storage", "/tmp/k"};
    options = app::parseOptions(6, given, status);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->width, 1280) << "the command line wins over the environment";
    EXPECT_TRUE(options->fullscreen);
    EXPECT_EQ(options->storage, "/tmp/k");
    ::unsetenv("KIDORA_SIZE");
    ::unsetenv("KIDORA_PARTNER_URL");
    // The environment variables are already unset, so this case depends on the bad argument alone.
    const char* bad[] = {"kidora", "--size", "big"};
    // Capturing keeps the parser's error output out of the test log; fetching it ends the capture,
    // and the text itself is not checked.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(app::parseOptions(3, bad, status));
    testing::internal::GetCapturedStderr();
    EXPECT_NE(status, 0);
}

/// One button-like box that takes itself off the screen, disposed, in its own touch.
class VanishingGame : public velbric::core::Game {
public:
    void init(render::Texture* /*splash*/) override
    {
        auto scene = base::make<velbric::core::Scene>();
        auto box = base::make<fixtures::Box>(200.0F, 100.0F);
        box->setPosition(400, 300);
        box->setTag("gone");
        box->listen();
        // The handler lives inside the box, so it holds a plain pointer: a Ref to the box would
        // make the box keep itself alive.
        box->onTouch = [box = box.get()](velbric::core::TouchEvent& /*event*/) { box->removeFromParent(true); };
        scene->addNode(box);
        setScene(scene);
    }
};

TEST_F(DriverTest, TapsANodeByTagThatGoesInItsOwnTouch)
{
    Driver driver({}, velbric::core::gameClass<VanishingGame>());
    const auto answer = driver.command("tap @gone");
    EXPECT_EQ(answer["ok"], true) << answer.dump();
    // The answer must still name the node's class, although the node was disposed during the touch
    // that the command sent.
    EXPECT_NE(answer.value("node", "").find("tests::Box"), std::string::npos) << answer.dump();
    EXPECT_EQ(driver.command("tap @gone")["ok"], false) << "it is gone";
}

}  // namespace

namespace {

/// The engine's own game with one scene: a panel holding a tagged box that counts its touches.
class BoxGame : public velbric::core::Game {
public:
    // Static because the driver creates the game itself and the test has no instance to ask. The
    // count lasts across tests, so a test that reads it sets it to 0 first.
    static inline int touches = 0;
    void init(render::Texture* /*splash*/) override
    {
        auto scene = base::make<velbric::core::Scene>();
        auto panel = base::make<velbric::core::NodeGroup>();
        panel->_setId("panel");
        auto box = base::make<fixtures::Box>(10.0F, 10.0F);
        box->_setId("button");
        box->setTag("go");
        box->setPosition(100, 200);
        box->listen();
        box->onTouch = [](velbric::core::TouchEvent& /*event*/) { ++touches; };
        panel->addNode(box);
        scene->addNode(panel);
        setScene(scene);
    }
};

TEST_F(DriverTest, TreeListsTheSceneAndTapFindsNodesByPathOrTag)
{
    BoxGame::touches = 0;
    Driver driver({.width = 1280, .height = 800}, velbric::core::gameClass<BoxGame>());
    driver.command("wait 0.1");
    const auto tree = driver.command("tree");
    ASSERT_EQ(tree["ok"], true) << tree.dump();
    EXPECT_EQ(tree["scene"], "velbric.core::Scene");
    const auto& nodes = tree["nodes"];
    // The three nodes are the scene with its empty path, the panel and the box, parents before
    // children. Paths leave the scene out, hence panel.button.
    ASSERT_EQ(nodes.size(), 3U) << nodes.dump();
    EXPECT_EQ(nodes[0]["path"], "");
    EXPECT_EQ(nodes[2]["path"], "panel.button");
    EXPECT_EQ(nodes[2]["tag"], "go");
    EXPECT_EQ(nodes[2]["class"], "tests::Box");
    const auto bounds = nodes[2]["bounds"].get<std::vector<float>>();
    ASSERT_EQ(bounds.size(), 4U);
    EXPECT_NEAR(bounds[0], 100, 0.01) << "bounds are in design units, letterbox and all";
    EXPECT_NEAR(bounds[1], 200, 0.01);
    EXPECT_NEAR(bounds[2], 10, 0.01);

    EXPECT_EQ(driver.command("tap panel.button")["ok"], true);
    // One tap's count becomes the unit for the checks below, so they hold however many touch
    // events a tap delivers, as long as each way of tapping delivers the same number.
    const int byPath = BoxGame::touches;
    EXPECT_GE(byPath, 2) << "a tap is a touch down and up on the node";
    EXPECT_EQ(driver.command("tap @go")["ok"], true);
    EXPECT_EQ(BoxGame::touches, 2 * byPath);
    // The box covers 100 to 110 across and 200 to 210 down, so (105, 205) is its centre and (300,
    // 300) is well outside.
    EXPECT_EQ(driver.command("tap 105 205")["ok"], true);
    EXPECT_EQ(BoxGame::touches, 3 * byPath) << "design coordinates reach the same node";
    EXPECT_EQ(driver.command("tap 300 300")["ok"], true);
    EXPECT_EQ(BoxGame::touches, 3 * byPath) << "a tap beside the node misses it";
    for (const char* missing : {"tap panel.nothing", "tap @nothing", "tap .button"}) {
        EXPECT_EQ(driver.command(missing)["ok"], false) << missing;
    }
    base::log::resetErrors();
}

/// A box of 40 units that slides a unit a frame across a still screen while `sliding`.
class SlidingBoxGame : public velbric::core::Game {
public:
    static inline bool sliding = true;
    void init(render::Texture* /*splash*/) override
    {
        auto scene = base::make<velbric::core::Scene>();
        _box = base::make<fixtures::Box>(40.0F, 40.0F);
        _box->setPosition(100, 200);
        scene->addNode(_box);
        setScene(scene);
    }
    void update(double /*seconds*/) override
    {
        // The box is made in init, so the check lets an update without a box pass.
        if (sliding && _box) {
            _box->setX(_box->x() + 1);
        }
    }

private:
    base::Ref<fixtures::Box> _box;
};

TEST_F(DriverTest, StatsCountTheFramesShownAndThePixelsTheyDrew)
{
    SlidingBoxGame::sliding = true;
    Driver driver({.width = 1024, .height = 768}, velbric::core::gameClass<SlidingBoxGame>());
    // Each stats call starts a new count. This first wait and call drop the start-up frames, so
    // the next answer covers only the one-second wait, about 60 frames.
    driver.command("wait 0.5");
    driver.command("stats");
    driver.command("wait 1");
    auto stats = driver.command("stats");
    const auto frames = stats["frames"].get<std::int64_t>();
    const auto pixels = stats["pixels"].get<std::int64_t>();
    EXPECT_NEAR(static_cast<double>(frames), 60, 2);
    // Each frame draws the box's old and new place, not the screen.
    EXPECT_GT(pixels, frames * 40 * 40);
    EXPECT_LT(pixels, frames * 60 * 60);

    SlidingBoxGame::sliding = false;
    // The short wait lets the last movement be drawn, and the stats call after it discards those
    // frames, so the following second must count nothing.
    driver.command("wait 0.2");
    driver.command("stats");
    driver.command("wait 1");
    stats = driver.command("stats");
    EXPECT_EQ(stats["frames"], 0);
    EXPECT_EQ(stats["pixels"], 0);
}

TEST_F(DriverTest, AShotAfterStillFramesDrawsTheCurrentPicture)
{
    const testing_support::ScratchFolder scratch("still");
    const auto shot = scratch / "shot.png";
    Driver driver({.width = 320, .height = 240}, velbric::core::gameClass<BoxGame>());
    driver.command("wait 1");  // Long still: the frames are not drawn again.
    const platform::Pixels before = driver.device().display().readPixels();
    // A shown frame leaves the back buffer undefined: stand in for that with a colour of our own.
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // This proves that the buffer really changed; otherwise the last comparison would pass even if
    // the shot drew nothing.
    ASSERT_NE(driver.device().display().readPixels().rgba, before.rgba);
    EXPECT_EQ(driver.command("shot " + shot.string())["ok"], true);
    EXPECT_EQ(driver.device().display().readPixels().rgba, before.rgba);
    EXPECT_EQ(driver.exitStatus(), 0);
}

}  // namespace
