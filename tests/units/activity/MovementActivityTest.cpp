/*
 * Plays the movement activity from its selector through the practice and the copy-me game and
 * back, by taps and simulated waits. The helpers find the current scene by its type, wait until it
 * takes touches, then tap its buttons or read its stage. A scene pointer holds good only while
 * that scene is current, so the loops compare it with scene<>() before reading through it, and it
 * is fetched again when a screen is opened anew. Speech is checked through a log that is read in
 * stretches, so what came earlier has to be read off first.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kidora/AlertLayer.h"
#include "kidora/Kidora.h"
#include "units/shared/RunMemory.h"
#include "units/shared/boardgame/TrophyScene.h"
#include "units/support/DriveStage.h"
#include "units/unit1/activity/Activity.h"
#include "units/unit1/activity/mipposays/MippoSays.h"
#include "units/unit1/activity/mipposays/TrophySceneMippoSays.h"
#include "units/unit1/activity/practice/Practice.h"
#include "velbric/core/Game.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"
#include "velbric/ui/WebcamNode.h"

namespace {

using units::unit1::activity::Activity;
using units::unit1::activity::mipposays::MippoSays;
using units::unit1::activity::mipposays::TrophySceneMippoSays;
using units::unit1::activity::practice::Practice;

/// Unit 1's movement activity played by touches on the simulated device, on the unit's built
/// content, from the unit menu's activity button.
class Movement : public units_testing::DriveStage {
protected:
    void SetUp() override
    {
        DriveStage::SetUp();
        // A practice opens differently the second time in a run, so the memory of earlier visits
        // is cleared and each test begins as a first visit.
        units::shared::RunMemory::resetAll();
        ASSERT_TRUE(link(1));
    }
    // The seed settles the draws, so a test that names one can count on the same course of motions
    // and popups at each run.
    void start(bool camera = true, std::uint64_t seed = 1, const std::string& language = "en")
    {
        startProgram(
            {.seed = seed, .width = 512, .height = 384, .language = language, .camera = camera, .drawFrames = false});
    }
    template <class Scene>
    static Scene* scene()
    {
        // Null when the current scene is of another type or there is none, which is how the waits
        // below notice that a screen has gone.
        return dynamic_cast<Scene*>(current());
    }
    template <class Scene>
    bool reach(double seconds)
    {
        // Being the current scene isn't enough: it must take touches too, or a tap sent right
        // after would come during the entry fade.
        return waitFor([] { return scene<Scene>() != nullptr && current()->touchable(); }, seconds);
    }
    void openSelector()
    {
        run("open 1 activity");
        ASSERT_TRUE(reach<Activity>(10));
    }
    /// Picks a button of the selection once its entry fade is over.
    void pick(velbric::ui::Button* (*which)(Activity&))
    {
        ASSERT_NE(scene<Activity>(), nullptr);
        // The button is looked up at the moment of the tap, from the selector now on screen, so
        // the same function serves again after a game has come back.
        tapNode(*which(*scene<Activity>()));
    }
    static velbric::ui::Button* practiceButton(Activity& a) { return a.levelSelector()->practice().get(); }
    static velbric::ui::Button* level1(Activity& a) { return a.levelSelector()->button1().get(); }
    static velbric::ui::Button* level2(Activity& a) { return a.levelSelector()->button2().get(); }
    static velbric::ui::Button* level3(Activity& a) { return a.levelSelector()->button3().get(); }
    /// The camera's "no front camera" alert, if one shows.
    static bool alertShows()
    {
        auto* k = kidora::Kidora::instance();
        return k != nullptr && k->alerts().showing();
    }

    /// Plays a copy-me game of `level` to its trophy screen, answering every popup green while
    /// `green` is true (else leaving them alone); the trophies it ends with.
    int playCopyMe(velbric::ui::Button* (*level)(Activity&), bool green, std::vector<unsigned>* popupRounds = nullptr)
    {
        // Gives -1 when the game doesn't open or stands still, which no expected trophy count
        // matches.
        pick(level);
        EXPECT_TRUE(reach<MippoSays>(5));
        auto* game = scene<MippoSays>();
        if (game == nullptr) {
            return -1;
        }
        EXPECT_TRUE(waitFor([&] { return game->stage() == MippoSays::Stage::Rounds; }, 25));
        // `game` is compared first and read second. Once its scene is no longer current the
        // pointer may not be good, and the short circuit keeps stage() from being called on it.
        // The wait below tests in the same order for the same reason.
        while (scene<MippoSays>() == game && game->stage() != MippoSays::Stage::Over) {
            // Each round moves on within its own length (the longest, two held motions after the
            // phrase, takes under 20 s); several rounds with the phrase in a row may pass before a
            // popup comes.
            const unsigned round = game->round();
            if (!waitFor(
                    [&] {
                        return scene<MippoSays>() != game || game->stage() == MippoSays::Stage::Popup ||
                               game->stage() == MippoSays::Stage::Over || game->round() != round;
                    },
                    30)) {
                ADD_FAILURE() << "the game stands still in round " << game->round() << " on " << game->action()
                              << ", stage " << static_cast<int>(game->stage()) << ", state "
                              << (game->motionNode() ? game->motionNode()->stateIndex() : -9) << " playing "
                              << (game->motionNode() && game->motionNode()->playing()) << " game time "
                              << velbric::core::Game::instance()->time();
                return -1;
            }
            if (scene<MippoSays>() == game) {
                // A motion put away keeps no frame of its unloaded atlas to draw.
                auto& motions = *game->gameScreen()->preview()->container();
                for (int i = 0; i < motions.nodeCount(); ++i) {
                    const auto& node = dynamic_cast<const velbric::ui::SequenceNode&>(motions.getNodeAt(i));
                    EXPECT_TRUE(node.visible() || node.stateIndex() == -1) << node.id() << " hidden in a state";
                }
            }
            if (scene<MippoSays>() == game && game->stage() == MippoSays::Stage::Popup) {
                if (popupRounds != nullptr) {
                    // By the time a popup shows, the round number has moved on: a popup met while
                    // round() is 4 is noted as round 3.
                    popupRounds->push_back(game->round() - 1);
                }
                if (green) {
                    run("wait 2.2");  // the popup has risen
                    tapNode(*game->gameScreen()->popup()->accept());
                    EXPECT_TRUE(waitFor([&] { return game->stage() != MippoSays::Stage::Popup; }, 3));
                } else {
                    EXPECT_TRUE(waitFor([&] { return game->stage() != MippoSays::Stage::Popup; }, 14));
                }
            }
        }
        EXPECT_TRUE(waitFor([] { return scene<TrophySceneMippoSays>() != nullptr; }, 12));
        auto* trophies = scene<TrophySceneMippoSays>();
        const int won = trophies != nullptr ? trophies->trophies() : -1;
        run("wait 2.7");  // past the second trophy's landing
        // The wait may have let the screen change, so the pointer is checked again before its
        // nodes are read.
        if (scene<TrophySceneMippoSays>() == trophies && trophies != nullptr) {
            // The board's trophy screen, without a board: as many trophies as won, Mippo cheering
            // them or comforting for none.
            units::shared::boardgame::TrophyScene* screen = nullptr;
            for (int i = 0; i < trophies->nodeCount() && screen == nullptr; ++i) {
                screen = dynamic_cast<units::shared::boardgame::TrophyScene*>(&trophies->getNodeAt(i));
            }
            EXPECT_NE(screen, nullptr);
            if (screen != nullptr) {
                const auto shows = [screen](std::string_view id) { return screen->getNodeById(id, true)->visible(); };
                // Adding up the visible trophies makes one win need exactly one of the two,
                // whichever it is: 1 + 0 = 1, with Mippo cheering and not comforting.
                EXPECT_EQ(int(shows("trophy1")) + int(shows("trophy2")), won);
                EXPECT_EQ(shows("cheer"), won > 0);
                EXPECT_EQ(shows("comfort"), won == 0);
            }
        }
        shot("movement_trophies_" + std::to_string(won));
        EXPECT_TRUE(reach<Activity>(15)) << "the trophy screen comes back to the selector";
        return won;
    }
};

TEST_F(Movement, TheSelectorInvitesBlinksAndPromptsOnceThenHomeLeavesForTheMenu)
{
    start(true);
    openSelector();
    auto* selector = scene<Activity>();
    EXPECT_FALSE(selector->webcam()->hasCamera() && selector->webcam()->hasPicture()) << "looked up, never started";
    EXPECT_FALSE(alertShows());
    shot("movement_selector_en");
    std::vector<double> times;
    // heard() gives what sounded since the log was last read, so a second call returns new lines
    // only. Other sounds are dropped by the prefix test, rfind() at position 0 matching at the
    // start alone.
    const auto lines = [&] {
        std::vector<std::string> out;
        for (const auto& id : heard(&times)) {
            if (id.rfind("vo_", 0) == 0) {
                out.push_back(id);
            }
        }
        return out;
    };
    // The log is read and thrown away, so that lines from before this point don't count among the
    // four.
    run("log");
    run("wait 40");
    EXPECT_EQ(lines(), (std::vector<std::string>{"vo_ex9_ortapthisforpractice", "vo_gm3_afteryouchoose",
                                                 "vo_gm3_taptherightarrow", "vo_gm3_tapthehomebutton"}));
    // `times` has an entry for each sound heard, not just for voice lines, so a size of 4 means
    // nothing else was logged in those 40 s.
    ASSERT_EQ(times.size(), 4U);
    run("wait 30");
    EXPECT_TRUE(lines().empty()) << "the chain runs once a visit";

    run("key back");  // clicks home
    EXPECT_TRUE(
        waitFor([] { return scene<Activity>() == nullptr && current() != nullptr && current()->touchable(); }, 5));
    EXPECT_EQ(std::string(current()->className()), "units.unit1.menu::Menu");
}

TEST_F(Movement, ThePracticeWelcomesTheHandTapsGoAndSevenMotionsComeWithNarrationInBothLanguages)
{
    start(true, 5);
    openSelector();
    pick(practiceButton);
    ASSERT_TRUE(reach<Practice>(5));
    auto* practice = scene<Practice>();
    run("wait 3");
    shot("movement_practice_welcome_en");
    // The long welcome's cards, then Mippo waving, the child's wave and the go button.
    ASSERT_TRUE(waitFor([&] { return practice->welcome()->screen_step_4()->button_go()->visible(); }, 25));
    shot("movement_practice_go_en");
    ASSERT_TRUE(waitFor([&] { return practice->stage() != Practice::Stage::Welcome; }, 8))
        << "left alone, the hand taps go";
    ASSERT_TRUE(waitFor([&] { return practice->stage() == Practice::Stage::Motions; }, 3));
    EXPECT_EQ(practice->starts(), 1);
    ASSERT_NE(practice->camera().preview(), nullptr);
    EXPECT_EQ(practice->camera().preview()->width(), 1050);
    EXPECT_EQ(practice->camera().preview()->height(), 795);

    std::vector<std::string> shown;
    std::vector<std::string> lines;
    bool spanishAfterSwitch = false;
    while (scene<Practice>() == practice && practice->stage() == Practice::Stage::Motions) {
        // A motion is noted when its name differs from the last one noted, so polling the same
        // motion adds nothing. One that came back later would be noted again, giving for instance
        // 7 entries but 6 distinct names.
        if (shown.empty() || shown.back() != practice->lastAction()) {
            shown.push_back(practice->lastAction());
            run("wait 4");
            shot("movement_practice_" + practice->lastAction() + (shown.size() > 4 ? "_es" : "_en"));
            // The switch falls in the fourth motion, so motions 1 to 4 belong to English and 5 to
            // 7 to Spanish; hence the checks for a size over 4.
            if (shown.size() == 4) {
                // A live switch: the lines change from the next one on.
                tapNode(*practice->commonLayout()->locale_top_center());
            }
        }
        for (const auto& id : heard()) {
            lines.push_back(id);
            if (shown.size() > 4 && id.rfind("cvo_", 0) == 0 && id.find("_spn") == std::string::npos) {
                spanishAfterSwitch = true;  // in Spanish, the friend says the English word
            }
        }
        run("wait 0.5");
    }
    const std::set<std::string> distinct(shown.begin(), shown.end());
    EXPECT_EQ(shown.size(), 7U);
    EXPECT_EQ(distinct.size(), 7U) << "no motion comes twice";
    // In English the narrator is followed by the Spanish word.
    bool spanishWord = false;
    // Written as `i + 1 < size` because with no lines at all an unsigned `size - 1` would wrap and
    // the loop would read past the end.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].rfind("vo_ex2_", 0) == 0 && lines[i + 1].rfind("cvo_ex2_", 0) == 0) {
            spanishWord = spanishWord || lines[i + 1].ends_with("_spn");
        }
    }
    EXPECT_TRUE(spanishWord);
    EXPECT_TRUE(spanishAfterSwitch);
    EXPECT_EQ(kidora::Kidora::instance()->config().locale(), "es");
    shot("movement_practice_ending_es");
    ASSERT_TRUE(reach<Activity>(12)) << "back at the selector";
    shot("movement_selector_es");

    // The next practice of the run starts with the demonstration; go taps at once.
    pick(practiceButton);
    ASSERT_TRUE(reach<Practice>(5));
    practice = scene<Practice>();
    // The limit is 12 s here and 25 s on the first visit, as this welcome leaves out the long
    // opening.
    ASSERT_TRUE(waitFor([&] { return practice->welcome()->screen_step_4()->button_go()->visible(); }, 12));
    tapNode(*practice->welcome()->screen_step_4()->button_go());
    // A skip just after go starts nothing more.
    run("tap 66 64");
    ASSERT_TRUE(waitFor([&] { return practice->stage() == Practice::Stage::Motions; }, 4));
    run("wait 3");
    // Still 1, so go and the skip right behind it began the motions once between them.
    EXPECT_EQ(practice->starts(), 1);
    EXPECT_EQ(practice->exploration()->webcam()->nodeCount(), 1) << "one camera";
    tapNode(*practice->commonLayout()->back());
    EXPECT_TRUE(reach<Activity>(5));
}

TEST_F(Movement, WithoutACameraThePracticeAndTheCopyMeGameSayItAndPlayOnWithMippoAlone)
{
    start(false, 2);
    openSelector();
    EXPECT_FALSE(alertShows()) << "the selector says nothing";
    pick(practiceButton);
    ASSERT_TRUE(reach<Practice>(5));
    auto* practice = scene<Practice>();
    run("tap 66 64");  // skip
    ASSERT_TRUE(waitFor([&] { return practice->stage() == Practice::Stage::Motions; }, 4));
    // The alert comes with the motions, where the camera picture is wanted, and not at the
    // selector.
    EXPECT_TRUE(alertShows());
    // Answered here so that the alert checked for in the copy-me game below has to be a new one.
    run("answer 0");
    run("wait 5");
    shot("movement_practice_nocamera");
    EXPECT_FALSE(practice->lastAction().empty());
    tapNode(*practice->commonLayout()->back());
    ASSERT_TRUE(reach<Activity>(5));

    pick(level1);
    ASSERT_TRUE(reach<MippoSays>(5));
    auto* game = scene<MippoSays>();
    run("wait 12.1");  // a skip at the welcome's very end
    run("tap 66 64");
    ASSERT_TRUE(waitFor([&] { return game->stage() == MippoSays::Stage::Rounds; }, 10));
    // The skip and the welcome's own end fall almost together; a start from each would make this
    // 2.
    EXPECT_EQ(game->starts(), 1);
    EXPECT_EQ(game->gameScreen()->webcam()->nodeCount(), 1);
    EXPECT_TRUE(alertShows());
    run("answer 0");
    run("wait 5");
    shot("movement_copyme_nocamera");
    tapNode(*game->commonLayout()->back());
    EXPECT_TRUE(reach<Activity>(5));
}

TEST_F(Movement, CopyMeLevelOneOpensWithThePhraseAndTwoGreenAnswersGiveTwoTrophies)
{
    start(true, 7);
    openSelector();
    pick(level1);
    ASSERT_TRUE(reach<MippoSays>(5));
    auto* game = scene<MippoSays>();
    run("wait 3");
    shot("movement_copyme_welcome_en");
    run("log");
    ASSERT_TRUE(waitFor([&] { return game->stage() == MippoSays::Stage::Rounds; }, 25));
    // Round 1: the phrase, its line 2 s later, and the motion from 4 s on.
    EXPECT_TRUE(game->isMippoSays());
    std::vector<double> times;
    run("wait 2.5");
    std::vector<std::string> first;
    std::vector<double> at;
    // `i` counts every sound, including those the prefix test passes over, so times.at(i) stays
    // the time of `id`. If it counted matches only, one earlier sound would shift the times after
    // it.
    for (std::size_t i = 0; auto& id : heard(&times)) {
        if (id.rfind("vo_ex7_", 0) == 0) {
            first.push_back(id);
            at.push_back(times.at(i));
        }
        ++i;
    }
    ASSERT_EQ(first.size(), 2U);
    EXPECT_EQ(first.front(), "vo_ex7_mipposays");
    EXPECT_NEAR(at.at(1) - at.at(0), 2, 0.1);
    ASSERT_NE(game->motionNode(), nullptr);
    // 2.5 + 1.2 = 3.7 s into the round Mippo still waits; the next 0.5 s leads to 4.2 s, just past
    // the 4 s at which the motion begins.
    run("wait 1.2");
    EXPECT_EQ(game->motionNode()->stateIndex(), 0) << "Mippo waits while the line is said";
    shot("movement_copyme_round1");
    run("wait 0.5");
    EXPECT_NE(game->motionNode()->stateIndex(), 0) << "and moves from 4 s on";
    shot("movement_copyme_motion");
    run("key back");
    ASSERT_TRUE(reach<Activity>(5));

    std::vector<unsigned> popups;
    EXPECT_EQ(playCopyMe(level1, true, &popups), 2);
    EXPECT_EQ(popups.size(), 2U);
}

TEST_F(Movement, LevelsTwoAndThreeGoToTheirTrophiesAndAChildWhoNeverAnswersIsHelpedOn)
{
    start(true, 11);
    openSelector();
    std::vector<unsigned> popups;
    // Playing to the end earns one trophy even with no popup answered.
    EXPECT_EQ(playCopyMe(level2, false, &popups), 1) << "played through without an answer";
    EXPECT_FALSE(popups.empty());
    // Back at the selector the child chooses again, in the same run: the second game draws on
    // from where the first left the draws, and plays through as well.
    popups.clear();
    const int won = playCopyMe(level3, true, &popups);
    // The second trophy takes two green answers. How many popups come depends on the draw, so a
    // game with one popup ends on 1 and a game with two or more ends on 2.
    EXPECT_EQ(won, popups.size() >= 2 ? 2 : 1) << popups.size() << " popups answered green";
}

}  // namespace
