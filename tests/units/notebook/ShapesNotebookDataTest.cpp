/*
 * Checks the content of the unit 9 notebook in three steps: the raw tables against the position
 * constants bound to them, then what each of the six shapes finds among the layouts and sounds,
 * then the catalogue of topics and its switch between English and Spanish. The shape's tag ties
 * these together, since buttons, sounds, information groups and topics are looked up by it. Each
 * test builds its own data object and disposes it last, once the nodes and sounds taken from it
 * are no longer used.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "support/SceneTables.h"
#include "support/ScratchFolder.h"
#include "units/support/KitStage.h"
#include "units/unit9/journal/JournalExtendedData.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/Button.h"

namespace {

using units::unit9::journal::JournalData;
using units::unit9::journal::JournalExtendedData;

using testing_support::At;
using testing_support::expectAt;
using testing_support::OpenTables;

class ShapesNotebookDataTest : public kit_testing::KitStage {
protected:
    // A new fixture is built for each test, so this member is too; its path is the storage folder
    // handed to the extended data.
    testing_support::ScratchFolder folder{"shapesnotebook"};
};

constexpr std::array<std::string_view, 6> kShapes{"cone", "cube", "cylinder", "prism", "pyramid", "sphere"};

TEST_F(ShapesNotebookDataTest, TheFileHoldsEveryTableAtThePositionsOfItsBindings)
{
    auto data = base::make<OpenTables<JournalData>>();
    EXPECT_EQ(data->file(), std::string(KIDORA_CONTENT_DIR) + "/unit9/data/journal/journal.dat");
    // Positions count from 0, so the last constant of a table is its size minus one: 12 strings
    // end at 11, 62 animations at 61, 86 sounds at 85.
    EXPECT_EQ(data->_strings.size(), 12u);
    EXPECT_EQ(data->_tags.size(), 13u);
    EXPECT_EQ(data->_atlases.size(), 1u);
    EXPECT_EQ(data->_animations.size(), 62u);
    EXPECT_EQ(data->_fonts.size(), 0u);
    EXPECT_EQ(data->_audios.size(), 86u);
    EXPECT_EQ(data->_files.size(), 2u);
    EXPECT_EQ(data->_layouts.size(), 2u);
    EXPECT_EQ(data->_tags[0], "btn_celo");
    EXPECT_EQ(data->_tags[4], "page_cone");
    EXPECT_EQ(data->_tags[12], "sphere");
    EXPECT_EQ(JournalData::STRING_SPHERE_ES, 11);
    EXPECT_EQ(JournalData::FILE_PAGE_RIGHT_PNG, 1);
    EXPECT_EQ(std::string(JournalData::TAG_PAGE_CONE), "page_cone");
    // Each row pairs a constant with its expected position and id. The rows reach from the first
    // entry to the last, so an entry added or dropped in between shows up as a shift.
    expectAt(data->_animations,
             std::array{
                 At{JournalData::ANIMATION_CONE_BLUEPRINT_HORIZONTAL, 0, "cone_blueprint_horizontal"},
                 At{JournalData::ANIMATION_IMG_2D_BTN_CAMERA, 12, "img_2d_btn_camera"},
                 At{JournalData::ANIMATION_IMG_2D_WHITE_PAPER_03, 42, "img_2d_white_paper_03"},
                 At{JournalData::ANIMATION_PB_COUNTDOWN, 43, "pb_countdown"},
                 At{JournalData::ANIMATION_MKDS_MATH02_GAM02_DLV33, 49, "mkds_math02_gam02_dlv33"},
                 At{JournalData::ANIMATION_SPHERE_NAME_WHITE, 61, "sphere_name_white"},
             });
    expectAt(data->_audios,
             std::array{
                 At{JournalData::AUDIO_MUSIC_JOURNAL, 0, "music_journal"},
                 At{JournalData::AUDIO_MVO_NB1_ANOTEBOOK, 7, "mvo_nb1_anotebook"},
                 At{JournalData::AUDIO_MVO_SPHERE_ES, 19, "mvo_sphere_es"},
                 At{JournalData::AUDIO_SFX_MIPPOGIGGLESHORT, 32, "sfx_mippogiggleshort"},
                 At{JournalData::AUDIO_VO_NB11_RETURN_1, 40, "vo_nb11_return_1"},
                 At{JournalData::AUDIO_VO_NB5_WANTCONES, 48, "vo_nb5_wantcones"},
                 At{JournalData::AUDIO_VO_NB7_THISISTHEPAGEFORSPHERE, 66, "vo_nb7_thisisthepageforsphere"},
                 At{JournalData::AUDIO_VO_NB9_TAPFORHELP, 79, "vo_nb9_tapforhelp"},
                 At{JournalData::AUDIO_VO_NB9_WHAT_CONE, 80, "vo_nb9_what_cone"},
                 At{JournalData::AUDIO_VO_NB9_WHAT_SPHERE, 85, "vo_nb9_what_sphere"},
             });
    expectAt(data->_layouts, std::array{At{JournalData::LAYOUT_INTRO, 1, "intro"}});
    data->dispose();
}

TEST_F(ShapesNotebookDataTest, EveryShapeHasItsButtonItsWordItsPageLineAndItsInformation)
{
    auto data = base::make<JournalExtendedData>(std::nullopt, true, folder.path().string());
    // A sound's getter hands out the same object on each call, which lets the catalogue test
    // compare sounds with ==; an animation or a layout is a separate object each time.
    EXPECT_EQ(data->audio_music_journal(), data->audio_music_journal());
    EXPECT_NE(data->animation_pb_countdown(), data->animation_pb_countdown());
    auto book = data->layout_book();
    auto other = data->layout_book();
    EXPECT_NE(book->page0(), other->page0());
    // The accessor is spelled without the s, but the tag is the full word that the loop below
    // searches for.
    EXPECT_EQ(book->page0()->btn_phere()->tag(), "sphere");
    for (std::string_view shape : kShapes) {
        const std::string tag(shape);
        auto button = base::cast<velbric::ui::Button>(book->getNodeByTag(tag));
        ASSERT_TRUE(button) << shape;
        EXPECT_TRUE(button->parent() == book->page0().get() || button->parent() == book->page1().get()) << shape;
        EXPECT_TRUE(data->getFeeling(tag)) << shape;
        // The word the button says, and the line that opens its page, found by their tags.
        auto word = base::cast<velbric::assets::Audio>(data->getAudioByTag(tag));
        ASSERT_TRUE(word) << shape;
        EXPECT_EQ(word->id(), "mvo_nb6_button_" + tag);
        auto page = base::cast<velbric::assets::Audio>(data->getAudioByTag("page_" + tag));
        ASSERT_TRUE(page) << shape;
        // Only the beginning is compared because the endings vary: the sphere's line ends in
        // "sphere", the cube's in "cubes".
        EXPECT_TRUE(page->id().starts_with("vo_nb7_thisisthepagefor")) << page->id();
        auto info = book->page2()->info()->getNodeById(tag);
        ASSERT_TRUE(info) << shape;
        // The groups start hidden; the information section shows one when its page opens.
        EXPECT_FALSE(info->visible());
    }
    EXPECT_FALSE(book->page2()->visible());
    EXPECT_FALSE(book->page3()->visible());
    EXPECT_FALSE(book->btn_clip()->touchable()) << "the notebook turns its bookmark itself";
    EXPECT_FALSE(book->block()->visible());
    EXPECT_TRUE(book->page3()->draw()->pizarra()->checkmark());
    EXPECT_TRUE(data->layout_intro()->pb_scenario05());
    data->dispose();
}

TEST_F(ShapesNotebookDataTest, SolidsComeInTheCatalogueOrder)
{
    auto data = base::make<JournalExtendedData>(std::nullopt, true, folder.path().string());
    const auto& topics = data->feelings();
    // The checks below index up to topics[5], so a wrong size has to end the test here.
    ASSERT_EQ(topics.size(), 6u);
    EXPECT_EQ(topics.front().tag(), "sphere");
    // The lookup returns the address of the entry in the list itself, not a copy. Tags match whole
    // and by case, and an unknown one gives null.
    EXPECT_EQ(data->getFeeling("cone"), &topics[5]);
    EXPECT_EQ(data->getFeeling("Cone"), nullptr);
    EXPECT_EQ(data->getFeeling("obj_cone"), nullptr);
    const auto& cube = *data->getFeeling("cube");
    EXPECT_EQ(cube.text1(), "Cube");
    EXPECT_EQ(cube.vo1(), data->audio_mvo_cube_en());
    // The reference to the cube was taken under English and is not fetched again: text and sound
    // follow the locale at the moment of the call.
    game->setLocale("es");
    EXPECT_EQ(cube.text1(), "Cubo");
    EXPECT_EQ(cube.vo1(), data->audio_mvo_cube_es());
    game->setLocale("en");
    EXPECT_TRUE(JournalExtendedData::deviceFolder().ends_with("unit9.journal"));
    data->dispose();
}

}  // namespace
