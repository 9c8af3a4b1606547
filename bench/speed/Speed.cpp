// The real program on the real device, measured screen by screen: the time to its first picture,
// then for the catalogue, every unit menu and every activity of the units' tables, the work of
// loading it, the CPU it takes while it plays, resident memory, the 99th percentile of our own
// work in a frame (by the wall clock, and by the main thread's CPU time, which leaves out waits on
// the display and the time the system gave to other programs) and the most draw calls of a
// frame, and then the screens that the routes' taps open from an activity (a hub's rides, a
// game's first level). One JSON line per measurement; the bench script (bench/speed.sh) runs it under Xvfb
// beside the yardstick and compares.
//   bench_speed [--units 0,3] [--screens menu,storymaker] [--seconds S] [--slowest N]
//   (KIDORA_BENCH_LAUNCH_NS: the launch time)
// --screens keeps the units' screens to those named: "menu" and the menu buttons' tags (a route
// goes with the tag it starts from), or a route's screen ("facts sphere turning"), which runs
// that route alone.
// With --slowest, each screen also gets a line of its N slowest frames and its median one, part
// by part (render::FrameTrace), to see where a slow frame's time goes, the slowest of its
// first 3 s and the slowest steps of its load.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "SpeedProbe.h"
#include "app/Options.h"
#include "app/Program.h"
#include "app/TimedApplication.h"
#include "base/Log.h"
#include "base/Memory.h"
#include "base/ThreadClock.h"
#include "kidora/AlertLayer.h"
#include "kidora/Kidora.h"
#include "kidora/LoadingScreen.h"
#include "kidora/UnitShell.h"
#include "kidora/menu/UnitInstaller.h"
#include "platform/Events.h"
#include "platform/GlTurn.h"
#include "platform/sdl/SdlDevice.h"
#include "render/FrameTrace.h"
#include "render/Painter.h"
#include "render/Stage.h"
#include "render/Texture.h"
#include "units/shared/CameraCountdown.h"
#include "units/unit4/journal/FeelingPage.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/Game.h"
#include "velbric/core/Node.h"
#include "velbric/core/Scene.h"

namespace {

namespace fs = std::filesystem;

constexpr double kMiB = 1024.0 * 1024.0;

/// The buttons a unit menu may have; a unit's table says which open a scene in this build.
constexpr std::string_view kMenuTags[] = {"activity",   "game", "wordmachine", "mathmachine",
                                          "storymaker", "song", "extra"};

/// A screen that no menu button opens, reached by a tap on the screen measured before it, in
/// design units (the bench's window is the design size).
struct Tap {
    std::string_view screen;  ///< Its name in the figures, after the unit's; none: only passed through.
    float x = 0;
    float y = 0;
    std::string_view button;  ///< The tag of the button tapped: the tap waits until it takes touches there.
    double after = 0;         ///< Seconds the screen is given before the tap (a line it says first).
    bool stays = false;       ///< The tap chooses something on the same screen and opens nothing.
    /// With `stays` and a `screen`: seconds after the tap at which the screen it brought on in the
    /// same scene (a level that builds itself after its pick) is measured.
    double settle = 0;
    /// With `stays`: the finger slides on to here instead of lifting where it went down (a page
    /// turned by a swipe).
    std::optional<std::pair<float, float>> swipeTo;
};

/// Screens reached from a menu's activity by taps: the first tap is on the activity, which is
/// opened again for each route; each further tap is on the screen the one before opened.
struct Route {
    int unit = 0;
    std::string_view from;  ///< The menu tag of the activity the route starts on.
    std::vector<Tap> taps;
    /// Feelings of unit 4's journal whose pages are stored before the route starts, each with a
    /// snapshot and three stickers (its book opens only on stored pages).
    std::vector<std::string_view> pages;
};

const std::vector<Route>& routes()
{
    // Unit 12's hub: the coaster and the slide with their levels' first questions, and the slide's
    // practice, by the button of the slide's level selection; unit 9's workshop: the cube carried
    // to the bench once the tour is over, and its unfolding by the alien; unit 13's sorting hats, level 1 (its
    // tutorial, on the bench's fresh run), and unit 8's building, level 1. Unit 14's balloons: level 3, from its film
    // on. Unit 4's journal: fast photos, and the photo booth by a feeling and go, each once the index's welcome has
    // been said; then, with a page stored, the book by the notebook button. Unit 14's delivery: level 1's road.
    // Unit 11's jump: level 1's run (its tutorial, on the bench's fresh run).
    // Unit 7's room puzzle: the first room's board of 24 pieces, by its picture and its level
    // target, both in the puzzle's own scene.
    // Unit 7's rooms: the morning bedroom, by its window and its room button.
    static const std::vector<Route> table = {
        {.unit = 4, .from = "activity", .taps = {{.screen = "fast photos", .x = 914, .y = 660, .after = 4}}},
        {.unit = 4,
         .from = "activity",
         .taps = {{.x = 142, .y = 350, .after = 5, .stays = true}, {.screen = "photo booth", .x = 512, .y = 670}}},
        {.unit = 4,
         .from = "activity",
         .taps = {{.screen = "book", .x = 110, .y = 660, .after = 5}},
         .pages = {"happy"}},
        {.unit = 7,
         .from = "game",
         .taps = {{.x = 215, .y = 420, .after = 2, .stays = true},
                  {.screen = "morning bedroom", .x = 302, .y = 600, .after = 1, .stays = true, .settle = 2}}},
        {.unit = 12,
         .from = "activity",
         .taps = {{"coaster", 466, 227, "btn_numbercoast"}, {"coaster level 1", 283, 463, "button1"}}},
        {.unit = 12,
         .from = "activity",
         .taps = {{"slide", 741, 362, "btn_waterslide"}, {"slide level 1", 441, 473, "btn_1"}}},
        {.unit = 12,
         .from = "activity",
         .taps = {{"", 741, 362, "btn_waterslide"}, {"slide practice", 191, 471, "btn_0"}}},
        {.unit = 7,
         .from = "activity",
         .taps = {{.x = 212, .y = 290, .after = 1, .stays = true},
                  {.screen = "puzzle hard", .x = 812, .y = 430, .after = 1, .stays = true, .settle = 2}}},
        {.unit = 8, .from = "game", .taps = {{"building level 1", 262, 620, "button1"}}},
        {.unit = 8, .from = "extra", .taps = {{"catching level 1", 262, 610, "button1"}}},
        {.unit = 11, .from = "extra", .taps = {{"whack level 3", 780, 560, "button3"}}},
        // And its levels 1 (the run's second start, so its tutorial too) and 2.
        {.unit = 11, .from = "extra", .taps = {{"whack level 1", 300, 560, "button1"}}},
        {.unit = 11, .from = "extra", .taps = {{"whack level 2", 540, 560, "button2"}}},
        {.unit = 9,
         .from = "activity",
         .taps = {{.x = 320, .y = 630, .after = 16, .stays = true},
                  {.screen = "unfold cube", .x = 650, .y = 400, .after = 1.5}}},
        // The sphere carried to the bench and its facts by the book, measured as its model comes and turns.
        {.unit = 9,
         .from = "activity",
         .taps = {{.x = 530, .y = 630, .after = 16, .stays = true},
                  {.screen = "facts sphere", .x = 650, .y = 180, .after = 1.5}}},
        // And again, measured as the hand swings its model: from 12.5 s after the book, the model come at 9.
        {.unit = 9,
         .from = "activity",
         .taps = {{.x = 530, .y = 630, .after = 16, .stays = true},
                  {.screen = "facts sphere turning", .x = 650, .y = 180, .after = 1.5, .stays = true, .settle = 9.5}}},
        {.unit = 9, .from = "game", .taps = {{"carts level 3", 762, 610, "btn_3"}}},
        {.unit = 10, .from = "game", .taps = {{"crane level 1", 262, 610, "button1"}}},
        {.unit = 10, .from = "extra", .taps = {{"lighthouse level 1", 262, 620, "button1"}}},
        // Unit 9's workshop: the cube's stickers by the sticker.
        {.unit = 9,
         .from = "activity",
         .taps = {{.x = 320, .y = 630, .after = 16, .stays = true},
                  {.screen = "stickers cube", .x = 650, .y = 292, .after = 1.5}}},
        // Unit 9's workshop: two pages on to the toys, and the car's building, which its blueprint
        // opens by itself once it lies on the bench.
        {.unit = 9,
         .from = "activity",
         .taps = {{.x = 900, .y = 400, .after = 16, .stays = true, .swipeTo = {{100, 400}}},
                  {.x = 900, .y = 400, .after = 1, .stays = true, .swipeTo = {{100, 400}}},
                  {.screen = "build car", .x = 300, .y = 635, .after = 1, .stays = true, .settle = 4}}},
        {.unit = 11, .from = "game", .taps = {{"jump level 1", 262, 610, "button1"}}},
        {.unit = 13, .from = "game", .taps = {{"hats level 1", 262, 620, "button_1"}}},
        {.unit = 14, .from = "activity", .taps = {{"delivery level 1", 262, 640, "button1"}}},
        {.unit = 14, .from = "game", .taps = {{"balloons level 3", 762, 610, "btn_3"}}},
    };
    return table;
}

class Bench {
public:
    /// Seconds that a scene may take to load before the bench goes on without it.
    static constexpr double kLoadLimit = 15;
    /// Steps of a loading screen's white fades at the least (0.8 s of white at 60 a second).
    static constexpr std::size_t kFadeSteps = 48;
    /// Seconds that a screen passed through on a route is given before its tap (a game's level
    /// buttons wait for its spoken invitation).
    static constexpr double kPassing = 10;

    Bench(platform::sdl::SdlDevice& device, app::Program& program)
        : _device(device), _program(program), _timed(program.runtime())
    {
    }

    /// Waits for the next step as the device's own loop does: the GL's workers have their turn
    /// meanwhile.
    void waitNextFrame(bench::Pacer& pacer)
    {
        const platform::GlTurn::Away away;
        pacer.waitNextFrame(wakeIn());
    }

    /// Runs frames at 60 Hz for `seconds`, or until `done` says so.
    template <class Done>
    void frames(double seconds, Done done)
    {
        bench::Pacer pacer;
        while (pacer.elapsed() < seconds && !_device.stopped() && !done()) {
            const auto start = std::chrono::steady_clock::now();
            const double startCpu = base::threadCpuMs();
            const std::size_t before = _timed.samples().size();
            if (_trace) {
                (void)_trace->take();  // Uploads outside the frame (timers) are not its work.
            }
            const bool fadingBefore = whiteFading();
            _device.step(_timed);
            // Both clocks are read before the figures are kept, as the frame's own are.
            const double stepMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            const double stepCpuMs = base::threadCpuMs() - startCpu;
            _steps.push_back(stepMs);
            _stepsCpu.push_back(stepCpuMs);
            if (fadingBefore && whiteFading()) {
                _fadeSteps.push_back(_steps.back());
                _fadeStepsCpu.push_back(_stepsCpu.back());
            }
            noteDrawCalls();
            _presented += _timed.drew() ? 1 : 0;
            if (_trace) {
                // A step that ran no frame (only timers) has no parts.
                const Traced traced = _timed.samples().size() > before
                                          ? Traced{.parts = _trace->take(), .drawCalls = drawCalls()}
                                          : Traced{};
                if (_timed.samples().size() > before) {
                    _traced.push_back(traced);
                }
                _stepsTraced.push_back(traced);
            }
            waitNextFrame(pacer);
        }
    }
    void frames(double seconds)
    {
        frames(seconds, [] { return false; });
    }

    /// Runs start-up to the first picture and prints its time since the launch, taken when the
    /// step that drew it returns (not after the wait for the next frame), with the moments
    /// between: `main()` reached, the device (window) made, the program made, the context's wait
    /// begun, the hand-over to the game. `marks` holds the first three.
    void startUp(const std::vector<double>& marks)
    {
        using State = velbric::core::GameLauncher::State;
        double handedOver = -1;
        // The wait begins where its work runs: in the step that made the last context, before
        // the rest of that step's work for the wait.
        const auto waiting = std::make_shared<double>(-1);
        _program.launcher().duringWait([waiting] { *waiting = bench::msSinceLaunch(); });
        bench::Pacer pacer;
        while (pacer.elapsed() < 30 && !_device.stopped()) {
            _device.step(_timed);
            noteDrawCalls();
            const State state = _program.launcher().state();
            if (handedOver < 0 && state == State::HandedOver) {
                handedOver = bench::msSinceLaunch();
            }
            if (_program.started() && _timed.drew()) {
                break;
            }
            waitNextFrame(pacer);
        }
        const double ms = bench::msSinceLaunch();
        std::printf(
            "{\"screen\": \"start\", \"first_picture_ms\": %.1f, \"less_prescribed_wait_ms\": %.1f, "
            "\"main_ms\": %.1f, \"device_ms\": %.1f, \"program_ms\": %.1f, \"wait_from_ms\": %.1f, "
            "\"handed_over_ms\": %.1f}\n",
            ms, ms - velbric::core::GameLauncher::kProxyDelay * 1000, marks.at(0), marks.at(1), marks.at(2), *waiting,
            handedOver);
        std::fflush(stdout);
    }

    /// Lets `screen` settle for 3 s, noting its slowest frame meanwhile (its entrance, where the
    /// pictures it left for later load), then measures it for `seconds`.
    void measure(const std::string& screen, double seconds, double loadMs = -1)
    {
        // An alert left up by the screen before would be measured with this one: the dimmed
        // panel is drawn over it every frame.
        const bool alertUp = kidora::Kidora::instance()->alerts().showing();
        _timed.clear();
        _traced.clear();
        frames(3);
        const std::vector<Traced> entranceTraced = std::exchange(_traced, {});
        const std::vector<double> entrance = _timed.take();
        const std::vector<double> entranceCpu = _timed.takeCpu();
        const double entranceMax = entrance.empty() ? 0 : *std::max_element(entrance.begin(), entrance.end());
        const double entranceCpuMax =
            entranceCpu.empty() ? 0 : *std::max_element(entranceCpu.begin(), entranceCpu.end());
        _timed.clear();
        _steps.clear();
        _stepsCpu.clear();
        _stepsTraced.clear();
        _traced.clear();
        _presented = 0;
        const render::Painter* painter = _program.game() != nullptr ? _program.game()->painter() : nullptr;
        const std::int64_t framesBefore = painter != nullptr ? painter->totalFrames() : 0;
        const std::int64_t pixelsBefore = painter != nullptr ? painter->totalPixels() : 0;
        const bench::CpuClock cpu;
        const bench::RasteriserClock raster;
        bench::Pacer wall;
        frames(seconds);
        _steadyStep = median(_steps);
        _steadyStepCpu = median(_stepsCpu);
        const std::vector<double> work = _timed.take();
        const std::vector<double> workCpu = _timed.takeCpu();
        const double p99 = app::TimedApplication::percentile(work, 0.99);
        const double cpuP99 = app::TimedApplication::percentile(workCpu, 0.99);
        const bench::Heap heap = bench::heap();
        // The share of the screen that the frames drew, where only what changed is drawn.
        const double drawnFrames = painter != nullptr ? static_cast<double>(painter->totalFrames() - framesBefore) : 0;
        const double screenPixels = static_cast<double>(_device.display().width()) * _device.display().height();
        const double drawnShare =
            drawnFrames > 0 ? static_cast<double>(painter->totalPixels() - pixelsBefore) / (drawnFrames * screenPixels)
                            : 0;
        std::printf(
            "{\"screen\": \"%s\", \"scene\": \"%s\", \"load_work_ms\": %.1f, \"cpu_percent\": %.1f, "
            "\"raster_percent\": %.1f, \"presents_per_s\": %.1f, "
            "\"rss_mib\": %.1f, \"rss_anon_mib\": %.1f, \"rss_file_mib\": %.1f, \"heap_in_use_mib\": %.1f, "
            "\"heap_free_mib\": %.1f, \"texture_mib\": %.1f, \"sound_mib\": %.1f, \"sound_aside_mib\": %.1f, "
            "\"frame_work_p99_ms\": %.2f, \"frame_cpu_p99_ms\": %.2f, \"entrance_work_max_ms\": %.2f, "
            "\"entrance_cpu_max_ms\": %.2f, \"draw_calls_max\": %d, \"alert_up\": %s, \"load_main_cpu_ms\": %.1f, "
            "\"machine_load\": %.2f, \"drawn_share\": %.3f, \"kept_back_buffer\": %s}\n",
            screen.c_str(), _program.sceneName().c_str(), loadMs, cpu.ms() / (wall.elapsed() * 10),
            raster.ms() / (wall.elapsed() * 10), _presented / wall.elapsed(), bench::residentMiB(),
            bench::statusMiB("RssAnon"), bench::statusMiB("RssFile"), heap.inUse, heap.free,
            static_cast<double>(render::Texture::totalBytes()) / kMiB,
            static_cast<double>(velbric::assets::Audio::residentBytes() + velbric::assets::Audio::asideBytes()) / kMiB,
            static_cast<double>(velbric::assets::Audio::asideBytes()) / kMiB, p99, cpuP99, entranceMax, entranceCpuMax,
            _maxDrawCalls, alertUp ? "true" : "false", loadMs >= 0 ? _loadCpuMs : -1.0, bench::machineLoad(),
            drawnShare, _device.display().keepsBackBuffer() ? "true" : "false");
        if (loadMs >= 0) {
            // Where the load's work went: its steps, each less a step's cost without loading, by
            // the wall clock and by the main thread's CPU time.
            const auto largest = [](std::vector<double> steps) {
                std::sort(steps.begin(), steps.end(), std::greater<>());
                steps.resize(std::min<std::size_t>(steps.size(), 5));
                std::string list;
                for (const double step : steps) {
                    list += (list.empty() ? "" : ", ") + std::to_string(step);
                }
                return list;
            };
            std::printf(
                "{\"screen\": \"%s\", \"load_steps\": %zu, \"load_cpu_ms\": %.1f, \"load_largest_ms\": [%s], "
                "\"load_largest_cpu_ms\": [%s]}\n",
                screen.c_str(), _loadSteps.size(), _loadCpuMs, largest(_loadSteps).c_str(),
                largest(_loadStepsCpu).c_str());
        }
        std::fflush(stdout);
        printSlowest(screen, "wall", work, work, workCpu);
        printSlowest(screen, "cpu", workCpu, work, workCpu);
        _traced = entranceTraced;
        printSlowest(screen, "entrance", entranceCpu, entrance, entranceCpu);
        if (loadMs >= 0) {
            _traced = _loadTraced;
            printSlowest(screen, "load", _loadStepsCpu, _loadSteps, _loadStepsCpu);
        }
        bench::keepMemoryMap(screen);
    }

    /// Shows `make`'s scene and returns the work of loading it: making it and making it current
    /// (which runs its `onAddedToStage`), and every step (timers,
    /// the loader's ticks, the frame and its drawing) until it is current, the loading screen is
    /// gone and it has drawn, less the cost of a step that does no loading. The loading screen's
    /// white fades at the end draw every frame at much the same cost and load nothing (but for the
    /// one step that builds the scene), so the median of the steps wholly inside them is that
    /// cost, and the work above it is the loading's; the median of all the steps would be a
    /// loading tick itself where the ticks outnumber the fades' steps. Without a loading screen,
    /// the last screen's steady step is the cost. `_loadSteps` keeps the steps, less that cost.
    template <class Make>
    double open(Make make)
    {
        const auto start = std::chrono::steady_clock::now();
        const double startCpu = base::threadCpuMs();
        base::Ref<velbric::core::Scene> next = make();
        if (!next) {
            return -1;
        }
        const std::string name(next->className());
        // Draw calls count from the scene's entrance: a still screen draws only while it changes.
        _maxDrawCalls = 0;
        _program.game()->setScene(next);  // Its `onAddedToStage` loads, or starts the loading screen.
        next = nullptr;
        const auto* kidora = kidora::Kidora::instance();
        return loaded(start, startCpu, [&] {
            return _program.sceneName() == name && !kidora->loading() && _timed.drew() && _steps.size() > 1;
        });
    }

    /// Runs frames until the current screen's button tagged `tag` takes a touch at (`x`, `y`):
    /// it is shown and touchable, and the hit test there lands on it (a screen's buttons may wait
    /// for its loading, its entrance or a spoken introduction that blinks one button after
    /// another). False when it does not within `kLoadLimit` seconds.
    bool waitForButton(std::string_view tag, float x, float y)
    {
        if (tag.empty()) {
            return true;  // A route that names no button gives its screen a time instead (`Tap::after`).
        }
        const auto takes = [&] {
            const velbric::core::Game* game = _program.game();
            velbric::core::Scene* scene = game != nullptr ? game->scene() : nullptr;
            if (scene == nullptr || game->gpuStage() == nullptr || kidora::Kidora::instance()->loading()) {
                return false;
            }
            const base::Ref<velbric::core::Node> button = scene->getNodeByTag(tag);
            const render::DisplayObject* gpu = button ? button->getGpu() : nullptr;
            for (const render::DisplayObject* hit = game->gpuStage()->hitTest({x, y}); gpu != nullptr && hit != nullptr;
                 hit = hit->parent()) {
                if (hit == gpu) {
                    return true;
                }
            }
            return false;
        };
        frames(kLoadLimit, takes);
        return takes();
    }

    /// Taps (`x`, `y`) on the current screen and returns the work of what it opens, as `open`
    /// does: every step from the tap until a new scene, or a loading screen the tap brought up, is
    /// done and has drawn. Negative when the tap opens nothing within `kLoadLimit`.
    double openByTap(float x, float y)
    {
        const std::string before = _program.sceneName();
        const auto* kidora = kidora::Kidora::instance();
        bool changed = false;
        press(x, y);
        // The finger lifted opens it: the load counts from here.
        const auto start = std::chrono::steady_clock::now();
        const double startCpu = base::threadCpuMs();
        _maxDrawCalls = 0;
        _timed.onEvent(platform::TouchEvent{.phase = platform::TouchPhase::Ended, .x = x, .y = y});
        const double ms = loaded(start, startCpu, [&] {
            changed = changed || kidora->loading() || _program.sceneName() != before;
            return changed && !kidora->loading() && _timed.drew() && _steps.size() > 1;
        });
        return changed ? ms : -1;
    }

    /// Answers every alert up with its first button, as the grown-up holding the tablet taps OK
    /// (the bench's machine has no camera, so a camera screen says so as it opens), and lets a
    /// frame take the panel away.
    void closeAlerts()
    {
        auto& alerts = kidora::Kidora::instance()->alerts();
        if (!alerts.showing()) {
            return;
        }
        while (alerts.showing() && alerts.answer(0)) {
        }
        frames(1.0 / 60);
    }

    /// Puts a finger down on (`x`, `y`) for a frame; `openByTap` lifts it.
    void press(float x, float y)
    {
        _timed.onEvent(platform::TouchEvent{.phase = platform::TouchPhase::Began, .x = x, .y = y});
        frames(1.0 / 60);
    }

    /// Slides a finger from (`x`, `y`) to (`toX`, `toY`) in a quarter of a second.
    void swipe(float x, float y, float toX, float toY)
    {
        press(x, y);
        constexpr int kSteps = 15;
        for (int i = 1; i <= kSteps; ++i) {
            const float t = static_cast<float>(i) / kSteps;
            _timed.onEvent(platform::TouchEvent{
                .phase = platform::TouchPhase::Moved, .x = x + (toX - x) * t, .y = y + (toY - y) * t});
            frames(1.0 / 60);
        }
        _timed.onEvent(platform::TouchEvent{.phase = platform::TouchPhase::Ended, .x = toX, .y = toY});
        frames(1.0 / 60);
    }

    /// Taps (`x`, `y`) on the current screen, for a choice that opens nothing.
    void tap(float x, float y)
    {
        press(x, y);
        _timed.onEvent(platform::TouchEvent{.phase = platform::TouchPhase::Ended, .x = x, .y = y});
        frames(1.0 / 60);
    }

private:
    /// The work of a load begun at `start`: what ran before it (`startCpu`: the CPU clock then),
    /// and the steps until `done`, each less a step's cost without loading (see `open`).
    template <class Done>
    double loaded(std::chrono::steady_clock::time_point start, double startCpu, Done done)
    {
        const double steady = _steadyStep;
        const double steadyCpu = _steadyStepCpu;
        // What ran before the first step (making the scene, leaving the last one) ran inside a
        // frame on the device: it counts as the first step's.
        const double before =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const double beforeCpu = base::threadCpuMs() - startCpu;
        double ms = before;
        _loadCpuMs = beforeCpu;
        _steps.clear();
        _stepsCpu.clear();
        _stepsTraced.clear();
        _fadeSteps.clear();
        _fadeStepsCpu.clear();
        frames(kLoadLimit, done);
        const double base = _fadeSteps.size() >= kFadeSteps ? median(_fadeSteps) : steady;
        const double baseCpu = _fadeStepsCpu.size() >= kFadeSteps ? median(_fadeStepsCpu) : steadyCpu;
        _loadSteps.clear();
        _loadStepsCpu.clear();
        for (std::size_t i = 0; i < _steps.size(); ++i) {
            _loadSteps.push_back(std::max(0.0, _steps[i] - base));
            _loadStepsCpu.push_back(std::max(0.0, _stepsCpu[i] - baseCpu));
            ms += _loadSteps.back();
            _loadCpuMs += _loadStepsCpu.back();
        }
        if (!_loadSteps.empty()) {
            _loadSteps.front() += before;
            _loadStepsCpu.front() += beforeCpu;
        }
        _loadTraced = std::exchange(_stepsTraced, {});
        return ms;
    }

public:
    bool install(int unit)
    {
        auto& installer = kidora::Kidora::instance()->installer();
        if (!installer.installed(unit)) {
            installer.download(unit);
            frames(300, [&] {
                return installer.state(unit) == kidora::menu::UnitState::Installed ||
                       installer.state(unit) == kidora::menu::UnitState::NotInstalled;
            });
        }
        return installer.installed(unit);
    }

    /// From now on, each measurement also prints its `count` slowest frames by the wall clock and
    /// by CPU time, part by part, each beside its median frame.
    void traceSlowest(int count)
    {
        _slowest = count;
        _trace = std::make_unique<render::FrameTrace>();
    }

private:
    struct Traced {
        render::FrameTrace::Frame parts;
        int drawCalls = 0;
    };

    /// One JSON line: the slowest frames of the last measurement by `key` ("wall" or "cpu", whose
    /// times `by` holds; "entrance": those of its first 3 s by CPU time; "load": its load's steps by CPU time, each
    /// less a step's cost without loading, the parts those of the step's frame) and its median one, each with its work
    /// by the wall clock and in CPU time, its parts (wall and CPU ms), the bytes it uploaded and its draw calls.
    void printSlowest(const std::string& screen, const char* key, const std::vector<double>& by,
                      const std::vector<double>& work, const std::vector<double>& cpu)
    {
        if (!_trace || _traced.size() != work.size() || work.empty() || cpu.size() != work.size()) {
            return;
        }
        std::vector<std::size_t> order(work.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return by[a] > by[b]; });
        std::vector<std::size_t> shown(order.begin(),
                                       order.begin() + std::min<std::ptrdiff_t>(_slowest, std::ssize(order)));
        shown.push_back(order[order.size() / 2]);
        std::string line = "{\"screen\": \"" + screen + "\", \"frames\": " + std::to_string(work.size()) +
                           ", \"by\": \"" + key + "\", \"slowest\": [";
        for (std::size_t n = 0; n < shown.size(); ++n) {
            const std::size_t i = shown[n];
            const Traced& t = _traced[i];
            char head[192];
            std::snprintf(head, sizeof head,
                          "%s{\"rank\": %zu, \"work_ms\": %.3f, \"cpu_ms\": %.3f, \"upload_bytes\": %lld, "
                          "\"uploads\": %d, \"draw_calls\": %d",
                          n == 0 ? "" : ", ", n + 1 == shown.size() ? order.size() / 2 + 1 : n + 1, work[i], cpu[i],
                          static_cast<long long>(t.parts.uploadBytes), t.parts.uploads, t.drawCalls);
            line += head;
            for (std::size_t p = 0; p < render::FrameTrace::kParts; ++p) {
                char part[96];
                std::snprintf(part, sizeof part, ", \"%s\": [%.3f, %.3f]", render::FrameTrace::kNames.at(p),
                              t.parts.wallMs.at(p), t.parts.cpuMs.at(p));
                line += part;
            }
            line += "}";
        }
        line += "]}";
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
    [[nodiscard]] int drawCalls() const
    {
        const auto* game = _program.game();
        return game != nullptr && game->painter() != nullptr && _timed.drew() ? game->painter()->frameDrawCalls() : 0;
    }
    /// Seconds to the timer that the device's loop would wake for, or negative.
    [[nodiscard]] double wakeIn() const
    {
        const double wake = _device.nextWake();
        return wake < 0 ? -1 : std::max(0.0, wake - _device.clock().now());
    }
    /// Whether the loading screen is up and turning white or clearing: it loads nothing then.
    [[nodiscard]] static bool whiteFading()
    {
        using Stage = kidora::LoadingScreen::Stage;
        const auto* kidora = kidora::Kidora::instance();
        const kidora::LoadingScreen* screen = kidora != nullptr ? kidora->loadingScreen() : nullptr;
        return screen != nullptr && (screen->stage() == Stage::Whitening || screen->stage() == Stage::Clearing);
    }
    void noteDrawCalls() { _maxDrawCalls = std::max(_maxDrawCalls, drawCalls()); }
    [[nodiscard]] static double median(std::vector<double> s)
    {
        if (s.empty()) {
            return 0;
        }
        std::nth_element(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(s.size() / 2), s.end());
        return s[s.size() / 2];
    }

    platform::sdl::SdlDevice& _device;
    app::Program& _program;
    app::TimedApplication _timed;
    int _maxDrawCalls = 0;
    int _presented = 0;                 // Frames drawn and presented since the measurement began.
    std::vector<double> _steps;         // Milliseconds of each whole step.
    std::vector<double> _fadeSteps;     // Those of them wholly inside a loading screen's white fades.
    std::vector<double> _loadSteps;     // The last load's steps, less a step's cost without loading.
    std::vector<double> _loadStepsCpu;  // Their CPU, less a step's CPU without loading.
    std::vector<double> _stepsCpu;      // The main thread's CPU milliseconds of each.
    std::vector<double> _fadeStepsCpu;  // Those of the white fades' steps.
    double _steadyStep = 0;             // The median step of the last screen measured.
    double _steadyStepCpu = 0;          // Its median CPU.
    double _loadCpuMs = -1;             // The last load's work in the main thread's CPU time.
    std::unique_ptr<render::FrameTrace> _trace;
    std::vector<Traced> _traced;       // One a frame of `_timed.samples()`, while tracing.
    std::vector<Traced> _stepsTraced;  // One a step of `_steps`, while tracing (empty for a step without a frame).
    std::vector<Traced> _loadTraced;   // Those of the last load's steps.
    int _slowest = 0;
};

/// Stores a page of each of `feelings` in unit 4's journal folder of `storage`, as the booth and
/// the editor leave one: the blank snapshot of a device without a camera and three stickers.
void storePages(const fs::path& storage, const std::vector<std::string_view>& feelings)
{
    if (feelings.empty()) {
        return;
    }
    const fs::path folder = storage / "unit4.journal";
    fs::create_directories(folder);
    std::uint64_t stamp = 1;
    for (const std::string_view feeling : feelings) {
        units::unit4::journal::FeelingPage page(folder.string(), std::string(feeling));
        page.setPhoto(units::shared::CameraCountdown::blank(480, 360));
        for (std::size_t box = 0; box < units::unit4::journal::FeelingPage::kStickers; ++box) {
            page.setSticker(box, "sticker_" + std::string(feeling) + "_0" + std::to_string(box + 1));
        }
        page.save(stamp++);
    }
}

std::vector<std::string> parseList(const char* list)
{
    std::vector<std::string> items;
    for (std::string_view rest = list; !rest.empty();) {
        const auto comma = rest.find(',');
        items.emplace_back(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return items;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<double> marks{bench::msSinceLaunch()};  // Process start and dynamic loading.
    base::tuneAllocator();                              // As the program's main does.
    std::vector<int> units;
    std::vector<std::string> screens;  // Empty: all.
    double seconds = 10;
    int slowest = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        if (option == "--units") {
            for (const std::string& unit : parseList(argv[i + 1])) {
                units.push_back(std::atoi(unit.c_str()));
            }
        } else if (option == "--screens") {
            screens = parseList(argv[i + 1]);
        } else if (option == "--seconds") {
            seconds = std::atof(argv[i + 1]);
        } else if (option == "--slowest") {
            slowest = std::atoi(argv[i + 1]);
        }
    }
    if (units.empty()) {
        for (int u = 0; u < kidora::menu::UnitInstaller::kUnits; ++u) {
            units.push_back(u);
        }
    }
    const auto wanted = [&](std::string_view screen) {
        return screens.empty() || std::find(screens.begin(), screens.end(), screen) != screens.end();
    };
    const fs::path storage = fs::temp_directory_path() / ("kidora-speed-" + std::to_string(::getpid()));
    int status = 0;
    try {
        app::Options options;
        options.storage = storage.string();
        options.contentServer = app::defaultContentServer();
        platform::sdl::SdlDevice device({.width = 1024, .height = 768, .storageFolder = options.storage});
        marks.push_back(bench::msSinceLaunch());
        app::Program program(device, options);
        marks.push_back(bench::msSinceLaunch());
        Bench bench(device, program);
        bench.startUp(marks);
        if (slowest > 0) {
            bench.traceSlowest(slowest);
        }
        bench.frames(8);  // The splash and the catalogue's entrance.
        bench.measure("catalogue", seconds);
        auto* kidora = kidora::Kidora::instance();
        for (const int unit : units) {
            const kidora::UnitShell* row = kidora->unit(unit);
            if (row == nullptr || row->menu == nullptr || !bench.install(unit)) {
                std::printf("{\"screen\": \"unit %d\", \"error\": \"not installed\"}\n", unit);
                status = 1;
                continue;
            }
            const double menuMs = bench.open([&] { return row->menu(false); });
            if (wanted("menu")) {
                bench.measure("unit " + std::to_string(unit) + " menu", seconds, menuMs);
            } else {
                bench.frames(1);
            }
            const std::string name = "unit " + std::to_string(unit) + " ";
            // As a menu button's tap does: its line and the fade to white give the loading
            // screen's page half a second at the least to be read ahead.
            const auto activity = [&](std::string_view tag) {
                kidora::LoadingScreen::readAhead();
                bench.frames(0.5);
                return bench.open([&] { return row->activity(tag); });
            };
            for (const std::string_view tag : kMenuTags) {
                if (!wanted(tag)) {
                    continue;
                }
                const double ms = activity(tag);
                if (ms >= 0) {
                    bench.measure(name + std::string(tag), seconds, ms);
                }
            }
            for (const Route& route : routes()) {
                const bool named = std::any_of(route.taps.begin(), route.taps.end(),
                                               [&](const Tap& tap) { return !screens.empty() && wanted(tap.screen); });
                if (route.unit != unit || !(wanted(route.from) || named)) {
                    continue;
                }
                storePages(storage, route.pages);
                if (activity(route.from) < 0) {
                    continue;
                }
                bench.frames(1);  // The activity's entrance, before its taps are taken.
                for (const Tap& tap : route.taps) {
                    bench.frames(tap.after);
                    bench.closeAlerts();
                    if (tap.stays) {
                        if (tap.swipeTo) {
                            bench.swipe(tap.x, tap.y, tap.swipeTo->first, tap.swipeTo->second);
                        } else {
                            bench.tap(tap.x, tap.y);
                        }
                        if (!tap.screen.empty()) {
                            bench.frames(tap.settle);
                            bench.measure(name + std::string(tap.screen), seconds);
                        }
                        continue;
                    }
                    const bool ready = bench.waitForButton(tap.button, tap.x, tap.y);
                    const double ms = ready ? bench.openByTap(tap.x, tap.y) : -1;
                    if (ms < 0) {
                        std::printf("{\"screen\": \"%s%s\", \"error\": \"%s\"}\n", name.c_str(),
                                    std::string(tap.screen).c_str(),
                                    ready ? "the tap opened nothing" : "its button never took a touch there");
                        status = 1;
                        break;
                    }
                    // What the tap opened says at once that it has no camera here: answered as
                    // it comes, so the screen is measured as the child plays it.
                    bench.closeAlerts();
                    if (tap.screen.empty()) {
                        bench.frames(Bench::kPassing);
                    } else {
                        bench.measure(name + std::string(tap.screen), seconds, ms);
                    }
                }
                bench.closeAlerts();  // Nothing a route opened stays up over the next screen.
            }
        }
        status = std::max(status, base::log::errorCount() > 0 ? 1 : 0);
    } catch (const std::exception& e) {
        base::log::write(base::log::Level::Error, e.what());
        status = 1;
    }
    std::error_code ignored;
    fs::remove_all(storage, ignored);
    return status;
}
