#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "kidora/Kidora.h"
#include "kidora/LoadingScreen.h"
#include "units/journal/JournalStage.h"
#include "units/shared/RunMemory.h"
#include "units/shared/UnitScene.h"
#include "units/shared/game/RunRecord.h"
#include "units/unit4/journal/FeelingPage.h"
#include "units/unit4/journal/Journal.h"
#include "units/unit4/journal/Photobooth.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/core/Game.h"
#include "velbric/ui/Button.h"

namespace {

using units::unit4::journal::FeelingPage;
using units::unit4::journal::Journal;
using Guide = Journal::Guide;
using Screen = Journal::Next::Screen;

/// The journal's index played by touches.
class JournalIndexPlay : public units_testing::JournalStage {};

TEST_F(JournalIndexPlay, TheFirstVisitShowsTheWayThenTheChildChoosesInBothLanguagesAndGoes)
{
    enter();
    // From the menu the index loads behind the loading screen with the journal's own picture; its
    // backdrop loads with the rest, so nothing is read as the index is built, and the other
    // screens' pictures wait for their screens.
    const auto* kidora = kidora::Kidora::instance();
    ASSERT_NE(kidora->loadingScreen(), nullptr);
    EXPECT_NE(kidora->loadingScreen()->picture(), nullptr);
    ASSERT_TRUE(waitFor([kidora] { return !kidora->loading(); }, 15));
    const auto& content = *index().data();
    const std::set<std::string> indexPictures{"index", "pb_scenario"};
    EXPECT_EQ(loadedPictures(content), indexPictures);
    ASSERT_TRUE(waitFor([] { return index().guide() == Guide::Choose; }, 30)) << "after the introduction";
    EXPECT_TRUE(heard(sounds(), "vo_fi_bymakinganotebook"));
    EXPECT_EQ(Journal::entries(), 1U);
    // The child takes over in the first tutorial's window: the hand chose kind, the child proud.
    ASSERT_TRUE(waitFor([] { return index().chosen() != nullptr && index().guide() == Guide::Choose; }, 20));
    ASSERT_TRUE(waitFor([this] { return heard(sounds(), "vo_you_try"); }, 20));
    tapFeeling(Journal::kProudButton);
    EXPECT_EQ(&index().chosen()->feeling(), index().data()->getFeeling("proud"));
    ASSERT_TRUE(waitFor([] { return index().guide() == Guide::Go; }, 10)) << "after proud's two names";
    // The second tutorial: go flips with its line, then takes the child's press.
    ASSERT_TRUE(waitFor([] { return index().go().enabled() && index().go().touchable(); }, 15));
    shot("journal_index_tutorial");
    tapNode(index().go());
    ASSERT_TRUE(waitFor([] { return index().next().has_value(); }, 10)) << "after Mippo's laugh";
    EXPECT_EQ(index().next()->screen, Screen::Booth) << "proud has no page yet";
    EXPECT_EQ(index().next()->feeling->tag(), "proud");
    using units::unit4::journal::Photobooth;
    ASSERT_TRUE(waitFor([] { return dynamic_cast<Photobooth*>(current()) != nullptr; }, 5));
    auto& booth = dynamic_cast<Photobooth&>(*current());
    EXPECT_EQ(booth.feeling().tag(), "proud");
    // The booth holds its own pictures and the two it shares with the index; going back lets
    // its own go again.
    EXPECT_EQ(loadedPictures(content), (std::set<std::string>{"index", "pb_scenario", "photobooth"}));
    booth.leaveFor(base::make<Journal>(booth.data()));
    ASSERT_TRUE(waitFor([] { return dynamic_cast<Journal*>(current()) != nullptr; }, 5));
    EXPECT_EQ(loadedPictures(content), indexPictures);
    ASSERT_TRUE(free());
    run("wait 8");  // the welcome back, which blinks the buttons

    // Free play: a tap chooses, Mippo says the name in English then Spanish; another tap moves on.
    sounds();
    tapFeeling(6);
    EXPECT_TRUE(index().buttons().at(6).selected());
    EXPECT_FALSE(index().buttons().at(Journal::kProudButton).selected());
    run("wait 4");
    const auto happy = sounds();
    ASSERT_TRUE(heard(happy, "mvo_happy_en") && heard(happy, "mvo_happy_es"));
    EXPECT_LT(std::find(happy.begin(), happy.end(), "mvo_happy_en"),
              std::find(happy.begin(), happy.end(), "mvo_happy_es"));
    shot("journal_index_en");

    // The language button: the settings follow, and the names come Spanish first.
    tapNode(*index().commonLayout().getNodeByTag("common_locale"));
    EXPECT_EQ(velbric::core::Game::instance()->locale(), "es");
    run("wait 3");
    EXPECT_TRUE(heard(sounds(), "vo_fi_language"));
    tapFeeling(13);
    run("wait 4");
    const auto worried = sounds();
    ASSERT_TRUE(heard(worried, "mvo_worried_en") && heard(worried, "mvo_worried_es"));
    EXPECT_LT(std::find(worried.begin(), worried.end(), "mvo_worried_es"),
              std::find(worried.begin(), worried.end(), "mvo_worried_en"));
    shot("journal_index_es");

    // Home leaves for the menu and lets the content go; the next visit reads it anew, without
    // the tutorial.
    auto data = index().data();
    tapNode(*index().commonLayout().home());
    ASSERT_TRUE(waitFor([] { return current() != nullptr && dynamic_cast<Journal*>(current()) == nullptr; }, 5));
    EXPECT_TRUE(data->feelings().empty() || data->getStrings().empty()) << "the content was released";
    data = nullptr;
    ASSERT_TRUE(waitFor([] { return current()->touchable(); }, 20));
    dynamic_cast<units::shared::UnitScene&>(*current()).leaveFor(base::make<Journal>());
    ASSERT_TRUE(waitFor([] { return dynamic_cast<Journal*>(current()) != nullptr; }, 5));
    ASSERT_TRUE(free());
    EXPECT_TRUE(heard(sounds(), "vo_fi_letsmakemorepages"));
    EXPECT_EQ(Journal::entries(), 2U);
}

TEST_F(JournalIndexPlay, AStoredPageShowsItsStarAndGoOpensTheBookWhileNoPageAsksForOneFirst)
{
    // Not the first visit of the run: no tutorial.
    units::shared::game::RunRecord::of(4, "journal").counter = 1;
    enter();
    ASSERT_TRUE(free());
    for (const auto& button : index().buttons()) {
        EXPECT_FALSE(button.star().visible()) << button.feeling().tag();
    }
    EXPECT_FALSE(index().hasJournalPages());
    // Go before any choice asks for one; help then shows kind and go, and leaves no choice behind.
    sounds();
    tapNode(index().go());
    run("wait 0.5");
    EXPECT_TRUE(heard(sounds(), "vo_fi_firstchoose"));
    ASSERT_TRUE(free());
    tapNode(*index().commonLayout().help());
    ASSERT_TRUE(waitFor([] { return index().buttons().at(Journal::kKindButton).selected(); }, 3))
        << "the hand taps kind";
    shot("journal_index_help");
    ASSERT_TRUE(free());
    EXPECT_TRUE(heard(sounds(), "vo_fi_thentaponthegobutton"));
    EXPECT_FALSE(index().buttons().at(Journal::kKindButton).selected());
    EXPECT_EQ(index().chosen(), nullptr);
    EXPECT_FALSE(index().go().enabled());
    // The book without pages: the hand shows kind and go, and the chosen feeling comes back.
    tapFeeling(10);
    run("wait 3");
    sounds();
    tapNode(index().book());
    run("wait 0.5");
    EXPECT_TRUE(heard(sounds(), "vo_fi_makeajournalpagefirst"));
    EXPECT_FALSE(index().touchable());
    ASSERT_TRUE(free());
    EXPECT_TRUE(index().buttons().at(10).selected());
    EXPECT_FALSE(index().buttons().at(Journal::kKindButton).selected());
    EXPECT_TRUE(index().go().enabled());

    // Help with a feeling chosen points at go; doing nothing brings help after 7 s, then 12 s.
    tapNode(*index().commonLayout().help());
    ASSERT_TRUE(waitFor([] { return index().guide() == Guide::Help; }, 1));
    run("wait 0.5");
    EXPECT_TRUE(heard(sounds(), "vo_fi_whenyouareready"));
    ASSERT_TRUE(free());
    run("wait 6.5");
    EXPECT_EQ(index().guide(), Guide::None);
    run("wait 1");
    EXPECT_EQ(index().guide(), Guide::Help) << "7 s after the last help";
    ASSERT_TRUE(free());
    run("wait 11.5");
    EXPECT_EQ(index().guide(), Guide::None);
    run("wait 1");
    EXPECT_EQ(index().guide(), Guide::Help) << "12 s for the second prompt";
    ASSERT_TRUE(free());

    // A page kept for happy: after leaving and coming back from the menu it shows its star, and
    // go on happy leads to the book at its page.
    {
        FeelingPage page(index().data()->feelings().at(6).page().file().substr(
                             0, index().data()->feelings().at(6).page().file().rfind('/')),
                         "happy");
        ASSERT_TRUE(page.save(1));
    }
    tapNode(*index().commonLayout().home());
    ASSERT_TRUE(waitFor([] { return current() != nullptr && dynamic_cast<Journal*>(current()) == nullptr; }, 5));
    ASSERT_TRUE(waitFor([] { return current()->touchable(); }, 20));
    dynamic_cast<units::shared::UnitScene&>(*current()).leaveFor(base::make<Journal>());
    ASSERT_TRUE(waitFor([] { return dynamic_cast<Journal*>(current()) != nullptr; }, 5));
    ASSERT_TRUE(free());
    EXPECT_TRUE(index().hasJournalPages());
    EXPECT_TRUE(index().buttons().at(6).star().visible());
    EXPECT_FALSE(index().buttons().at(7).star().visible());
    shot("journal_index_star");
    tapFeeling(6);
    tapNode(index().go());
    ASSERT_TRUE(waitFor([] { return index().next().has_value(); }, 10));
    EXPECT_EQ(index().next()->screen, Screen::Pages);
    EXPECT_EQ(index().next()->feeling->tag(), "happy");
}

TEST_F(JournalIndexPlay, SkipEndsTheTutorialAndReturnsFromOtherScreensWelcomeTheChildBackInTurn)
{
    enter();
    ASSERT_TRUE(waitFor([] { return index().guide() == Guide::Choose && index().chosen() != nullptr; }, 30));
    tapNode(*index().commonLayout().skip_top_left());
    EXPECT_EQ(index().chosen(), nullptr) << "the tutorial's choice is undone";
    EXPECT_FALSE(index().buttons().at(Journal::kKindButton).selected());
    run("wait 0.5");
    EXPECT_TRUE(heard(sounds(), "vo_if_you_need_help"));
    ASSERT_TRUE(free());
    EXPECT_TRUE(index().commonLayout().home()->visible());

    // Another journal screen hands the content back to a new index three times: the same data,
    // nothing read again, and the three welcome-back prompts one after another.
    const auto data = index().data();
    const std::vector<std::string> prompts{"vo_okki_your_picture", "vo_fi_taponnotebookbutton", "vo_how_notebook"};
    std::vector<std::size_t> heardAt;
    for (int visit = 0; visit < 3; ++visit) {
        Journal* before = &index();
        index().leaveFor(base::make<Journal>(data));
        ASSERT_TRUE(
            waitFor([before] { return dynamic_cast<Journal*>(current()) != nullptr && current() != before; }, 5));
        ASSERT_TRUE(waitFor([] { return index().touchable(); }, 5));
        EXPECT_EQ(index().data(), data);
        EXPECT_EQ(data->feelings().size(), 14U) << "the content lives on across the screens";
        run("wait 0.5");
        const auto ids = sounds();
        for (std::size_t p = 0; p < prompts.size(); ++p) {
            if (heard(ids, prompts[p])) {
                heardAt.push_back(p);
            }
        }
    }
    ASSERT_EQ(heardAt.size(), 3U);
    EXPECT_EQ(heardAt[1], (heardAt[0] + 1) % 3);
    EXPECT_EQ(heardAt[2], (heardAt[1] + 1) % 3);
    // A touch cuts the prompt short and every button shows whole again.
    tapFeeling(2);
    EXPECT_EQ(index().guide(), Guide::None);
    for (const auto& button : index().buttons()) {
        EXPECT_TRUE(button.button().visible());
    }
    EXPECT_EQ(index().book().alpha(), 1.0F);
    EXPECT_EQ(index().fastPhotos().alpha(), 1.0F);
    EXPECT_EQ(Journal::entries(), 1U) << "returns are not entries from the menu";
}

/// Back while the loading screen turns white over the loaded index: the index is built and comes
/// on stage under it as it clears, and the leave begun before still ends on the menu. Pressed in
/// the white's last six tenths of a second, the leave's switch has not come when the index is built.
TEST_F(JournalIndexPlay, BackAsTheLoadingScreenWhitensStillLeadsToTheMenu)
{
    for (const double into : {0.0, 0.4, 0.7}) {
        SCOPED_TRACE(into);
        enter();
        const auto* kidora = kidora::Kidora::instance();
        ASSERT_TRUE(waitFor(
            [kidora] {
                return kidora->loadingScreen() != nullptr &&
                       kidora->loadingScreen()->stage() == kidora::LoadingScreen::Stage::Whitening;
            },
            15));
        run("wait " + std::to_string(into));
        run("key back");
        EXPECT_TRUE(waitFor([this] { return run("wait 0")["scene"] == "units.unit4.menu::Menu"; }, 5))
            << "the leave under way was lost";
    }
}

}  // namespace
