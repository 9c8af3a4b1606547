#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "units/journal/JournalStage.h"
#include "units/shared/game/RunRecord.h"
#include "units/unit4/journal/FeelingPage.h"
#include "units/unit4/journal/JournalPages.h"
#include "units/unit4/journal/Photobooth.h"
#include "units/unit4/journal/Trigger.h"
#include "velbric/display/BitmapData.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/Label.h"
#include "velbric/ui/SequenceNode.h"
#include "velbric/ui/WebcamNode.h"

namespace {

using units::unit4::journal::FeelingPage;
using units::unit4::journal::JournalPages;
using units::unit4::journal::Photobooth;
using units::unit4::journal::Trigger;
using units::unit4::journal::TriggerEasel;
using State = Photobooth::State;

constexpr int kHappy = 6;

/// The photo booth and the page editor, played by touches from the index's go.
class PhotoboothPlay : public units_testing::JournalStage {
protected:
    static Photobooth* booth() { return dynamic_cast<Photobooth*>(current()); }
    static Trigger* editor() { return dynamic_cast<Trigger*>(current()); }
    static JournalPages* book() { return dynamic_cast<JournalPages*>(current()); }
    static State state() { return booth()->state(); }
    /// From the index in free play: a feeling, go, and the booth of that feeling.
    void openBooth(int feeling)
    {
        ASSERT_TRUE(free());
        tapFeeling(feeling);
        tapNode(index().go());
        ASSERT_TRUE(waitFor([] { return booth() != nullptr && booth()->touchable(); }, 10));
    }
    bool reaches(State wanted, double seconds = 30)
    {
        return waitFor([wanted] { return booth() != nullptr && state() == wanted; }, seconds);
    }
    /// A tap in the middle of Mippo's film.
    void tapMippo()
    {
        tapAt(Photobooth::kFilmX + Photobooth::kFilmWidth / 2, Photobooth::kFilmY + Photobooth::kFilmHeight / 2);
    }
    /// Where a node stands on the stage, rounded.
    static velbric::display::Rectangle boundsOf(const velbric::core::Node& node) { return node.getBounds(current()); }
};

TEST_F(PhotoboothPlay, HappyIsShotKeptDecoratedAndSavedAndTheStarStaysAfterARestart)
{
    units::shared::game::RunRecord::of(4, "journal").counter = 1;  // no index tutorial
    // Mippo's page before the editor and the book's tutorial have plays of their own.
    units::shared::game::RunRecord::of(4, "journal-scenario").counter = 1;
    units::shared::game::RunRecord::of(4, "journal-book").counter = 1;
    enter();
    openBooth(kHappy);
    EXPECT_EQ(booth()->feeling().tag(), "happy");
    EXPECT_EQ(booth()->caption().text(), "Happy");
    EXPECT_FALSE(booth()->preview()->visible()) << "the camera shows once Mippo has acted";

    // The first visit of the run is guided: Mippo acts and is photographed, the friend says the
    // name in both languages, the camera shows and the booth waits for a tap on Bommi.
    ASSERT_TRUE(reaches(State::FirstActs, 10));
    EXPECT_EQ(Photobooth::visits(), 1U);
    sounds();
    ASSERT_TRUE(reaches(State::FirstNames));
    ASSERT_TRUE(waitFor([] { return booth()->caption().text() == "Feliz"; }, 10)) << "the other language's name";
    EXPECT_TRUE(heard(sounds(), "cvo_happy_en"));
    ASSERT_TRUE(reaches(State::FirstWait));
    EXPECT_TRUE(booth()->preview()->visible());
    EXPECT_TRUE(booth()->preview()->hasCamera());
    EXPECT_FALSE(booth()->checkmark().visible());
    const auto preview = boundsOf(*booth()->preview());
    EXPECT_NEAR(preview.x, 543.6, 0.5);
    EXPECT_NEAR(preview.width, 436.8, 0.5);
    EXPECT_LT(booth()->preview()->scaleX(), 0) << "the front camera shows mirrored";
    EXPECT_TRUE(booth()->mippo().visible()) << "Mippo's film shows";
    shot("journal_booth_waiting");

    // A tap on Bommi counts 3-2-1 and takes the shot.
    run("wait 2");
    sounds();
    tapNode(booth()->bommi());
    EXPECT_EQ(state(), State::FirstShoot);
    ASSERT_TRUE(waitFor([] { return booth()->countdown().visible() && booth()->countdown().alpha() > 0.7; }, 2));
    shot("journal_booth_countdown");
    run("wait 1.5");
    EXPECT_TRUE(heard(sounds(), "vo_sm_321_countdown"));
    EXPECT_EQ(state(), State::FirstShoot) << "still counting";
    ASSERT_TRUE(reaches(State::FirstKeep, 4));
    ASSERT_TRUE(booth()->snapshot());
    EXPECT_EQ(booth()->snapshot()->width(), 480);
    EXPECT_EQ(booth()->snapshot()->height(), 360);
    const auto photo = boundsOf(booth()->photo());
    EXPECT_NEAR(photo.x, preview.x, 0.5);
    EXPECT_NEAR(photo.y, preview.y, 0.5);
    EXPECT_NEAR(photo.width, preview.width, 0.5);
    EXPECT_NEAR(photo.height, preview.height, 0.5);
    ASSERT_TRUE(waitFor([] { return booth()->checkmark().visible() && booth()->checkmark().alpha() == 1; }, 5));
    shot("journal_booth_snapshot");

    // Keep: the page gets the snapshot and the editor opens on it.
    tapNode(booth()->checkmark());
    ASSERT_TRUE(waitFor([] { return editor() != nullptr && editor()->touchable(); }, 5));
    EXPECT_EQ(editor()->feeling().page().photo()->width(), 480);
    EXPECT_TRUE(heard(sounds(), "vo_ft_whatmakeshappy"));
    EXPECT_FALSE(editor()->dock().front()->visible()) << "the baby bird brings the stickers";
    tapNode(editor()->bird());
    ASSERT_TRUE(editor()->stickersBrought());
    ASSERT_EQ(editor()->dock().size(), 4U);
    run("wait 1");

    // Three stickers dragged onto the three boxes, each telling its moment.
    for (std::size_t i = 0; i < Trigger::kBoxes; ++i) {
        const auto from = boundsOf(*editor()->dock().at(i));
        const auto to = boundsOf(editor()->box(i));
        dragBy(from.x + from.width / 2, from.y + from.height / 2, to.x + to.width / 2, to.y + to.height / 2);
        EXPECT_EQ(editor()->sticker(i), "sticker_happy_0" + std::to_string(i + 1)) << i;
        EXPECT_NE(editor()->box(i).animation(), nullptr);
    }
    EXPECT_TRUE(heard(sounds(), "vo_ft_st_buildingasandcastle"));
    // Dragged out of its box a sticker goes away; the fourth takes its place.
    {
        const auto box = boundsOf(editor()->box(2));
        dragBy(box.x + box.width / 2, box.y + box.height / 2, 400, 300);
        EXPECT_FALSE(editor()->sticker(2).has_value());
        EXPECT_TRUE(editor()->box(2).grid()->visible()) << "an empty box shows its grid";
        const auto fourth = boundsOf(*editor()->dock().at(3));
        dragBy(fourth.x + fourth.width / 2, fourth.y + fourth.height / 2, box.x + box.width / 2,
               box.y + box.height / 2);
        EXPECT_EQ(editor()->sticker(2), "sticker_happy_04");
    }
    // The pencil draws over the snapshot; without a tool a finger draws nothing.
    const auto easel = boundsOf(editor()->easel());
    dragBy(easel.x + 60, easel.y + 60, easel.x + 300, easel.y + 200);
    EXPECT_TRUE(editor()->easel().strokes().empty());
    tapNode(editor()->pencil());
    EXPECT_EQ(editor()->easel().tool(), TriggerEasel::Tool::Pencil);
    dragBy(easel.x + 60, easel.y + 60, easel.x + 300, easel.y + 200);
    ASSERT_EQ(editor()->easel().strokes().size(), 1U);
    EXPECT_GE(editor()->easel().strokes().front().points.size(), 2U);
    shot("journal_editor_decorated");

    // Save: the page is stored and the book opens on it.
    tapNode(editor()->checkmark());
    ASSERT_EQ(editor()->saved(), true);
    ASSERT_TRUE(waitFor([] { return book() != nullptr && book()->touchable(); }, 10));
    run("wait 0.5");
    const auto saving = sounds();
    EXPECT_TRUE(heard(saving, "vo_ft_excellentpage"));
    EXPECT_TRUE(heard(saving, "vo_fc_thisishappy")) << "a new page is presented";
    ASSERT_EQ(book()->sheets().size(), 2U) << "the page and its cover";
    EXPECT_FALSE(book()->top().cover()) << "from the editor the page itself comes first";
    EXPECT_EQ(book()->top().feeling().tag(), "happy");
    EXPECT_TRUE(book()->tools().visible());
    // The book holds its own pictures, the poses of its covers and the stickers of its pages.
    const auto& content = *book()->data();
    EXPECT_EQ(loadedPictures(content), (std::set<std::string>{"index", "journalpages", "pb_scenario_screen_05",
                                                              "pose_happy", "stickers_happy"}));
    shot("journal_book_page");

    // The recording: a get-ready line, 3-2-1, then it stops by itself at 30 s and is kept, with
    // Bommi clapping.
    ASSERT_TRUE(waitFor([] { return book()->micAllowed(); }, 5));
    EXPECT_FALSE(book()->mic().play().enabled()) << "nothing recorded yet";
    tapNode(book()->mic().rec());
    // The 3-2-1 is the booth's: its pictures are there while it counts, and only then.
    ASSERT_TRUE(waitFor([&content] { return loadedPictures(content).contains("photobooth"); }, 10));
    ASSERT_TRUE(waitFor([] { return book()->recordTime() >= 0; }, 10)) << "after the line and the countdown";
    EXPECT_FALSE(loadedPictures(content).contains("photobooth"));
    EXPECT_TRUE(heard(sounds(), "vo_sm_321_countdown"));
    EXPECT_TRUE(book()->mic().stop().enabled());
    run("wait 29.5");
    EXPECT_GE(book()->recordTime(), 29.0);
    run("wait 1");
    EXPECT_EQ(book()->recordTime(), -1) << "stopped at 30 s";
    EXPECT_TRUE(book()->mic().play().enabled());
    EXPECT_TRUE(std::filesystem::exists(book()->feeling().page().audioFile()));
    run("wait 1");
    EXPECT_TRUE(heard(sounds(), "sfx_applause_bommi"));

    // A tap on the right corner turns to the cover, a swipe to the right turns back.
    run("tap 1010 400");
    ASSERT_TRUE(waitFor([] { return !book()->turning(); }, 2));
    EXPECT_TRUE(book()->top().cover());
    EXPECT_FALSE(book()->tools().visible()) << "no tools on a cover";
    shot("journal_book_cover");
    dragBy(300, 400, 500, 400);
    ASSERT_TRUE(waitFor([] { return !book()->turning(); }, 2));
    EXPECT_FALSE(book()->top().cover());
    tapNode(book()->index());
    ASSERT_TRUE(waitFor([] { return dynamic_cast<Journal*>(current()) != nullptr; }, 10));
    ASSERT_TRUE(free());
    EXPECT_TRUE(index().buttons().at(kHappy).star().visible());
    EXPECT_TRUE(index().hasJournalPages());

    // After a restart of the program the page is read back whole.
    stopProgram();
    startProgram({.seed = 6, .drawFrames = false});
    units::shared::RunMemory::resetAll();
    units::shared::game::RunRecord::of(4, "journal").counter = 1;
    enter();
    ASSERT_TRUE(free());
    EXPECT_TRUE(index().buttons().at(kHappy).star().visible());
    EXPECT_FALSE(index().buttons().at(kHappy + 1).star().visible());
    const FeelingPage& page = index().data()->feelings().at(kHappy).page();
    ASSERT_TRUE(page.exists());
    FeelingPage read(page.file().substr(0, page.file().rfind('/')), "happy");
    read.load();
    ASSERT_TRUE(read.photo());
    EXPECT_EQ(read.photo()->width(), 480);
    EXPECT_EQ(read.sticker(0), "sticker_happy_01");
    EXPECT_EQ(read.sticker(1), "sticker_happy_02");
    EXPECT_EQ(read.sticker(2), "sticker_happy_04");
    EXPECT_EQ(read.draw().size(), 1U);
    shot("journal_index_saved");
    // Go on happy opens the book at its cover, two sheets.
    tapFeeling(kHappy);
    tapNode(index().go());
    ASSERT_TRUE(waitFor([] { return book() != nullptr && book()->touchable(); }, 10));
    EXPECT_EQ(book()->sheets().size(), 2U);
    EXPECT_TRUE(book()->top().cover());
}

TEST_F(PhotoboothPlay, ALaterVisitInSpanishWithoutACameraTakesTheFriendlyPictureAndGivesHintsWhenLeftAlone)
{
    startProgram({.seed = 7, .camera = false, .drawFrames = false});
    units::shared::game::RunRecord::of(4, "journal").counter = 1;
    units::shared::game::RunRecord::of(4, "photobooth").counter = 1;  // not the first visit
    enter();
    ASSERT_TRUE(free());
    tapNode(*index().commonLayout().getNodeByTag("common_locale"));  // in Spanish
    run("wait 3");
    openBooth(10);  // sad
    // The device says once that the booth wants a front camera; the booth goes on behind.
    run("answer 0");
    ASSERT_TRUE(reaches(State::LaterActs, 10));
    EXPECT_EQ(booth()->caption().text(), "Triste");
    EXPECT_TRUE(booth()->index().visible());
    // A tap on Mippo while he acts skips on, and on past Bommi's arrival to the free state.
    run("wait 0.5");
    tapMippo();
    ASSERT_TRUE(reaches(State::Free, 2));
    EXPECT_FALSE(booth()->preview()->hasCamera());
    EXPECT_TRUE(booth()->reverse().visible());

    // Left alone: 7 s to the take-a-picture hint.
    sounds();
    run("wait 6.8");
    EXPECT_EQ(state(), State::Free);
    run("wait 0.4");
    EXPECT_EQ(state(), State::HintShoot);
    EXPECT_TRUE(heard(sounds(), "vo_fp_taponbommi"));

    // Bommi: the countdown, during which another tap on Bommi does nothing and a tap on Mippo
    // cancels the shot.
    tapNode(booth()->bommi());
    ASSERT_EQ(state(), State::LaterShoot);
    run("wait 1.5");
    tapNode(booth()->bommi());
    EXPECT_EQ(state(), State::LaterShoot);
    tapMippo();
    EXPECT_EQ(state(), State::Free);
    EXPECT_FALSE(booth()->snapshot()) << "no picture was taken";
    EXPECT_FALSE(booth()->checkmark().visible());

    // Another try to the end: the friendly picture stands in for the camera's.
    tapNode(booth()->bommi());
    ASSERT_TRUE(reaches(State::LaterShown, 5));
    ASSERT_TRUE(booth()->snapshot());
    EXPECT_EQ(booth()->snapshot()->width(), 480);
    EXPECT_EQ(booth()->snapshot()->pixel(240, 180), units::shared::CameraCountdown::blank(480, 360)->pixel(240, 180));
    ASSERT_TRUE(reaches(State::Free, 10));
    EXPECT_TRUE(booth()->checkmark().visible());
    shot("journal_booth_nocamera");
    // With a picture waiting, 7 s bring the keep-the-picture hint; after it, 30 s.
    run("wait 7.2");
    EXPECT_EQ(state(), State::HintKeep);
    ASSERT_TRUE(reaches(State::Free, 20));
    run("wait 29");
    EXPECT_EQ(state(), State::Free);
    run("wait 1.5");
    EXPECT_EQ(state(), State::HintKeep);

    // The turn button in the free state hides the picture and keeps the checkmark.
    tapNode(booth()->reverse());
    EXPECT_FALSE(booth()->photo().visible());
    EXPECT_TRUE(booth()->checkmark().visible());
    run("wait 1");  // Bommi has turned round: the camera faces the child.
    shot("journal_booth_turned");
    // The index button leads back with the content, and nothing was stored.
    ASSERT_TRUE(waitFor([] { return booth()->touchable(); }, 5));
    auto data = booth()->data();
    tapNode(booth()->index());
    ASSERT_TRUE(waitFor([] { return dynamic_cast<Journal*>(current()) != nullptr; }, 5));
    EXPECT_EQ(index().data(), data);
    EXPECT_FALSE(data->feelings().at(10).page().exists());
}

}  // namespace
