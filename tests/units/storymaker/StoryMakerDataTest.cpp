/*
 * Holds the story-maker bindings of units 0 to 14 against the data files they read: table sizes,
 * the positions behind the constants, and the nodes that the built trees offer by tag. Units 0 and
 * 1, one for each edition, go through the full helpers `checkTables` and `checkScreens`, while a
 * shorter check runs over all fifteen. Further tests draw unit 0's screens and probe single
 * pixels, and follow bindings through loading, disposal and a change of locale. Bindings are made,
 * questioned and then disposed, because after `dispose()` an accessor throws; so each helper makes
 * its own set and a test makes another for what it checks afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/drive/Png.h"
#include "base/Error.h"
#include "support/SceneTables.h"
#include "units/support/KitStage.h"
#include "units/unit0/storymaker/data/StoryMakerData.h"
#include "units/unit1/storymaker/data/StoryMakerData.h"
#include "units/unit10/storymaker/data/StoryMakerData.h"
#include "units/unit11/storymaker/data/StoryMakerData.h"
#include "units/unit12/storymaker/data/StoryMakerData.h"
#include "units/unit13/storymaker/data/StoryMakerData.h"
#include "units/unit14/storymaker/data/StoryMakerData.h"
#include "units/unit2/storymaker/data/StoryMakerData.h"
#include "units/unit3/storymaker/data/StoryMakerData.h"
#include "units/unit4/storymaker/data/StoryMakerData.h"
#include "units/unit5/storymaker/data/StoryMakerData.h"
#include "units/unit6/storymaker/data/StoryMakerData.h"
#include "units/unit7/storymaker/data/StoryMakerData.h"
#include "units/unit8/storymaker/data/StoryMakerData.h"
#include "units/unit9/storymaker/data/StoryMakerData.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioType.h"
#include "velbric/assets/Sequence.h"
#include "velbric/assets/SequenceState.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace {

using velbric::assets::AudioType;
using velbric::core::NodeGroup;

using testing_support::At;
using testing_support::expectAt;
using testing_support::expectTagsAt;
using testing_support::OpenTables;

/// What one unit's scene file holds, table by table.
struct UnitRow {
    // Picks the expected folder and class names: 1 gives "/unit1/data/storymaker/storymaker.dat"
    // and "units.unit1.storymaker". It has to agree with the `Data` class passed beside it.
    int unit;
    // The table sizes that differ from unit to unit. The sizes that are the same in both editions
    // stand as literals in `checkTables`.
    std::size_t atlases, animations, audios;
    std::string_view edition;  // the tags of the sticker tabs tell the edition
};

// The two helpers are templates because each unit has a bindings class of its own with its own
// constants. A failed ASSERT inside a helper leaves only that helper; the calling test goes on
// with its next line.
class StoryMakerDataTest : public kit_testing::KitStage {
protected:
    /// The tables' sizes and the positions that the unit's bindings fix.
    template <class Data, std::size_t A, std::size_t S, std::size_t T>
    void checkTables(const UnitRow& row, const std::array<At, A>& animations, const std::array<At, S>& audios,
                     const std::array<At, T>& tags)
    {
        // The same lines run for several units, so without the trace a failure would not tell
        // which unit it came from.
        SCOPED_TRACE("unit " + std::to_string(row.unit));
        // `OpenTables` stands in for the plain `Data` here because the checks below read the
        // underscored tables themselves and not just the accessors.
        auto data = base::make<OpenTables<Data>>();
        EXPECT_EQ(data->file(), std::string(KIDORA_CONTENT_DIR) + "/unit" + std::to_string(row.unit) +
                                    "/data/storymaker/storymaker.dat");
        // Exact sizes catch an entry added at the end of a table, which would move none of the
        // positions checked further down.
        EXPECT_EQ(data->_tags.size(), 44u);
        EXPECT_EQ(data->_atlases.size(), row.atlases);
        EXPECT_EQ(data->_animations.size(), row.animations);
        EXPECT_EQ(data->_sequences.size(), 3u);
        EXPECT_EQ(data->_audios.size(), row.audios);
        EXPECT_EQ(data->_references.size(), 9u);
        EXPECT_EQ(data->_layouts.size(), 4u);
        // Each row sets a constant beside a literal position and id. With the literal in between,
        // a constant and the file that had both moved by one would still be noticed.
        expectAt(data->_animations, animations);
        expectAt(data->_audios, audios);
        expectTagsAt(data->_tags, tags);
        // The states that the editor and the strips set by number.
        EXPECT_EQ(Data::SEQUENCE_MIPPO, 0);
        // Sequence numbers are positions in the table of three sequences, whereas the `_STATE_`
        // constants below count within one sequence, so both kinds start again from 0.
        EXPECT_EQ(Data::SEQUENCE_TAB_SCROLL_LEFT, 1);
        EXPECT_EQ(Data::SEQUENCE_TAB_SCROLL_RIGHT, 2);
        const std::array<std::string_view, 6> mippo{"listening_up", "listening", "listening_down",
                                                    "clapping_up",  "clapping",  "clapping_down"};
        // The handle is kept in a variable because `sequence_mippo()` gives out a new object on
        // every call and `states` below is a reference into it. Taken from a temporary, the
        // reference could outlive its sequence.
        auto sequence = data->sequence_mippo();
        const auto& states = sequence->states();
        // Fatal on purpose: the loop indexes `states` by the length of `mippo`, so a shorter list
        // must stop here.
        ASSERT_EQ(states.size(), mippo.size());
        for (std::size_t i = 0; i < mippo.size(); ++i) {
            EXPECT_EQ(states[i]->id(), mippo[i]);
        }
        // Follows from the list above: listening_up, listening and listening_down take 0 to 2, so
        // clapping_up is 3.
        EXPECT_EQ(Data::SEQUENCE_MIPPO_STATE_CLAPPING_UP, 3);
        EXPECT_EQ(Data::SEQUENCE_TAB_SCROLL_LEFT_STATE_TAPPED, 1);
        EXPECT_EQ(Data::SEQUENCE_TAB_SCROLL_RIGHT_STATE_TAPPED, 1);
        EXPECT_EQ(data->sequence_tab_scroll_left()->states().at(1)->id(), "tapped");
        EXPECT_EQ(Data::REFERENCE_STARTER_01, 0);
        // The six starters fill 0 to 5, which is why "starter_06" is looked for at 5 and the page
        // comes at 6. The viewport at 8 is the last of the nine references.
        EXPECT_EQ(Data::REFERENCE_MYSTORIES_PAGE, 6);
        EXPECT_EQ(Data::REFERENCE_SCROLL_VIEWPORT, 8);
        EXPECT_EQ(data->_references.at(5)->tag(), "starter_06");
        EXPECT_EQ(Data::LAYOUT_EDITOR, 0);
        EXPECT_EQ(Data::LAYOUT_LANDING, 3);
        // "makestory" is nine characters long, so only the start of the id is compared and
        // anything may follow it.
        EXPECT_EQ(data->_layouts.at(2)->id().substr(0, 9), "makestory");
        data->dispose();
    }

    /// What the scenes find in the trees, and which accessors share and which copy.
    template <class Data>
    void checkScreens(const UnitRow& row)
    {
        // Works with the plain `Data` class, as the scenes' lookups go through accessors and tags
        // and need no table.
        SCOPED_TRACE("unit " + std::to_string(row.unit));
        auto data = base::make<Data>();
        // Calls the accessor twice on purpose: equal handles mean that the audio is shared. The
        // animation and the sequence below are compared in the same way and must differ.
        EXPECT_EQ(data->audio_music_storymaker(), data->audio_music_storymaker());
        EXPECT_EQ(data->audio_music_storymaker()->type(), AudioType::MUSIC);
        EXPECT_EQ(data->audio_vo_sm_whatwould()->type(), AudioType::VOICE);
        EXPECT_NE(data->animation_micdock_rec(), data->animation_micdock_rec());
        EXPECT_NE(data->sequence_mippo(), data->sequence_mippo());

        // Layouts: fresh trees with what the scenes look up by tag.
        auto landing = data->layout_landing();
        // Since every call builds a new tree, a caller may hide nodes or change states in its own
        // without touching the next one. The drawing test relies on this when it asks for the
        // editor again after each shot.
        EXPECT_NE(landing, data->layout_landing());
        // The cast makes this a check of the node's type as well as of its tag; a plain picture
        // under the same tag would fail.
        EXPECT_TRUE(base::cast<velbric::ui::Button>(landing->getNodeByTag(data->tag_makestory())));
        EXPECT_TRUE(base::cast<velbric::ui::Button>(landing->getNodeByTag(data->tag_mystories())));
        // The six choices share one tag, so they are fetched as a list and told apart by something
        // other than the tag.
        EXPECT_EQ(data->layout_makestory()->getNodesByTag(data->tag_makestory_button()).size(), 6u);
        auto mystories = data->layout_mystories();
        EXPECT_TRUE(base::cast<velbric::ui::Button>(mystories->getNodeByTag(data->tag_export())));
        EXPECT_TRUE(base::cast<velbric::ui::Button>(mystories->getNodeByTag(data->tag_print())));
        // The page with the six story buttons is a reference, a tree separate from the gallery's
        // layout. A scene has to put the two together, as the drawing test does.
        auto page = data->reference_mystories_page();
        EXPECT_EQ(page->getNodesByTag(data->tag_mystories_button()).size(), 6u);
        // The type is written out instead of `auto`, so that the test stops compiling if the
        // accessor no longer returns something that converts to a button.
        base::Ref<velbric::ui::Button> dot = data->reference_mystories_page_button();
        EXPECT_EQ(dot->tag(), data->tag_mystories_page_button());
        base::Ref<velbric::ui::Button> viewport = data->reference_scroll_viewport();
        EXPECT_TRUE(viewport);

        auto editor = data->layout_editor();
        auto dock = base::cast<NodeGroup>(editor->getNodeByTag(data->tag_dock()));
        ASSERT_TRUE(dock);
        // The nodes are of the unit's own classes, under the names the file gives them.
        const std::string unit = "units.unit" + std::to_string(row.unit) + ".storymaker";
        // A class name is the dotted package, then "::" and the class. For unit 1 the dock is
        // "units.unit1.storymaker.dock::Dock".
        EXPECT_EQ(dock->className(), unit + ".dock::Dock");
        EXPECT_EQ(dock->getNodeByTag("tab_mic")->className(), unit + ".dock::MicTab");
        EXPECT_EQ(dock->getNodeByTag("tab_draw")->className(), unit + ".dock::DrawTab");
        // Edition "a" has backgrounds where the other has places, and both the tag and the class
        // change with it. A row whose edition is wrong asks for a tag that the dock does not hold.
        EXPECT_EQ(dock->getNodeByTag(row.edition == "a" ? "tab_backgrounds" : "tab_places")->className(),
                  unit + (row.edition == "a" ? ".dock::BackgroundsTab" : ".dock::PlacesTab"));
        // Here only the tag depends on the edition: props and things are both served by the unit's
        // `StickersTab`.
        EXPECT_EQ(dock->getNodeByTag(row.edition == "a" ? "tab_props" : "tab_things")->className(),
                  unit + ".dock::StickersTab");
        // The tag sits on the inner button, while the unit's own class is that of the group around
        // it, hence the step up to the parent.
        for (const auto& button : data->layout_makestory()->getNodesByTag(data->tag_makestory_button())) {
            ASSERT_TRUE(button->parent());
            EXPECT_EQ(button->parent()->className(), unit + "::LayeredButton");
        }
        auto countdown = base::cast<velbric::ui::AnimationNode>(editor->getNodeByTag(data->tag_countdown()));
        ASSERT_TRUE(countdown);
        // A lower bound and not an exact count, so a countdown with more frames passes as well.
        EXPECT_GE(countdown->animation()->frameCount(), 3);
        auto mippo = base::cast<velbric::ui::SequenceNode>(editor->getNodeByTag(data->tag_mippo()));
        ASSERT_TRUE(mippo);
        // The same six states that `checkTables` names, seen this time through the node that
        // stands in the editor's tree.
        EXPECT_EQ(mippo->sequence()->states().size(), 6u);
        for (std::string_view tab : {std::string_view("tab_draw"), std::string_view("tab_mic")}) {
            EXPECT_TRUE(dock->getNodeByTag(tab)) << tab;
        }
        for (std::string_view tag : {"tab_mic_rec", "tab_mic_stop", "tab_mic_play"}) {
            EXPECT_TRUE(base::cast<velbric::ui::Button>(dock->getNodeByTag(tag))) << tag;
        }
        EXPECT_TRUE(dock->getNodeByTag(data->tag_tab_mic_level()));
        // Eight colours and the eraser. Only their presence is checked, while the three microphone
        // controls above must also be buttons.
        for (std::string_view tag :
             {"tab_draw_black", "tab_draw_blue", "tab_draw_brown", "tab_draw_green", "tab_draw_orange",
              "tab_draw_purple", "tab_draw_red", "tab_draw_yellow", "tab_draw_eraser"}) {
            EXPECT_TRUE(dock->getNodeByTag(tag)) << tag;
        }
        // Each of the three strips has its window and its two arrows.
        EXPECT_EQ(dock->getNodesByTag("tab_scroll_viewport").size(), 3u);
        // An arrow tag is shared by the three strips, so a lookup over the whole dock returns one
        // arrow per strip; a scene that wants a single arrow has to search inside its tab.
        EXPECT_EQ(dock->getNodesByTag("tab_scroll_left").size(), 3u);
        EXPECT_EQ(dock->getNodesByTag("tab_scroll_right").size(), 3u);
        data->dispose();
    }
};

// Rows are picked at the edges of runs of similar ids, so an entry gained or lost inside a run
// moves the next row. The last rows also tie up with the sizes: prop_40 at 161 ends a table of
// 162.
TEST_F(StoryMakerDataTest, UnitZeroHoldsEditionAAtThePositionsOfItsBindings)
{
    using Data = units::unit0::storymaker::data::StoryMakerData;
    // The number in an id does not give its position: character_01 at 43 and character_12 at 53
    // lie 10 apart, not 11. The order is not purely alphabetical either, as the mippo entries (126
    // to 131) come after navigation_circle_filled (125). Sorting the table would break the
    // constants.
    const std::array animations{
        At{Data::ANIMATION_BG_0201, 0, "bg_0201"},
        At{Data::ANIMATION_BG_0704, 38, "bg_0704"},
        At{Data::ANIMATION_BTN_EXPORT, 39, "btn_export"},
        At{Data::ANIMATION_CHARACTER_01, 43, "character_01"},
        At{Data::ANIMATION_CHARACTER_12, 53, "character_12"},
        At{Data::ANIMATION_CHARACTER_36, 69, "character_36"},
        At{Data::ANIMATION_DOCK_ARROW_LEFT, 70, "dock_arrow_left"},
        At{Data::ANIMATION_DOCK_TAB_SETS_SELECTED, 89, "dock_tab_sets_selected"},
        At{Data::ANIMATION_DRAWDOCK_ERASER, 93, "drawdock_eraser"},
        At{Data::ANIMATION_LPG_BACKGROUND01, 99, "lpg_background01"},
        At{Data::ANIMATION_MASMENU_TEXT, 110, "masmenu_text"},
        At{Data::ANIMATION_MICDOCK_COUNTDOWN, 111, "micdock_countdown"},
        At{Data::ANIMATION_MICDOCK_STOP_DISABLED, 118, "micdock_stop_disabled"},
        At{Data::ANIMATION_MSMENU_CELLO_01, 119, "msmenu_cello_01"},
        At{Data::ANIMATION_NAVIGATION_CIRCLE_FILLED, 125, "navigation_circle_filled"},
        At{Data::ANIMATION_MIPPO_BAJADA_CLAPPING, 126, "mippo_bajada_clapping"},
        At{Data::ANIMATION_MIPPO_SUBIDA_LISTENING, 131, "mippo_subida_listening"},
        At{Data::ANIMATION_PROP_01, 132, "prop_01"},
        At{Data::ANIMATION_PROP_40, 161, "prop_40"},
    };
    // The starters run without a gap, six of them with variants a to c: starter 6c lies 5 * 3 + 2
    // = 17 places after 1a, and 96 + 17 = 113.
    const std::array audios{
        At{Data::AUDIO_MUSIC_STORYMAKER, 0, "music_storymaker"},
        At{Data::AUDIO_MVO_AMBULANCE, 1, "mvo_ambulance"},
        At{Data::AUDIO_MVO_BOMMI, 9, "mvo_bommi"},
        At{Data::AUDIO_MVO_SM_COLOR_BLACK, 29, "mvo_sm_color_black"},
        At{Data::AUDIO_MVO_SM_COLOR_YELLOW, 36, "mvo_sm_color_yellow"},
        At{Data::AUDIO_MVO_SM_PLACES_CLASSROOM, 37, "mvo_sm_places_classroom"},
        At{Data::AUDIO_MVO_WORKGLOVES, 51, "mvo_workgloves"},
        At{Data::AUDIO_SFX_BEEP, 52, "sfx_beep"},
        At{Data::AUDIO_SFX_MIPPO_SUBIDA_CLAPPING, 63, "sfx_mippo_subida_clapping"},
        At{Data::AUDIO_SM_COLOCAR_GENERICO, 64, "sm_colocar_generico"},
        At{Data::AUDIO_SM_TAMSEL, 80, "sm_tamsel"},
        At{Data::AUDIO_VO_SM_321_COUNTDOWN, 81, "vo_sm_321_countdown"},
        At{Data::AUDIO_VO_SM_STARTER_1A, 96, "vo_sm_starter_1a"},
        At{Data::AUDIO_VO_SM_STARTER_6C, 113, "vo_sm_starter_6c"},
        At{Data::AUDIO_VO_SM_SWIPEFORMORE, 114, "vo_sm_swipeformore"},
        At{Data::AUDIO_VO_SM_WHATWOULD, 138, "vo_sm_whatwould"},
    };
    // The first member is 0 in every row because tag constants are strings, not positions, so
    // there is no number to put there. starter_01 at 12 and tab_backgrounds at 18 leave exactly
    // six places for the starters.
    const std::array tags{
        At{0, 0, "character"},
        At{0, 9, "mippo"},
        At{0, 11, "prop"},
        At{0, 12, "starter_01"},
        At{0, 18, "tab_backgrounds"},
        At{0, 43, "tab_scroll_viewport"},
    };
    // The counts are one more than the last positions above: 161 + 1 animations and 138 + 1
    // audios.
    const UnitRow row{.unit = 0, .atlases = 5, .animations = 162, .audios = 139, .edition = "a"};
    checkTables<Data>(row, animations, audios, tags);
    checkScreens<Data>(row);
    EXPECT_EQ(Data::ATLAS_UI, 4);
    // Wrapped in a `std::string` so that the characters are compared, whatever string type the
    // constant has.
    EXPECT_EQ(std::string(Data::TAG_TAB_MIC_REC), "tab_mic_rec");

    // Both helpers have disposed the bindings they made, so the checks from here on need new ones.
    auto data = base::make<Data>();
    EXPECT_EQ(data->tag_mippo(), "mippo");
    EXPECT_EQ(data->tag_tab_scroll_viewport(), "tab_scroll_viewport");
    EXPECT_EQ(data->animation_character_12()->id(), "character_12");
    // The type belongs to the single audio: a spoken colour is VOICE, the pencil button's sound is
    // FX, and the music checked in `checkScreens` is MUSIC.
    EXPECT_EQ(data->audio_mvo_sm_color_red()->type(), AudioType::VOICE);
    EXPECT_EQ(data->audio_sfx_pencil_button()->type(), AudioType::FX);
    auto dock = data->layout_editor()->getNodeByTag(data->tag_dock());
    // Casts to the unit's real C++ class, which goes further than the class name compared in
    // `checkScreens`.
    EXPECT_TRUE(base::cast<units::unit0::storymaker::dock::Dock>(dock));
    auto dockGroup = base::cast<NodeGroup>(dock);
    ASSERT_TRUE(dockGroup);
    for (std::string_view tab : {"tab_characters", "tab_props", "tab_backgrounds"}) {
        EXPECT_TRUE(dockGroup->getNodeByTag(tab)) << tab;
        // A tab's button carries the tab's tag plus a suffix, so "tab_props" goes with
        // "tab_props_button". Renaming one means renaming the other.
        EXPECT_TRUE(dockGroup->getNodeByTag(std::string(tab) + "_button")) << tab;
    }
    data->dispose();
}

// The counterpart for edition B. Its ids and positions differ from unit 0's nearly throughout, so
// no constant may be carried over from one unit's bindings to another's.
TEST_F(StoryMakerDataTest, UnitOneHoldsEditionBAtThePositionsOfItsBindings)
{
    using Data = units::unit1::storymaker::data::StoryMakerData;
    // Numbers in the ids skip here too: thing_05 at 117 is followed directly by thing_08 at 118.
    // The mippo entries again fill six places, now 60 to 65.
    const std::array animations{
        At{Data::ANIMATION_BTN_EXPORT, 0, "btn_export"},
        At{Data::ANIMATION_DOCK_ARROW_LEFT, 4, "dock_arrow_left"},
        At{Data::ANIMATION_DOCK_PLACES, 12, "dock_places"},
        At{Data::ANIMATION_DOCK_THINGS, 23, "dock_things"},
        At{Data::ANIMATION_DRAWDOCK_BLACK, 24, "drawdock_black"},
        At{Data::ANIMATION_LPG_BACKGROUND05, 37, "lpg_background05"},
        At{Data::ANIMATION_MICDOCK_COUNTDOWN, 45, "micdock_countdown"},
        At{Data::ANIMATION_NAVIGATION_CIRCLE_FILLED, 59, "navigation_circle_filled"},
        At{Data::ANIMATION_MIPPO_BAJADA_CLAPPING, 60, "mippo_bajada_clapping"},
        At{Data::ANIMATION_MIPPO_SUBIDA_LISTENING, 65, "mippo_subida_listening"},
        At{Data::ANIMATION_STICKER_FRIEND_01_MQ_HOPPING, 66, "sticker_friend_01_mq_hopping"},
        At{Data::ANIMATION_STICKER_FRIEND_19_RUFA_WALKING, 84, "sticker_friend_19_rufa_walking"},
        At{Data::ANIMATION_STICKER_PLACE_02_FLOWER01, 89, "sticker_place_02_flower01"},
        At{Data::ANIMATION_STICKER_PLACE_04_FLOOR, 105, "sticker_place_04_floor"},
        At{Data::ANIMATION_STICKER_THING_05_RED_BALL, 117, "sticker_thing_05_red_ball"},
        At{Data::ANIMATION_STICKER_THING_08_TREE, 118, "sticker_thing_08_tree"},
        At{Data::ANIMATION_STICKER_THING_19_RING_ON_GROUND, 129, "sticker_thing_19_ring_on_ground"},
    };
    // The starters keep the spacing they have in unit 0, 59 + 17 = 76, although they begin
    // elsewhere. The colours are named mvo_color here and mvo_sm_color there.
    const std::array audios{
        At{Data::AUDIO_MUSIC_STORYMAKER, 0, "music_storymaker"},
        At{Data::AUDIO_MVO_COLOR_BLACK, 1, "mvo_color_black"},
        At{Data::AUDIO_MVO_SM23_CITYSTREET, 9, "mvo_sm23_citystreet"},
        At{Data::AUDIO_MVO_WM2_HOPPING, 18, "mvo_wm2_hopping"},
        At{Data::AUDIO_SFX_BUTTON, 23, "sfx_button"},
        At{Data::AUDIO_SFX_COMMON_MIPPO_CLAPPING, 33, "sfx_common_mippo_clapping"},
        At{Data::AUDIO_SFX_COMMON_MIPPO_SUBIDA_CLAPPING, 34, "sfx_common_mippo_subida_clapping"},
        At{Data::AUDIO_SFX_SM_GENERIC_1, 35, "sfx_sm_generic_1"},
        At{Data::AUDIO_SFX_SM_GENERIC_9, 43, "sfx_sm_generic_9"},
        At{Data::AUDIO_VO_SM_321_COUNTDOWN, 44, "vo_sm_321_countdown"},
        At{Data::AUDIO_VO_SM_STARTER_1A, 59, "vo_sm_starter_1a"},
        At{Data::AUDIO_VO_SM_STARTER_6C, 76, "vo_sm_starter_6c"},
        At{Data::AUDIO_VO_SM_WHATWOULD, 101, "vo_sm_whatwould"},
    };
    // Both editions have 44 tags but in another order: mippo is at 8 here and at 9 in unit 0, and
    // the scroll viewport at 41 instead of 43.
    const std::array tags{
        At{0, 0, "countdown"},
        At{0, 8, "mippo"},
        At{0, 9, "print"},
        At{0, 10, "starter_01"},
        At{0, 16, "sticker_friend"},
        At{0, 18, "tab_draw"},
        At{0, 41, "tab_scroll_viewport"},
        At{0, 43, "tab_things_button"},
    };
    const UnitRow row{.unit = 1, .atlases = 4, .animations = 130, .audios = 102, .edition = "b"};
    checkTables<Data>(row, animations, audios, tags);
    checkScreens<Data>(row);
    // The position of an atlas is the unit's own matter as well; in unit 9 the same atlas is at 2.
    EXPECT_EQ(Data::ATLAS_MIPPO, 1);

    auto data = base::make<Data>();
    EXPECT_EQ(data->tag_countdown(), "countdown");
    EXPECT_EQ(data->audio_sfx_sm_generic_4()->type(), AudioType::FX);
    EXPECT_EQ(data->audio_mvo_color_green()->type(), AudioType::VOICE);
    // The temporary editor is gone after this line; the dock stays usable through the handle kept
    // here.
    auto dockGroup = base::cast<NodeGroup>(data->layout_editor()->getNodeByTag(data->tag_dock()));
    ASSERT_TRUE(dockGroup);
    for (std::string_view tab : {"tab_friends", "tab_things", "tab_places"}) {
        EXPECT_TRUE(dockGroup->getNodeByTag(tab)) << tab;
        EXPECT_TRUE(dockGroup->getNodeByTag(std::string(tab) + "_button")) << tab;
    }
    data->dispose();
}

/// Every unit's file holds the tables of its bindings, and the entries that the scenes reach by name in
/// every unit stand where the unit's constants say.
TEST_F(StoryMakerDataTest, EveryUnitsFileMatchesItsBindings)
{
    // `Data` appears in no parameter, so it cannot be deduced and the calls below must spell out
    // `template operator()`. The `unit` argument only labels failures; the class alone decides
    // which file is read.
    auto check = [&]<class Data>(int unit, std::size_t atlases, std::size_t animations, std::size_t audios) {
        SCOPED_TRACE("unit " + std::to_string(unit));
        auto data = base::make<OpenTables<Data>>();
        EXPECT_EQ(data->_tags.size(), 44u);
        EXPECT_EQ(data->_atlases.size(), atlases);
        EXPECT_EQ(data->_animations.size(), animations);
        EXPECT_EQ(data->_audios.size(), audios);
        EXPECT_EQ(data->_references.size(), 9u);
        EXPECT_EQ(data->_layouts.size(), 4u);
        // The accessor's answer is compared with the unit's own constant and not with a position,
        // since the place of a tag varies between units.
        EXPECT_EQ(data->tag_mippo(), Data::TAG_MIPPO);
        EXPECT_EQ(data->tag_tab_scroll_viewport(), Data::TAG_TAB_SCROLL_VIEWPORT);
        // The unit's constant serves as the index and the id found there must match, so one line
        // suits every unit wherever its table holds the entry.
        EXPECT_EQ(data->_atlases.at(Data::ATLAS_MIPPO)->id(), "mippo");
        EXPECT_EQ(data->_animations.at(Data::ANIMATION_MIPPO_LISTENING)->id(), "mippo_listening");
        EXPECT_EQ(data->_animations.at(Data::ANIMATION_MICDOCK_COUNTDOWN)->id(), "micdock_countdown");
        EXPECT_EQ(data->_audios.at(Data::AUDIO_MUSIC_STORYMAKER)->id(), "music_storymaker");
        EXPECT_EQ(data->_audios.at(Data::AUDIO_VO_SM_WHATWOULD)->id(), "vo_sm_whatwould");
        // An audio and a reference belong together through a common tag: variant 6B of the spoken
        // starter carries "starter_06", just as the reference in the next line does.
        EXPECT_EQ(data->_audios.at(Data::AUDIO_VO_SM_STARTER_6B)->tag(), "starter_06");
        EXPECT_EQ(data->reference_starter_06()->tag(), "starter_06");
        EXPECT_EQ(data->layout_editor()->getNodesByTag("tab_scroll_viewport").size(), 3u);
        data->dispose();
    };
    // The order is unit, atlases, animations, audios. The figures for units 0 and 1 repeat those
    // in their `UnitRow`, so a change to either file has to be entered in both places.
    check.template operator()<units::unit0::storymaker::data::StoryMakerData>(0, 5, 162, 139);
    check.template operator()<units::unit1::storymaker::data::StoryMakerData>(1, 4, 130, 102);
    check.template operator()<units::unit2::storymaker::data::StoryMakerData>(2, 5, 151, 124);
    check.template operator()<units::unit3::storymaker::data::StoryMakerData>(3, 5, 130, 185);
    check.template operator()<units::unit4::storymaker::data::StoryMakerData>(4, 4, 166, 127);
    check.template operator()<units::unit5::storymaker::data::StoryMakerData>(5, 6, 126, 124);
    check.template operator()<units::unit6::storymaker::data::StoryMakerData>(6, 5, 144, 134);
    check.template operator()<units::unit7::storymaker::data::StoryMakerData>(7, 5, 173, 157);
    check.template operator()<units::unit8::storymaker::data::StoryMakerData>(8, 4, 116, 95);
    check.template operator()<units::unit9::storymaker::data::StoryMakerData>(9, 4, 120, 109);
    check.template operator()<units::unit10::storymaker::data::StoryMakerData>(10, 4, 146, 98);
    check.template operator()<units::unit11::storymaker::data::StoryMakerData>(11, 4, 144, 104);
    check.template operator()<units::unit12::storymaker::data::StoryMakerData>(12, 4, 137, 126);
    check.template operator()<units::unit13::storymaker::data::StoryMakerData>(13, 4, 138, 87);
    check.template operator()<units::unit14::storymaker::data::StoryMakerData>(14, 4, 130, 87);
    // Units 8 and 10 to 13 keep their tags in byte order, the other units of edition B after the gallery's.
    auto sorted = base::make<OpenTables<units::unit8::storymaker::data::StoryMakerData>>();
    EXPECT_EQ(sorted->_tags.at(5), "mippo");
    sorted->dispose();
    auto kept = base::make<OpenTables<units::unit9::storymaker::data::StoryMakerData>>();
    EXPECT_EQ(kept->_tags.at(8), "mippo");
    kept->dispose();
    // Literal positions again, for a few constants of units that have no full list of rows: the
    // lambda above indexes by the constant and so never sees its value.
    EXPECT_EQ(units::unit9::storymaker::data::StoryMakerData::ATLAS_MIPPO, 2);
    EXPECT_EQ(units::unit9::storymaker::data::StoryMakerData::AUDIO_VO_SM3_CHOOSESTORY, 51);
    EXPECT_EQ(units::unit10::storymaker::data::StoryMakerData::ANIMATION_STICKER_PLACE_02_CLOUD_01, 84);
}

/// The screens drawn as a child sees them: the pictures are loaded and stand where the trees put
/// them. With KIDORA_SHOTS set to a folder, each screen is also written there as a PNG.
TEST_F(StoryMakerDataTest, ScreensShowTheirPicturesWhereTheScenesLookForThem)
{
    using Data = units::unit0::storymaker::data::StoryMakerData;
    auto data = base::make<Data>();
    // The other tests only inspect trees and can do without this; here pictures must be drawn.
    data->loadResources();
    // One shot: the tree enters the scene, a single step runs, the frame is drawn and read back,
    // and the scene is emptied so that the next screen is not drawn over this one. Whatever
    // already stands in the scene is in the picture too, which the last shot makes use of.
    auto shoot = [&](const base::Ref<velbric::core::Node>& tree, const std::string& name) {
        scene->addNode(tree);
        step();
        game->drawNow();
        auto pixels = device->display().readPixels();
        if (const char* folder = std::getenv("KIDORA_SHOTS")) {
            app::drive::writePng(pixels, std::string(folder) + "/storymaker_" + name + ".png");
        }
        scene->removeNodes(true);
        return pixels;
    };
    // The colour at a design point of the 1024 x 768 screen, as 0xRRGGBB.
    auto at = [](const platform::Pixels& p, int x, int y) {
        // Four bytes a pixel, row after row. In a picture 1024 wide, point (332, 420) starts at
        // (420 * 1024 + 332) * 4 = 1721648.
        const auto* c = &p.rgba.at(
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 4);
        // The fourth byte, alpha, is left out: the bytes 4f, c3, b0 become 0x4fc3b0.
        return (std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2];
    };
    // Compares red, green and blue separately, and each may differ by up to 12. The channels are
    // made signed first, because an unsigned difference would wrap round when `b` is the larger.
    auto near = [](std::uint32_t a, std::uint32_t b) {
        for (int shift : {16, 8, 0}) {
            if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > 12) {
                return false;
            }
        }
        return true;
    };

    auto landing = shoot(data->layout_landing(), "landing");
    // The probes use design points directly as pixel positions, which holds only while the picture
    // is as wide as the design.
    ASSERT_EQ(landing.width, 1024);
    // Two colours are accepted, and one would not cover the other: the last channels, 0xf0 and
    // 0xff, are 15 apart, more than `near` allows.
    EXPECT_TRUE(near(at(landing, 332, 420), 0xfffaf0) || near(at(landing, 332, 420), 0xffffff));  // the card
    EXPECT_TRUE(near(at(landing, 692, 290), 0x4fc3b0)) << std::hex << at(landing, 692, 290);      // its rim

    auto makestory = shoot(data->layout_makestory(), "makestory");
    EXPECT_TRUE(near(at(makestory, 200, 310), 0xffffff));  // the blank page's window
    EXPECT_TRUE(near(at(makestory, 200, 215), 0xffb53d)) << std::hex << at(makestory, 200, 215);

    // `shoot` takes a single tree, so the gallery's layout and its page are put into one group,
    // the page second.
    auto gallery = base::make<NodeGroup>();
    gallery->addNode(data->layout_mystories());
    gallery->addNode(data->reference_mystories_page());
    auto mystories = shoot(gallery, "mystories");
    EXPECT_TRUE(near(at(mystories, 512, 260), 0xf6f1e7));  // an empty photo

    auto editor = data->layout_editor();
    auto dock = base::cast<NodeGroup>(editor->getNodeByTag(data->tag_dock()));
    ASSERT_TRUE(dock);
    // Takes `dock` by reference, so after `dock` is assigned again it works on the new editor. The
    // five names are those of edition A and would not all be found in the other.
    auto showOnly = [&](std::string_view tab) {
        for (std::string_view t : {"tab_characters", "tab_props", "tab_backgrounds", "tab_mic", "tab_draw"}) {
            dock->getNodeByTag(t)->setVisible(t == tab);
        }
    };
    showOnly("tab_draw");
    auto countdown = editor->getNodeByTag(data->tag_countdown());
    countdown->setVisible(true);
    auto mippo = base::cast<velbric::ui::SequenceNode>(editor->getNodeByTag(data->tag_mippo()));
    mippo->setVisible(true);
    mippo->setState(Data::SEQUENCE_MIPPO_STATE_LISTENING);
    auto drawing = shoot(editor, "editor_draw");
    EXPECT_TRUE(near(at(drawing, 110, 740), 0xfffaf0)) << std::hex << at(drawing, 110, 740);      // the tray
    EXPECT_TRUE(near(at(drawing, 653, 700), 0xe03a3a)) << std::hex << at(drawing, 653, 700);      // the red crayon
    EXPECT_TRUE(near(at(drawing, 512, 330), 0x3b2c35) || near(at(drawing, 512, 330), 0xff8a70));  // "3"

    // A new editor drops the countdown, Mippo and the tab chosen for the previous shot. `dock`
    // must be fetched again along with it, or `showOnly` would go on changing the old tree.
    editor = data->layout_editor();
    dock = base::cast<NodeGroup>(editor->getNodeByTag(data->tag_dock()));
    showOnly("tab_mic");
    auto recording = shoot(editor, "editor_mic");
    EXPECT_TRUE(near(at(recording, 260, 702), 0xe5484d)) << std::hex << at(recording, 260, 702);  // record
    editor = data->layout_editor();
    dock = base::cast<NodeGroup>(editor->getNodeByTag(data->tag_dock()));
    showOnly("tab_characters");
    // Sets the arrows of all three strips, as they share the tag; only those of the tab left
    // visible can be seen.
    for (auto& arrow : dock->getNodesByTag("tab_scroll_left")) {
        base::cast<velbric::ui::SequenceNode>(arrow)->setState(Data::SEQUENCE_TAB_SCROLL_LEFT_STATE_NORMAL);
    }
    for (auto& arrow : dock->getNodesByTag("tab_scroll_right")) {
        // Left normal and right tapped, so that the colours probed below tell the states apart:
        // 0x1fa39b and 0x4fc3b0 differ by 48, 32 and 21, each beyond the tolerance of 12.
        base::cast<velbric::ui::SequenceNode>(arrow)->setState(Data::SEQUENCE_TAB_SCROLL_RIGHT_STATE_TAPPED);
    }
    // Mippo halfway up: his head shows above the dock, his feet not yet.
    mippo = base::cast<velbric::ui::SequenceNode>(editor->getNodeByTag(data->tag_mippo()));
    mippo->setVisible(true);
    mippo->setState(Data::SEQUENCE_MIPPO_STATE_LISTENING_UP);
    auto strip = shoot(editor, "editor_strip");
    EXPECT_TRUE(near(at(strip, 16, 722), 0x1fa39b)) << std::hex << at(strip, 16, 722);      // the left arrow
    EXPECT_TRUE(near(at(strip, 1006, 726), 0x4fc3b0)) << std::hex << at(strip, 1006, 726);  // the right one, tapped
    // `shoot` runs a single step, so the rise has barely begun and this point must not have
    // Mippo's colour yet.
    EXPECT_FALSE(near(at(strip, 930, 450), 0xff8a70)) << std::hex << at(strip, 930, 450);   // not up yet
    editor = data->layout_editor();
    mippo = base::cast<velbric::ui::SequenceNode>(editor->getNodeByTag(data->tag_mippo()));
    mippo->setVisible(true);
    mippo->setState(Data::SEQUENCE_MIPPO_STATE_LISTENING_UP);
    // Added directly instead of through `shoot`, so that time can pass before the picture is
    // taken. The empty group handed to `shoot` afterwards merely triggers the drawing, and its
    // pixels are dropped because this shot serves the PNG alone.
    scene->addNode(editor);
    run(0.35);  // part of the way up
    (void)shoot(base::make<NodeGroup>(), "editor_rising");
    data->dispose();
}

// Walks one set of bindings through its life: made but not loaded, loaded, disposed. Only the
// middle stage answers; the other two throw `base::Error` instead of returning an empty handle.
TEST_F(StoryMakerDataTest, UnloadedOrDisposedBindingsRefuseTheirAccessors)
{
    // The `false` leaves the loading to the explicit `load()` below. The other tests omit it and
    // can use their accessors at once.
    auto data = base::make<units::unit1::storymaker::data::StoryMakerData>(std::nullopt, false);
    EXPECT_FALSE(data->loaded());
    EXPECT_THROW((void)data->tag_mippo(), base::Error);
    EXPECT_THROW((void)data->layout_editor(), base::Error);
    data->load();
    EXPECT_EQ(data->tag_mippo(), "mippo");
    EXPECT_TRUE(base::cast<NodeGroup>(data->layout_editor()->getNodeByTag(data->tag_dock())));
    data->dispose();
    // Asks for an audio, which the first stage did not, so the refusal is seen to cover more than
    // tags and layouts.
    EXPECT_THROW((void)data->audio_vo_sm_whatwould(), base::Error);
}

TEST_F(StoryMakerDataTest, SpanishBindingsSpeakSpanish)
{
    // Must come before the bindings are made: they get no locale of their own here and take it
    // from the game.
    game->setLocale("es");
    auto data = base::make<units::unit0::storymaker::data::StoryMakerData>();
    EXPECT_EQ(data->locale(), "es");
    EXPECT_NE(data->audio_vo_sm_whatwould()->file().find("es"), std::string::npos);
    data->dispose();
}

}  // namespace
