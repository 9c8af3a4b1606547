// The shapes notebook's information on a shape's page, on its real content: the open page's shape
// shows, and a tap on it says what the shape is like.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "render/Bitmap.h"
#include "units/notebook/ShapesPageStage.h"
#include "units/unit9/journal/InfoSense.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/Game.h"

namespace {

using units::unit9::journal::InfoSense;

using Journal = notebook_testing::PageHostLog;
using Calls = Journal::Calls;

class ShapesInfoTest : public notebook_testing::ShapesPageStage {
protected:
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
    /// A visit in the game's language: the book with a shape's left page open.
    void open()
    {
        openBook(Side::Left);
        info = base::cast<InfoSense>(book->page2()->info());
        ASSERT_TRUE(info);
        info->setData(*data);
        info->setJournal(journal.get());
        step();
    }
    void close()
    {
        info = nullptr;
        closeBook();
    }

    base::Ref<InfoSense> info;
};

TEST_F(ShapesInfoTest, TheOpenPagesShapeShowsAndATapSaysWhatItIsLike)
{
    for (const InfoSense::Fact& fact : InfoSense::kFacts) {
        const std::string tag(fact.tag);
        info->showElements(tag);
        EXPECT_EQ(info->shown(), tag);
        for (const InfoSense::Fact& other : InfoSense::kFacts) {
            EXPECT_EQ(info->getNodeById(other.tag)->visible(), other.tag == fact.tag) << tag << " " << other.tag;
        }
        EXPECT_TRUE(data->getFeeling(tag)) << "a group for every shape of the catalogue";
    }

    info->showElements("cube");
    step();
    shot("shapes_info_cube");
    auto line = data->audio_vo_nb9_what_cube();
    tap(190, 210);  // the cube standing
    EXPECT_TRUE(line->playing());
    EXPECT_TRUE(info->getReproduceHelp());
    EXPECT_EQ(journal->calls, (Calls{"statusTutorial", "enabledHelp"}));
    run(10);
    EXPECT_FALSE(line->playing());
    EXPECT_FALSE(info->getReproduceHelp());
    EXPECT_EQ(journal->calls.back(), "ladder on");

    // Leaving the page cuts the line and hides the shape; the notebook's ladder is not run then.
    tap(390, 210);
    EXPECT_TRUE(line->playing());
    journal->calls.clear();
    info->hideElements();
    EXPECT_FALSE(line->playing());
    EXPECT_FALSE(info->getReproduceHelp());
    EXPECT_TRUE(journal->calls.empty());
    EXPECT_FALSE(info->getNodeById("cube")->visible());
    EXPECT_EQ(info->shown(), "");
    tap(190, 210);
    EXPECT_FALSE(line->playing()) << "no shape shows, nothing to say";

    // A visit in Spanish: the name and the line are Spanish.
    close();
    game->setLocale("es");
    open();
    info->showElements("pyramid");
    step();
    shot("shapes_info_pyramid_es");
    tap(190, 210);
    EXPECT_TRUE(data->audio_vo_nb9_what_pyramid()->playing());
    game->setLocale("en");
}

}  // namespace
