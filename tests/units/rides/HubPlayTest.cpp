#include <gtest/gtest.h>

#include "RidesStage.h"
#include "units/unit12/game/numbercoaster/NumberCoaster.h"
#include "units/unit12/rides/Activity.h"
#include "units/unit12/rides/PlusOne.h"
#include "units/unit12/rides/waterslide/GameWaterSlide.h"
#include "velbric/core/NodeGroup.h"

namespace {

using units::unit12::rides::Activity;
using units::unit12::rides::PlusOne;
using Mode = units::shared::common::CommonLayout;

class HubPlay : public rides_testing::RidesStage {
protected:
    static Activity& hub() { return *as<Activity>(); }
    static bool ringShown(int n)
    {
        const auto& layout = hub().nodeGame();
        return (n == 1 ? layout->line_01() : n == 2 ? layout->line_02() : layout->line_03())->visible();
    }
    static bool anyRing() { return ringShown(1) || ringShown(2) || ringShown(3); }
    /// Runs until `done` holds and answers the simulated time then.
    double timeWhen(const std::function<bool()>& done, double seconds)
    {
        EXPECT_TRUE(waitFor(done, seconds));
        return now();
    }
};

// A child who never touches the screen: the tour, then 7 s of quiet, the 5 s help, 10 s, the
// go-back prompt with home blinking, 10 s, and the treat stand opens by itself.
TEST_F(HubPlay, UntouchedTheTourTheHelpTheGoBackPromptAndTheStandFollowOnTheirClock)
{
    openHub();
    EXPECT_FALSE(Activity::toured());
    EXPECT_TRUE(hub().commonLayout()->skip_top_left()->visible());
    EXPECT_FALSE(hub().commonLayout()->home()->visible());
    shot("rides-hub-tour");
    ASSERT_TRUE(waitFor([] { return ringShown(1); }, 6)) << "the tour lights the treat stand";
    shot("rides-hub-tour-stand");
    ASSERT_TRUE(waitFor([] { return ringShown(2); }, 4));
    ASSERT_TRUE(waitFor([] { return ringShown(3); }, 4));
    const double tourEnd = timeWhen([] { return Activity::toured(); }, 4);
    EXPECT_TRUE(hub().commonLayout()->home()->visible()) << "home and help after the tour";
    EXPECT_TRUE(hub().commonLayout()->help()->visible());
    EXPECT_FALSE(anyRing());

    const double help = timeWhen([] { return ringShown(1); }, 9);
    EXPECT_NEAR(help - tourEnd, 7 + 0.6, 0.25) << "the help's first ring 0.6 s into it";
    EXPECT_FALSE(hub().commonLayout()->help()->touchable()) << "help is taken while it plays";
    const double helpEnd = timeWhen([] { return hub().idle().running(); }, 6);
    EXPECT_NEAR(helpEnd - tourEnd, 7 + 5, 0.25) << "the help lasts 5 s";
    EXPECT_TRUE(hub().commonLayout()->help()->touchable());

    const double prompt = timeWhen([] { return !hub().idle().running(); }, 11);
    EXPECT_NEAR(prompt - helpEnd, 10, 0.2);
    ASSERT_TRUE(waitFor([] { return !hub().commonLayout()->home()->lit(); }, 1)) << "home blinks";
    const double promptEnd = timeWhen([] { return hub().idle().running(); }, 5);

    const double standAt = timeWhen([] { return as<PlusOne>() != nullptr; }, 20);
    EXPECT_GT(standAt - promptEnd, 10 + 2) << "the last step names the stand before it opens";
    EXPECT_LT(standAt - promptEnd, 10 + 6);
}

// A tap on a ride during the tour stops the tour, counts it as seen and opens the ride once its
// name has been said; only the first tap counts. Back from the stand makes a new hub, which
// greets, shows home and help, and opens a ride on a touch that ended off it; home leaves.
TEST_F(HubPlay, ATapDuringTheTourOpensTheRideAndLaterVisitsGreetAndGoHome)
{
    openHub();
    run("wait 2");
    tapNode(*hub().nodeGame()->btn_plusone());
    EXPECT_TRUE(Activity::toured());
    EXPECT_EQ(hub().chosen(), Activity::Ride::PlusOne);
    EXPECT_FALSE(hub().tutorial()->playing());
    EXPECT_TRUE(ringShown(1));
    tapNode(*hub().nodeGame()->btn_plusone());  // ignored: the hub waits for the name
    EXPECT_FALSE(hub().nodeGame()->touchable());
    ASSERT_TRUE(waitForStand()) << "the stand opens after its name";

    // Back from the stand: a new hub without the tour.
    ASSERT_TRUE(waitFor([] { return as<PlusOne>()->tutorial()->playing(); }, 5));
    tapNode(*as<PlusOne>()->commonLayout()->skip_top_left());
    ASSERT_TRUE(waitFor([] { return as<PlusOne>()->commonLayout()->back()->visible(); }, 2));
    tapNode(*as<PlusOne>()->commonLayout()->back());
    ASSERT_TRUE(waitForScene<Activity>(5));
    EXPECT_TRUE(hub().commonLayout()->home()->visible());
    EXPECT_TRUE(hub().commonLayout()->help()->visible());
    EXPECT_FALSE(hub().tutorial() && hub().tutorial()->playing()) << "no tour on a later visit";
    EXPECT_TRUE(hub().idle().running()) << "the greeting plays with the countdown running";
    shot("rides-hub-later");

    // Touches elsewhere in the park neither stop nor restart the countdown.
    run("wait 2");
    const double left = hub().idle().left();
    run("tap 900 700");
    EXPECT_LT(hub().idle().left(), left);

    // A touch that begins on the stand and ends off it still opens the stand.
    const auto [x, y] = centre(*hub().nodeGame()->btn_plusone());
    run("down 1 " + std::to_string(x) + " " + std::to_string(y));
    EXPECT_FALSE(hub().idle().running());
    run("move 1 " + std::to_string(x) + " 90");
    run("up 1");
    EXPECT_EQ(hub().chosen(), Activity::Ride::PlusOne);
    ASSERT_TRUE(waitForStand());
    tapNode(*as<PlusOne>()->commonLayout()->back());
    ASSERT_TRUE(waitForScene<Activity>(8));

    tapNode(*hub().commonLayout()->home());
    ASSERT_TRUE(waitFor([] { return scene() == rides_testing::kMenuClass; }, 5));
}

// The ride is made as the hub says its name, so that its first pictures are read while the name
// plays: the scene that shows is that one, made once, and the hub that stays (back from it) makes
// the other ride anew.
TEST_F(HubPlay, TheChosenRideIsMadeAsItsNameIsSaidAndIsTheOneThatShows)
{
    using units::unit12::game::numbercoaster::NumberCoaster;
    using units::unit12::rides::waterslide::GameWaterSlide;
    openHub();
    run("wait 1");
    tapNode(*hub().nodeGame()->btn_numbercoast());
    const base::Ref<kidora::KidoraScene> coaster = hub().next();
    ASSERT_TRUE(dynamic_cast<NumberCoaster*>(coaster.get()) != nullptr) << "made as the name starts";
    ASSERT_TRUE(waitForScene<NumberCoaster>(6));
    EXPECT_EQ(current(), coaster.get());

    NumberCoaster& shown = *as<NumberCoaster>();
    tapNode(*shown.getNodeByTag(shown.commonData().tag_common_back()));  // above the selection
    ASSERT_TRUE(waitForScene<Activity>(5));
    EXPECT_FALSE(hub().next()) << "nothing is made before a ride is chosen";
    tapNode(*hub().nodeGame()->btn_waterslide());
    const base::Ref<kidora::KidoraScene> slide = hub().next();
    ASSERT_TRUE(dynamic_cast<GameWaterSlide*>(slide.get()) != nullptr);
    ASSERT_TRUE(waitForScene<GameWaterSlide>(6));
    EXPECT_EQ(current(), slide.get());
}

// Twice from the menu to the stand and home again: the second visit leaves the live objects,
// the texture bytes and the open files where the first left them.
TEST_F(HubPlay, AVisitToTheHubAndTheStandLeavesNothingBehind)
{
    openHub();
    nlohmann::ordered_json first;
    for (int visit = 0; visit < 2; ++visit) {
        if (visit > 0) {
            openFromMenu();
        }
        run("wait 1");
        tapNode(*hub().nodeGame()->btn_plusone());
        ASSERT_TRUE(waitForStand());
        if (PlusOne::toured()) {
            run("wait 1");
        } else {
            tapNode(*as<PlusOne>()->commonLayout()->skip_top_left());
            ASSERT_TRUE(waitFor([] { return as<PlusOne>()->nodeGame()->touchable(); }, 2));
        }
        tapNode(*as<PlusOne>()->commonLayout()->back());
        ASSERT_TRUE(waitForScene<Activity>(8));
        tapNode(*hub().commonLayout()->home());
        ASSERT_TRUE(waitFor([] { return scene() == rides_testing::kMenuClass; }, 5));
        run("wait 3");
        const auto figures = units_testing::settledStats(*driver);
        if (visit == 0) {
            first = figures;  // The first visit fills what the run keeps (fonts, shaders, memories).
        } else {
            EXPECT_TRUE(units_testing::sameFigures(first, figures)) << "after the second visit";
        }
    }
}

// A toddler's minute on the hub and the stand it opens: fast taps, drags, two fingers, Back and
// backgrounding never raise an error or leave the screen stuck.
TEST_F(HubPlay, AToddlersMinuteOnTheHubAndTheStand)
{
    start();
    ASSERT_EQ(run("open 12 activity")["scene"], Activity::kClassName);
    run("monkey 60");
}

}  // namespace
