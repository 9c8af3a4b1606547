/*
 * Checks the content data behind unit 6's notebook of the senses: the tables in its data file, the
 * book layout built from them, and the catalogue of topics with their words, sounds and stored
 * pages. Each test makes its own data object and disposes of it at the end. Tests that use the
 * catalogue pass it a scratch folder, so pages they save stay out of the device's journal folder.
 * Counts and positions are written out as numbers, so a change to the content has to be matched
 * here.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>

#include "support/SceneTables.h"
#include "support/ScratchFolder.h"
#include "units/support/KitStage.h"
#include "units/unit6/journal/JournalExtendedData.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/display/BitmapData.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/Label.h"

namespace {

using units::unit6::journal::JournalData;
using units::unit6::journal::JournalExtendedData;

using testing_support::At;
using testing_support::expectAt;
using testing_support::OpenTables;

class SensesNotebookDataTest : public kit_testing::KitStage {
protected:
    // The framework builds a new fixture for each test, so no test sees pages saved by another.
    testing_support::ScratchFolder folder{"sensesnotebook"};
};

// Ids of the sticker groups: the topic tags without their "obj_" prefix, spelled as the content
// spells them, "fragant" included. A corrected spelling would find no group.
constexpr std::array<std::string_view, 17> kKeys{"big",  "bitter", "bright", "dim",    "empty", "fragant",
                                                 "full", "hard",   "loud",   "quiet",  "salty", "small",
                                                 "soft", "sour",   "spicy",  "stinky", "sweet"};

TEST_F(SensesNotebookDataTest, TheFileHoldsEveryTableAtThePositionsOfItsBindings)
{
    // The wrapper opens the underscore-named tables to the test, which otherwise goes through the
    // accessors.
    auto data = base::make<OpenTables<JournalData>>();
    EXPECT_EQ(data->file(), std::string(KIDORA_CONTENT_DIR) + "/unit6/data/journal/journal.dat");
    // Sizes and positions check each other: the last string sits at 33, so the table holds 34, two
    // languages for each of 17 topics.
    EXPECT_EQ(data->_strings.size(), 34u);
    EXPECT_EQ(data->_tags.size(), 23u);
    EXPECT_EQ(data->_atlases.size(), 1u);
    EXPECT_EQ(data->_animations.size(), 143u);
    EXPECT_EQ(data->_sequences.size(), 0u);
    EXPECT_EQ(data->_fonts.size(), 1u);
    EXPECT_EQ(data->_videos.size(), 0u);
    EXPECT_EQ(data->_audios.size(), 163u);
    EXPECT_EQ(data->_files.size(), 2u);
    EXPECT_EQ(data->_layouts.size(), 2u);
    // Topic tags fill positions 0 to 16, and the tags of the sense groups start right after them
    // at 17.
    EXPECT_EQ(data->_tags[0], "obj_big");
    EXPECT_EQ(data->_tags[16], "obj_sweet");
    EXPECT_EQ(data->_tags[17], "objects_hear");
    EXPECT_EQ(std::string(JournalData::TAG_SENSES), "senses");
    EXPECT_EQ(JournalData::STRING_SWEET_ES, 33);

    // The ends of each run of similar entries, where a missing or misplaced one would show.
    expectAt(data->_animations, std::array{
                                    At{JournalData::ANIMATION_BACKGROUND, 0, "background"},
                                    At{JournalData::ANIMATION_BTN_ALARM_CLOCK, 11, "btn_alarm_clock"},
                                    At{JournalData::ANIMATION_BTN_CELO, 19, "btn_celo"},
                                    At{JournalData::ANIMATION_BTN_WATERMELON_TAPPED, 71, "btn_watermelon_tapped"},
                                    At{JournalData::ANIMATION_LETTER_STINKY, 90, "letter_stinky"},
                                    At{JournalData::ANIMATION_PHOTOFRAME, 105, "photoframe"},
                                    At{JournalData::ANIMATION_SPICY_STICKER, 124, "spicy_sticker"},
                                    At{JournalData::ANIMATION_WHITE_PAPER_03, 142, "white_paper_03"},
                                });
    // Positions 7 and 8 pin the seam between two runs of names, and 162 is the last place in a
    // table of 163. An entry inserted or lost anywhere before a checked one shifts it and fails
    // here.
    expectAt(data->_audios,
             std::array{
                 At{JournalData::AUDIO_MUSIC_NOTEBOOK, 0, "music_notebook"},
                 At{JournalData::AUDIO_MVO_NB1_ANOTEBOOK, 7, "mvo_nb1_anotebook"},
                 At{JournalData::AUDIO_MVO_NB6_BUTTON_BIG_01, 8, "mvo_nb6_button_big_01"},
                 At{JournalData::AUDIO_MVO_NB6_BUTTON_FRAGRANT_SPN, 19, "mvo_nb6_button_fragrant_spn"},
                 At{JournalData::AUDIO_MVO_NB8_SPICY_PEPPER, 86, "mvo_nb8_spicy_pepper"},
                 At{JournalData::AUDIO_MVO_SG13_DIMCANDLE, 96, "mvo_sg13_dimcandle"},
                 At{JournalData::AUDIO_SFX_QUIETSCOOTER, 116, "sfx_quietscooter"},
                 At{JournalData::AUDIO_VO_EX11_TAPONTHISBUTTONFORHELP, 117, "vo_ex11_taponthisbuttonforhelp"},
                 At{JournalData::AUDIO_VO_NB9_TAPFORHELP, 162, "vo_nb9_tapforhelp"},
             });
    expectAt(data->_layouts, std::array{
                                 At{JournalData::LAYOUT_BOOK, 0, "book"},
                                 At{JournalData::LAYOUT_INTRO, 1, "intro"},
                             });
    data->dispose();
}

TEST_F(SensesNotebookDataTest, SoundsAreSharedWhileAnimationsAndBooksAreCopiesAndTheLanguageSwitches)
{
    auto data = base::make<JournalData>();
    auto music = data->audio_music_notebook();
    // Asking twice gives the same object, so whoever changes a shared sound changes it for every
    // holder.
    EXPECT_EQ(music, data->audio_music_notebook());
    // Both copies are alive during the comparison, so the difference can't come from, or be hidden
    // by, reused memory.
    EXPECT_NE(data->animation_btn_celo(), data->animation_btn_celo());
    EXPECT_EQ(data->animation_pb_countdown()->frameCount(), 3);

    // Two books are held at once to show that the copy goes deep: their pages differ too, not just
    // the outer layout.
    auto one = data->layout_book();
    auto two = data->layout_book();
    ASSERT_TRUE(one->page0());
    ASSERT_TRUE(two->page0());
    EXPECT_NE(one->page0(), two->page0());
    EXPECT_EQ(one->btn_celo()->parent(), one.get());
    EXPECT_TRUE(data->layout_intro()->pb_scenario04());

    // Switching the language must not replace sounds already handed out. The two strings name
    // their language in the accessor, so they read the same whatever the locale.
    data->reloadLocale("es");
    EXPECT_EQ(data->audio_music_notebook(), music);
    EXPECT_EQ(data->string_big_es(), "Grande");
    EXPECT_EQ(data->string_big_en(), "Big");
    data->dispose();
}

TEST_F(SensesNotebookDataTest, TheBookHoldsEveryTopicItsStickersAndTheToolsWhereTheHandPoints)
{
    auto data = base::make<JournalExtendedData>(std::nullopt, true, folder.path().string());
    auto book = data->layout_book();

    // Every topic button stands in its sense's group and names a topic of the catalogue.
    std::set<std::string> tapped;
    // A set, because several buttons may lead to one topic. What counts is that the distinct tags
    // come to 17, the size of the catalogue, so no topic is out of reach.
    for (const char* sense : {"objects_smell", "objects_see", "objects_hear", "objects_taste", "objects_touch"}) {
        auto group = base::cast<velbric::core::NodeGroup>(book->getNodeByTag(sense));
        ASSERT_TRUE(group) << sense;
        for (int i = 0; i < group->nodeCount(); ++i) {
            // The cast gives null for a node of another kind, so a stray picture in a group fails
            // with the sense and its position.
            const auto* button = dynamic_cast<const velbric::ui::Button*>(&group->getNodeAt(i));
            ASSERT_TRUE(button) << sense << " " << i;
            EXPECT_TRUE(data->getFeeling(button->tag())) << button->id() << " " << button->tag();
            tapped.insert(button->tag());
        }
    }
    EXPECT_EQ(tapped.size(), 17u);
    // These accessors reach buttons by their path through the groups, which the search by tag
    // above does not test.
    EXPECT_TRUE(book->page0()->grupo_1()->buttons()->btn_pic_socks());
    EXPECT_TRUE(book->page1()->grupo_4()->buttons()->btn_pic_french_fires());
    EXPECT_TRUE(book->page1()->grupo_5()->buttons()->button_roks());

    // A group of stickers for each topic, hidden until its page opens.
    const auto& pictures = book->page2()->grupo_1();
    int stickers = 0;
    for (std::string_view key : kKeys) {
        auto group = base::cast<velbric::core::NodeGroup>(pictures->getNodeById(std::string(key)));
        ASSERT_TRUE(group) << key;
        EXPECT_FALSE(group->visible()) << key;
        for (int i = 0; i < group->nodeCount(); ++i) {
            const auto* sticker = dynamic_cast<const velbric::ui::Button*>(&group->getNodeAt(i));
            ASSERT_TRUE(sticker) << key;
            // Stickers share one tag instead of carrying their topic's, so only the group they
            // stand in tells which topic they belong to.
            EXPECT_EQ(sticker->tag(), JournalData::TAG_SENSES) << sticker->id();
            ++stickers;
        }
    }
    // The total over all 17 groups. The groups are not counted singly, so a sticker moved from one
    // to another would not show here.
    EXPECT_EQ(stickers, 60);

    // Where the tutorial's hand points, and the pages at the origin.
    struct Place {
        base::Ref<velbric::ui::Button> node;
        float x, y;
    };
    // Exact comparison of floats is sound here because whole numbers of this size are stored
    // without rounding.
    for (const Place& p : {Place{book->btn_celo(), 232, 60},
                           Place{book->page2()->grupo_2()->byId<velbric::ui::Button>("btn_camera"), 280, 595},
                           Place{book->page3()->grupo_4()->btn_pencil(), 596, 515},
                           Place{book->page3()->grupo_3()->byId<velbric::ui::Button>("btn_mic"), 591, 616}}) {
        // Stops on a missing node before its position is read.
        ASSERT_TRUE(p.node);
        EXPECT_EQ(p.node->x(), p.x) << p.node->id();
        EXPECT_EQ(p.node->y(), p.y) << p.node->id();
    }
    // The casts give the list one element type, as the pages are of different classes. A page at
    // 0, 0 adds no offset to the places of the nodes inside it.
    for (const velbric::core::Node* page : {static_cast<velbric::core::Node*>(book->page0().get()),
                                            static_cast<velbric::core::Node*>(book->page1().get()),
                                            static_cast<velbric::core::Node*>(book->page2().get()),
                                            static_cast<velbric::core::Node*>(book->page3().get()),
                                            static_cast<velbric::core::Node*>(book->grupotxt_render().get())}) {
        EXPECT_EQ(page->x(), 0);
        EXPECT_EQ(page->y(), 0);
    }
    EXPECT_EQ(book->page0()->page_left()->x(), 75);
    EXPECT_EQ(book->page0()->page_left()->y(), 79);
    EXPECT_FALSE(book->btn_deactivate()->visible()) << "the blocker is stored hidden";
    // The topic page's two halves start hidden, so a fresh book shows its index.
    EXPECT_FALSE(book->page2()->visible());
    EXPECT_FALSE(book->page3()->visible());
    data->dispose();
}

TEST_F(SensesNotebookDataTest, TopicsComeInTheIndexOrderAndFollowTheLanguage)
{
    auto data = base::make<JournalExtendedData>(std::nullopt, true, folder.path().string());
    const auto& topics = data->feelings();
    ASSERT_EQ(topics.size(), 17u);
    EXPECT_EQ(topics.front().tag(), "obj_fragant");
    EXPECT_EQ(topics.back().tag(), "obj_soft");
    // The fifth topic, though "big" comes first in the alphabetical keys above. The lookup returns
    // the address inside the list, not a copy, so changes made through it reach the catalogue.
    EXPECT_EQ(data->getFeeling("obj_big"), &topics[4]);
    // Only the exact tag matches: a missing prefix, capitals, the usual spelling of "fragrant" and
    // an empty text all give null.
    for (const char* none : {"big", "OBJ_BIG", "obj_fragrant", ""}) {
        EXPECT_EQ(data->getFeeling(none), nullptr) << none;
    }
    auto& fragrant = *data->getFeeling("obj_fragant");
    EXPECT_EQ(fragrant.text1(), "Fragrant");
    EXPECT_EQ(fragrant.text2(), "Perfumado");
    EXPECT_EQ(fragrant.vo1(), data->audio_mvo_nb6_button_fragrant_01()) << "the notebook's own sound";
    EXPECT_EQ(fragrant.vo2()->id(), "mvo_nb6_button_fragrant_spn");
    // The first text and sound follow the game's language and the second ones take the other. The
    // same topic object answers differently right after the switch, with no reload of the data.
    game->setLocale("es");
    EXPECT_EQ(fragrant.text1(), "Perfumado");
    EXPECT_EQ(fragrant.vo1()->id(), "mvo_nb6_button_fragrant_spn");
    EXPECT_EQ(fragrant.vo2()->id(), "mvo_nb6_button_fragrant_01");
    game->setLocale("en");

    // A page made on one visit is seen by the next only through the storage.
    EXPECT_FALSE(fragrant.pageUrl());
    fragrant.page().setPhoto(base::make<velbric::display::BitmapData>(8, 6, 0xFF336699));
    ASSERT_TRUE(fragrant.page().save());
    // Made while the first data object still lives, so the second can only know of the page from
    // the folder.
    auto next = base::make<JournalExtendedData>(std::nullopt, true, folder.path().string());
    auto& again = *next->getFeeling("obj_fragant");
    EXPECT_NE(&again, &fragrant);
    EXPECT_TRUE(again.pageUrl());
    // A stored page is known by its file at once, but its photo comes into memory only with
    // load().
    EXPECT_FALSE(again.page().photo());
    again.page().load();
    ASSERT_TRUE(again.page().photo());
    // The last pixel of an 8 by 6 picture, at 8 - 1 and 6 - 1. A wrong size or row length in
    // storage would most likely show at this corner.
    EXPECT_EQ(again.page().photo()->pixel(7, 5), 0xFF336699U);
    EXPECT_FALSE(next->getFeeling("obj_stinky")->pageUrl());
    EXPECT_TRUE(JournalExtendedData::deviceFolder().ends_with("unit6.journal")) << "the folder the menu erases";
    next->dispose();
    data->dispose();
}

}  // namespace
