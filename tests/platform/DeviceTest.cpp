/*
 * Drives the simulated and the SDL device through steps, input, timers, activation and GL
 * contexts, and checks the pacer, the GL turn and the shared store beside them. Most tests post
 * events or set timers first, let the device step an application, and then compare what reached
 * it, in order, with a written log. The simulated device runs on virtual time, so its results are
 * exact, while the real loop is measured with tolerances. Where a second thread draws, the
 * application's thread holds the GL turn and must give it up before it joins that thread, or both
 * would wait for ever.
 */
#include <GLES2/gl2.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>  // setenv, unsetenv

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Clocks.h"
#include "platform/FileStorage.h"
#include "platform/GlProfiles.h"
#include "platform/GlTurn.h"
#include "platform/Runtime.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/sdl/GlDisplay.h"
#include "platform/sdl/SdlDevice.h"
#include "support/RefusingStorage.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"

namespace {

using platform::Event;
using platform::headless::HeadlessDevice;

/// Writes each event down in a short form, and counts frames.
class Recorder final : public platform::Application {
public:
    void onEvent(const Event& event) override
    {
        std::visit(
            [this](const auto& e) {
                using E = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<E, platform::TouchEvent>) {
                    // The phase's number is the index here, so these names must stand in the same
                    // order as the enumerators of TouchPhase.
                    static constexpr const char* kPhases[] = {"began", "moved", "stationary", "ended"};
                    // Coordinates lose their fraction, so the logs compare as whole pixels: 10.9
                    // would be written as 10.
                    log.push_back("touch " + std::to_string(e.id) + " " + kPhases[static_cast<int>(e.phase)] + " " +
                                  std::to_string(static_cast<int>(e.x)) + "," + std::to_string(static_cast<int>(e.y)));
                } else if constexpr (std::is_same_v<E, platform::KeyEvent>) {
                    log.push_back(e.key == platform::Key::Back ? "back" : "menu");
                } else if constexpr (std::is_same_v<E, platform::ScrollEvent>) {
                    log.push_back("scroll " + std::to_string(static_cast<int>(e.dy)));
                } else if constexpr (std::is_same_v<E, platform::ActivationEvent>) {
                    log.push_back(e.active ? "active" : "inactive");
                } else {
                    // The last branch takes whatever type the ones above did not name, so a new
                    // kind of event would be logged as "quit" until it gets a branch of its own.
                    log.push_back("quit");
                }
            },
            event);
    }
    bool onFrame() override
    {
        ++frames;
        return false;
    }
    std::vector<std::string> log;
    int frames = 0;
};

class DeviceTest : public testing_support::EngineTest {};

TEST_F(DeviceTest, VirtualTimeMovesOnlyByStepsAndDeliversScriptedEventsOnTime)
{
    HeadlessDevice device;
    Recorder app;
    device.postAt(0.5, platform::TouchEvent{.id = 0, .phase = platform::TouchPhase::Began, .x = 10, .y = 20});
    device.postAt(0.5, platform::TouchEvent{.id = 0, .phase = platform::TouchPhase::Ended, .x = 10, .y = 20});
    // Posted last but due first, so delivery has to go by time. The two touches share the time 0.5
    // and must keep the order in which they were posted.
    device.postAt(0.1, platform::KeyEvent{.key = platform::Key::Menu});
    // No virtual time is negative, so -1 left here would mean that the timer never ran.
    double deliveredAt = -1;
    device.timers().after(0.25, {nullptr, [&] { deliveredAt = device.clock().now(); }});

    const auto start = std::chrono::steady_clock::now();
    device.wait(app, 10.0);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    EXPECT_DOUBLE_EQ(device.clock().now(), 10.0);
    // Ten seconds at sixty steps a second make 600 frames, exactly, since no real clock is
    // involved.
    EXPECT_EQ(app.frames, 600);
    EXPECT_LT(wall, 1.0) << "ten simulated seconds must run far faster than real time";
    EXPECT_DOUBLE_EQ(deliveredAt, 0.25) << "a timer runs at its own time, between steps";
    EXPECT_EQ(app.log, (std::vector<std::string>{"menu", "touch 0 began 10,20", "touch 0 ended 10,20"}));
}

TEST_F(DeviceTest, ActivationChangesOnceAndQuittingDeactivatesFirst)
{
    HeadlessDevice device;
    Recorder app;
    device.setActive(true);  // Already active: nothing to tell.
    device.setActive(false);
    // A repeated state is no change: the log below holds a single "inactive" for these two calls.
    device.setActive(false);
    device.wait(app, 0.1);
    EXPECT_FALSE(device.active());
    device.setActive(true);
    // The device is active when it quits, so the application hears "inactive" before "quit" and
    // can treat leaving like any other loss of activation.
    device.post(platform::QuitEvent{});
    device.post(platform::KeyEvent{});  // After the end: never delivered.
    EXPECT_EQ(device.run(app), 0);
    EXPECT_TRUE(device.stopped());
    EXPECT_EQ(app.log, (std::vector<std::string>{"inactive", "active", "inactive", "quit"}));
}

TEST_F(DeviceTest, OneSeedOneSequenceAndTheProfilesNameTheirMakers)
{
    std::vector<double> first;
    std::vector<double> second;
    {
        // The block ends this device before the next one is made, so the second sequence starts
        // from the seed and not from where the first one stopped.
        HeadlessDevice device({.seed = 42});
        for (int i = 0; i < 5; ++i) {
            first.push_back(device.random().uniform());
        }
    }
    {
        HeadlessDevice device({.seed = 42});
        for (int i = 0; i < 5; ++i) {
            second.push_back(device.random().uniform());
        }
    }
    // Compared exactly, without a tolerance: a replay with the same seed must give the same bits.
    EXPECT_EQ(first, second);
    for (double x : first) {
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
    }
    struct Case {
        platform::Profile profile;
        const char* manufacturer;
    };
    for (const Case c : {Case{platform::Profile::Desktop, "Linux"}, Case{platform::Profile::Android, "Android Linux"},
                         Case{platform::Profile::Ios, "iOS"}}) {
        HeadlessDevice device({.profile = c.profile});
        EXPECT_EQ(device.manufacturer(), c.manufacturer);
        // While it lives, the device is the one platform::device() returns. It ends with the
        // loop's round, which makes room for the next, and after the loop none is left.
        EXPECT_EQ(&platform::device(), &device);
    }
    EXPECT_FALSE(platform::hasDevice());
}

TEST_F(DeviceTest, PacerKeepsSixtyStepsASecondAndGivesUpAfterAStall)
{
    platform::Pacer pacer(60);
    const double p = 1.0 / 60;
    // On time: every step a period after the one before.
    EXPECT_DOUBLE_EQ(pacer.schedule(10.0), 10.0);
    // The argument is the time now and the result is the time the step is due. Asked again at
    // 10.0, the pacer answers one period later, so the caller has to wait.
    EXPECT_DOUBLE_EQ(pacer.schedule(10.0), 10.0 + p);
    // A step that ran 2.5 periods late: the next ones start at once until the rhythm is back.
    EXPECT_DOUBLE_EQ(pacer.schedule(10.0 + 4.5 * p), 10.0 + 2 * p);
    // The due times go on by one period a call while the clock moves by a tenth: 3p at 4.6p and 4p
    // at 4.7p are past and start at once, and 5p at 4.8p lies ahead again, so the backlog is gone.
    EXPECT_DOUBLE_EQ(pacer.schedule(10.0 + 4.6 * p), 10.0 + 3 * p);
    EXPECT_DOUBLE_EQ(pacer.schedule(10.0 + 4.7 * p), 10.0 + 4 * p);
    EXPECT_DOUBLE_EQ(pacer.schedule(10.0 + 4.8 * p), 10.0 + 5 * p);
    // A stall of two seconds: a new rhythm from now, no burst of 120 steps.
    EXPECT_DOUBLE_EQ(pacer.schedule(13.0), 13.0);
    // The step after the old rhythm was due at 10 + 6p = 10.1. That rhythm is dropped, and periods
    // now count from 13.0.
    EXPECT_DOUBLE_EQ(pacer.schedule(13.0), 13.0 + p);
}

TEST_F(DeviceTest, RealLoopRunsAtSixtyStepsASecond)
{
    platform::sdl::SdlDevice device({.width = 320, .height = 240});
    Recorder app;
    // Ends the loop from inside: run returns the code given to stop, and without this timer
    // nothing here would make it return.
    device.timers().after(0.5, {nullptr, [&] { device.stop(3); }});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(device.run(app), 3);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_NEAR(wall, 0.5, 0.05);
    // Half a second at sixty steps a second is 30 frames. The two either way leave room for the
    // scheduling of a real machine.
    EXPECT_NEAR(static_cast<double>(app.frames), 30.0, 2.0);
}

TEST_F(DeviceTest, RealDeviceTurnsSdlInputIntoTouchesKeysAndActivation)
{
    platform::sdl::SdlDevice device({.width = 320, .height = 240});
    Recorder app;
    // SDL copies a pushed event into its queue, so the same variable can be filled again for the
    // next one.
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;  // Hovering is no touch.
    e.motion.x = 5;
    push(e);
    // SDL_Event is a union, so it is cleared before each new kind of event; otherwise fields of
    // the last one would show through as values of the next.
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    push(e);
    e = {};
    // The same kind of event as the hover above, but now the left button is down, so it becomes
    // "moved" for touch 0.
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 30;
    e.motion.y = 40;
    push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 30;
    e.button.y = 40;
    push(e);
    // SDL gives finger positions as fractions of the window: 0.5 and 0.25 of 320 are 160 and 80,
    // and 0.5 of 240 is 120. Finger ids can be any number, so they are mapped to small ones beside
    // the mouse's 0: 77 becomes 1 and 88 becomes 2, and once 77 is lifted, 99 gets 1.
    for (const auto& [type, finger, x] : {std::tuple{SDL_FINGERDOWN, 77, 0.5F}, std::tuple{SDL_FINGERDOWN, 88, 0.25F},
                                          std::tuple{SDL_FINGERUP, 77, 0.5F}, std::tuple{SDL_FINGERDOWN, 99, 0.75F}}) {
        e = {};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = 0.5F;
        push(e);
    }
    // Six key events leave just four entries in the log, three "back" and one "menu": an event
    // that stands for neither key is dropped.
    for (const auto& [type, key] :
         {std::pair{SDL_KEYDOWN, SDLK_ESCAPE}, std::pair{SDL_KEYUP, SDLK_ESCAPE}, std::pair{SDL_KEYUP, SDLK_BACKSPACE},
          std::pair{SDL_KEYUP, SDLK_b}, std::pair{SDL_KEYUP, SDLK_m}, std::pair{SDL_KEYUP, SDLK_x}}) {
        e = {};
        e.type = type;
        e.key.keysym.sym = key;
        push(e);
    }
    e = {};
    e.type = SDL_MOUSEWHEEL;
    // One notch of the wheel arrives as a scroll of 40.
    e.wheel.preciseY = 1;
    push(e);
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    push(e);
    // Just the window event's code changes; the type set above still holds, so the event is not
    // cleared here.
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    push(e);
    e = {};
    e.type = SDL_QUIT;
    push(e);
    // One step drains the whole queue, so everything pushed above is delivered in its order before
    // this returns.
    device.step(app);
    EXPECT_TRUE(device.stopped());
    EXPECT_EQ(app.log, (std::vector<std::string>{
                           "touch 0 began 10,20", "touch 0 moved 30,40", "touch 0 ended 30,40", "touch 1 began 160,120",
                           "touch 2 began 80,120", "touch 1 ended 160,120",
                           "touch 1 began 240,120",  // The freed number is given again.
                           "back", "back", "back", "menu", "scroll 40", "inactive", "active", "inactive", "quit"}));
}

TEST_F(DeviceTest, GlContextOffscreenClearsAndReadsBack)
{
    HeadlessDevice device({.width = 64, .height = 48});
    platform::Runtime runtime(device);
    auto& display = device.display();
    // An unknown profile is refused, and the refusal must leave the display able to create a
    // context on the next request.
    EXPECT_FALSE(display.requestContext("nonsense").created);
    const auto info = display.requestContext("baselineConstrained");
    ASSERT_TRUE(info.created) << info.error;
    EXPECT_EQ(display.profile(), "baselineConstrained");
    // The machines that run the tests draw in software, and the driver says so.
    EXPECT_NE(info.driverInfo.find("Software"), std::string::npos) << info.driverInfo;
    runtime.proxy().setColor(0x336699);
    int frames = 0;
    runtime.proxy().frames().add({nullptr, [&] { ++frames; }});
    // One step of the runtime runs the frame handlers once and paints the background colour, which
    // is then read back.
    device.step(runtime);
    EXPECT_EQ(frames, 1);
    const auto pixels = display.readPixels();
    ASSERT_EQ(pixels.width, 64);
    ASSERT_EQ(pixels.height, 48);
    // Looks at the first and the last pixel, so a clear that covered part of the picture would
    // show. The last one starts four bytes before the end, as a pixel takes four bytes.
    for (std::size_t at : {std::size_t{0}, pixels.rgba.size() - 4}) {
        EXPECT_EQ(pixels.rgba[at], 0x33);
        EXPECT_EQ(pixels.rgba[at + 1], 0x66);
        EXPECT_EQ(pixels.rgba[at + 2], 0x99);
    }
    // The display already has a context here, so each round also checks that a further request on
    // the same display works.
    for (const auto& profile : platform::kGlProfiles) {
        EXPECT_TRUE(display.requestContext(profile.name).created) << profile.name;
    }
}

/// The threads of this process that a software rasteriser drew with ("llvmpipe-0", ...).
int rasterThreads()
{
    int count = 0;
    // Linux lists a folder here for each thread of the process, with the thread's name in its file
    // comm.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        // A thread that ends between the listing and the read leaves the name empty and is not
        // counted.
        std::getline(comm, name);
        count += name.starts_with("llvmpipe-") ? 1 : 0;
    }
    return count;
}

/// The same once no thread has come or gone for a while: a display's threads end some time after
/// it is closed.
int settledRasterThreads()
{
    int count = rasterThreads();
    // Two equal counts 20 ms apart end the wait. The limit of 150 rounds, about three seconds,
    // keeps a count that never settles from hanging the test.
    for (int i = 0; i < 150; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const int now = rasterThreads();
        if (now == count) {
            break;
        }
        count = now;
    }
    return count;
}

// One thread a core wakes more threads for a small frame than it saves: the display asks the
// software rasteriser for a few, unless the environment names a number, which it keeps.
TEST_F(DeviceTest, TheSoftwareRasteriserDrawsWithAFewThreadsUnlessToldHowMany)
{
    // The environment as it was, whatever the test's end.
    struct Restore {
        const char* at = std::getenv("LP_NUM_THREADS");
        // Copied into a string, since the pointer from getenv may no longer be valid once the
        // variable is set anew.
        std::optional<std::string> was = at != nullptr ? std::optional<std::string>(at) : std::nullopt;
        // Runs on an early return from a failed ASSERT too. A variable that was unset is removed
        // again and not left empty, which would not be the same environment.
        ~Restore() { was ? ::setenv("LP_NUM_THREADS", was->c_str(), 1) : ::unsetenv("LP_NUM_THREADS"); }
    } restore;
    for (const char* told : {static_cast<const char*>(nullptr), "2"}) {
        SCOPED_TRACE(told != nullptr ? told : "not told");
        if (told != nullptr) {
            ::setenv("LP_NUM_THREADS", told, 1);
        } else {
            ::unsetenv("LP_NUM_THREADS");
        }
        // Counted before the device exists, because threads of earlier displays may still be
        // about. The check below uses the difference, so leftovers do not matter as long as they
        // have settled.
        const int threads = settledRasterThreads();
        HeadlessDevice device({.width = 64, .height = 48});
        ASSERT_TRUE(device.display().requestContext("baseline").created);
        // The driver's own choice is a thread a core, none on one core.
        const unsigned cores = std::thread::hardware_concurrency();
        const unsigned few = platform::sdl::GlDisplay::kSoftwareRasterThreads;
        // A number from the environment wins; otherwise it is the smaller of the limit and the
        // cores, with none for a single core. With a limit of 4, for example, 16 cores give 4, 3
        // cores give 3 and 1 core gives 0.
        const unsigned wanted = told != nullptr ? std::stoul(told) : cores > few ? few : cores > 1 ? cores : 0;
        EXPECT_EQ(settledRasterThreads() - threads, static_cast<int>(wanted));
        // With no number given and no more cores than the limit, the driver's own choice stands,
        // so the variable is not looked at in that case.
        if (told != nullptr || cores > few) {
            const char* set = std::getenv("LP_NUM_THREADS");
            EXPECT_EQ(set != nullptr ? set : "", std::to_string(wanted));
        }
    }
}

// A software rasteriser is not safe with two contexts of a share group in its code at once (a
// film's upload worker beside the frame broke the process's memory): the window and the
// simulated device share a context all the same, whose thread takes turns with the
// application's (GlTurn) for as long as that context exists, so that films and 3D pictures are
// sent beside the frame rather than in it.
TEST_F(DeviceTest, TheSoftwareRasteriserSharesAContextThatTakesTurnsWithTheApplication)
{
    // Returns nothing because the ASSERT macros leave by a plain return. A fatal failure therefore
    // ends the check for one device, and the other is still tried.
    const auto sharesAndTakesTurns = [](platform::Device& device) {
        const auto info = device.display().requestContext("baseline");
        ASSERT_TRUE(info.created) << info.error;
        ASSERT_TRUE(info.softwareOnly) << "the machines that run the tests draw in software: " << info.driverInfo;
        EXPECT_FALSE(platform::GlTurn::on()) << "nobody to take turns with yet";
        {
            // The inner block bounds the life of the shared context: turns are taken from its
            // creation until it is destroyed at the closing brace.
            auto shared = device.display().shareContext();
            ASSERT_NE(shared, nullptr);
            EXPECT_TRUE(platform::GlTurn::on());
            EXPECT_TRUE(platform::GlTurn::held()) << "the application's thread holds the turn while it runs";
            // The worker's GL calls wait for the application's thread to give up its turn.
            std::atomic<bool> drew = false;
            std::thread worker([&] {
                // Taken before the first GL call and kept to the end of the thread's function, so
                // making the context current, drawing and releasing it all happen in one turn.
                const platform::GlTurn::Hold turn;
                ASSERT_TRUE(shared->makeCurrent());
                glClear(GL_COLOR_BUFFER_BIT);
                glFinish();
                // A GL context can be current in one thread at a time, so the worker lets go of it
                // in its own thread before it ends.
                shared->release();
                drew = true;
            });
            // Gives the worker ample time to start and reach its wait; without the pause, a worker
            // that ignored the turn might simply not have run yet.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            EXPECT_FALSE(drew) << "the worker drew in the application's turn";
            {
                // Gives up the turn for this block. The join must be inside it: the worker waits
                // for the turn and this thread for the worker, so joining with the turn held would
                // never end. The turn is taken back as the block closes.
                const platform::GlTurn::Away away;
                worker.join();
            }
            EXPECT_TRUE(drew);
            EXPECT_TRUE(platform::GlTurn::held());
        }
        EXPECT_FALSE(platform::GlTurn::on()) << "the shared context gone, nobody takes turns";
    };
    {
        SCOPED_TRACE("the window");
        platform::sdl::SdlDevice device({.width = 64, .height = 48});
        sharesAndTakesTurns(device);
    }
    {
        SCOPED_TRACE("the simulated device");
        HeadlessDevice device({.width = 64, .height = 48});
        sharesAndTakesTurns(device);
    }
}

// What a simulated step sent the GL's workers is done when the step returns, however late the
// worker runs: the next frames find the same pictures in every run.
TEST_F(DeviceTest, ASimulatedStepReturnsWithWhatItSentTheWorkersDone)
{
    HeadlessDevice device({.width = 64, .height = 48});
    ASSERT_TRUE(device.display().requestContext("baseline").created);
    auto shared = device.display().shareContext();
    ASSERT_NE(shared, nullptr);
    std::atomic<int> sent = 0;
    std::atomic<int> done = 0;
    std::atomic<bool> quit = false;
    std::thread worker([&] {
        {
            // The turn is held just for making the context current. The context stays current in
            // this thread afterwards, so the later turns can draw at once.
            const platform::GlTurn::Hold turn;
            EXPECT_TRUE(shared->makeCurrent());
        }
        while (!quit) {
            // Equal counts mean that no work is waiting. The thread looks again without the turn,
            // so the application is not held up.
            if (done == sent) {
                std::this_thread::yield();
                continue;
            }
            // Late on purpose, and before the turn is taken: a step that did not wait would return
            // in these 30 ms with done one behind sent.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));  // A busy machine.
            {
                const platform::GlTurn::Hold turn;
                glClear(GL_COLOR_BUFFER_BIT);
                glFinish();
            }
            // Counted before finished() reports it, since the step may return as soon as it hears
            // the report and the test then reads done.
            ++done;
            platform::GlTurn::finished();
        }
        // Releasing the context needs the turn as well, which is why the join at the end has to
        // happen with the application's turn given up.
        const platform::GlTurn::Hold turn;
        shared->release();
    });
    struct Sending final : platform::Application {
        // A local struct cannot capture the test's variables, so the frame's work is put in from
        // outside as a function.
        std::function<void()> frame;
        void onEvent(const Event&) override {}
        bool onFrame() override
        {
            frame();
            return false;
        }
    } app;
    app.frame = [&] {
        // Announced before the counter that wakes the worker goes up, so that finished() can never
        // come ahead of the sent() it answers.
        platform::GlTurn::sent();
        ++sent;
    };
    for (int step = 1; step <= 3; ++step) {
        device.step(app);
        EXPECT_EQ(done, step) << "the step's task is done as it returns";
    }
    quit = true;
    {
        const platform::GlTurn::Away away;
        worker.join();
    }
}

TEST_F(DeviceTest, WithoutGlEveryRequestFailsAndNothingDraws)
{
    HeadlessDevice device({.gl = false});
    platform::Runtime runtime(device);
    int frames = 0;
    runtime.proxy().frames().add({nullptr, [&] { ++frames; }});
    const auto info = device.display().requestContext("baseline");
    EXPECT_FALSE(info.created);
    EXPECT_FALSE(info.error.empty());
    device.step(runtime);
    // Without a context the frame handlers are not run at all, so an application's drawing code is
    // not reached.
    EXPECT_EQ(frames, 0);
    EXPECT_TRUE(device.display().readPixels().rgba.empty());
}

TEST_F(DeviceTest, DriverInfoNamesSoftwareRasterisers)
{
    EXPECT_TRUE(platform::isSoftwareRenderer("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(platform::isSoftwareRenderer("softpipe"));
    EXPECT_FALSE(platform::isSoftwareRenderer("Mesa Intel(R) UHD Graphics 620"));
    // rfind with position 0 matches just at the start, so the description must begin with the word
    // and not merely contain it.
    EXPECT_EQ(platform::describeDriver("llvmpipe", "OpenGL ES 3.2").rfind("Software", 0), 0U);
}

TEST_F(DeviceTest, SharedStoreOutlivesTheDeviceAndSurvivesDamage)
{
    const testing_support::ScratchFolder scratch("store");
    const auto folder = scratch / "store";  // made by the store
    {
        platform::FileStorage store("/", folder.string(), (folder / "tmp").string());
        EXPECT_EQ(store.sharedValue("permission"), "");
        // The block ends this store, so the next one can know the value just from the folder. A
        // value never set reads as an empty string.
        store.setSharedValue("permission", "denied");
    }
    {
        platform::FileStorage store("/", folder.string(), (folder / "tmp").string());
        EXPECT_EQ(store.sharedValue("permission"), "denied");
    }
    // Storage that refuses the write: the call says so, and the old store stays, with no part of
    // the new one left beside it.
    for (const auto refusal :
         {testing_support::RefusingStorage::Kind::ReadOnly, testing_support::RefusingStorage::Kind::Full}) {
        SCOPED_TRACE(testing_support::RefusingStorage::name(refusal));
        // Opened while the folder can still be written, so the refusal below meets the write
        // itself and not the opening.
        platform::FileStorage store("/", folder.string(), (folder / "tmp").string());
        {
            // Lives to the end of the inner block. The folder can be written again before the
            // checks that follow, which then see what the refused write left behind.
            const testing_support::RefusingStorage refusing(refusal, folder);
            if (!refusing.held()) {
                GTEST_SKIP() << "this file system cannot be made read-only here";
            }
            EXPECT_THROW(store.setSharedValue("permission", "granted after a long while"), base::Error);
        }
        // Asks a new store and not the one that failed: what counts is what is on the disk.
        EXPECT_EQ(platform::FileStorage("/", folder.string(), (folder / "tmp").string()).sharedValue("permission"),
                  "denied");
        EXPECT_FALSE(std::filesystem::exists(folder / (std::string(platform::FileStorage::kSharedFile) + ".new")));
    }
    // JSON cut off after the colon, as a damaged file would be. The temporary stream closes at the
    // end of the statement, so the text is on disk before the store reads it.
    std::ofstream(folder / platform::FileStorage::kSharedFile) << "{\"permission\": ";
    base::log::setErrorHook(nullptr);  // A warning, not a caught error; keep the output quiet.
    platform::FileStorage store("/", folder.string(), (folder / "tmp").string());
    // A store that cannot be parsed counts as empty and does not keep the program from starting.
    EXPECT_EQ(store.sharedValue("permission"), "");
}

}  // namespace
