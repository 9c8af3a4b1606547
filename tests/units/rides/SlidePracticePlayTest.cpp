#include <gtest/gtest.h>

#include <string>

#include "RidesStage.h"
#include "kidora/Kidora.h"
#include "units/unit12/rides/Activity.h"
#include "units/unit12/rides/slidepractice/WaterSlide.h"
#include "units/unit12/rides/waterslide/GameWaterSlide.h"

namespace {

using units::unit12::rides::Activity;
using units::unit12::rides::slidepractice::WaterSlide;
using units::unit12::rides::waterslide::GameWaterSlide;

class SlidePracticePlay : public rides_testing::RidesStage {
protected:
    static WaterSlide& practice() { return *as<WaterSlide>(); }

    /// From the hub's slide to its level selection, and its practice button to the practice.
    void openPractice(std::string_view language = "en")
    {
        start(language);
        run("open 12");
        openFromMenu();
        tapNode(*as<Activity>()->nodeGame()->btn_waterslide());
        ASSERT_TRUE(waitFor([] { return as<GameWaterSlide>() != nullptr && current()->touchable(); }, 10));
        auto button = [] { return as<GameWaterSlide>()->levelSelection()->getNodeByTag("btn_0"); };
        ASSERT_TRUE(waitFor([&] { return button()->touchable(); }, 15));
        tapNode(*button());
        ASSERT_TRUE(waitFor(
            [] {
                return as<WaterSlide>() != nullptr && practice().nodeGame() && !kidora::Kidora::instance()->loading() &&
                       current()->touchable();
            },
            20))
            << "the practice button opened " << scene();
    }
    /// Runs until the child may drag a martian.
    bool waitForPlay(double seconds = 15)
    {
        return waitFor(
            [] {
                return practice().nodeGame()->touchable() && !practice().nodeGame()->block()->visible() &&
                       !practice().sliding();
            },
            seconds);
    }
    /// Drags the top martian of the ladder that has one up to (x, y).
    void carryTop(float x, float y)
    {
        auto& ladder = practice().ladder(1).getTotalAliens() > 0 ? practice().ladder(1) : practice().ladder(2);
        const auto [fromX, fromY] = centre(*ladder.alien(ladder.getNumAlien())->node());
        dragBetween(fromX, fromY, x, y);
    }
};

// The first visit: the tour, then ten martians carried up one at a time, each riding down while
// the sign counts; a martian let go on the grass goes back and counts nothing. After the tenth
// ride the end screen fades in at 3 s, help then does nothing, and the slide's level selection
// comes back 8 s after the ride; back from a later visit goes there too.
TEST_F(SlidePracticePlay, TenSlidesBringTheEndScreenAndTheSlidesLevels)
{
    openPractice();
    EXPECT_TRUE(practice().tutorial()->playing()) << "the tour";
    EXPECT_TRUE(practice().commonLayout()->skip_top_left()->visible());
    run("wait 3");
    shot("practice-tour");
    ASSERT_TRUE(waitFor([] { return WaterSlide::toured(); }, 10)) << "the tour ends by itself";
    ASSERT_TRUE(waitForPlay());
    run("wait 1.5");
    EXPECT_TRUE(practice().commonLayout()->back()->visible());
    EXPECT_TRUE(practice().commonLayout()->help()->visible());

    carryTop(600, 500);
    run("wait 0.5");
    EXPECT_EQ(practice().slid(), 0) << "let go on the grass";
    EXPECT_EQ(practice().ladder(1).getTotalAliens(), 5);

    const auto [topX, topY] = centre(*practice().nodeGame()->sensor());
    for (int n = 1; n <= WaterSlide::kTotalAliens; ++n) {
        ASSERT_TRUE(waitForPlay()) << "martian " << n;
        run("wait 1.5");  // the ladders blink to say "take me"
        carryTop(topX, topY);
        EXPECT_EQ(practice().slid(), n) << "counted at once";
        EXPECT_EQ(practice().counter().value(), n);
        EXPECT_TRUE(practice().sliding());
        if (n == 1) {
            run("wait 1");
            shot("practice-ride");
        }
    }
    EXPECT_EQ(practice().ladder(1).getTotalAliens() + practice().ladder(2).getTotalAliens(), 0);
    ASSERT_TRUE(waitFor([] { return !practice().sliding(); }, 5));
    const double rideEnd = now();
    ASSERT_TRUE(waitFor([] { return practice().nodeGame()->endscreen()->alpha() > 0; }, 5));
    EXPECT_NEAR(now() - rideEnd, 3, 0.2) << "the end screen fades in 3 s after the last slide";
    tapNode(*practice().commonLayout()->help());
    EXPECT_FALSE(practice().tutorial()->playing()) << "no martian left to show";
    run("wait 1.5");
    shot("practice-end");
    ASSERT_TRUE(waitFor([] { return as<WaterSlide>() == nullptr || practice().leaving(); }, 10));
    EXPECT_NEAR(now() - rideEnd, 8, 0.2) << "the switch once the blank is opaque";
    ASSERT_TRUE(waitFor([] { return as<GameWaterSlide>() != nullptr; }, 2));
    ASSERT_TRUE(waitFor([] { return current()->touchable(); }, 3));
    EXPECT_TRUE(as<GameWaterSlide>()->inLevels());

    // A later visit: no tour, the line and play 5 s later; help shows a martian from ladder 1;
    // back returns to the levels.
    auto button = [] { return as<GameWaterSlide>()->levelSelection()->getNodeByTag("btn_0"); };
    ASSERT_TRUE(waitFor([&] { return button()->touchable(); }, 15));
    tapNode(*button());
    ASSERT_TRUE(waitFor(
        [] { return as<WaterSlide>() != nullptr && practice().nodeGame() && !kidora::Kidora::instance()->loading(); },
        20));
    EXPECT_FALSE(practice().commonLayout()->skip_top_left()->visible());
    ASSERT_TRUE(waitForPlay(7));
    tapNode(*practice().commonLayout()->help());
    EXPECT_TRUE(practice().tutorial()->playing());
    run("wait 2.5");
    EXPECT_LT(practice().ladder(1).alien(1)->node()->y(), 150) << "the top martian shown at the slide";
    ASSERT_TRUE(waitFor([] { return !practice().tutorial()->playing(); }, 5));
    EXPECT_TRUE(practice().idle().running());
    tapNode(*practice().commonLayout()->back());
    ASSERT_TRUE(waitFor([] { return as<GameWaterSlide>() != nullptr && current()->touchable(); }, 5));
}

}  // namespace
