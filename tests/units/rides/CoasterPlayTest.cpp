#include <gtest/gtest.h>

#include <string>

#include "RidesStage.h"
#include "kidora/Kidora.h"
#include "units/unit12/game/numbercoaster/CoasterPlay.h"
#include "units/unit12/game/numbercoaster/NumberCoaster.h"
#include "units/unit12/game/numbercoaster/Wagons.h"
#include "units/unit12/rides/Activity.h"

namespace {

using units::unit12::game::numbercoaster::CoasterPlay;
using units::unit12::game::numbercoaster::NumberCoaster;
using units::unit12::game::numbercoaster::QuestionType;
using units::unit12::game::numbercoaster::Wagons;
using units::unit12::rides::Activity;

class CoasterPlayTest : public rides_testing::RidesStage {
protected:
    static NumberCoaster* coaster() { return as<NumberCoaster>(); }
    static CoasterPlay& play() { return *coaster()->play(); }
    static Wagons& wagons() { return *play().wagons; }

    /// From the hub, by a tap on the coaster, to its level selection.
    void openCoaster(std::string_view language = "en")
    {
        start(language);
        run("open 12");
        ASSERT_NO_FATAL_FAILURE(openFromMenu());
        tapNode(*as<Activity>()->nodeGame()->btn_numbercoast());
        ASSERT_TRUE(waitForScene<NumberCoaster>(10)) << scene();
        ASSERT_EQ(coaster()->screen(), NumberCoaster::Screen::LevelSelection);
    }
    /// Picks `level` and waits for the game screen.
    void pick(int level)
    {
        auto& selector = *coaster()->levelSelector();
        tapNode(level == 1 ? *selector.button1() : level == 2 ? *selector.button2() : *selector.button3());
        ASSERT_TRUE(waitFor(
            [] { return coaster()->screen() == NumberCoaster::Screen::Game && !kidora::Kidora::instance()->loading(); },
            20));
    }
    /// Waits until the child can answer: no tutorial, no check, the screen touchable.
    bool waitToAnswer(double seconds = 40)
    {
        return waitFor(
            [] {
                return coaster() != nullptr && coaster()->screen() == NumberCoaster::Screen::Game &&
                       wagons().answering() && play().layout->touchable() && !play().tutorial && !play().gamePaused;
            },
            seconds);
    }
    /// Answers the current question by taps, rightly or not, then pulls the lever.
    void answer(bool right)
    {
        const auto q = wagons().question();
        const int want = right ? q.answer() : q.answer() + 1;
        if (q.type == QuestionType::AnswerCard) {
            auto* card = wagons().card(want);
            if (card == nullptr) {
                card = wagons().card(q.answer() - 1);
            }
            ASSERT_NE(card, nullptr);
            tapNode(*card);
        } else {
            for (int i = 0; i < 12 && wagons().carsOnTrain() < want && wagons().carsInYard() > 0; ++i) {
                tapNode(*wagons().yardCars().back());
                run("wait 0.3");
            }
            for (int i = 0; i < 12 && wagons().carsOnTrain() > want; ++i) {
                tapNode(*wagons().trainCars().back());
                run("wait 0.3");
            }
            if (right) {
                ASSERT_EQ(wagons().carsOnTrain(), q.answer());
            }
        }
        run("wait 0.4");
        tapNode(*play().layout->lever_area());
        run("wait 0.1");
        EXPECT_EQ(play().layout->lever()->lever_on()->alpha(), 1.0F) << "the lever is down while it checks";
    }
};

// Nine questions in the order of their types, with each type's tutorial on the way; a miss gives
// the same question again and a second miss one from a level lower; then the martians say thank
// you and the level selection comes back without its invitation, and back leads to the hub.
TEST_F(CoasterPlayTest, NineQuestionsInTypeOrderTheEndScreenAndTheLevelSelectionAgain)
{
    ASSERT_NO_FATAL_FAILURE(openCoaster());
    shot("coaster-levels");
    ASSERT_NO_FATAL_FAILURE(pick(2));
    EXPECT_EQ(coaster()->level(), 2);
    EXPECT_TRUE(play().tutorial) << "type 1's tutorial on the first game of the run";
    EXPECT_FALSE(NumberCoaster::tutorialDue(1));
    run("wait 2");
    shot("coaster-tutorial-adding");
    ASSERT_TRUE(waitToAnswer());
    EXPECT_TRUE(play().commonLayout->back()->visible());
    EXPECT_TRUE(play().commonLayout->help()->visible());
    shot("coaster-adding");

    std::vector<int> types;
    // The first question: missed twice, so the next comes from level 1.
    types.push_back(coaster()->questionType());
    const auto first = wagons().question();
    ASSERT_NO_FATAL_FAILURE(answer(false));
    ASSERT_TRUE(waitToAnswer());
    EXPECT_EQ(wagons().question().first, first.first) << "the same question after a first miss";
    EXPECT_EQ(wagons().question().second, first.second);
    ASSERT_NO_FATAL_FAILURE(answer(false));
    ASSERT_TRUE(waitToAnswer());
    EXPECT_EQ(coaster()->tempLevel(), 1);
    EXPECT_EQ(wagons().question().level, 1);
    for (int n = 1; n < 9; ++n) {
        types.push_back(coaster()->questionType());
        if (n == 3) {
            shot("coaster-taking-away");
        } else if (n == 6) {
            shot("coaster-card");
        }
        ASSERT_NO_FATAL_FAILURE(answer(true));
        if (n == 8) {
            break;
        }
        if (n == 2 || n == 5) {
            // The next type's tutorial holds the game; the skip button puts it away.
            ASSERT_TRUE(waitFor([] { return static_cast<bool>(play().tutorial); }, 15));
            EXPECT_EQ(coaster()->tempLevel(), 2) << "every type starts at the chosen level";
            if (n == 2) {
                tapNode(*play().commonLayout->skip_top_left());
            }
        }
        ASSERT_TRUE(waitToAnswer()) << "question " << n + 1;
    }
    EXPECT_EQ(types, (std::vector<int>{1, 1, 1, 2, 2, 2, 3, 3, 3}));
    ASSERT_TRUE(waitFor([] { return coaster()->screen() == NumberCoaster::Screen::EndScreen; }, 15));
    run("wait 0.8");
    shot("coaster-thanks");
    const NumberCoaster* ended = coaster();
    ASSERT_TRUE(waitFor([&] { return coaster() != nullptr && coaster() != ended && current()->touchable(); }, 15));
    EXPECT_EQ(coaster()->screen(), NumberCoaster::Screen::LevelSelection);
    // No invitation: the first prompt comes 7 s on.
    EXPECT_TRUE(coaster()->selectionPrompts()->playing());
    tapNode(*coaster()->getNodeByTag(coaster()->commonData().tag_common_back()));  // above the selection
    ASSERT_TRUE(waitForScene<Activity>(5)) << scene();
}

// Help shows the hand with the cars and the lever, and a touch puts it away; back in the game
// leads to a new level selection; the Spanish screens are shot too.
TEST_F(CoasterPlayTest, HelpAndBackInSpanish)
{
    ASSERT_NO_FATAL_FAILURE(openCoaster("es"));
    shot("coaster-levels-es");
    ASSERT_NO_FATAL_FAILURE(pick(1));
    tapNode(*play().commonLayout->skip_top_left());
    ASSERT_TRUE(waitToAnswer());
    shot("coaster-adding-es");
    tapNode(*play().commonLayout->help());
    run("wait 1");
    EXPECT_TRUE(play().help);
    EXPECT_TRUE(play().gamePaused);
    shot("coaster-help-es");
    run("tap 500 300");
    EXPECT_FALSE(play().help);
    EXPECT_FALSE(play().gamePaused);
    tapNode(*play().commonLayout->back());
    const NumberCoaster* game = coaster();
    ASSERT_TRUE(waitFor([&] { return coaster() != nullptr && coaster() != game && current()->touchable(); }, 10));
    EXPECT_EQ(coaster()->screen(), NumberCoaster::Screen::LevelSelection);
}

// A toddler's minute on the coaster's game and its level selection: nothing caught, and some
// touch always does something.
TEST_F(CoasterPlayTest, AToddlersMinuteOnTheCoaster)
{
    ASSERT_NO_FATAL_FAILURE(openCoaster());
    ASSERT_NO_FATAL_FAILURE(pick(3));
    run("monkey 60");
}

}  // namespace
