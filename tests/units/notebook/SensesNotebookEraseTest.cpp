/*
 * Saves two pages, erases the journal through the unit menu's own buttons and checks that every
 * topic is without a page. It ends by saving a page again, since erasing must leave the notebook
 * usable.
 */
#include <gtest/gtest.h>

#include "units/support/MenuStage.h"
#include "units/unit6/journal/JournalExtendedData.h"
#include "units/unit6/menu/Menu.h"
#include "velbric/display/BitmapData.h"

namespace {

using units::unit6::journal::JournalExtendedData;

class SensesNotebookEraseTest : public menu_testing::MenuStage {};

TEST_F(SensesNotebookEraseTest, TheUnitMenusEraseEmptiesEveryPageAndTheNotebookStillOpens)
{
    install(6);
    start();
    {
        // Closed before the menu opens, so the erase meets no data object of the test.
        auto data = base::make<JournalExtendedData>();
        for (const char* tag : {"obj_big", "obj_sour"}) {
            auto& page = data->getFeeling(tag)->page();
            page.setPhoto(base::make<velbric::display::BitmapData>(4, 4, 0xFF00AA00));
            ASSERT_TRUE(page.save()) << tag;
        }
        EXPECT_TRUE(data->getFeeling("obj_big")->pageUrl());
        data->dispose();
    }
    game->setScene(base::make<units::unit6::menu::Menu>());
    run(1.5);
    tapTag("options");
    run(2.1);
    tapTag("journal_trash");
    ASSERT_TRUE(visible("journal_popup"));
    tapTag("journal_confirm");
    run(3);

    // A new object, so the answers come from storage and not from pages remembered before the
    // erase.
    auto data = base::make<JournalExtendedData>();
    for (const auto& sense : data->feelings()) {
        EXPECT_FALSE(sense.pageUrl()) << sense.tag();
    }
    auto& big = data->getFeeling("obj_big")->page();
    // Loading a page whose file is gone must leave it empty.
    big.load();
    EXPECT_TRUE(big.empty());
    // The next page made lands in a folder made anew.
    big.setDraw({{.x = 3, .y = 4, .colour = 0x3366FF, .strokeStart = true}});
    EXPECT_TRUE(big.save());
    EXPECT_TRUE(data->getFeeling("obj_big")->pageUrl());
    data->dispose();
}

}  // namespace
