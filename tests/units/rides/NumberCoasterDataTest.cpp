/*
 * Checks the number coaster's data class against its content file, so that a binding and the entry
 * it names cannot drift apart unnoticed. The first test opens the raw tables and compares sizes,
 * positions and ids, then the audio types and the state order of the two martian sequences. The
 * second goes through the accessors: it builds the game layout twice to show that the trees are
 * independent, then walks the second tree for the groups and areas it must hold. Each test makes
 * its own data object and disposes of it at the end.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/SceneTables.h"
#include "units/support/KitStage.h"
#include "units/unit12/game/numbercoaster/NumberCoasterData.h"
#include "units/unit12/game/numbercoaster/NumberCoasterDataLayouts.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioType.h"
#include "velbric/assets/Sequence.h"
#include "velbric/assets/SequenceState.h"
#include "velbric/core/NodeGroup.h"

namespace {

using units::unit12::game::numbercoaster::NumberCoasterData;
using velbric::assets::AudioType;

using testing_support::At;
using testing_support::expectAt;
using testing_support::expectTagsAt;
using testing_support::OpenTables;

class NumberCoasterDataTest : public kit_testing::KitStage {};

TEST_F(NumberCoasterDataTest, TheFileHoldsEveryTableAtThePositionsOfItsBindings)
{
    // The wrapper lets this test read the tables themselves; the second test makes the plain class
    // and uses only its accessors.
    auto data = base::make<OpenTables<NumberCoasterData>>();
    EXPECT_EQ(data->file(), std::string(KIDORA_CONTENT_DIR) + "/unit12/data/game/numbercoaster/numbercoaster.dat");
    // Sizes and positions work as a pair: 81 animations go with wagon_icon at 80, and 181 audios
    // with the last line at 180. An entry added to the content changes the size here and moves the
    // positions after it.
    EXPECT_EQ(data->_strings.size(), 3u);
    EXPECT_EQ(data->_tags.size(), 3u);
    EXPECT_EQ(data->_atlases.size(), 4u);
    EXPECT_EQ(data->_animations.size(), 81u);
    EXPECT_EQ(data->_sequences.size(), 2u);
    EXPECT_EQ(data->_fonts.size(), 1u);
    EXPECT_EQ(data->_videos.size(), 3u);
    EXPECT_EQ(data->_audios.size(), 181u);
    EXPECT_EQ(data->_references.size(), 0u);
    EXPECT_EQ(data->_layouts.size(), 3u);

    // First and last of the three tags.
    expectTagsAt(data->_tags, std::array{At{0, 0, "button1"}, At{0, 2, "button3"}});
    // The ends of each run of similar entries, where a missing or misplaced one would show.
    expectAt(data->_animations,
             std::array{
                 At{NumberCoasterData::ANIMATION_ALIEN_ICON, 0, "alien_icon"},
                 At{NumberCoasterData::ANIMATION_BACKGROUND_4_BIG_DROP, 4, "background_4_big_drop"},
                 At{NumberCoasterData::ANIMATION_BIG_NUMBER_9, 14, "big_number_9"},
                 At{NumberCoasterData::ANIMATION_CARD_NUMBER_0, 24, "card_number_0"},
                 At{NumberCoasterData::ANIMATION_GREEN_ALIEN_CELEBRATING_LOOP_GHOST, 37,
                    "green_alien_celebrating_loop_ghost"},
                 At{NumberCoasterData::ANIMATION_GREEN_ALIEN_WALKING_LOOP_MASK, 56, "green_alien_walking_loop_mask"},
                 At{NumberCoasterData::ANIMATION_LEVER_ON, 60, "lever_on"},
                 At{NumberCoasterData::ANIMATION_SMALL_NUMBER_9, 76, "small_number_9"},
                 At{NumberCoasterData::ANIMATION_WAGON_ICON, 80, "wagon_icon"},
             });
    // Each row ties a constant, a literal position and an id together, so a shift in any one of
    // them fails. The rows follow the spelling of the ids, not number order: in the ex36 run
    // "eight" stands at 149 and "two" at 158, and ex7 comes after ex37.
    expectAt(
        data->_audios,
        std::array{
            At{NumberCoasterData::AUDIO_MUSIC_MONTANARUSA, 0, "music_montanarusa"},
            At{NumberCoasterData::AUDIO_MVO_EX23_ZEROCARS, 11, "mvo_ex23_zerocars"},
            At{NumberCoasterData::AUDIO_SFX_EX24_PLATFORM, 18, "sfx_ex24_platform"},
            At{NumberCoasterData::AUDIO_SFX_MARTIAN_GROUP, 24, "sfx_martian_group"},
            At{NumberCoasterData::AUDIO_VO_EX27_MOVEANANSWERCARD, 50, "vo_ex27_moveananswercard"},
            At{NumberCoasterData::AUDIO_VO_EX29_ADDMOREEIGHT, 51, "vo_ex29_addmoreeight"},
            At{NumberCoasterData::AUDIO_VO_EX29_UNTILTWOALTOGETHER, 68, "vo_ex29_untiltwoaltogether"},
            At{NumberCoasterData::AUDIO_VO_EX31_THENTWOCAME, 104, "vo_ex31_thentwocame"},
            At{NumberCoasterData::AUDIO_VO_EX32_MIPPONEEDSYOURHELP, 111, "vo_ex32_mipponeedsyourhelp"},
            At{NumberCoasterData::AUDIO_VO_EX36_SORRYANSWEREIGHT, 149, "vo_ex36_sorryanswereight"},
            At{NumberCoasterData::AUDIO_VO_EX36_SORRYANSWERTWO, 158, "vo_ex36_sorryanswertwo"},
            At{NumberCoasterData::AUDIO_VO_EX37_THEMARTIANSTHANKYOU, 166, "vo_ex37_themartiansthankyou"},
            At{NumberCoasterData::AUDIO_VO_EX7_THEMARTIANSCANTWAIT, 170, "vo_ex7_themartianscantwait"},
            At{NumberCoasterData::AUDIO_VO_GM23_HOWMANYARETHEREALTOGETHER, 180, "vo_gm23_howmanyaretherealtogether"},
        });
    expectAt(data->_videos, std::array{At{NumberCoasterData::VIDEO_BOMMI_PUSHING, 0, "bommi_pushing"},
                                       At{NumberCoasterData::VIDEO_WHIRRO_RESCUING, 2, "whirro_rescuing"}});
    expectAt(data->_layouts, std::array{At{NumberCoasterData::LAYOUT_ENDGAME, 0, "endgame"},
                                        At{NumberCoasterData::LAYOUT_LEVELSELECTOR, 2, "levelselector"}});

    // The scene silences and tests its lines by type, so the prefix decides it.
    EXPECT_EQ(data->audio_music_montanarusa()->type(), AudioType::MUSIC);
    // Both mvo and vo lines count as VOICE; sfx lines are FX.
    EXPECT_EQ(data->audio_sfx_ex24_lever()->type(), AudioType::FX);
    EXPECT_EQ(data->audio_mvo_ex23_onecar()->type(), AudioType::VOICE);
    EXPECT_EQ(data->audio_vo_ex34_correct()->type(), AudioType::VOICE);

    // Both martian layers have the same ten states in the order the scene numbers them.
    for (const auto& sequence : {data->sequence_alien_ghost(), data->sequence_alien_mask()}) {
        const auto& states = sequence->states();
        // Stops here on a wrong count, before the states are read by position.
        ASSERT_EQ(states.size(), 10u);
        EXPECT_EQ(states.at(NumberCoasterData::SEQUENCE_ALIEN_GHOST_STATE_WAITING_LOOP_INVERTED)->id(),
                  "waiting_loop_inverted");
        // Ghost and mask constants are used on both sequences, which works only while the two
        // number their states alike.
        EXPECT_EQ(states.at(NumberCoasterData::SEQUENCE_ALIEN_MASK_STATE_DIZZY_LOOP2)->id(), "dizzy_loop2");
        EXPECT_EQ(states.at(NumberCoasterData::SEQUENCE_ALIEN_MASK_STATE_COUNTER)->id(), "counter");
    }
    // Literal values pin the two ends, 0 and 9 of ten states; the lookups above would still pass
    // if content and constants were renumbered together.
    EXPECT_EQ(NumberCoasterData::SEQUENCE_ALIEN_GHOST_STATE_COUNTER, 9);
    EXPECT_EQ(NumberCoasterData::SEQUENCE_ALIEN_GHOST_STATE_WAITING_LOOP_INVERTED, 0);
    data->dispose();
}

TEST_F(NumberCoasterDataTest, TheGameScreenIsAFreshTreeWithEveryGroupOfTheNumberSign)
{
    auto data = base::make<NumberCoasterData>();
    auto one = data->layout_game();
    auto two = data->layout_game();
    ASSERT_NE(one.get(), two.get());
    // Different pointers alone would not rule out shared children, so one tree loses its lever and
    // the other must still have it.
    one->removeNode(*one->lever(), true);
    EXPECT_FALSE(one->lever());
    ASSERT_TRUE(two->lever());
    // The lever starts up: its down picture is wholly transparent, which the board clock relies on.
    EXPECT_EQ(two->lever()->lever_on()->alpha(), 0.0F);
    EXPECT_EQ(two->lever()->lever_off()->alpha(), 1.0F);
    // Animations are made anew on each call, like the layout, whereas the atlas and the video come
    // back as the same object.
    EXPECT_NE(data->animation_card(), data->animation_card());
    EXPECT_EQ(data->atlas_game(), data->atlas_game());
    EXPECT_EQ(data->video_bommi_pushing(), data->video_bommi_pushing());

    // Counts only direct children that are groups themselves; other nodes and deeper levels are
    // left out.
    const auto groups = [](const velbric::core::NodeGroup& group) {
        int n = 0;
        for (int i = 0; i < group.nodeCount(); ++i) {
            // The cast is on the address, so a child of another kind gives null and adds 0; a cast
            // on the reference would throw.
            n += dynamic_cast<const velbric::core::NodeGroup*>(&group.getNodeAt(i)) != nullptr ? 1 : 0;
        }
        return n;
    };
    auto dock = two->dock_numbers();
    ASSERT_TRUE(dock->level1()->object1_6());
    // One group per martian: object1_6 holds six, the last being alien6.
    EXPECT_EQ(groups(*dock->level1()->object1_6()), 6);
    EXPECT_TRUE(dock->level1()->object1_6()->alien6());
    // Level 1 stops at six in the first set and has no fourth in the second.
    EXPECT_FALSE(dock->level1()->getNodeById("object1_7"));
    EXPECT_FALSE(dock->level1()->getNodeById("object2_4"));
    EXPECT_EQ(groups(*dock->level3()->object2_10()), 10);
    EXPECT_TRUE(dock->level3()->object2_10()->object10());
    // Cast to the common base so that one list can hold the groups of all three levels; the tree
    // in `two` keeps them alive during the loop.
    for (auto* first : {static_cast<velbric::core::NodeGroup*>(dock->level1()->object1_1().get()),
                        static_cast<velbric::core::NodeGroup*>(dock->level2()->object1_1().get()),
                        static_cast<velbric::core::NodeGroup*>(dock->level3()->object1_1().get())}) {
        // A group for a single martian has no groups inside, so the count matches the number in
        // the name only for larger ones.
        EXPECT_EQ(groups(*first), 0);
    }
    // The four track designs, the answer cards and the places the hand points at.
    EXPECT_TRUE(two->tracks()->normal()->area());
    EXPECT_TRUE(two->tracks()->big_drop()->area());
    EXPECT_TRUE(two->dock_cards()->card2());
    EXPECT_TRUE(two->lever_area());
    EXPECT_TRUE(dock->area3());
    data->dispose();
}

}  // namespace
