// The shapes notebook's drawing board, played by touches on its real page: drawing and rubbing out,
// the drawing kept with the page and shown again on a later visit, what the board tells the
// notebook, and its help line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Events.h"
#include "render/Bitmap.h"
#include "units/notebook/ShapesPageStage.h"
#include "units/unit9/journal/TakeDraw.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/Game.h"
#include "velbric/ui/Button.h"

namespace {

using units::shared::notebook::DrawingBoard;
using units::unit9::journal::TakeDraw;
using Phase = platform::TouchPhase;

/// The notebook's side, as the board sees it: what it was asked to do, in order.
using Journal = notebook_testing::PageHostLog;
using Calls = Journal::Calls;

class ShapesDrawingBoardTest : public notebook_testing::ShapesPageStage {
protected:
    /// The sheet's top left on the stage, where the page lays its board.
    static constexpr float kLeft = 555;
    static constexpr float kTop = 104;

    void SetUp() override
    {
        ShapesPageStage::SetUp();
        open();
    }
    void TearDown() override
    {
        close();
        ShapesPageStage::TearDown();
    }

    /// A visit: the notebook's content read anew, its right page on stage with the board linked.
    void open()
    {
        openBook(Side::Right);
        draw = base::cast<TakeDraw>(book->page3()->draw());
        ASSERT_TRUE(draw);
        draw->setValues(journal.get(), *data);
        step();
    }
    void close()
    {
        draw = nullptr;
        closeBook();
    }
    /// The page of `shape` opens, as the notebook opens it.
    void openPage(const std::string& shape)
    {
        auto* topic = data->getFeeling(shape);
        topic->page().load();
        draw->setSense(topic);
        draw->iniciaSeccion();
        step();
    }
    /// The page closes; stored when the board was used, as the notebook stores it.
    void closePage()
    {
        if (draw->getUsed()) {
            draw->save();
            EXPECT_TRUE(draw->sense()->page().save());
        }
        draw->setSense(nullptr);
    }
    /// A finger's stroke on the sheet from (x0, y) to (x1, y), sheet units.
    void stroke(float x0, float x1, float y)
    {
        touch(Phase::Began, kLeft + x0, kTop + y);
        step();
        for (int i = 1; i <= 8; ++i) {
            touch(Phase::Moved, kLeft + x0 + (x1 - x0) * static_cast<float>(i) / 8, kTop + y);
            step();
        }
        touch(Phase::Ended, kLeft + x1, kTop + y);
        step();
    }
    /// The paint that covers a unit of the sheet, 0 to 255.
    [[nodiscard]] int paintAt(int x, int y) const
    {
        return draw->board()->canvas().coverage().at(static_cast<std::size_t>(y * DrawingBoard::kWidth + x));
    }

    base::Ref<TakeDraw> draw;
};

TEST_F(ShapesDrawingBoardTest, ADrawingIsKeptWithItsPageAndShowsOnTheNextVisit)
{
    openPage("cube");
    EXPECT_FALSE(draw->getDraw());
    EXPECT_FALSE(draw->getUsed());
    EXPECT_FLOAT_EQ(draw->btn_pencil()->scaleX(),
                    0.85F * DrawingBoard::kChosenScale);  // every visit starts with the pencil

    // The pencil's sound plays while the finger moves and stops when it lifts; the notebook's
    // prompts make way when it comes down and may come again once it has lifted.
    auto loop = data->audio_sfx_common_pencil_loop();
    touch(Phase::Began, kLeft + 40, kTop + 100);
    step();
    EXPECT_TRUE(loop->playing());
    EXPECT_EQ(journal->calls, (Calls{"statusTutorial", "enabledHelp"}));
    for (float x = 50; x <= 300; x += 25) {
        touch(Phase::Moved, kLeft + x, kTop + 100);
        step(10);
    }
    EXPECT_TRUE(loop->playing()) << "the loop starts again while the finger moves on";
    touch(Phase::Ended, kLeft + 300, kTop + 100);
    step();
    EXPECT_FALSE(loop->playing());
    EXPECT_EQ(journal->calls.back(), "ladder on");
    EXPECT_TRUE(draw->getUsed());
    EXPECT_FALSE(draw->getDraw()) << "it tells whether the page had a drawing when it opened";
    EXPECT_GT(paintAt(170, 100), 200);  // a black line, the pencil's width
    EXPECT_EQ(paintAt(170, 115), 0);
    shot("shapes_board_drawing");
    closePage();
    EXPECT_TRUE(data->getFeeling("cube")->pageUrl());

    // Another shape's page starts empty and untouched.
    openPage("cone");
    EXPECT_FALSE(draw->getDraw());
    EXPECT_FALSE(draw->getUsed());
    EXPECT_EQ(paintAt(170, 100), 0);
    closePage();
    EXPECT_FALSE(data->getFeeling("cone")->pageUrl()) << "a page left untouched is not stored";

    // A later visit: the cube's drawing shows as it was drawn, and the board counts as untouched.
    close();
    open();
    openPage("cube");
    EXPECT_TRUE(draw->getDraw());
    EXPECT_FALSE(draw->getUsed());
    EXPECT_GT(paintAt(170, 100), 200);
    EXPECT_EQ(paintAt(170, 115), 0);
    shot("shapes_board_reopened");
    closePage();
}

TEST_F(ShapesDrawingBoardTest, TheEraserRubsOutAndADrawingRubbedOutCompletelyIsNoDrawing)
{
    openPage("sphere");
    stroke(60, 290, 180);
    stroke(60, 290, 240);
    journal->calls.clear();
    tap(draw->btn_erase()->x(), draw->btn_erase()->y());
    EXPECT_EQ(draw->board()->tool(), DrawingBoard::Tool::Eraser);
    EXPECT_EQ(journal->calls, (Calls{"statusTutorial", "enabledHelp", "ladder on"}));
    EXPECT_FLOAT_EQ(draw->btn_erase()->scaleX(), 0.85F * DrawingBoard::kChosenScale);
    EXPECT_FLOAT_EQ(draw->btn_pencil()->scaleX(), 0.85F);
    stroke(40, 310, 180);  // the first line goes, the second stays
    EXPECT_EQ(paintAt(170, 180), 0);
    EXPECT_GT(paintAt(170, 240), 200);
    closePage();

    close();
    open();
    openPage("sphere");
    EXPECT_TRUE(draw->getDraw());
    EXPECT_EQ(paintAt(170, 180), 0);
    EXPECT_EQ(draw->board()->tool(), DrawingBoard::Tool::Pencil) << "a new visit starts with the pencil";
    tap(draw->btn_erase()->x(), draw->btn_erase()->y());
    stroke(40, 310, 240);
    closePage();

    close();
    open();
    openPage("sphere");
    EXPECT_FALSE(draw->getDraw()) << "nothing of the drawing shows any more";
    closePage();
}

TEST_F(ShapesDrawingBoardTest, AStrokeThatLeavesTheSheetGoesOnWhileTheFingerStaysDown)
{
    openPage("prism");
    touch(Phase::Began, kLeft + 300, kTop + 50);
    step();
    touch(Phase::Moved, kLeft + 420, kTop + 50);  // beyond the sheet's right edge
    step();
    touch(Phase::Moved, kLeft + 420, kTop + 150);
    step();
    touch(Phase::Moved, kLeft + 300, kTop + 150);  // back on the sheet
    step();
    EXPECT_TRUE(data->audio_sfx_common_pencil_loop()->playing());
    touch(Phase::Ended, kLeft + 300, kTop + 150);
    step();
    EXPECT_GT(paintAt(340, 50), 200);
    EXPECT_GT(paintAt(320, 150), 200) << "the way back onto the sheet is drawn";
    EXPECT_EQ(paintAt(320, 100), 0) << "what lay beyond the edge is not on the sheet";

    // A touch that begins beside the sheet draws nothing.
    const auto stamps = draw->board()->drawing().size();
    touch(Phase::Began, kLeft + 420, kTop + 250);
    step();
    touch(Phase::Moved, kLeft + 300, kTop + 250);
    step();
    touch(Phase::Ended, kLeft + 300, kTop + 250);
    step();
    EXPECT_EQ(draw->board()->drawing().size(), stamps);
    closePage();
}

TEST_F(ShapesDrawingBoardTest, InHelpModeTheHelpButtonSaysHowToDrawAndThenEndsHelpMode)
{
    openPage("pyramid");
    EXPECT_FALSE(draw->btn_help()->visible());
    draw->statusHelp(true);
    step();
    EXPECT_TRUE(draw->btn_help()->visible());
    auto line = data->audio_vo_nb9_help_drawing();
    tap(draw->btn_help()->x(), draw->btn_help()->y());
    EXPECT_TRUE(line->playing());
    EXPECT_TRUE(draw->getReproduceHelp());
    EXPECT_EQ(journal->calls, (Calls{"statusTutorial", "enabledHelp", "block", "disabledHelp"}));
    journal->calls.clear();
    run(8);
    EXPECT_FALSE(line->playing());
    EXPECT_FALSE(draw->getReproduceHelp());
    EXPECT_EQ(journal->calls, (Calls{"help off", "ladder on"}));
    draw->statusHelp(false);
    EXPECT_FALSE(draw->btn_help()->visible());

    // A line cut short ends help mode just the same.
    draw->statusHelp(true);
    tap(draw->btn_help()->x(), draw->btn_help()->y());
    journal->calls.clear();
    line->stop();
    EXPECT_EQ(journal->calls, (Calls{"help off", "ladder on"}));
    EXPECT_FALSE(draw->getReproduceHelp());
    closePage();
}

}  // namespace
