#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/SimulatedPhotoLibrary.h"
#include "units/shared/RunMemory.h"
#include "units/support/DriveStage.h"
#include "units/unit10/activity/Activity.h"
#include "units/unit10/menu/Menu.h"
#include "velbric/assets/Animation.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace {

using units::unit10::activity::Activity;
using units::unit10::menu::Menu;

Activity* painting()
{
    return dynamic_cast<Activity*>(units_testing::DriveStage::current());
}

struct Stamp {
    std::string id;
    int x;
    int y;
    bool operator==(const Stamp&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Stamp& s)
{
    return out << s.id << " (" << s.x << ", " << s.y << ")";
}

/// The stamps on the canvas shown, lowest first.
std::vector<Stamp> stamps()
{
    std::vector<Stamp> out;
    const auto& group = *painting()->canvas().patterns();
    for (int i = 0; i < group.nodeCount(); ++i) {
        const auto& node = static_cast<const velbric::ui::AnimationNode&>(group.getNodeAt(i));
        out.push_back({node.animation()->id(), static_cast<int>(node.x()), static_cast<int>(node.y())});
    }
    return out;
}

/// Only the painting's own lines, in order.
std::vector<std::string> lines(const std::vector<std::string>& ids)
{
    std::vector<std::string> out;
    std::ranges::copy_if(ids, std::back_inserter(out),
                         [](const std::string& id) { return id.starts_with("vo_ex") || id.starts_with("vo_nb7"); });
    return out;
}

/// Unit 10's pattern painting played by touches on the simulated device, from the unit's menu, on
/// the unit's built content.
class PatternsPlay : public units_testing::DriveStage {
protected:
    void SetUp() override
    {
        DriveStage::SetUp();
        units::shared::RunMemory::resetAll();
        ASSERT_TRUE(link(10));
    }
    void start(const std::string& language)
    {
        startProgram({.seed = 3, .language = language, .drawFrames = false});
        run("open 10");
    }
    /// Taps the menu's painting button (lit) until the painting shows and takes touches.
    void enter()
    {
        ASSERT_TRUE(openFromMenu("activity", [] { return painting() != nullptr; }))
            << "the menu's activity button opens the painting";
        ASSERT_TRUE(waitFor(settled, 30));
    }
    void home()
    {
        run("tap @common_home");
        ASSERT_TRUE(waitFor([] { return dynamic_cast<Menu*>(current()) != nullptr && current()->touchable(); }, 10))
            << "home leads to the unit's menu";
    }
    /// A finger down at (x1, y) and moved to (x2, y) in one move.
    void sweep(int x1, int x2, int y)
    {
        run("down 1 " + std::to_string(x1) + " " + std::to_string(y));
        run("move 1 " + std::to_string(x2) + " " + std::to_string(y));
        run("up 1");
    }
    static const auto& left() { return *painting()->main()->menu()->left(); }
    static const auto& right() { return *painting()->main()->menu()->right(); }
    /// Taps `button` and lets its line be said.
    void press(const velbric::core::Node& button)
    {
        tapNode(button);
        run("wait 0.5");
    }
    void press(const base::Ref<velbric::ui::Button>& button) { press(*button); }
};

TEST_F(PatternsPlay, TheTutorialShowsTheToolsThenAStrokeStampsThePicturesInTurnOnFourCanvasesKeptForTheRun)
{
    start("en");
    enter();
    EXPECT_TRUE(painting()->guide().tutorialPlaying());
    EXPECT_TRUE(drawn("common_skip"));
    EXPECT_FALSE(drawn("common_home")) << "only skip shows during the tutorial";
    EXPECT_FALSE(painting()->main()->touchable());
    shot("patterns_tutorial_en");
    ASSERT_TRUE(waitFor([] { return !painting()->guide().tutorialPlaying(); }, 60));
    ASSERT_TRUE(waitFor([] { return painting()->guide().handWalking(); }, 1)) << "then the hand walks to help";
    ASSERT_TRUE(waitFor([] { return !painting()->guide().handWalking(); }, 10));
    const std::vector<std::string> tutorial{"vo_ex1_drawpatt1", "vo_ex1_drawpatt2", "vo_ex1_drawpatt3",
                                            "vo_ex1_drawpatt4", "vo_ex1_drawpatt5", "vo_nb7_ifyouneedhelp"};
    EXPECT_EQ(lines(heard()), tutorial);
    EXPECT_TRUE(drawn("common_home"));
    EXPECT_TRUE(drawn("common_help"));
    EXPECT_TRUE(painting()->main()->touchable());

    // The drums start on a friend, a toy and a boat; one move of 250 units lays five stamps.
    sweep(100, 350, 400);
    const std::vector<Stamp> first{{"icon_mippo_face", 100, 400},
                                   {"icon_ball", 160, 400},
                                   {"icon_sail_boat", 220, 400},
                                   {"icon_mippo_face", 280, 400},
                                   {"icon_ball", 340, 400}};
    EXPECT_EQ(stamps(), first);
    tapAt(500, 600);
    EXPECT_EQ(stamps().back(), (Stamp{"icon_sail_boat", 500, 600})) << "a new stroke goes on with the cycle";
    press(left().cleaning());
    EXPECT_TRUE(stamps().empty());
    tapAt(500, 600);
    EXPECT_EQ(stamps().back().id, "icon_mippo_face") << "clear does not start the cycle over";

    // The big brush lays its large pictures 100 apart, from the first picture again.
    press(left().large_brush());
    sweep(300, 520, 650);
    const std::vector<Stamp> large{
        {"icon_mippo_face_large", 300, 650}, {"icon_ball_large", 400, 650}, {"icon_sail_boat_large", 500, 650}};
    const auto afterLarge = stamps();
    ASSERT_GE(afterLarge.size(), 3U);
    EXPECT_EQ(std::vector<Stamp>(afterLarge.end() - 3, afterLarge.end()), large);

    // A tap on the middle drum rolls it on to the toy car, and the brush takes it at once.
    auto& drum = *painting()->rollers()[1];
    tapNode(drum);  // its middle is its window's, where the tutorial's hand points
    EXPECT_EQ(drum.choice(), 5);
    run("wait 0.5");
    tapAt(700, 300);
    tapAt(740, 300);
    EXPECT_EQ(stamps().back(), (Stamp{"icon_toy_car_large", 740, 300}));
    // A swipe on a drum rolls it one picture on, however far the finger goes.
    auto& last = *painting()->rollers()[2];
    const auto [dx, dy] = centre(last);
    stroke(dx, dy + 20, dx, dy - 120, 6, 0.02);
    EXPECT_EQ(last.choice(), 9);
    EXPECT_EQ(last.getPattern(true)->id(), "icon_steam_boat");
    shot("patterns_painted_en");

    // The eraser takes the topmost stamp under the finger at each touch event: a tap's touch-down
    // takes the toy car, its lift the Mippo under it, and a tap where nothing lies takes nothing.
    const std::size_t before = stamps().size();
    press(left().erase());
    tapAt(720, 300);
    EXPECT_EQ(stamps().size(), before - 2);
    EXPECT_EQ(stamps().back().id, "icon_sail_boat_large");
    tapAt(720, 300);
    EXPECT_EQ(stamps().size(), before - 2);
    const auto white = stamps();

    // Each canvas keeps its own stamps; only Mippo's shows his outline.
    press(left().small_brush());
    press(right().docks_boats());
    EXPECT_EQ(painting()->canvasSelected(), 2);
    EXPECT_TRUE(stamps().empty());
    tapAt(512, 420);
    shot("patterns_docks_en");
    press(right().mippo());
    EXPECT_TRUE(painting()->canvas().extra()->mippo_canvas_mannequin()->visible());
    sweep(420, 620, 480);
    shot("patterns_mippo_en");
    press(right().white());
    EXPECT_FALSE(painting()->canvas().extra()->mippo_canvas_mannequin()->visible());
    EXPECT_EQ(stamps(), white);

    // Save keeps the canvas alone, on white, with a white flash over the screen.
    run("log");
    press(*painting()->main()->menu()->save());
    const auto log = run("log");
    int photos = 0;
    for (const auto& event : log["events"]) {
        photos += event["kind"] == "photo" ? 1 : 0;
    }
    EXPECT_EQ(photos, 1);
    auto* library = dynamic_cast<platform::headless::SimulatedPhotoLibrary*>(platform::photoLibrary());
    ASSERT_EQ(library->pictures().size(), 1U);
    EXPECT_EQ(library->pictures().front().width, 1024);
    EXPECT_EQ(library->pictures().front().height, 768);
    const auto& picture = library->pictures().front();
    auto blank = [&picture](int x, int y) {  // white all round (x, y), 10 units each way
        for (int dy = -10; dy <= 10; ++dy) {
            for (int dx = -10; dx <= 10; ++dx) {
                const auto* p = &picture.rgba.at(static_cast<std::size_t>(((y + dy) * picture.width + x + dx) * 4));
                if (p[0] != 0xFF || p[1] != 0xFF || p[2] != 0xFF) {
                    return false;
                }
            }
        }
        return true;
    };
    EXPECT_FALSE(blank(stamps().front().x, stamps().front().y)) << "the stamps are in the picture";
    EXPECT_TRUE(blank(50, 394) && blank(974, 206) && blank(512, 62)) << "the tools, canvases and drums are not";

    // Home keeps everything; the next visit starts on white paper, with no tutorial.
    home();
    enter();
    EXPECT_FALSE(painting()->guide().tutorialPlaying());
    EXPECT_TRUE(drawn("common_home"));
    EXPECT_EQ(painting()->canvasSelected(), 0);
    EXPECT_TRUE(right().white()->selected());
    EXPECT_TRUE(left().small_brush()->selected());
    EXPECT_EQ(stamps(), white);
    press(right().docks_boats());
    EXPECT_EQ(stamps(), (std::vector<Stamp>{{"icon_mippo_face", 512, 420}}));
    press(right().mippo());
    EXPECT_EQ(stamps().size(), 4U);
    home();
}

/// The loading screen's white clears over the painting before the tutorial shows its skip, so
/// that a tap on the skip from the first frame it shows skips.
TEST_F(PatternsPlay, TheSkipTakesATapFromTheFirstFrameItShows)
{
    start("en");
    ASSERT_TRUE(openFromMenu("activity", [] { return painting() != nullptr; }));
    for (int frame = 0; frame < 60 * 30 && !drawn("common_skip"); ++frame) {
        run("wait 0.01");
    }
    ASSERT_TRUE(drawn("common_skip"));
    ASSERT_TRUE(painting()->guide().tutorialPlaying());
    run("tap @common_skip");
    EXPECT_FALSE(painting()->guide().tutorialPlaying()) << "the skip took the tap";
    EXPECT_TRUE(painting()->guide().handWalking());
}

TEST_F(PatternsPlay, SkippedTheHandShowsHelpThenIdleLinesComeEveryTenSecondsAndADamagedFileGivesEmptyCanvases)
{
    start("es");
    enter();
    ASSERT_TRUE(painting()->guide().tutorialPlaying());
    run("wait 2");
    run("tap @common_skip");
    const double skipped = run("wait 0")["time"].get<double>();
    EXPECT_FALSE(painting()->guide().tutorialPlaying());
    EXPECT_TRUE(painting()->guide().handWalking()) << "the hand sets out for help at once";
    EXPECT_TRUE(drawn("common_help"));
    shot("patterns_help_hand_es");
    EXPECT_TRUE(has(heard(), "vo_nb7_ifyouneedhelp"));

    // Left alone: the three idle lines 10 s after the prompt starts, again 10 s after they end.
    std::vector<double> times;
    std::vector<std::string> ids;
    ASSERT_TRUE(waitFor(
        [&] {
            std::vector<double> t;
            const auto more = heard(&t);
            for (std::size_t i = 0; i < more.size(); ++i) {
                ids.push_back(more[i]);
                times.push_back(t[i]);
            }
            return std::ranges::count(ids, "vo_ex4_choose") == 2;
        },
        60));
    const std::vector<std::string> cycle{"vo_ex1_drawpatt1", "vo_ex1_drawpatt2", "vo_ex4_choose",
                                         "vo_ex1_drawpatt1", "vo_ex1_drawpatt2", "vo_ex4_choose"};
    ASSERT_EQ(ids, cycle);
    const auto& d = painting()->data();
    EXPECT_NEAR(times[0] - skipped, 10, 0.1) << "the prompt starts with the hand's walk";
    EXPECT_NEAR(times[1] - times[0], d.audio_vo_ex1_drawpatt1()->duration() + 0.5, 0.1);
    EXPECT_NEAR(times[3] - times[2], d.audio_vo_ex4_choose()->duration() + 10, 0.1);

    // A touch stops the prompt; help says its line.
    sweep(300, 500, 300);
    run("tap @common_help");
    EXPECT_EQ(lines(heard()), std::vector<std::string>{"vo_ex3_help"});
    shot("patterns_painted_es");
    home();

    // The file cut short: the next visit shows four empty canvases, and goes on.
    const auto path = storage / "units10.activity" / "canvases.dat";
    ASSERT_TRUE(std::filesystem::exists(path));
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 3);
    enter();
    for (const auto& canvas : painting()->canvases()) {
        EXPECT_TRUE(canvas.empty());
    }
    EXPECT_TRUE(stamps().empty());
    tapAt(600, 500);
    home();
    ASSERT_EQ(std::filesystem::file_size(path), 16U + 1U + std::string_view("icon_mippo_face").size() + 8U)
        << "home replaced the damaged file with the one stamp painted since";

    // A new run starts the painting afresh although the file is there; Back leads home.
    units::shared::RunMemory::resetAll();
    start("es");
    enter();
    EXPECT_TRUE(stamps().empty());
    run("tap @common_skip");
    ASSERT_TRUE(waitFor([] { return !painting()->guide().handWalking(); }, 10));
    run("key back");
    ASSERT_TRUE(waitFor([] { return dynamic_cast<Menu*>(current()) != nullptr; }, 10)) << "Back clicks home";
}

}  // namespace

TEST_F(PatternsPlay, HomeAtAnyMomentOfTwentyVisitsLeavesObjectsTexturesAndFilesLevel)
{
    start("en");
    enter();
    run("tap @common_skip");
    run("wait 1");
    home();  // during the hand's walk to help; the first visit fills what the run keeps
    const auto first = units_testing::settledStats(*driver);
    for (int visit = 0; visit < 20; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        enter();
        sweep(200, 700, 300 + visit * 10);
        switch (visit % 5) {
            case 0:  // as a drum rolls
                tapAt(static_cast<int>(painting()->rollers()[0]->x()), static_cast<int>(painting()->rollers()[0]->y()));
                break;
            case 1:  // as the camera flashes
                tapNode(*painting()->main()->menu()->save());
                break;
            case 2:  // while a canvas says its name, on another canvas
                tapNode(*right().mippo());
                break;
            case 3:  // while the idle lines are said
                run("wait 11");
                break;
            default:  // with the eraser in hand, after a clear
                tapNode(*left().erase());
                tapNode(*left().cleaning());
                break;
        }
        home();
    }
    const auto last = units_testing::settledStats(*driver);
    EXPECT_TRUE(units_testing::sameFigures(first, last));
}
