/*
 * Checks that the built data of the weather game agrees with the constants used to look entries
 * up. One test loads the tables, pins how many entries each holds, then compares chosen positions
 * with both a constant and the entry's name. Counts and positions back each other up: an entry
 * lost in the middle shifts those behind it, while one added at the end changes only the count.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/SceneTables.h"
#include "units/support/KitStage.h"
#include "units/unit2/weathersequence/WeatherSequenceData.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/Sequence.h"
#include "velbric/assets/Video.h"
#include "velbric/core/NodeGroup.h"

namespace {

using units::unit2::weathersequence::WeatherSequenceData;

using testing_support::At;
using testing_support::expectAt;
using testing_support::expectTagsAt;
using testing_support::OpenTables;

class SequenceDataTest : public kit_testing::KitStage {};

TEST_F(SequenceDataTest, TheFileHoldsEveryTableAtThePositionsOfItsBindings)
{
    using D = WeatherSequenceData;
    auto data = base::make<OpenTables<D>>();
    // The counts use EXPECT, so one wrong table does not keep the others from being checked in the
    // same run.
    EXPECT_EQ(data->_strings.size(), 1U);
    EXPECT_EQ(data->_tags.size(), 17U);
    // The level selection's small atlas, and the block's card and the play field's sky, come after
    // the entries of the weather game itself.
    EXPECT_EQ(data->_atlases.size(), 6U);
    // The game's own 127 animations take 0 to 126 and the two added ones 127 and 128, which is why
    // the card stands at 127 below.
    EXPECT_EQ(data->_animations.size(), 127U + 2U);
    EXPECT_EQ(data->_sequences.size(), 22U);
    EXPECT_EQ(data->_fonts.size(), 2U);
    EXPECT_EQ(data->_videos.size(), 97U);
    EXPECT_EQ(data->_audios.size(), 243U);
    EXPECT_EQ(data->_layouts.size(), 2U);

    // The first field is 0 in all three entries, where the tables below put a constant; only
    // position and name tell these apart.
    expectTagsAt(data->_tags, std::array{At{0, 0, "area"}, At{0, 12, "sequence"}, At{0, 16, "workgroup"}});
    expectAt(data->_atlases, std::array{At{D::ATLAS__GAME, 0, "_game"}, At{D::ATLAS_MIPPO, 4, "mippo"},
                                        At{D::ATLAS_LEVELSELECTOR, 5, "levelselector"}});

    // The ends of each run, where a missing or misplaced entry would show.
    expectAt(data->_animations,
             std::array{
                 At{D::ANIMATION_BALLOON, 0, "balloon"},
                 At{D::ANIMATION_BTN_LEVEL3_TAPPED, 7, "btn_level3_tapped"},
                 At{D::ANIMATION_COLD_WINTER_SCARF_AND_MITTS_01, 11, "cold_winter_scarf_and_mitts_01"},
                 At{D::ANIMATION_COUNTER_BG, 14, "counter_bg"},
                 At{D::ANIMATION_BOMMI_TIMEOUT, 22, "bommi_timeout"},
                 At{D::ANIMATION_IMG_SELECTION_LEVEL, 42, "img_selection_level"},
                 At{D::ANIMATION_DRAKKO_GAME_OVER2_LOOP, 58, "drakko_game_over2_loop"},
                 At{D::ANIMATION_DRAKKO_IDLE_TIMEOUT, 61, "drakko_idle_timeout"},
                 At{D::ANIMATION_MIPPO_WRONG_ANIM, 76, "mippo_wrong_anim"},
                 At{D::ANIMATION_RAINY_FALL_UMBRELLA_01, 80, "rainy_fall_umbrella_01"},
                 At{D::ANIMATION_STICK_WITHOUT_LANTERN, 101, "stick_without_lantern"},
                 At{D::ANIMATION_TALLY_SCREEN_BG, 113, "tally_screen_bg"},
                 At{D::ANIMATION_TARGET_AREA_01, 114, "target_area_01"},
                 At{D::ANIMATION_TS_LAMP_06, 120, "ts_lamp_06"},
                 At{D::ANIMATION_WINDY_SPRING_FLY_A_KITE_03, 126, "windy_spring_fly_a_kite_03"},
                 At{D::ANIMATION_CARD, 127, "card"},
             });
    expectAt(data->_sequences, std::array{
                                   At{D::SEQUENCE_BOMMI, 0, "bommi"},
                                   At{D::SEQUENCE_MIPPO, 5, "mippo"},
                                   At{D::SEQUENCE_SPRING_SUNNY_GROW, 11, "spring_sunny_grow"},
                                   At{D::SEQUENCE_WINTER_SNOWY, 21, "winter_snowy"},
                               });
    // State numbers count inside one sequence, not in the table, so they may equal a table
    // position: 5 is also where mippo stands, and 11 where spring_sunny_grow does.
    EXPECT_EQ(D::SEQUENCE_MIPPO_STATE_IDDLE, 5);
    EXPECT_EQ(D::SEQUENCE_MIPPO_STATE_END_GAME_LOOP, 11);
    EXPECT_EQ(D::SEQUENCE_SPRING_SUNNY_GROW_STATE_SEQUENCE4, 3);
    // A clip and its _sync partner are separate entries, side by side at 0 and 1. A position
    // cannot be worked out from odd and even, though: the _sync entries below stand at 1, 72 and
    // 96.
    expectAt(data->_videos, std::array{
                                At{D::VIDEO_CLOUDY_FALL_PILE_LEAVES_01, 0, "cloudy_fall_pile_leaves_01"},
                                At{D::VIDEO_CLOUDY_FALL_PILE_LEAVES_01_SYNC, 1, "cloudy_fall_pile_leaves_01_sync"},
                                At{D::VIDEO_RAINY_FALL_BOOTS_01, 30, "rainy_fall_boots_01"},
                                At{D::VIDEO_SUNNY_SPRING_BUTTERFLY_01_SYNC, 72, "sunny_spring_butterfly_01_sync"},
                                At{D::VIDEO_SUNNY_SUMMER_TREE_02_SYNC, 96, "sunny_summer_tree_02_sync"},
                            });
    // For the score lines the position is 158 plus the score: 158 + 7 = 165, 158 + 10 = 168, 158 +
    // 50 = 208. Samples along the run show a score line that is missing or sorted elsewhere.
    expectAt(data->_audios, std::array{
                                At{D::AUDIO_CLICK_AUDIO, 0, "click_audio"},
                                At{D::AUDIO_GAME_GOOD_TILE, 7, "game_good_tile"},
                                At{D::AUDIO_MUSIC_WEATHERBALLOONS, 50, "music_weatherballoons"},
                                At{D::AUDIO_MVO_SEQ_NAME_KITE, 54, "mvo_seq_name_kite"},
                                At{D::AUDIO_SFX_CLAPPING, 78, "sfx_clapping"},
                                At{D::AUDIO_VO_QUESTION_KITE, 111, "vo_question_kite"},
                                At{D::AUDIO_VO_WB_SCORE_00, 158, "vo_wb_score_00"},
                                At{D::AUDIO_VO_WB_SCORE_07, 165, "vo_wb_score_07"},
                                At{D::AUDIO_VO_WB_SCORE_10, 168, "vo_wb_score_10"},
                                At{D::AUDIO_VO_WB_SCORE_50, 208, "vo_wb_score_50"},
                                At{D::AUDIO_VO_WHOOPSLOOKAGAIN, 242, "vo_whoopslookagain"},
                            });
}

}  // namespace
