#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec4.hpp>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/Log.h"
#include "kidora/Kidora.h"
#include "render/FrameTrace.h"
#include "render/View3D.h"
#include "units/shared/RunMemory.h"
#include "units/support/DriveStage.h"
#include "units/unit9/activity/Activity.h"
#include "units/unit9/activity/shapefacts/Shapefacts.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/Game.h"
#include "velbric/ui/Button.h"

namespace {

using units::unit9::activity::Activity;
using units::unit9::activity::shapefacts::Shapefacts;
using Phase = Shapefacts::Phase;

/// Unit 9's shape facts played by touches on the simulated device, on the unit's built content,
/// from the workshop's book button.
class ShapefactsPlay : public units_testing::DriveStage {
protected:
    void start(const char* language = "en", bool link = true)
    {
        units::shared::RunMemory::resetAll();
        if (link) {
            ASSERT_TRUE(DriveStage::link(9));  // the member, not the flag
        }
        startProgram({.seed = 5, .language = language, .drawFrames = false});
        run("open 9 activity");
        ASSERT_TRUE(hubReady());
        run("wait 16");  // the workshop's first tour
    }
    static Activity* hub() { return dynamic_cast<Activity*>(current()); }
    static Shapefacts& facts() { return dynamic_cast<Shapefacts&>(*current()); }
    [[nodiscard]] double now() { return run("wait 0")["time"].get<double>(); }
    void waitUntil(double time) { run("wait " + std::to_string(std::max(0.0, time - now()))); }
    bool hubReady()
    {
        return waitFor(
            [] { return hub() != nullptr && current()->touchable() && !kidora::Kidora::instance()->loading(); }, 20);
    }
    /// Carries the shape's blueprint to the bench and opens its facts by the book.
    void openFacts(const std::string& shape)
    {
        for (int tries = 0; tries < 6 && !onBench(shape); ++tries) {
            int at = -1;
            for (int i = 0; i < 4 && at < 0; ++i) {
                if (hub()->screen(i).group && hub()->screen(i).group->getNodeByTag(shape, false)) {
                    at = i;
                }
            }
            ASSERT_GE(at, 0) << "a workbench holds the " << shape << "'s blueprint";
            if (at != hub()->current()) {
                swipe(at > hub()->current() ? -500 : 300);
                run("wait 1.5");
            } else {
                tapNode(*hub()->screen(at).group->getNodeByTag(shape, false));
                run("wait 1.7");  // the carry, after the shape that lay there has gone
            }
        }
        ASSERT_TRUE(onBench(shape)) << shape;
        tapNode(*hub()->screen(hub()->current()).icons->icon_book());
        ASSERT_TRUE(waitFor([] { return dynamic_cast<Shapefacts*>(current()) != nullptr; }, 5)) << shape;
        EXPECT_EQ(facts().shape(), shape);
    }
    static bool onBench(const std::string& tag)
    {
        const auto& bench = hub()->screen(hub()->current()).bench;
        return bench && bench->tag() == tag && bench->x() == Activity::kBenchX;
    }
    void swipe(float dx) { stroke(600, 330, 600 + dx, 330, 8, 0.02); }
    static std::vector<velbric::core::Node*> unpressed()
    {
        std::vector<velbric::core::Node*> out;
        const auto& group = facts().corners();
        for (int i = 0; group && i < group->nodeCount(); ++i) {
            auto& corner = dynamic_cast<velbric::core::NodeGroup&>(group->getNodeAt(i));
            if (corner.nodeCount() > 1 && corner.getNodeAt(1).touchable()) {
                out.push_back(&corner.getNodeAt(1));
            }
        }
        return out;
    }
    bool cornersShown()
    {
        return waitFor([] { return facts().corners() && facts().corners()->alpha() == 1 && !unpressed().empty(); }, 90);
    }
    /// The time of the last time `id` was heard, from the log of `ids` and `times`, or -1.
    static double lastAt(const std::vector<std::string>& ids, const std::vector<double>& times, const std::string& id)
    {
        double at = -1;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] == id) {
                at = times[i];
            }
        }
        return at;
    }
    bool modelShown()
    {
        return waitFor([] { return facts().loader() != nullptr; }, 90);
    }
    static bool viewDrawsNothing() { return !velbric::core::Game::instance()->view3d().showsGeometry(); }
};

class ShapefactsLanguages : public ShapefactsPlay, public testing::WithParamInterface<const char*> {};

TEST_P(ShapefactsLanguages, TheCubesCornersByTouchesThenItsModelTheSpinAndTheFarewellBackToTheBench)
{
    start(GetParam());
    openFacts("cube");
    ASSERT_TRUE(cornersShown());
    EXPECT_EQ(facts().phase(), Phase::Corners);
    EXPECT_EQ(unpressed().size(), 8u);
    heard();
    for (int i = 0; i < 8; ++i) {
        tapNode(*unpressed().front());
        run("wait 0.3");
    }
    const double lastPress = now() - 0.3;
    std::vector<double> times;
    const auto ids = heard(&times);
    const std::vector<std::string> notes{"sfx_xylophone_c", "sfx_xylophone_e", "sfx_xylophone_f", "sfx_xylophone_g",
                                         "sfx_xylophone_h", "sfx_xylophone_a", "sfx_xylophone_b", "sfx_xylophone_d"};
    std::vector<std::string> played;
    for (const auto& id : ids) {
        if (id.starts_with("sfx_xylophone")) {
            played.push_back(id);
        }
    }
    EXPECT_EQ(played, notes) << "the notes climb with the taps";
    EXPECT_TRUE(has(ids, "mvo_sw10_corners"));
    EXPECT_EQ(facts().pointsClicked(), 8u);
    const int stoppedAt = facts().animation()->frameIndex();
    waitUntil(lastPress + 2.4);
    EXPECT_EQ(facts().animation()->frameIndex(), stoppedAt) << "the drawing waits 2.5 s after the last press";
    waitUntil(lastPress + 2.6);
    EXPECT_GT(facts().animation()->frameIndex(), stoppedAt);

    ASSERT_TRUE(modelShown());
    const double model = now();
    shot(std::string("shapefacts_cube_model_") + GetParam());
    EXPECT_FALSE(viewDrawsNothing());
    const auto& hand = facts().commonLayout()->hand();
    waitUntil(model + 1.9);
    EXPECT_TRUE(hand->visible());
    const glm::mat4 beforeSwings = facts().spin().transform();
    waitUntil(model + 2.5);
    EXPECT_NE(facts().spin().transform(), beforeSwings) << "the swings begin at the hand's tap, 2 s in";
    waitUntil(model + 7.2);
    EXPECT_EQ(hand->alpha(), 0) << "the swings end at 7 s";
    const glm::mat4 still = facts().spin().transform();
    run("wait 0.5");
    EXPECT_EQ(facts().spin().transform(), still);

    // A drag of 100 units to the right turns it -30 degrees about the vertical axis.
    stroke(300, 600, 400, 600, 10, 1.0 / 60);
    run("wait 0.1");
    EXPECT_FALSE(facts().showModelScript()) << "a touch ends the demonstration";
    const glm::mat4 turn = facts().spin().transform() * glm::inverse(still);
    EXPECT_NEAR(turn[0][0], std::cos(glm::radians(-30.0f)), 0.02);
    EXPECT_NEAR(turn[2][0], std::sin(glm::radians(-30.0f)), 0.02);
    const double touched = now();

    // Untouched now: the prompt 10 s after the touch, the farewell 10 s after its end, the hub.
    heard();
    waitUntil(touched + 10.2);
    EXPECT_TRUE(has(heard(), "vo_sw12_spintheshape"));
    ASSERT_TRUE(waitFor([] { return dynamic_cast<Shapefacts*>(current()) == nullptr; }, 20));
    std::vector<double> at;
    const auto end = heard(&at);
    ASSERT_TRUE(has(end, "vo_sw12_letsexploresomethingelse"));
    ASSERT_TRUE(hubReady());
    EXPECT_TRUE(onBench("cube")) << "the hub comes back with the cube on its bench";
    EXPECT_TRUE(viewDrawsNothing());
}

INSTANTIATE_TEST_SUITE_P(Languages, ShapefactsLanguages, testing::Values("en", "es"));

TEST_F(ShapefactsPlay, TenVisitsToTheSpinningSphereLeaveObjectsTexturesAndOpenFilesLevel)
{
    start();
    nlohmann::ordered_json first;
    for (int visit = 0; visit < 10; ++visit) {
        openFacts("sphere");
        ASSERT_TRUE(modelShown());
        run("wait 4");  // the swings turn it
        stroke(300, 600, 420, 560, 6, 1.0 / 60);
        tapNode(*facts().commonLayout()->back());
        ASSERT_TRUE(hubReady());
        run("wait 2");
        const auto stats = units_testing::settledStats(*driver);
        if (visit == 0) {
            first = stats;  // the first visit fills what is kept for the run
            continue;
        }
        for (const char* figure : {"objects", "texture_bytes", "open_files"}) {
            EXPECT_EQ(stats[figure], first[figure]) << figure << " after visit " << visit + 1;
        }
    }
}

TEST_F(ShapefactsPlay, TheModelsPicturesAreSentBeforeItComesSoItsFrameCopiesNone)
{
    start();
    openFacts("sphere");
    // Frame by frame to the one the model comes in: its pictures were read ahead and sent as
    // their reading ended, so that frame copies no pixels on the application's thread. The
    // simulated clock may outrun a busy machine's disk: while a reading runs, it waits for it as
    // the real seconds before the model would.
    render::FrameTrace trace;
    render::FrameTrace::Frame frame;
    for (int step = 0; step < 60 * 30 && !facts().loader(); ++step) {
        for (int ms = 0; ms < 10000 && facts().readingModelPictures(); ++ms) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        (void)trace.take();
        run("wait " + std::to_string(1.0 / 60));
        frame = trace.take();
    }
    ASSERT_TRUE(facts().loader());
    EXPECT_EQ(frame.uploadBytes, 0) << frame.uploads << " uploads";
}

TEST_P(ShapefactsLanguages, EveryShapeReachesItsModelWithItsMeshesAndCamera)
{
    start(GetParam());
    const std::map<std::string, std::size_t> meshes{
        {"sphere", 1}, {"cylinder", 2}, {"cone", 2}, {"pyramid", 2}, {"prism", 1}};
    for (const auto& [shape, count] : meshes) {
        openFacts(shape);
        bool corners = false;
        const bool reached = waitFor(
            [&] {
                if (facts().loader()) {
                    return true;
                }
                if (!unpressed().empty() && facts().corners()->alpha() == 1) {
                    corners = true;
                    tapNode(*unpressed().front());
                }
                return false;
            },
            120);
        ASSERT_TRUE(reached) << shape;
        EXPECT_EQ(corners, shape == "cone" || shape == "pyramid" || shape == "prism") << shape;
        if (shape == "sphere") {
            EXPECT_EQ(facts().animation()->frameIndex(), 0) << "the sphere's drawing never plays";
        }
        EXPECT_EQ(facts().loader()->children().size(), count) << shape;
        const auto& camera = velbric::core::Game::instance()->view3d().cameraPosition();
        EXPECT_EQ(camera, shape == "pyramid" ? glm::vec3(500, 200, 80) : glm::vec3(100, 100, 100)) << shape;
        run("wait 2");
        shot("shapefacts_" + shape + "_model_" + GetParam());
        tapNode(*facts().commonLayout()->back());
        ASSERT_TRUE(hubReady()) << shape;
        EXPECT_TRUE(viewDrawsNothing()) << shape;
    }
}

/// The screen's sounds are decoded on workers each ahead of its turn, none on its first play and
/// none long before: when each was first seen handed to a worker, and when each was first heard.
class ShapefactsLines : public ShapefactsPlay {
protected:
    /// Runs the program a tenth of a second at a time while the facts show, until `done` holds.
    void watch(const std::function<bool()>& done, double seconds)
    {
        for (double t = 0; t < seconds && dynamic_cast<Shapefacts*>(current()) != nullptr && !done(); t += 0.1) {
            look();
            run("wait 0.1");
            std::vector<double> times;
            const auto ids = heard(&times);
            for (std::size_t i = 0; i < ids.size(); ++i) {
                heardAt.try_emplace(ids[i], times[i]);
            }
        }
    }
    void look()
    {
        const double time = now();
        for (const auto& asset : facts().data().getAudios()) {
            const auto& audio = dynamic_cast<const velbric::assets::Audio&>(*asset);
            if (!audio.streaming()) {
                lines.insert(audio.id());
            }
            if (audio.decodedAside()) {
                handedAt.try_emplace(audio.id(), time);
            }
        }
    }
    std::map<std::string, double> handedAt;  ///< Sound, the time it was first seen decoded aside.
    std::map<std::string, double> heardAt;   ///< Sound, the time it was first heard.
    std::set<std::string> lines;             ///< The facts' sounds played from memory.
};

TEST_F(ShapefactsLines, EveryLineIsDecodedAheadOfItsTurnAndTheLaterOnesOnlyAsTheirTurnComesNear)
{
    struct Case {
        const char* shape;
        bool touches;                    // the corners tapped and the model turned, or left to the helping hand
        std::vector<std::string> later;  // not decoded as the screen shows
    };
    const Case cases[] = {
        {"cube",
         true,
         {"vo_sw10_moreedges", "sfx_xylophone_c", "mvo_sw10_corners", "vo_sw10_cube_terrificspinthecube",
          "vo_sw11_letmehelp", "vo_sw12_spintheshape", "vo_sw12_letsexploresomethingelse"}},
        {"pyramid", false, {"vo_sw10_pyramid_corners", "sfx_xylophone_h", "vo_sw11_letmehelp", "vo_sw12_spintheshape"}},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        handedAt.clear();
        heardAt.clear();
        openFacts(c.shape);
        heard();
        look();
        const double shown = now();
        for (const std::string& id : c.later) {
            EXPECT_FALSE(handedAt.contains(id)) << id << " is decoded as the screen shows";
        }
        if (c.touches) {
            watch([] { return facts().corners() && facts().corners()->alpha() == 1 && !unpressed().empty(); }, 90);
            while (!unpressed().empty()) {
                tapNode(*unpressed().front());
                watch([] { return false; }, 0.3);
            }
            watch([] { return facts().loader() != nullptr; }, 60);
            run("wait 7.5");  // the demonstration
            stroke(300, 600, 400, 600, 10, 1.0 / 60);
        }
        watch([] { return false; }, 200);  // to the farewell and the workshop
        ASSERT_TRUE(hubReady());
        EXPECT_TRUE(heardAt.contains("vo_sw12_letsexploresomethingelse"));
        EXPECT_EQ(heardAt.contains("vo_sw11_letmehelp"), !c.touches);
        for (const auto& [id, at] : heardAt) {
            if (!lines.contains(id)) {
                continue;
            }
            ASSERT_TRUE(handedAt.contains(id)) << id << " was decoded on its first play";
            // Handed as the screen was made a second before it showed, or a second ahead at least.
            if (handedAt[id] > shown) {
                EXPECT_GE(at - handedAt[id], 1) << id << " was decoded just before its turn";
            }
        }
    }
}

TEST_F(ShapefactsPlay, AnIdleChildHearsTheCornersThenTheHandPressesThemUntilATap)
{
    start();
    openFacts("pyramid");
    // The ladder counts from the moment the corners begin to fade in.
    ASSERT_TRUE(waitFor([] { return facts().corners() && facts().corners()->visible(); }, 90));
    const double shown = now();
    heard();
    waitUntil(shown + 14.8);
    EXPECT_FALSE(has(heard(), "vo_sw10_pyramid_corners"));
    waitUntil(shown + 15.2);
    EXPECT_TRUE(has(heard(), "vo_sw10_pyramid_corners")) << "the line at 15 s";
    EXPECT_LT(facts().corners()->getNodeAt(0).alpha(), 1) << "the unpressed corners flash";
    const double lineEnd = shown + 15 + facts().data().audio_vo_sw10_pyramid_corners()->duration();
    waitUntil(lineEnd + 9.8);
    EXPECT_FALSE(has(heard(), "vo_sw11_letmehelp"));
    waitUntil(lineEnd + 10.2);
    EXPECT_TRUE(has(heard(), "vo_sw11_letmehelp")) << "the hand 10 s after the line";
    EXPECT_EQ(facts().corners()->getNodeAt(0).alpha(), 1) << "the flashes end shown";
    ASSERT_TRUE(waitFor([] { return facts().pointsClicked() == 1; }, 3));
    const double first = now();
    ASSERT_TRUE(waitFor([] { return facts().pointsClicked() == 2; }, 3));
    EXPECT_NEAR(now() - first, 2.17, 0.15) << "the hand presses about 2.2 s apart";
    // A tap stops the hand; the ladder starts again, 10 s to the line.
    tapNode(*unpressed().front());
    const double tapped = now();
    EXPECT_EQ(facts().pointsClicked(), 3u);
    run("wait 3");
    EXPECT_EQ(facts().pointsClicked(), 3u) << "the hand stopped";
    heard();
    waitUntil(tapped + 10.2);
    EXPECT_TRUE(has(heard(), "vo_sw10_pyramid_corners"));
}

TEST_F(ShapefactsPlay, CornersFinishedDuringTheFirstLineBringNoHelpLater)
{
    start();
    openFacts("cone");
    ASSERT_TRUE(cornersShown());
    const double lineAt = now() + 15;
    waitUntil(lineAt + 0.3);  // the line plays
    ASSERT_TRUE(has(heard(), "vo_sw10_cone_nowtaponpointed"));
    tapNode(*unpressed().front());
    EXPECT_TRUE(has(heard(), "mvo_sw10_cone_ouch"));
    // Where the line would have ended, before the model comes, no helping hand waits.
    waitUntil(lineAt + facts().data().audio_vo_sw10_cone_nowtaponpointed()->duration() + 0.2);
    ASSERT_FALSE(facts().loader());
    EXPECT_FALSE(facts().cornerIdle().running()) << "the line's end armed the ladder again";
    ASSERT_TRUE(modelShown());
    run("wait 12");
    EXPECT_FALSE(has(heard(), "vo_sw11_letmehelp"));
}

TEST_F(ShapefactsPlay, BackInEveryPhaseLeadsToTheHubAndTheViewDrawsNothing)
{
    start();
    // Introduction, drawing, corners (with a corner tapped during the fade), model.
    const std::vector<double> after{1, 14, -1, -2};
    for (const double wait : after) {
        openFacts("cube");
        if (wait > 0) {
            run("wait " + std::to_string(wait));
        } else if (wait == -1) {
            ASSERT_TRUE(cornersShown());
        } else {
            ASSERT_TRUE(cornersShown());
            while (!unpressed().empty()) {
                tapNode(*unpressed().front());
            }
            ASSERT_TRUE(modelShown());
            run("wait 3");  // the swings turn it
        }
        const Phase phase = facts().phase();
        tapNode(*facts().commonLayout()->back());
        if (wait == -1) {
            run("wait 0.1");
            tapNode(*unpressed().front());  // ignored: the fade goes on
            EXPECT_EQ(facts().pointsClicked(), 0u);
        }
        ASSERT_TRUE(hubReady()) << static_cast<int>(phase);
        EXPECT_TRUE(onBench("cube"));
        EXPECT_TRUE(viewDrawsNothing());
    }
}

TEST_F(ShapefactsPlay, ABrokenModelShowsNothingAndThePhaseStillEndsWithItsFarewell)
{
    linkWithout(9, "cube_obj");
    const auto folder = storage / "unit9" / "data" / "activity" / "shapefacts";
    for (const char* l : {"en", "es"}) {
        std::ofstream(folder / (std::string("cube_obj_") + l + ".obj")) << "v 0 0 0\nf 1 2 7\n";
    }
    start("en", false);
    openFacts("cube");
    ASSERT_TRUE(cornersShown());
    while (!unpressed().empty()) {
        tapNode(*unpressed().front());
    }
    ASSERT_TRUE(modelShown());
    const double model = now();
    EXPECT_TRUE(facts().loader()->children().empty());
    EXPECT_TRUE(viewDrawsNothing());
    // Untouched: the prompt at 16 s, the farewell 10 s after its end, the fade 2 s later.
    heard();
    waitUntil(model + 15.8);
    EXPECT_FALSE(has(heard(), "vo_sw12_spintheshape"));
    waitUntil(model + 16.2);
    EXPECT_TRUE(has(heard(), "vo_sw12_spintheshape"));
    const double farewell = model + 16 + facts().data().audio_vo_sw12_spintheshape()->duration() + 10;
    waitUntil(farewell - 0.2);
    EXPECT_FALSE(has(heard(), "vo_sw12_letsexploresomethingelse"));
    waitUntil(farewell + 0.2);
    EXPECT_TRUE(has(heard(), "vo_sw12_letsexploresomethingelse"));
    waitUntil(farewell + 1.9);
    EXPECT_EQ(facts().alpha(), 1);
    waitUntil(farewell + 2.2);
    EXPECT_LT(facts().alpha(), 1) << "the fade 2 s after the farewell";
    ASSERT_TRUE(waitFor([] { return dynamic_cast<Shapefacts*>(current()) == nullptr; }, 5));
    EXPECT_TRUE(hubReady());
}

}  // namespace

namespace {

/// A file of the facts lost or cut short: standard error names it, and Back leads to the hub.
TEST_F(ShapefactsPlay, AMissingOrCutShortFileIsNamedAndBackLeadsToTheHub)
{
    expectCaughtErrors();
    struct Case {
        const char* file;
        bool cutShort;
    };
    // The last, a line of the model's, is checked as the screen starts.
    const Case cases[] = {
        {"shapefacts.dat", false},  {"shapefacts__2d_anim_cube_0.pag", true}, {"shapefacts_textures_0.pag", false},
        {"cube_obj_en.obj", false}, {"vo_sw12_spintheshape_en.ogg", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        linkWithout(9, c.file);
        const auto folder = storage / "unit9" / "data" / "activity" / "shapefacts";
        if (c.cutShort) {
            std::ifstream in(
                std::filesystem::path(KIDORA_CONTENT_DIR) / "unit9" / "data" / "activity" / "shapefacts" / c.file,
                std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::ofstream(folder / c.file, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
        }
        start("en", false);
        testing::internal::CaptureStderr();
        std::string errors;  // what the frame loop caught
        base::log::setErrorHook([&errors](std::string_view text) { errors += std::string(text) + "\n"; });
        tapNode(*hub()->screen(0).group->getNodeByTag("cube", false));
        driver->command("wait 1.7");
        tapNode(*hub()->screen(0).icons->icon_book());
        for (int i = 0; i < 10 && hub() != nullptr; ++i) {
            driver->command("wait 0.5");  // the switch, unless the facts cannot be read
        }
        // On to the model, pressing the corners as they come, or until nothing more opens.
        for (int i = 0; i < 120 && dynamic_cast<Shapefacts*>(current()) != nullptr && !facts().loader(); ++i) {
            if (!unpressed().empty() && facts().corners()->alpha() == 1) {
                tapNode(*unpressed().front());
            }
            driver->command("wait 0.5");
        }
        for (int i = 0; i < 10 && hub() == nullptr; ++i) {
            driver->command("key back");
            driver->command("wait 2");
        }
        const std::string said = testing::internal::GetCapturedStderr() + errors;
        base::log::setErrorHook(nullptr);
        EXPECT_NE(said.find(c.file), std::string::npos) << "standard error names the file:\n" << said;
        for (int i = 0; i < 40 && !(hub() != nullptr && current()->touchable()); ++i) {
            driver->command("wait 0.5");  // a caught error answers not ok
        }
        EXPECT_TRUE(hub() != nullptr && current()->touchable());
        EXPECT_TRUE(viewDrawsNothing());
        stopProgram();
    }
}

}  // namespace
