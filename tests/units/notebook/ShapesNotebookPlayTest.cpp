#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "units/notebook/NotebookPlayStage.h"
#include "units/unit9/journal/Journal.h"
#include "velbric/core/Game.h"
#include "velbric/ui/Button.h"

namespace {

using units::unit9::journal::Journal;
namespace fs = std::filesystem;

/// Unit 9's notebook of shapes played by touches on the simulated device, on the built content.
class ShapesNotebookPlay : public notebook_testing::NotebookPlayStage<Journal, 9, "extra"> {
protected:
    static bool blocked() { return nb().book()->block()->visible(); }
    /// The index takes touches with its ladder running.
    bool onIndex(double seconds = 30) override
    {
        return waitFor([] { return nb().indexShown() && nb().touchable() && nb().indexCountdown() >= 0 && !blocked(); },
                       seconds);
    }
    /// A shape's page is open and quiet, with its ladder running.
    bool onPage(double seconds = 40)
    {
        return waitFor([] { return !nb().indexShown() && !nb().turning() && nb().pageCountdown() >= 0 && !blocked(); },
                       seconds);
    }
    /// When `id` started among `ids`, from `times`; -1 if it did not.
    static double startOf(const std::vector<std::string>& ids, const std::vector<double>& times, std::string_view id)
    {
        const auto it = std::ranges::find(ids, id);
        return it == ids.end() ? -1 : times[static_cast<std::size_t>(it - ids.begin())];
    }
};

TEST_F(ShapesNotebookPlay, TheCubeTurnsAfterItsWordShowsItsTutorialAndKeepsADrawing)
{
    startOn();
    enter();
    skipIntro();
    EXPECT_TRUE(nb().commonLayout()->home()->visible());
    EXPECT_EQ(nb().unsaved().size(), 6U);
    shot("notebook9_index_en");

    // The cube says its word; the page turns 1.2 s after the word ends.
    std::vector<double> times;
    tapNode(*nb().book()->page0()->btn_cube());
    ASSERT_TRUE(waitFor([] { return nb().turning(); }, 5));
    auto ids = heard(&times);
    const double word = startOf(ids, times, "mvo_nb6_button_cube");
    const double turn = startOf(ids, times, "sfx_pagemove");
    ASSERT_GE(word, 0);
    ASSERT_GE(turn, 0);
    EXPECT_NEAR(turn - word, nb().data().audio_mvo_nb6_button_cube()->duration() + 1.2, 0.1);

    // The first page of the run: its tutorial, skip shown and home hidden, for 21.7 s.
    ASSERT_TRUE(waitFor([] { return !nb().turning(); }, 3));
    const double opened = now();
    EXPECT_EQ(nb().sense()->tag(), "cube");
    EXPECT_EQ(nb().info()->shown(), "cube");
    EXPECT_TRUE(nb().commonLayout()->skip_top_left()->visible());
    EXPECT_FALSE(nb().commonLayout()->home()->visible());
    ASSERT_TRUE(onPage(30));
    EXPECT_NEAR(now() - opened, 21.7, 0.15);
    times.clear();
    ids = heard(&times);
    const std::vector<std::pair<const char*, double>> steps{{"vo_nb7_thisisthepageforcubes", 0},
                                                            {"vo_nb7_takeapicture", 3},
                                                            {"vo_nb7_ordrawsomething", 7.3},
                                                            {"vo_nb7_youcanalsorecord", 12.1},
                                                            {"vo_nb7_ortapthisbuttontogoback", 18.7}};
    for (const auto& [line, at] : steps) {
        EXPECT_NEAR(startOf(ids, times, line) - opened, at, 0.15) << line;
    }
    EXPECT_TRUE(nb().commonLayout()->home()->visible());

    // A drawing, then the bookmark: the first return line, and the page is stored.
    scribble(600, 150, 850, 400);
    scribble(850, 150, 600, 400);
    EXPECT_TRUE(nb().drawing()->getUsed());
    ASSERT_TRUE(onPage(5));
    shot("notebook9_page_en");
    tapNode(*nb().book()->btn_clip());
    ASSERT_TRUE(waitFor([] { return nb().indexShown() && !nb().turning(); }, 5));
    EXPECT_TRUE(has(heard(), "vo_nb11_return_1"));
    EXPECT_TRUE(fs::exists(pageFile("cube")));
    ASSERT_TRUE(onIndex(10));
    EXPECT_EQ(nb().unsaved().size(), 5U);

    // Opened and closed untouched, the cone stores nothing and says no line.
    tapNode(*nb().book()->page1()->btn_cone());
    ASSERT_TRUE(pageOpened());
    ASSERT_TRUE(onPage(10)) << "a later page says only its line";
    ids = heard();
    EXPECT_TRUE(has(ids, "mvo_nb6_button_cone"));
    EXPECT_TRUE(has(ids, "vo_nb7_thisisthepageforcones"));
    EXPECT_FALSE(has(ids, "vo_nb7_takeapicture"));
    tapNode(*nb().book()->btn_clip());
    ASSERT_TRUE(onIndex(10));
    EXPECT_FALSE(has(heard(), "vo_nb11_return_2"));
    EXPECT_FALSE(fs::exists(pageFile("cone")));

    // Home, and the notebook again in the same run: no introduction, the book at once, and the
    // cube's page shows its drawing.
    tapNode(*nb().commonLayout()->home());
    ASSERT_TRUE(waitFor([] { return notebook() == nullptr; }, 5));
    enter();
    EXPECT_EQ(nb().intro(), nullptr);
    ASSERT_TRUE(onIndex(10));
    EXPECT_FLOAT_EQ(nb().book()->alpha(), 1);
    run("wait 1");  // the scene's white fade-in
    tapNode(*nb().book()->page0()->btn_cube());
    ASSERT_TRUE(pageOpened());
    EXPECT_TRUE(nb().drawing()->getDraw());
    EXPECT_TRUE(nb().drawing()->board()->drawn());
}

TEST_F(ShapesNotebookPlay, InSpanishWithoutCameraOrMicrophoneHomeKeepsWhatThePageHolds)
{
    startOn({.seed = 4, .language = "es", .camera = false, .microphone = false});
    enter();
    skipIntro();
    shot("notebook9_index_es");
    tapNode(*nb().book()->page0()->btn_phere());
    ASSERT_TRUE(pageOpened());
    run("tap @common_skip");
    ASSERT_TRUE(onPage(20));
    EXPECT_FALSE(nb().recording()->mic()->enabled());
    tapNode(*nb().photo()->camera());
    ASSERT_TRUE(waitFor([] { return nb().photo()->getComplete() && !nb().photo()->busy(); }, 10));
    scribble(620, 200, 820, 220);
    ASSERT_TRUE(onPage(10));
    shot("notebook9_page_es");

    // Home from the open page stores it before the notebook goes.
    tapNode(*nb().commonLayout()->home());
    ASSERT_TRUE(waitFor([] { return notebook() == nullptr; }, 5));
    ASSERT_TRUE(fs::exists(pageFile("sphere")));
    auto data = base::make<units::unit9::journal::JournalExtendedData>();
    auto& sphere = data->getFeeling("sphere")->page();
    sphere.load();
    EXPECT_TRUE(sphere.photo());
    EXPECT_FALSE(sphere.draw().empty());
    sphere.dispose();
    data->dispose();
}

TEST_F(ShapesNotebookPlay, AShapeTappedDuringABlinkLeavesEveryShapeShowing)
{
    startOn();
    enter();
    skipIntro();
    // The index's first idle prompt says an unmade shape's word and blinks its button; a
    // right-page shape tapped halfway through leaves no shape faded on the index.
    const auto fading = [] {
        for (auto* button : nb().shapeButtons()) {
            if (button->alpha() < 1) {
                return button;
            }
        }
        return static_cast<velbric::ui::Button*>(nullptr);
    };
    ASSERT_TRUE(waitFor([&] { return fading() != nullptr; }, Journal::kIdleShort + 3)) << "the prompt blinks";
    auto* blinking = fading();
    auto* cone = nb().book()->page1()->btn_cone().get();
    auto* pyramid = nb().book()->page1()->btn_pyramid().get();
    tapNode(blinking == cone ? *pyramid : *cone);
    EXPECT_FALSE(nb().indexShown());
    for (auto* button : nb().shapeButtons()) {
        EXPECT_TRUE(button->visible()) << button->id();
        EXPECT_FLOAT_EQ(button->alpha(), 1) << button->id();
    }
}

}  // namespace
