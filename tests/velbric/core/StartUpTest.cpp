/*
 * Runs the start of a game on a headless device, from the first request for a GPU context to the
 * hand-over to the game class. The launcher asks for one graphics profile after another until it
 * accepts a context, waits half a second for the proxy, then creates the game and passes it the
 * viewport, splash, locales and painter. A Probe scripts the GPU's answers and notes each request,
 * while a recording game keeps what it is given in static fields. Time is the device's own and
 * passes in wait() or run(), so delays can be checked exactly. Capabilities and the full-screen
 * bridge are static and are reset around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "platform/Extensions.h"
#include "platform/Runtime.h"
#include "platform/headless/HeadlessDevice.h"
#include "render/Painter.h"
#include "render/Texture.h"
#include "support/Testing.h"
#include "velbric/core/Capabilities.h"
#include "velbric/core/Game.h"
#include "velbric/core/GameLauncher.h"
#include "velbric/core/Viewport.h"
#include "velbric/extensions/fullscreen/HostAndroidUtils.h"

namespace {

using platform::headless::GpuOffer;
using platform::headless::HeadlessDevice;
using velbric::core::Capabilities;
using velbric::core::GameLauncher;
using velbric::core::Viewport;

/// Stands in for the game class: records what start-up hands over.
class RecordingGame : public base::Object {
public:
    // The launcher creates the game itself and the tests have no handle on it, so what it receives
    // is kept in static fields.
    static inline int inits = 0;
    static inline double initTime = -1;
    static inline bool desktopAtInit = false;
    static inline std::vector<std::string> locales;
    static inline float splashScale = 0;
    static inline const render::Painter* painter = nullptr;  // The one handed over, current then.

    void _init(const Viewport& viewport, platform::ContextProxy& proxy, velbric::core::GpuWrapper& gpu,
               render::Texture* splash, const std::vector<std::string>& offered, std::unique_ptr<render::Painter> given)
    {
        // Ownership is taken first. The static pointer is then set only if this painter is also
        // the current one, so a painter handed over but not current shows up as null.
        _painter = std::move(given);
        painter = _painter && render::Painter::current() == _painter.get() ? _painter.get() : nullptr;
        ++inits;
        initTime = platform::device().clock().now();
        desktopAtInit = Capabilities::dESkTOP();
        locales = offered;
        // These checks run in each test that gets as far as the hand-over with this class, not
        // just in one.
        EXPECT_EQ(proxy.color(), 0xFFFFFFU);
        EXPECT_EQ(proxy.width(), viewport.width());
        EXPECT_EQ(gpu.stageWidth(), viewport.width());
        // The GPU wrapper must already point at the game when _init is called, so the launcher has
        // to link the two beforehand.
        EXPECT_EQ(gpu.game.peek(), this);
        // A launch without a splash picture passes null here, which is recorded as 0.
        splashScale = splash != nullptr ? splash->scale() : 0;
    }

private:
    std::unique_ptr<render::Painter> _painter;
};

class StartUpTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Capabilities::reset();
        // The count adds up over games, so it has to start from 0 in each test. The other two go
        // back to values that mean no game has been started.
        RecordingGame::inits = 0;
        RecordingGame::initTime = -1;
        RecordingGame::painter = nullptr;
    }
    void TearDown() override
    {
        // Done before the base class takes the engine down, in the reverse order of SetUp.
        Capabilities::reset();
        // The full-screen bridge keeps its context for a run; the next test starts afresh.
        velbric::extensions::fullscreen::HostAndroidUtils::dispose();
        EngineTest::TearDown();
    }
};

TEST_F(StartUpTest, ViewportFitsTheDesignStageCentred)
{
    struct Case {
        int width, height;
        double scale;
        Viewport::Rect center;
    };
    for (const Case& c : {
             // The scale is the smaller of the two ratios. For 1280 x 800 these are 1.25 and
             // 1.0417, so the stage is 1066.67 wide and is cut to 1066. The spare width, 213.33,
             // is halved to 106.67 and cut to 106. Halving after rounding the width would give
             // 107.
             Case{1024, 768, 1.0, {0, 0, 1024, 768}}, Case{1280, 800, 800.0 / 768, {106, 0, 1066, 800}},
             Case{1280, 1024, 1.25, {0, 32, 1280, 960}}, Case{2048, 1536, 2.0, {0, 0, 2048, 1536}},
             Case{800, 600, 800.0 / 1024, {0, 0, 800, 600}},
             Case{1024, 1024, 1.0, {0, 128, 1024, 768}},  // Narrower than 4:3: the spare height split.
             Case{1366, 768, 1.0, {171, 0, 1024, 768}},   // An odd spare width: rounded down.
         }) {
        const Viewport v(1024, 768, c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_DOUBLE_EQ(v.scale(), c.scale);
        EXPECT_DOUBLE_EQ(v.scale(), std::min(v.scaleX(), v.scaleY()));
        EXPECT_EQ(v.getBoundsCenter(), c.center);
        // The plain bounds cover the whole screen, whatever part of it the centred stage fills.
        EXPECT_EQ(v.getBounds(), (Viewport::Rect{0, 0, c.width, c.height}));
        EXPECT_EQ(v.centerX(), c.width >> 1);
    }
    // Android: the extension's width always, its height only with immersive full screen.
    const Viewport plain(1024, 768, 1200, 700, Viewport::AndroidScreen{.width = 1280, .height = 800});
    // The width 1280 comes from the extension, while the height stays the 700 of the window.
    EXPECT_EQ(plain.getBounds(), (Viewport::Rect{0, 0, 1280, 700}));
    const Viewport immersive(1024, 768, 1200, 700,
                             Viewport::AndroidScreen{.width = 1280, .height = 800, .immersive = true});
    // With both numbers taken from the extension the screen is 1280 x 800, so the centred
    // rectangle is the one worked out in the table above.
    EXPECT_EQ(immersive.getBoundsCenter(), (Viewport::Rect{106, 0, 1066, 800}));
}

/// A device whose GPU offers each profile as the table says, and records when each was asked.
struct Probe {
    // Stores a callback in the device that captures this object, so a Probe must stay where it was
    // built. The callback reads the device's clock, which works because it is called only after
    // construction.
    explicit Probe(std::vector<GpuOffer> offers, platform::Profile profile = platform::Profile::Desktop)
        : device({.profile = profile,
                  .width = 1280,
                  .height = 800,
                  .offers =
                      [this, offers = std::move(offers)](std::string_view name) {
                          asked.emplace_back(name);
                          askedAt.push_back(device.clock().now());
                          // The name has just been added, so the size less one is the number of
                          // this request. Requests beyond the table get the real driver: with
                          // three offers, the fourth has index 3 and is answered with Real.
                          const std::size_t i = asked.size() - 1;
                          return i < offers.size() ? offers[i] : GpuOffer::Real;
                      }}),
          runtime(device)
    {
    }
    base::Ref<GameLauncher> launch()
    {
        // The splash has the size of the design stage, 1024 x 768 with four bytes a pixel. Making
        // the first factor a size_t keeps the product in that type.
        return base::make<GameLauncher>(
            runtime, 1024, 768,
            velbric::core::SplashPicture{
                .width = 1024, .height = 768, .rgba = std::vector<std::uint8_t>(std::size_t{1024} * 768 * 4)},
            velbric::core::gameClass<RecordingGame>(), std::vector<std::string>{"en"});
    }
    // Both lists are declared before the device whose callback fills them, so they exist before it
    // and outlive it. The runtime is declared after the device because it is built on it.
    std::vector<std::string> asked;
    std::vector<double> askedAt;
    HeadlessDevice device;
    platform::Runtime runtime;
};

// The first four answers are failures or software and the fifth is hardware, so exactly five
// profiles may be asked, in this order.
TEST_F(StartUpTest, ProbePassesOverFailuresAndSoftwareUntilAHardwareProfile)
{
    Probe probe({GpuOffer::None, GpuOffer::Software, GpuOffer::None, GpuOffer::Software, GpuOffer::Hardware});
    auto launcher = probe.launch();
    EXPECT_FALSE(Capabilities::dESkTOP()) << "no device facts before the game exists";
    // One second is ample: four retries of 1 ms and the 500 ms for the proxy end at about 0.504 s.
    probe.device.wait(probe.runtime, 1.0);

    EXPECT_EQ(probe.asked, (std::vector<std::string>{"standardExtended", "standard", "standardConstrained",
                                                     "baselineExtended", "baseline"}));
    for (std::size_t i = 1; i < probe.askedAt.size(); ++i) {
        EXPECT_NEAR(probe.askedAt[i] - probe.askedAt[i - 1], 0.001, 1e-9) << "each retry 1 ms after the last";
    }
    EXPECT_EQ(launcher->profile(), "baseline");
    EXPECT_EQ(probe.device.display().profile(), "baseline");
    EXPECT_EQ(launcher->state(), GameLauncher::State::HandedOver);
    EXPECT_EQ(RecordingGame::inits, 1);
    EXPECT_NEAR(RecordingGame::initTime, probe.askedAt.back() + 0.5, 1e-9) << "the proxy comes 500 ms later";
    EXPECT_TRUE(RecordingGame::desktopAtInit) << "Linux counts as a desktop";
    EXPECT_EQ(RecordingGame::locales, std::vector<std::string>{"en"});
}

// Software contexts are passed over while another profile is left to try. The sixth profile is the
// last, so its software context is taken and the game still starts.
TEST_F(StartUpTest, SoftwareOnlyTakesTheLastProfile)
{
    Probe probe(std::vector<GpuOffer>(6, GpuOffer::Software));
    auto launcher = probe.launch();
    probe.device.wait(probe.runtime, 1.0);
    EXPECT_EQ(probe.asked.size(), 6U);
    EXPECT_EQ(launcher->profile(), "baselineConstrained");
    EXPECT_EQ(launcher->state(), GameLauncher::State::HandedOver);
    EXPECT_FALSE(probe.device.stopped());
}

TEST_F(StartUpTest, ADisplayWithOnlySoftwareGoesStraightToTheLastProfile)
{
    Probe probe({});  // Every profile gets the real driver, a software rasteriser on this machine.
    auto launcher = probe.launch();
    probe.device.wait(probe.runtime, 1.0);
    // The test rests on the real driver being a software one. This stops it with a clear cause on
    // a machine where that does not hold.
    ASSERT_NE(probe.device.display().context().driverInfo.find("Software"), std::string::npos);
    // Six scripted software offers are each asked in turn, but once the real driver is known to be
    // software the profiles in between are left out.
    EXPECT_EQ(probe.asked, (std::vector<std::string>{"standardExtended", "baselineConstrained"}));
    EXPECT_EQ(launcher->profile(), "baselineConstrained");
    EXPECT_EQ(launcher->state(), GameLauncher::State::HandedOver);
}

// Work given to duringWait runs once, either when the context is made or at once if the wait has
// already begun.
TEST_F(StartUpTest, WorkForTheWaitRunsOnceTheLastContextIsMade)
{
    Probe probe({GpuOffer::None, GpuOffer::Software, GpuOffer::Hardware});
    auto launcher = probe.launch();
    std::vector<std::pair<double, std::size_t>> runs;  // When, and how many profiles were asked by then.
    launcher->duringWait([&] { runs.emplace_back(probe.device.clock().now(), probe.asked.size()); });
    // Long enough for the two 1 ms retries but well short of the 500 ms, so the launcher is caught
    // between the context and the hand-over.
    probe.device.wait(probe.runtime, 0.1);
    ASSERT_EQ(runs.size(), 1U) << "given while probing, it waits for the context";
    EXPECT_EQ(runs[0].second, 3U);
    // The work runs at the very moment of the last request, not a timer tick later.
    EXPECT_DOUBLE_EQ(runs[0].first, probe.askedAt.back());
    EXPECT_EQ(launcher->state(), GameLauncher::State::WaitingProxy);
    // The context's painter is made and has drawn its first frame unseen during the wait; the
    // game draws with it.
    const render::Painter* painter = render::Painter::current();
    ASSERT_NE(painter, nullptr);
    EXPECT_GT(painter->totalDrawCalls(), 0);
    launcher->duringWait([&] { runs.emplace_back(probe.device.clock().now(), probe.asked.size()); });
    EXPECT_EQ(runs.size(), 2U) << "given once the wait has begun, it runs at once";
    probe.device.wait(probe.runtime, 1.0);
    // Neither piece of work runs a second time at the hand-over.
    EXPECT_EQ(runs.size(), 2U);
    EXPECT_EQ(launcher->state(), GameLauncher::State::HandedOver);
    // The game is given the very painter seen during the wait, not a new one.
    EXPECT_EQ(RecordingGame::painter, painter);
}

TEST_F(StartUpTest, LastProfileFailingFallsBackToTheSoftwareContextPassedOver)
{
    // Seven answers for six profiles: the second, "standard", is software and is passed over, and
    // the other five fail. The seventh request then goes back to "standard" and gets its software
    // context.
    Probe probe({GpuOffer::None, GpuOffer::Software, GpuOffer::None, GpuOffer::None, GpuOffer::None, GpuOffer::None,
                 GpuOffer::Software});
    auto launcher = probe.launch();
    probe.device.wait(probe.runtime, 1.0);
    EXPECT_EQ(probe.asked.back(), "standard");
    EXPECT_EQ(launcher->profile(), "standard");
    EXPECT_EQ(launcher->state(), GameLauncher::State::HandedOver);
}

TEST_F(StartUpTest, NoContextAtAllIsReportedAndEndsTheRunWithAFailure)
{
    std::vector<std::string> errors;
    // Gathers the reports in a local list, so the one expected error can be counted and read.
    base::log::setErrorHook([&](std::string_view text) { errors.emplace_back(text); });
    Probe probe(std::vector<GpuOffer>(6, GpuOffer::None));
    auto launcher = probe.launch();
    bool waited = false;
    launcher->duringWait([&] { waited = true; });
    // Uses run() instead of wait(), because the launcher itself has to end the run. Its failure
    // comes back as status 1.
    const int status = probe.device.run(probe.runtime);  // Ends by itself: no waiting for ever.
    EXPECT_EQ(status, 1);
    EXPECT_EQ(launcher->state(), GameLauncher::State::Failed);
    EXPECT_EQ(RecordingGame::inits, 0);
    EXPECT_FALSE(waited) << "no wait without a context";
    EXPECT_EQ(render::Painter::current(), nullptr) << "nor a painter";
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_NE(errors[0].find("No GPU context"), std::string::npos) << errors[0];
    // The report names the last profile tried.
    EXPECT_NE(errors[0].find("baselineConstrained"), std::string::npos) << errors[0];
    // The error was expected, so the log is cleared before the fixture is taken down.
    base::log::resetErrors();
}

TEST_F(StartUpTest, DeviceFactsFollowTheManufacturer)
{
    struct Case {
        platform::Profile profile;
        bool iOS, android, desktop;
    };
    for (const Case& c :
         {Case{platform::Profile::Desktop, false, false, true}, Case{platform::Profile::Android, false, true, false},
          Case{platform::Profile::Ios, true, false, false}}) {
        Probe probe({}, c.profile);
        auto launcher = probe.launch();
        // The launcher exists by now but no time has passed. The facts are filled in only while
        // the device runs.
        EXPECT_FALSE(Capabilities::iOS() || Capabilities::aNDROID() || Capabilities::stageVideo());
        probe.device.wait(probe.runtime, 1.0);
        EXPECT_EQ(Capabilities::iOS(), c.iOS);
        EXPECT_EQ(Capabilities::aNDROID(), c.android);
        EXPECT_EQ(Capabilities::dESkTOP(), c.desktop);
        EXPECT_TRUE(Capabilities::stageVideo());
        EXPECT_TRUE(Capabilities::camera());
        // The run's end takes its facts away: the next run, on another device, starts without them.
        launcher->dispose();
        // The camera is not among these, as the device is still there. It is checked after the
        // loop, when the last Probe and its device are gone.
        EXPECT_FALSE(Capabilities::iOS() || Capabilities::aNDROID() || Capabilities::dESkTOP() ||
                     Capabilities::stageVideo());
    }
    EXPECT_FALSE(Capabilities::camera()) << "no device, no camera";
}

TEST_F(StartUpTest, SplashIsCentredOnTheScreenUntilTenMillisecondsAfterTheGame)
{
    Probe probe({GpuOffer::Hardware});
    auto launcher = probe.launch();
    // Both flags start with the opposite of what is expected, so a timer that never fires fails
    // the test.
    bool shownAtHandOver = false;
    bool shownLater = true;
    // The proxy comes 0.5 s after the first (hardware) request; the splash goes 10 ms after that.
    probe.device.timers().after(0.505, {nullptr, [&] { shownAtHandOver = launcher->splash().shown; }});
    // The splash goes at 0.510 s, so looking at 0.505 s and at 0.511 s catches it on either side
    // of that moment.
    probe.device.timers().after(0.511, {nullptr, [&] { shownLater = launcher->splash().shown; }});
    probe.device.wait(probe.runtime, 1.0);
    EXPECT_EQ(launcher->state(), GameLauncher::State::HandedOver);
    EXPECT_TRUE(shownAtHandOver);
    EXPECT_FALSE(shownLater);
    // The same place as the viewport's centred rectangle on a 1280 x 800 screen.
    EXPECT_EQ(launcher->splash().x, 106);
    EXPECT_EQ(launcher->splash().y, 0);
    EXPECT_DOUBLE_EQ(launcher->splash().scale, 800.0 / 768);
    EXPECT_FLOAT_EQ(RecordingGame::splashScale, 800.0F / 768) << "the splash texture, at the viewport's scale";
}

/// The full-screen extension of an Android phone whose screen is 1280 x 800 behind its bars.
class FullScreenExtension : public platform::ExtensionContext {
public:
    // Set by a test before the launcher is made, which asks for it while it is being built.
    bool immersive = true;
    // Each value passed to setUIVisibility, in order, so the length is the number of times the
    // bars were hidden.
    std::vector<int> flags;
    nlohmann::json call(std::string_view name, const platform::ExtensionCall& call) override
    {
        if (name == "getScreenWidth") {
            return 1280;
        }
        if (name == "getScreenHeight") {
            return 800;
        }
        if (name == "isImmersiveFullScreenSupported") {
            return immersive;
        }
        if (name == "setUIVisibility") {
            flags.push_back(call.arguments.at(0).get<int>());
        }
        // Also the answer to setUIVisibility, which has nothing to return, and to names not
        // handled above.
        return nullptr;
    }
};

TEST_F(StartUpTest, OnAndroidTheExtensionMeasuresTheScreenAndHidesTheBars)
{
    using velbric::extensions::fullscreen::HostAndroidUtils;
    for (const bool immersive : {true, false}) {
        // The window is 1200 x 700 and the extension answers 1280 x 800, so each number in the
        // viewport tells where it came from.
        HeadlessDevice device({.profile = platform::Profile::Android, .width = 1200, .height = 700});
        auto extension = base::make<FullScreenExtension>();
        extension->immersive = immersive;
        // Has to be provided before the launcher is made: the viewport is checked below without
        // time passing, so the screen is measured during construction.
        device.media().extensions().provide(HostAndroidUtils::kExtensionId, [extension] { return extension; });
        platform::Runtime runtime(device);
        auto launcher =
            base::make<GameLauncher>(runtime, 1024, 768, std::nullopt, velbric::core::gameClass<RecordingGame>(),
                                     std::vector<std::string>{"en"});
        // The extension's width always; its height only with immersive full screen.
        EXPECT_EQ(launcher->viewport().getBounds(), (Viewport::Rect{0, 0, 1280, immersive ? 800 : 700}));
        // The bars are hidden once while the launcher is being built, and not at all without
        // immersive support.
        EXPECT_EQ(extension->flags, immersive ? std::vector<int>{5638} : std::vector<int>{});
        launcher->dispose();

        // Android shows its bars again in the background: the game's first activation and every
        // return to the foreground hide them again.
        extension->flags.clear();
        // Launches the real game class this time, since it is the game that answers activation;
        // the recording one does not.
        auto game =
            base::make<GameLauncher>(runtime, 1024, 768, std::nullopt, velbric::core::gameClass<velbric::core::Game>(),
                                     std::vector<std::string>{"en"});
        device.wait(runtime, 1.0);
        device.setActive(false);
        device.wait(runtime, 0.1);
        device.setActive(true);
        device.wait(runtime, 0.1);
        // Three calls since the list was cleared: one from building the second launcher, one from
        // the game's first activation and one from the return to the foreground. Going to the
        // background adds none.
        EXPECT_EQ(extension->flags, immersive ? std::vector<int>(3, 5638) : std::vector<int>{});
        game->dispose();
        // The bridge keeps its context between launchers, so it is dropped here to let the next
        // round use its own extension with the other setting.
        HostAndroidUtils::dispose();
    }
}

}  // namespace
