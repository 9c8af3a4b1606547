#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "units/notebook/NotebookPlayStage.h"
#include "units/shared/UnitScene.h"
#include "units/unit6/journal/Journal.h"
#include "velbric/core/Game.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/Label.h"

namespace {

using units::unit6::journal::Journal;
namespace fs = std::filesystem;

/// Unit 6's notebook of the senses played by touches on the simulated device, on the built content.
class SensesNotebookPlay : public notebook_testing::NotebookPlayStage<Journal, 6, "song"> {
protected:
    /// Waits until the index takes touches with its countdown running.
    bool onIndex(double seconds = 30) override
    {
        return waitFor([] { return nb().indexShown() && nb().touchable() && nb().countdown() >= 0; }, seconds);
    }
    /// Waits until a topic page is open and quiet.
    bool onPage(double seconds = 40)
    {
        return waitFor(
            [] {
                return !nb().indexShown() && !nb().turning() && nb().touchable() && nb().countdown() >= 0 &&
                       !nb().book()->btn_deactivate()->visible();
            },
            seconds);
    }
};

TEST_F(SensesNotebookPlay, TheTreeOpensItsPageTheChildFillsItAndTheBookmarkStoresItForTheNextRun)
{
    startOn();
    enter();
    // The first visit opens with the introduction; a skip during the book's fade-in stops only the
    // introduction, so the book still comes, takes touches and shows how to choose.
    ASSERT_NE(nb().intro(), nullptr);
    ASSERT_TRUE(waitFor([] { return nb().book() != nullptr; }, 30)) << "the introduction's last step";
    EXPECT_TRUE(has(heard(), "vo_nb1_thisisthepage"));
    run("tap @common_skip");
    ASSERT_TRUE(waitFor([] { return nb().book()->alpha() == 1 && nb().book()->touchable(); }, 3));
    EXPECT_TRUE(nb().commonLayout()->home()->visible());
    EXPECT_EQ(nb().data().feelings().size(), 17U);
    EXPECT_EQ(nb().unsaved().size(), 17U);
    ASSERT_TRUE(onIndex(25));
    EXPECT_TRUE(has(heard(), "vo_nb2_tapononeofthese"));
    shot("notebook6_index_en");

    // The tree says "big"; the page opens half a second after the word, by a 1.5 s turn.
    std::vector<double> times;
    tapNode(*nb().book()->page0()->grupo_2()->buttons()->btn_pic_tree());
    ASSERT_TRUE(waitFor([] { return nb().turning(); }, 5));
    const auto started = heard(&times);
    ASSERT_TRUE(has(started, "mvo_nb6_button_big_01"));
    ASSERT_TRUE(has(started, "sfx_pagemove"));
    const auto word = std::ranges::find(started, "mvo_nb6_button_big_01") - started.begin();
    const auto turn = std::ranges::find(started, "sfx_pagemove") - started.begin();
    auto* game = velbric::core::Game::instance();
    const double wordLength = nb().data().audio_mvo_nb6_button_big_01()->duration();
    EXPECT_NEAR(times[static_cast<std::size_t>(turn)] - times[static_cast<std::size_t>(word)], wordLength + 0.5, 0.1);
    const double turnStart = game->time();
    ASSERT_TRUE(waitFor([] { return !nb().turning(); }, 3));
    EXPECT_NEAR(game->time() - turnStart, 1.6, 0.15) << "0.1 s before the turn, then 1.5 s";
    EXPECT_FALSE(nb().indexShown());
    EXPECT_EQ(nb().sense()->tag(), "obj_big");
    const auto& caption = *nb().book()->grupotxt();
    EXPECT_TRUE(caption.visible());
    EXPECT_FLOAT_EQ(caption.x(), 225);
    EXPECT_FLOAT_EQ(caption.y(), 139);
    EXPECT_EQ(caption.txt_sense()->text(), "Big");

    // The first page of the run shows its sections; a skip ends it with the help hint.
    run("wait 1");
    EXPECT_TRUE(has(heard(), "vo_nb7_thisisthepagefor"));
    run("tap @common_skip");
    ASSERT_TRUE(onPage(20));

    // A photo: get ready, 3-2-1, the still (a blank one here without a camera's picture).
    tapNode(*nb().photo()->camera());
    ASSERT_TRUE(waitFor([] { return nb().photo()->busy(); }, 2));
    ASSERT_TRUE(waitFor([] { return !nb().photo()->busy(); }, 10));
    EXPECT_TRUE(nb().photo()->getComplete());
    // A drawing.
    scribble(600, 150, 850, 400);
    scribble(850, 150, 600, 400);
    EXPECT_TRUE(nb().drawing()->getComplete());
    // A recording of three seconds, stopped by the child.
    ASSERT_TRUE(waitFor([] { return nb().recording()->mic()->enabled(); }, 5)) << "the microphone answers";
    tapNode(*nb().recording()->mic());
    ASSERT_TRUE(waitFor([] { return nb().recording()->recorder()->recording(); }, 10));
    run("wait 3");
    tapNode(*nb().recording()->stop());
    ASSERT_TRUE(waitFor([] { return !nb().recording()->busy(); }, 2));
    EXPECT_TRUE(nb().recording()->getComplete());
    ASSERT_TRUE(onPage(10));
    shot("notebook6_page_en");

    // The bookmark turns back, says the first return line and stores the page.
    heard();
    tapNode(*nb().book()->btn_celo());
    ASSERT_TRUE(onIndex(10));
    EXPECT_TRUE(has(heard(), "vo_nb11_return_1"));
    EXPECT_TRUE(fs::exists(pageFile("obj_big")));
    EXPECT_EQ(nb().unsaved().size(), 16U);

    // A new run: the page holds both, and no page tutorial plays on a complete page.
    stopProgram();
    units::shared::RunMemory::resetAll();
    startOn();
    enter();
    skipIntro();
    EXPECT_EQ(nb().unsaved().size(), 16U);
    tapNode(*nb().book()->page0()->grupo_2()->buttons()->btn_pic_tree());
    ASSERT_TRUE(pageOpened());
    EXPECT_TRUE(nb().photo()->getComplete());
    EXPECT_TRUE(nb().recording()->getComplete());
    EXPECT_TRUE(nb().drawing()->getComplete());
    EXPECT_FALSE(has(heard(), "vo_nb7_thisisthepagefor"));
    EXPECT_EQ(nb().rung(), 2) << "a complete page waits for the bookmark hint";
}

TEST_F(SensesNotebookPlay, LeavingDuringARecordingKeepsItAndAnUntouchedPageIsNotStored)
{
    startOn();
    enter();
    skipIntro();
    // Opened and closed untouched: nothing is stored and no return line plays.
    tapNode(*nb().book()->page1()->grupo_5()->buttons()->button_pillow());
    ASSERT_TRUE(pageOpened());
    run("tap @common_skip");
    ASSERT_TRUE(onPage(20));
    heard();
    tapNode(*nb().book()->btn_celo());
    ASSERT_TRUE(onIndex(10));
    EXPECT_FALSE(has(heard(), "vo_nb11_return_1"));
    EXPECT_FALSE(fs::exists(pageFile("obj_soft")));

    // The bookmark in the middle of a recording: it is finished, then the page is stored.
    tapNode(*nb().book()->page1()->grupo_3()->buttons()->btn_pic_cricket());
    ASSERT_TRUE(onPage(20));
    ASSERT_TRUE(waitFor([] { return nb().recording()->mic()->enabled(); }, 5));
    tapNode(*nb().recording()->mic());
    ASSERT_TRUE(waitFor([] { return nb().recording()->recorder()->recording(); }, 10));
    run("wait 2");
    heard();
    tapNode(*nb().book()->btn_celo());
    ASSERT_TRUE(onIndex(10));
    EXPECT_TRUE(has(heard(), "vo_nb11_return_1")) << "a page with only a recording is praised too";
    ASSERT_TRUE(fs::exists(pageFile("obj_quiet")));
    auto& quiet = nb().data().getFeeling("obj_quiet")->page();
    quiet.load();
    EXPECT_FALSE(quiet.recording().empty());
    quiet.dispose();

    // Home in the middle of a recording: it is finished and stored before the notebook goes.
    tapNode(*nb().book()->page1()->grupo_3()->buttons()->btn_alarm_clock());
    ASSERT_TRUE(onPage(20));
    tapNode(*nb().recording()->mic());
    ASSERT_TRUE(waitFor([] { return nb().recording()->recorder()->recording(); }, 10));
    run("wait 2");
    tapNode(*nb().commonLayout()->home());
    ASSERT_TRUE(waitFor([] { return notebook() == nullptr; }, 5));
    ASSERT_TRUE(fs::exists(pageFile("obj_loud")));
    {
        auto data = base::make<units::unit6::journal::JournalExtendedData>();
        auto& loud = data->getFeeling("obj_loud")->page();
        loud.load();
        EXPECT_FALSE(loud.recording().empty());
        data->dispose();
    }
}

TEST_F(SensesNotebookPlay, InSpanishWithoutCameraOrMicrophoneThePhotoStillTakesAndTheMicrophoneStaysDimmed)
{
    startOn({.seed = 4, .language = "es", .camera = false, .microphone = false});
    enter();
    skipIntro();
    shot("notebook6_index_es");
    tapNode(*nb().book()->page1()->grupo_4()->buttons()->btn_pic_lemon());
    ASSERT_TRUE(pageOpened());
    run("tap @common_skip");
    ASSERT_TRUE(onPage(20));
    run("wait 1");
    EXPECT_FALSE(nb().recording()->mic()->enabled());
    tapNode(*nb().photo()->camera());
    ASSERT_TRUE(waitFor([] { return nb().photo()->getComplete() && !nb().photo()->busy(); }, 10));
    EXPECT_EQ(nb().book()->grupotxt()->txt_sense()->text(), "Ácido");
    scribble(620, 200, 820, 220);
    ASSERT_TRUE(onPage(10));
    shot("notebook6_page_es");
    tapNode(*nb().book()->btn_celo());
    ASSERT_TRUE(onIndex(10)) << "no warning of a missing camera lies over the book";
    EXPECT_TRUE(fs::exists(pageFile("obj_sour")));
}

}  // namespace
