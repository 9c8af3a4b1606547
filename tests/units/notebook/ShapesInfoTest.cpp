// The shapes notebook's information on a shape's page, on its real content: the open page's shape
// shows, and a tap on it says what the shape is like.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "render/Bitmap.h"
#include "support/ScratchFolder.h"
#include "units/support/KitStage.h"
#include "units/unit9/journal/InfoSense.h"
#include "units/unit9/journal/JournalExtendedData.h"
#include "units/unit9/journal/PageHost.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/Game.h"

namespace {

using units::unit9::journal::InfoSense;
using units::unit9::journal::JournalExtendedData;
using units::unit9::journal::PageHost;

class Journal : public base::Object, public PageHost {
public:
    void enabledHelp() override { calls.emplace_back("enabledHelp"); }
    void disabledHelp() override { calls.emplace_back("disabledHelp"); }
    void statusTutorial() override { calls.emplace_back("statusTutorial"); }
    void statusTimerPageObjects(bool on) override { calls.emplace_back(on ? "ladder on" : "ladder off"); }
    void statusHelp(bool on) override { calls.emplace_back(on ? "help on" : "help off"); }
    void blockPage(bool on) override { calls.emplace_back(on ? "block" : "unblock"); }
    void blockSections(std::string_view, bool) override {}

    std::vector<std::string> calls;
};
using Calls = std::vector<std::string>;

class ShapesInfoTest : public kit_testing::KitStage {
protected:
    void SetUp() override
    {
        KitStage::SetUp();
        open();
    }
    void TearDown() override
    {
        close();
        KitStage::TearDown();
    }
    /// A visit in the game's language: the book with a shape's left page open.
    void open()
    {
        data = base::make<JournalExtendedData>(std::nullopt, true, folder.path().string());
        data->loadResources();
        book = data->layout_book();
        page = book->page2();
        page->setVisible(true);
        book->page0()->setVisible(false);
        scene->addNode(book);
        info = base::cast<InfoSense>(page->info());
        ASSERT_TRUE(info);
        journal = base::make<Journal>();
        info->setData(*data);
        info->setJournal(journal.get());
        step();
    }
    void close()
    {
        book->dispose();
        data->dispose();
    }
    void shot(const std::string& name)
    {
        const char* folder = std::getenv("KIDORA_SHOTS");
        if (folder == nullptr) {
            return;
        }
        game->drawNow();
        platform::Pixels pixels = device->display().readPixels();
        std::filesystem::create_directories(folder);
        render::Bitmap(pixels.width, pixels.height, std::move(pixels.rgba))
            .savePng((std::filesystem::path(folder) / (name + ".png")).string());
    }

    testing_support::ScratchFolder folder{"shapesinfo"};
    base::Ref<JournalExtendedData> data;
    base::Ref<units::unit9::journal::journaldata_layouts::layout_S_book> book;
    base::Ref<units::unit9::journal::journaldata_layouts::layout_S_book_S_page2> page;
    base::Ref<InfoSense> info;
    base::Ref<Journal> journal;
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
