// The real device's window under Xvfb: its size, real X clicks (xdotool) arriving as touches at
// the right design points, and the design stage fitted with white bands, read back from the X
// server itself.

#include <GLES2/gl2.h>
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/Program.h"
#include "app/drive/Png.h"
#include "platform/sdl/SdlDevice.h"
#include "support/Testing.h"

// Xlib's macros (None, Bool, Status) must come after everything that they would break.
// clang-format off
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

extern char** environ;

namespace {

namespace fs = std::filesystem;

pid_t spawn(std::vector<std::string> args)
{
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

int runToEnd(std::vector<std::string> args)
{
    const pid_t pid = spawn(std::move(args));
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// An X server of its own for the test. The server picks a free display number itself and tells
/// it through a pipe, so that tests running side by side never share one. What it prints goes to a
/// log of its own: a server that outlived a test program stopped by a fault held the runner's pipes
/// of that program's output open, and the runner waited for their end until its time limit.
class VirtualScreen {
public:
    VirtualScreen()
    {
        std::string logName = (fs::temp_directory_path() / "xvfb-XXXXXX.log").string();
        const int log = ::mkostemps(logName.data(), 4, O_CLOEXEC);
        if (log < 0) {
            return;
        }
        _log = logName;
        int fds[2];
        if (pipe(fds) != 0) {
            ::close(log);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The log first: it may be fd 3 itself. The pipe was made after it, so neither end is 3.
        posix_spawn_file_actions_adddup2(&actions, log, 1);
        posix_spawn_file_actions_adddup2(&actions, log, 2);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        // No reset when the last client leaves: a reset while SDL reconnects fails its start on a busy machine.
        std::vector<std::string> args{"Xvfb",         "-displayfd", "3",   "-screen", "0",
                                      "1600x1000x24", "-nolisten",  "tcp", "-noreset"};
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        pid_t pid = 0;
        const bool spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        ::close(log);
        std::string number;
        pollfd ready{.fd = fds[0], .events = POLLIN, .revents = 0};
        while (spawned && number.find('\n') == std::string::npos && ::poll(&ready, 1, 30000) > 0) {
            char buffer[16];
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            number.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(fds[0]);
        if (spawned) {
            _pid = pid;
        }
        if (number.find('\n') != std::string::npos) {
            _name = ":" + number.substr(0, number.find('\n'));
            // On a busy machine the server may turn clients away for seconds after naming its
            // display: the test starts nothing on it before a client has been let in.
            for (int i = 0; i < 600 && !_accepting; ++i) {
                if (::Display* display = XOpenDisplay(_name.c_str()); display != nullptr) {
                    XCloseDisplay(display);
                    _accepting = true;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
    }
    ~VirtualScreen()
    {
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            ::waitpid(_pid, nullptr, 0);
        }
        if (!_log.empty()) {
            std::error_code ignored;
            fs::remove(_log, ignored);
        }
    }
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    [[nodiscard]] bool up() const { return _pid > 0 && _accepting; }
    [[nodiscard]] const std::string& name() const { return _name; }
    [[nodiscard]] pid_t pid() const { return _pid; }
    [[nodiscard]] const std::string& logFile() const { return _log; }
    /// What the server has printed, for a test that failed to start on it.
    [[nodiscard]] std::string log() const
    {
        std::ifstream in(_log);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    pid_t _pid = -1;
    std::string _name;
    std::string _log;
    bool _accepting = false;
};

/// Stands in for the game: fills the design stage with one colour and writes down touches.
struct StageFiller {
    std::vector<platform::TouchEvent> touches;

    velbric::core::GameClass gameClass()
    {
        return {.create = [] { return base::make<base::Object>(); },
                .init =
                    [this](base::Object& root, const velbric::core::StartUp& s) {
                        const auto stage = s.viewport.getBoundsCenter();
                        const int screenHeight = s.viewport.height();
                        s.proxy.frames().add({&root, [stage, screenHeight] {
                                                  glEnable(GL_SCISSOR_TEST);
                                                  glScissor(stage.x, screenHeight - stage.y - stage.height, stage.width,
                                                            stage.height);
                                                  glClearColor(0.2F, 0.6F, 0.6F, 1);
                                                  glClear(GL_COLOR_BUFFER_BIT);
                                                  glDisable(GL_SCISSOR_TEST);
                                              }});
                        s.gpu.runtime().events().add({&root, [this](const platform::Event& e) {
                                                          if (const auto* t = std::get_if<platform::TouchEvent>(&e)) {
                                                              touches.push_back(*t);
                                                          }
                                                      }});
                    }};
    }
};

/// The window's pixels as the X server holds them, RGBA.
platform::Pixels grab(Window window, int width, int height)
{
    platform::Pixels pixels{.width = width, .height = height};
    Display* x = XOpenDisplay(nullptr);
    if (x == nullptr) {
        return pixels;
    }
    XImage* image = XGetImage(x, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (image != nullptr) {
        pixels.rgba.resize(static_cast<std::size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y) {
            for (int px = 0; px < width; ++px) {
                const unsigned long p = XGetPixel(image, px, y);
                auto* out = &pixels.rgba[(static_cast<std::size_t>(y) * width + px) * 4];
                out[0] = (p >> 16U) & 0xFFU;
                out[1] = (p >> 8U) & 0xFFU;
                out[2] = p & 0xFFU;
                out[3] = 0xFF;
            }
        }
        XDestroyImage(image);
    }
    XCloseDisplay(x);
    return pixels;
}

bool white(const platform::Pixels& p, int x, int y)
{
    const auto* c = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
    return c[0] == 255 && c[1] == 255 && c[2] == 255;
}

class WindowTest : public testing_support::EngineTest {};

// A test program stopped by a fault ends without its destructors and leaves its server running:
// that server must hold none of the program's output, which the test runner reads to its end.
TEST(VirtualScreenTest, AServerLeftByAStoppedProgramHoldsNoneOfItsOutput)
{
    if (runToEnd({"sh", "-c", "command -v Xvfb"}) != 0) {
        GTEST_SKIP() << "needs Xvfb (tools/packages.txt)";
    }
    int output[2];
    ASSERT_EQ(::pipe(output), 0);
    const pid_t program = ::fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        ::dup2(output[1], STDERR_FILENO);
        ::close(output[0]);
        ::close(output[1]);
        const VirtualScreen screen;
        const std::string server = std::to_string(screen.up() ? screen.pid() : -1) + "\n";
        std::error_code ignored;
        fs::remove(screen.logFile(), ignored);  // The server writes on into the file unnamed.
        if (::write(STDOUT_FILENO, server.data(), server.size()) < 0) {
            ::_exit(1);
        }
        ::_exit(0);  // As a fault stops it: the screen's destructor never runs.
    }
    ::close(output[1]);
    std::string text;
    bool ended = false;
    pollfd ready{.fd = output[0], .events = POLLIN, .revents = 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        if (::poll(&ready, 1, 100) > 0) {
            char buffer[64];
            const ssize_t n = ::read(output[0], buffer, sizeof buffer);
            ended = n <= 0;
            text.append(buffer, static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
        }
    }
    ::close(output[0]);
    ::waitpid(program, nullptr, 0);
    const pid_t server = std::atoi(text.c_str());
    if (server > 0) {
        ::kill(server, SIGTERM);  // The program's orphan: the test cleans up after it.
    }
    ASSERT_GT(server, 0) << "the program's server did not start: " << text;
    EXPECT_TRUE(ended) << "the program's output was still held open 20 s after it ended";
}

TEST_F(WindowTest, RealWindowTakesRealClicksAndLetterboxesTheStage)
{
    if (runToEnd({"sh", "-c", "command -v Xvfb && command -v xdotool"}) != 0) {
        GTEST_SKIP() << "needs Xvfb and xdotool (tools/packages.txt)";
    }
    VirtualScreen screen;
    ASSERT_TRUE(screen.up()) << "Xvfb named no display or took no client within 30 s (display '" << screen.name()
                             << "'):\n"
                             << screen.log();
    ::setenv("DISPLAY", screen.name().c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    const fs::path shots = fs::path(std::getenv("KIDORA_SCREENS") ? std::getenv("KIDORA_SCREENS") : "build/screens");
    fs::create_directories(shots);

    struct Case {
        int width, height;
        int band;  // White columns on each side.
    };
    for (const Case c : {Case{1024, 768, 0}, Case{1280, 800, 106}, Case{800, 600, 0}}) {
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        SCOPED_TRACE(size);
        StageFiller game;
        platform::sdl::SdlDevice device({.width = c.width, .height = c.height});
        app::Program program(device, {.width = c.width, .height = c.height}, game.gameClass());
        auto pump = [&](double seconds) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
            while (std::chrono::steady_clock::now() < end) {
                device.step(program.runtime());
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        };
        // A busy machine can take seconds over the first frames; wait for the start, not a fixed time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!program.started() && std::chrono::steady_clock::now() < deadline) {
            pump(0.1);
        }
        ASSERT_TRUE(program.started());
        pump(0.5);
        ASSERT_EQ(device.display().width(), c.width);
        ASSERT_EQ(device.display().height(), c.height);

        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        auto* sdlDisplay = dynamic_cast<platform::sdl::GlDisplay*>(&device.display());
        ASSERT_TRUE(sdlDisplay != nullptr && SDL_GetWindowWMInfo(sdlDisplay->window(), &info) == SDL_TRUE);
        const Window window = info.info.x11.window;

        // A click on the design point (512, 384), and one on the design stage's top-left corner.
        for (const auto& [dx, dy] : {std::pair{512.0F, 384.0F}, std::pair{10.0F, 10.0F}}) {
            const auto [sx, sy] = program.toScreen(dx, dy);
            ASSERT_EQ(
                runToEnd({"xdotool", "mousemove", "--window", std::to_string(window),
                          std::to_string(static_cast<int>(sx)), std::to_string(static_cast<int>(sy)), "click", "1"}),
                0);
            const std::size_t before = game.touches.size();
            const auto clicked = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (game.touches.size() < before + 2 && std::chrono::steady_clock::now() < clicked) {
                pump(0.05);
            }
        }
        ASSERT_EQ(game.touches.size(), 4U);
        const double scale = program.launcher().viewport().scale();
        const auto stage = program.launcher().viewport().getBoundsCenter();
        auto design = [&](const platform::TouchEvent& t) {
            return std::pair{(t.x - static_cast<float>(stage.x)) / scale, (t.y - static_cast<float>(stage.y)) / scale};
        };
        EXPECT_EQ(game.touches[0].phase, platform::TouchPhase::Began);
        EXPECT_EQ(game.touches[1].phase, platform::TouchPhase::Ended);
        EXPECT_NEAR(design(game.touches[0]).first, 512, 1.5);
        EXPECT_NEAR(design(game.touches[0]).second, 384, 1.5);
        EXPECT_NEAR(design(game.touches[2]).first, 10, 1.5);
        EXPECT_NEAR(design(game.touches[2]).second, 10, 1.5);

        const auto pixels = grab(window, c.width, c.height);
        ASSERT_FALSE(pixels.rgba.empty());
        app::drive::writePng(pixels, (shots / ("window-" + size + ".png")).string());
        const int y = c.height / 2;
        EXPECT_EQ(stage.x, c.band);
        if (c.band > 0) {
            EXPECT_TRUE(white(pixels, 0, y) && white(pixels, c.band - 1, y)) << "left band";
            EXPECT_TRUE(white(pixels, stage.x + stage.width, y) && white(pixels, c.width - 1, y)) << "right band";
        }
        EXPECT_FALSE(white(pixels, stage.x, y)) << "the stage starts after the band";
        EXPECT_FALSE(white(pixels, stage.x + stage.width - 1, y)) << "and ends before the other";
        EXPECT_FALSE(white(pixels, c.width / 2, 0));
        EXPECT_FALSE(white(pixels, c.width / 2, c.height - 1));
    }
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::unsetenv("DISPLAY");
}

TEST_F(WindowTest, APresentShowsOnlyTheAreasTheFrameDrew)
{
    if (runToEnd({"sh", "-c", "command -v Xvfb"}) != 0) {
        GTEST_SKIP() << "needs Xvfb (tools/packages.txt)";
    }
    VirtualScreen screen;
    ASSERT_TRUE(screen.up()) << "Xvfb named no display or took no client within 30 s:\n" << screen.log();
    ::setenv("DISPLAY", screen.name().c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    {
        platform::sdl::GlDisplay display({.width = 320, .height = 240});
        ASSERT_TRUE(display.requestContext("baseline").created);
        // Mesa's GLX under Xvfb copies areas; elsewhere the window is EGL's and swaps whole.
        ASSERT_TRUE(display.copiesAreas()) << "the software GL under Xvfb copies parts of a frame";
        ASSERT_TRUE(display.keepsBackBuffer());
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_EQ(SDL_GetWindowWMInfo(display.window(), &info), SDL_TRUE);
        const Window window = info.info.x11.window;
        const auto fill = [](float r, float g, float b) {
            glClearColor(r, g, b, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        };
        const auto colour = [](const platform::Pixels& p, int x, int y) {
            const auto* c = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
            return (static_cast<unsigned>(c[0]) << 16U) | (static_cast<unsigned>(c[1]) << 8U) | c[2];
        };
        const auto shown = [&] {
            // The server answers once it has the copy: a round trip after it.
            for (int i = 0; i < 3; ++i) {
                SDL_PumpEvents();
            }
            return grab(window, 320, 240);
        };

        fill(1, 0, 0);
        display.present();  // Whole.
        auto pixels = shown();
        ASSERT_FALSE(pixels.rgba.empty());
        EXPECT_EQ(colour(pixels, 0, 0), 0xFF0000U);
        EXPECT_EQ(colour(pixels, 319, 239), 0xFF0000U);

        // Rows from the top: the area's top-left pixel is (10, 20), its bottom-right (49, 49).
        fill(0, 0, 1);
        const std::vector<platform::ScreenArea> areas{{.x = 10, .y = 20, .width = 40, .height = 30},
                                                      {.x = 300, .y = 230, .width = 50, .height = 50}};
        display.presentOnly(areas);
        display.present();
        pixels = shown();
        EXPECT_EQ(colour(pixels, 10, 20), 0x0000FFU);
        EXPECT_EQ(colour(pixels, 49, 49), 0x0000FFU);
        EXPECT_EQ(colour(pixels, 9, 20), 0xFF0000U);
        EXPECT_EQ(colour(pixels, 50, 49), 0xFF0000U);
        EXPECT_EQ(colour(pixels, 10, 50), 0xFF0000U);
        EXPECT_EQ(colour(pixels, 10, 19), 0xFF0000U) << "rows count from the top";
        EXPECT_EQ(colour(pixels, 319, 239), 0x0000FFU) << "an area over the edge is kept to the window";
        EXPECT_EQ(colour(pixels, 299, 239), 0xFF0000U);

        // No area: nothing new; the back buffer kept what was drawn, so a whole present shows it.
        display.presentOnly({});
        display.present();
        EXPECT_EQ(colour(shown(), 100, 100), 0xFF0000U);
        display.present();
        pixels = shown();
        EXPECT_EQ(colour(pixels, 100, 100), 0x0000FFU) << "the limit is forgotten after a present";
        EXPECT_EQ(display.readPixels().rgba, pixels.rgba) << "the back buffer holds the frame shown";
    }
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::unsetenv("DISPLAY");
}

}  // namespace
