#include <gtest/gtest.h>

#include <string>

#include "RidesStage.h"
#include "kidora/Kidora.h"
#include "units/unit12/rides/Activity.h"
#include "units/unit12/rides/waterslide/GameWaterSlide.h"
#include "velbric/ui/Button.h"

namespace {

using units::unit12::rides::Activity;
using units::unit12::rides::waterslide::GameWaterSlide;
using units::unit12::rides::waterslide::Letter;

class WaterSlidePlay : public rides_testing::RidesStage {
protected:
    static GameWaterSlide& slide() { return *as<GameWaterSlide>(); }

    /// From the menu to the hub, and the hub's slide to the slide's level selection.
    void openSlide(std::string_view language = "en")
    {
        start(language);
        run("open 12");
        openFromMenu();
        tapNode(*as<Activity>()->nodeGame()->btn_waterslide());
        ASSERT_TRUE(waitFor([] { return as<GameWaterSlide>() != nullptr && current()->touchable(); }, 10))
            << "the hub's slide opened " << scene();
        ASSERT_TRUE(slide().inLevels());
    }
    /// Waits for the introduction to hand the levels over, then picks `level`.
    void pick(int level)
    {
        auto button = [level] { return slide().levelSelection()->getNodeByTag("btn_" + std::to_string(level)); };
        ASSERT_TRUE(waitFor([&] { return button()->touchable(); }, 15));
        tapNode(*button());
    }
    /// Runs until the slide screen is up and a question waits for its card.
    bool waitForQuestion(double seconds = 20)
    {
        return waitFor(
            [] {
                auto* s = as<GameWaterSlide>();
                return s != nullptr && s->nodeGame() && !kidora::Kidora::instance()->loading() && s->touchable() &&
                       !s->nodeGame()->block()->visible() && s->nodeGame()->touchable() && s->letter(1).touchable() &&
                       s->letter(1).place() == Letter::Place::Dock && s->martians() > 0;
            },
            seconds);
    }
    /// The card whose total is `total`.
    static Letter& card(int total)
    {
        for (int k = 1; k <= 3; ++k) {
            if (slide().letter(k).getID() == total) {
                return slide().letter(k);
            }
        }
        ADD_FAILURE() << "no card of " << total;
        return slide().letter(1);
    }
    /// Drags the split of `letter` up onto the slide.
    void answer(Letter& letter)
    {
        const auto [fromX, fromY] = centre(*letter.boats());
        const auto [toX, toY] = centre(*slide().nodeGame()->sensor());
        dragBetween(fromX, fromY, toX, toY);
    }
    /// Taps the traffic light.
    void check() { tapNode(*slide().nodeGame()->semaphore()->btn_semaphore()); }
};

// Level 2 from the hub by touches: the tutorial (skipped), then five questions of 4, 5 or 6
// martians answered right, the end screen, and the level selection 8 s after it; back goes to
// the hub.
TEST_F(WaterSlidePlay, LevelTwoFiveRightAnswersBringTheEndScreenAndTheLevelsAgain)
{
    openSlide();
    shot("slide-levels");
    pick(2);
    ASSERT_TRUE(waitFor([] { return slide().nodeGame() && slide().script()->playing(); }, 20));
    EXPECT_TRUE(slide().commonLayout()->skip_top_left()->visible()) << "the tutorial shows only skip";
    run("wait 6");
    shot("slide-tutorial");
    tapNode(*slide().commonLayout()->skip_top_left());
    EXPECT_TRUE(GameWaterSlide::toured(2));

    for (int question = 1; question <= 5; ++question) {
        ASSERT_TRUE(waitForQuestion()) << "question " << question;
        const int n = slide().martians();
        EXPECT_GE(n, 4) << question;
        EXPECT_LE(n, 6) << question;
        EXPECT_EQ(slide().level(), 2u);
        EXPECT_EQ(slide().ladder().waiting(), n);
        if (question == 1) {
            shot("slide-question");
        }
        answer(card(n));
        ASSERT_EQ(slide().answer(), n) << "the card landed at the top";
        EXPECT_EQ(slide().boat().room(1) + slide().boat().room(2), n) << "the rafts wait for the split";
        if (question == 1) {
            run("wait 0.8");
            shot("slide-answer");
        }
        check();
        if (question < 5) {
            ASSERT_TRUE(waitFor([&] { return slide().martians() == 0 || slide().answer() == 0; }, 20));
        }
    }
    ASSERT_TRUE(waitFor([] { return slide().endScreen(); }, 20));
    const double endAt = now();
    run("wait 3.5");
    shot("slide-end");
    ASSERT_TRUE(waitFor([] { return slide().inLevels(); }, 10));
    EXPECT_NEAR(now() - endAt, 8, 0.3);

    auto back = slide().commonLayout()->back();
    ASSERT_TRUE(waitFor([&] { return back->visible() && back->touchable(); }, 3));
    tapNode(*back);
    ASSERT_TRUE(waitForScene<Activity>(5));
}

// Level 1 in Spanish: a second press during the fade does not load another level; the tutorial
// plays to its end, the hand seating the three martians; a wrong card has no ride and brings a
// second try, a second wrong card shows the answer, which keeps level 1; help shows a card going
// up; a martian dragged by hand sits down in a raft.
TEST_F(WaterSlidePlay, LevelOneInSpanishForgivesAWrongCardThenShowsTheAnswer)
{
    openSlide("es");
    shot("slide-levels-es");
    pick(1);
    tapNode(*slide().levelSelection()->getNodeByTag("btn_3"));  // during the fade: ignored
    EXPECT_FALSE(slide().levelSelection()->getNodeByTag("btn_3")->touchable());
    ASSERT_TRUE(waitFor([] { return slide().nodeGame() != nullptr; }, 20));
    EXPECT_EQ(slide().level(), 1u);
    EXPECT_EQ(slide().pickedLevel(), 1u);

    // The tutorial, untouched: the hand puts two martians in the left raft and one in the right.
    ASSERT_TRUE(waitFor([] { return slide().boat().seated(1) == 1; }, 40));
    EXPECT_EQ(slide().boat().seated(2), 2);
    shot("slide-tutorial-es");
    ASSERT_TRUE(waitForQuestion(30));
    EXPECT_TRUE(GameWaterSlide::toured(1));
    EXPECT_FALSE(GameWaterSlide::toured(2));
    shot("slide-question-es");

    // Help: a card's split goes halfway up and back.
    ASSERT_TRUE(waitFor([] { return !slide().script()->playing(); }, 15));
    tapNode(*slide().commonLayout()->help());
    EXPECT_TRUE(slide().script()->playing());
    EXPECT_FALSE(slide().commonLayout()->help()->touchable());
    run("wait 2");
    EXPECT_LT(slide().letter(2).boats()->x(), -200) << "card 2's split on its way up";
    ASSERT_TRUE(waitFor([] { return !slide().script()->playing(); }, 8));
    EXPECT_TRUE(slide().commonLayout()->help()->touchable());

    const int n = slide().martians();
    auto wrong = [&]() -> Letter& {
        return card(slide().letter(1).getID() == n ? slide().letter(2).getID() : slide().letter(1).getID());
    };
    answer(wrong());
    ASSERT_NE(slide().answer(), 0);
    check();
    EXPECT_FALSE(slide().boat().sliding()) << "no ride for a wrong card at level 1";
    EXPECT_EQ(slide().answer(), 0) << "the question is asked again at once";
    EXPECT_EQ(slide().martians(), n);
    ASSERT_TRUE(waitForQuestion());
    answer(wrong());
    check();
    ASSERT_TRUE(waitFor([] { return slide().showingAnswer(); }, 2));
    ASSERT_TRUE(waitFor([] { return slide().boat().room(1) + slide().boat().room(2) > 0; }, 8));
    EXPECT_EQ(slide().boat().room(1) + slide().boat().room(2), n) << "the right split on the rafts";
    shot("slide-shown-answer-es");
    ASSERT_TRUE(waitFor([] { return slide().questionsPassed() == 1; }, 25));
    EXPECT_EQ(slide().level(), 1u) << "a shown answer keeps level 1";

    // By hand: the right card, then a martian carried from the ladder into the left raft.
    ASSERT_TRUE(waitForQuestion());
    answer(card(slide().martians()));
    ASSERT_TRUE(slide().ladder().touchable());
    const auto [fromX, fromY] = centre(*slide().ladder().martian(1));
    const auto [toX, toY] = centre(*slide().boat().boat_2());
    dragBetween(fromX, fromY, toX, toY);
    EXPECT_EQ(slide().boat().seated(2), 1);
    EXPECT_EQ(slide().ladder().waiting(), slide().martians() - 1);
    check();
    ASSERT_TRUE(waitFor([] { return slide().boat().sliding(); }, 5)) << "the rafts ride down";
    run("wait 1");
    shot("slide-ride-es");
    ASSERT_TRUE(waitFor([] { return slide().questionsPassed() == 2; }, 15));
}

// A toddler's minute on the slide and its practice: fast taps, drags, two fingers, Back and
// backgrounding never raise an error or leave the screen stuck.
// A level pressed while the selection still speaks, then back a few frames later: while the
// fade to the loading screen runs, and at its very end when the level has started to load. The
// level goes on loading and is played; the back on the way out does nothing, and the slide's
// back then returns to the levels, which answer.
TEST_F(WaterSlidePlay, BackDuringTheFadeToALevelIsIgnoredAndTheLevelLoads)
{
    for (const int frames : {1, 8, 15, 16, 17, 24}) {  // 16: Back lands as the fade ends.
        SCOPED_TRACE(std::to_string(frames) + " frames after the level");
        openSlide();
        auto level = slide().levelSelection()->getNodeByTag("btn_1");
        ASSERT_TRUE(waitFor([&] { return level->touchable(); }, 5));
        auto back = slide().commonLayout()->back();
        tapNode(*level);
        for (int i = 0; i < frames; ++i) {
            run("wait " + std::to_string(1.0 / 60));
        }
        if (back->touchable() && back->stage() != nullptr) {
            tapNode(*back);
        }
        EXPECT_TRUE(waitFor([] { return !kidora::Kidora::instance()->loading(); }, 10)) << "the loading screen stays";
        ASSERT_TRUE(waitFor([] { return as<GameWaterSlide>() != nullptr && slide().nodeGame() != nullptr; }, 10))
            << "the level plays: " << scene();
        EXPECT_EQ(slide().pickedLevel(), 1U);
        EXPECT_TRUE(waitFor(
            [&] {
                if (slide().inLevels()) {
                    return !kidora::Kidora::instance()->loading();
                }
                auto& layout = *slide().commonLayout();
                for (const auto& button : {layout.skip_top_left(), layout.back()}) {  // The tutorial, then back.
                    if (button->visible() && button->touchable() && current()->touchable()) {
                        tapNode(*button);
                        break;
                    }
                }
                return false;
            },
            40))
            << "the slide's back returns to the levels";
        stopProgram();
    }
}

TEST_F(WaterSlidePlay, AToddlersMinuteOnTheSlide)
{
    openSlide();
    pick(1);
    ASSERT_TRUE(waitFor([] { return slide().nodeGame() != nullptr; }, 20));
    run("monkey 60");
}

}  // namespace
