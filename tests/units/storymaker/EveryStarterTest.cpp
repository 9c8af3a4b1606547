// In every unit and both languages, each story starter opens in the editor with all its pieces,
// and every sticker of the dock's two strips can be placed on a page, is drawn there, and comes
// back when the story is opened again.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/drive/Driver.h"
#include "kidora/StoryLoadingData.h"
#include "units/shared/storymaker/Editor.h"
#include "units/shared/storymaker/StickerNode.h"
#include "units/shared/storymaker/Story.h"
#include "units/shared/storymaker/StoryFile.h"
#include "units/shared/storymaker/StoryMaker.h"
#include "units/shared/storymaker/StoryMakerRow.h"
#include "units/shared/storymaker/data/Place.h"
#include "units/shared/storymaker/data/Sticker.h"
#include "units/shared/storymaker/data/StoryMakerExtendedData.h"
#include "units/shared/storymaker/data/StoryStarter.h"
#include "units/shared/storymaker/dock/Dock.h"
#include "units/shared/storymaker/dock/StickersTab.h"
#include "units/support/DriveStage.h"
#include "units/unit0/storymaker/Editor.h"
#include "units/unit1/storymaker/Editor.h"
#include "units/unit10/storymaker/Editor.h"
#include "units/unit11/storymaker/Editor.h"
#include "units/unit12/storymaker/Editor.h"
#include "units/unit13/storymaker/Editor.h"
#include "units/unit14/storymaker/Editor.h"
#include "units/unit2/storymaker/Editor.h"
#include "units/unit3/storymaker/Editor.h"
#include "units/unit4/storymaker/Editor.h"
#include "units/unit5/storymaker/Editor.h"
#include "units/unit6/storymaker/Editor.h"
#include "units/unit7/storymaker/Editor.h"
#include "units/unit8/storymaker/Editor.h"
#include "units/unit9/storymaker/Editor.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/TextureAtlasFrame.h"
#include "velbric/core/Game.h"
#include "velbric/core/GameLauncher.h"
#include "velbric/core/Scene.h"

namespace {

namespace fs = std::filesystem;
using namespace units::shared::storymaker;
using velbric::core::Game;

struct UnitRow {
    int unit;
    const StoryMakerRow& (*row)();
};

constexpr std::array kUnits{
    UnitRow{0, units::unit0::storymaker::StoryUnit::row},   UnitRow{1, units::unit1::storymaker::StoryUnit::row},
    UnitRow{2, units::unit2::storymaker::StoryUnit::row},   UnitRow{3, units::unit3::storymaker::StoryUnit::row},
    UnitRow{4, units::unit4::storymaker::StoryUnit::row},   UnitRow{5, units::unit5::storymaker::StoryUnit::row},
    UnitRow{6, units::unit6::storymaker::StoryUnit::row},   UnitRow{7, units::unit7::storymaker::StoryUnit::row},
    UnitRow{8, units::unit8::storymaker::StoryUnit::row},   UnitRow{9, units::unit9::storymaker::StoryUnit::row},
    UnitRow{10, units::unit10::storymaker::StoryUnit::row}, UnitRow{11, units::unit11::storymaker::StoryUnit::row},
    UnitRow{12, units::unit12::storymaker::StoryUnit::row}, UnitRow{13, units::unit13::storymaker::StoryUnit::row},
    UnitRow{14, units::unit14::storymaker::StoryUnit::row},
};

/// The engine on the simulated device at a small screen, with one unit's built content in its
/// storage. Each unit is a test of its own, so that they spread over the test program's shards.
class EveryStarterTest : public units_testing::DriveStage, public testing::WithParamInterface<UnitRow> {
public:
    void SetUp() override
    {
        DriveStage::SetUp();
        const int unit = GetParam().unit;
        // Read where it was built: the story maker only reads its unit's content.
        ASSERT_TRUE(link(unit));
        startProgram({.width = 256, .height = 192}, velbric::core::gameClass<Game>());
        ASSERT_TRUE(driver->program().started());
        // No first-time tutorial: the editor opens straight onto its dock.
        EditorMemory::of(unit) = EditorMemory{false, false, false, false};
    }
    void TearDown() override
    {
        stopProgram();
        EditorMemory::resetAll();
        DriveStage::TearDown();
    }

    /// Opens the unit's editor on `file` and lets it build its page.
    Editor& open(const StoryMakerRow& row, const StoryMakerRow::Catalogue& catalogue, const std::string& file)
    {
        auto scene = row.editor(catalogue, file);
        Game::instance()->setScene(scene);
        run("wait 0.1");
        return dynamic_cast<Editor&>(*scene);
    }
};

TEST_P(EveryStarterTest, EveryStarterOpensAndEveryStickerIsPlaced)
{
    const StoryMakerRow& row = GetParam().row();
    // The unit's loading picture is among the program's own files.
    auto pictures = base::make<kidora::StoryLoadingData>();
    auto picture =
        base::cast<velbric::assets::Animation>(pictures->getAnimationById(StoryMaker::loadingPictureId(row.unit)));
    ASSERT_NE(picture, nullptr);
    picture->loadResources();
    ASSERT_NE(picture->frame(), nullptr);
    EXPECT_TRUE(picture->frame()->hasPicture());
    pictures->dispose();

    for (const char* locale : {"en", "es"}) {
        SCOPED_TRACE(locale);
        Game::instance()->setLocale(locale);
        fs::remove_all(storyFolder(row));
        auto catalogue = row.catalogue();
        catalogue->loadResources();
        ASSERT_EQ(catalogue->storyStarters().size(), 6u);

        // Each starter as make-a-story writes it, then opened: its line and all its pieces.
        for (std::size_t k = 0; k < catalogue->storyStarters().size(); ++k) {
            SCOPED_TRACE("starter " + std::to_string(k + 1));
            const auto& starter = catalogue->storyStarters()[k];
            const std::string file = storyFolder(row) + "/" + std::string(row.prefix) + std::to_string(k + 1);
            auto written = base::make<Story>(file, catalogue, true);
            ASSERT_NE(starter->audio(), nullptr);
            written->setStoryStarter(starter->audio());
            written->setPlace(base::make<data::Place>(starter->stickers()));
            written->save();
            written->dispose();
            Editor& editor = open(row, catalogue, file);
            ASSERT_NE(editor.story(), nullptr);
            EXPECT_FALSE(editor.story()->damaged());
            EXPECT_EQ(editor.story()->pieces().getNodesByClass<StickerNode>(false).size(), starter->stickers().size());
        }

        // The blank page gets every sticker of the two strips, as a drop from the dock leaves it.
        const std::string file = storyFolder(row) + "/" + std::string(row.prefix) + "1";
        Editor& editor = open(row, catalogue, file);
        std::vector<base::Ref<StickerNode>> placed;
        std::multiset<std::string> ids;
        for (int tab : {dock::Dock::FIRST_STICKERS, dock::Dock::SECOND_STICKERS}) {
            auto& strip = dynamic_cast<dock::StickersTab&>(editor.dock()->tabAt(tab));
            for (const auto& thumbnail : strip.stickers()) {
                auto copy = base::make<StickerNode>(thumbnail->sticker(), true);
                const auto n = static_cast<float>(placed.size());
                copy->setPosition(100 + std::fmod(n * 97, 820.0f), 200 + std::fmod(n * 41, 400.0f));
                editor.story()->addSticker(*copy);
                copy->animate();
                ids.insert(copy->idSticker());
                placed.push_back(copy);
            }
        }
        EXPECT_EQ(placed.size(), catalogue->characters().size() + catalogue->props().size());
        run("wait 0.2");
        for (const auto& copy : placed) {
            const auto b = copy->getBounds(editor.story());
            EXPECT_GT(b.width, 4) << copy->idSticker();
            EXPECT_GT(b.height, 4) << copy->idSticker();
        }
        const std::size_t onPage = editor.story()->pieces().getNodesByClass<StickerNode>(false).size();
        placed.clear();

        // Saved as the editor leaves, and all there when the story opens again.
        Game::instance()->setScene(base::make<velbric::core::Scene>());
        run("wait 0.1");
        const auto saved = StoryFile::read(file);
        ASSERT_TRUE(saved.has_value());
        std::multiset<std::string> savedIds;
        for (const auto& piece : saved->pieces) {
            savedIds.insert(piece.sticker);
        }
        for (const auto& id : ids) {
            EXPECT_EQ(savedIds.count(id), ids.count(id)) << id;
        }
        Editor& again = open(row, catalogue, file);
        EXPECT_EQ(again.story()->pieces().getNodesByClass<StickerNode>(false).size(), onPage);
        Game::instance()->setScene(base::make<velbric::core::Scene>());
        run("wait 0.1");
        catalogue->dispose();
    }
    EXPECT_EQ(driver->exitStatus(), 0);
}

INSTANTIATE_TEST_SUITE_P(AllUnits, EveryStarterTest, testing::ValuesIn(kUnits),
                         [](const testing::TestParamInfo<UnitRow>& info) {
                             return "Unit" + std::to_string(info.param.unit);
                         });

}  // namespace
