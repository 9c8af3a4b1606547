/*
 * Pins the positions of entries in the data tables of two board games, units 1 and 12, where a
 * constant in code must lead to the right entry in the content. Both tests open a unit's GameData
 * through OpenTables, compare table sizes, and then check chosen entries with expectAt, whose At
 * values tie a constant to its position and its name. Sizes and entries complete each other: a
 * size shows that something was added or lost, and the entries show where the shift begins. At the
 * end the tests use accessors that give real sequences and nodes, and dispose of the data last.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "base/Ref.h"
#include "support/SceneTables.h"
#include "units/shared/boardgame/TallyScreen.h"
#include "units/support/KitStage.h"
#include "units/unit1/game/common/GameData.h"
#include "units/unit12/game/common/GameData.h"
#include "velbric/assets/Sequence.h"
#include "velbric/ui/SequenceNode.h"

namespace {

using testing_support::At;
using testing_support::expectAt;
using testing_support::OpenTables;

using BoardData = kit_testing::KitStage;

// The positions a board game's code and its challenges count on, and where a shifted entry would
// show: the ends of each run and the entries placed out of alphabetical order.
TEST_F(BoardData, UnitOnesBoardFileHoldsItsTablesAtTheirPositions)
{
    using units::unit1::game::common::GameData;
    // OpenTables wraps the unit's GameData so that its underscored tables can be read directly
    // from here.
    auto data = base::make<OpenTables<GameData>>();
    // The macro is wrapped in std::string because two string literals cannot be joined with +.
    EXPECT_EQ(data->file(), std::string(KIDORA_CONTENT_DIR) + "/unit1/data/game/common/common.dat");
    // Nine entries take positions 0 to 8, and 8 is the last one checked below, so size and entries
    // together fix the end of the table.
    EXPECT_EQ(data->_atlases.size(), 9u);
    EXPECT_EQ(data->_fonts.size(), 1u);
    // The array takes its length from the list, so an entry can be added without changing a count.
    // A new atlas at position 2 would move "common" from 3 to 4 and fail it and those after it,
    // while position 0 would still hold.
    expectAt(data->_atlases, std::array{
                                 At{GameData::ATLAS_BOARD_LEVEL1, 0, "board_level1"},
                                 At{GameData::ATLAS_COMMON, 3, "common"},
                                 At{GameData::ATLAS_SCREEN_CONFIG, 5, "screen_config"},
                                 At{GameData::ATLAS_SCREEN_TALLY, 7, "screen_tally"},
                                 At{GameData::ATLAS_SCREEN_TROPHY, 8, "screen_trophy"},
                             });
    // 125 pictures stand where the board numbers them; the pictures of our own come after them.
    EXPECT_EQ(data->_animations.size(), 151u);
    // Checking both ends of a run covers what lies between: countdown_timer_r0 at 51 and r8 at 59
    // leave room for exactly nine pictures. Neighbours such as 59 and 60, or 108 and 109, fix the
    // border between two runs. Spellings such as "throphy" are part of the names, so tidying one
    // here would break the match. Position 125 is the first picture of our own; the 25 after it
    // are covered by the size.
    expectAt(
        data->_animations,
        std::array{
            At{GameData::ANIMATION__1_PLAYER_COLOR, 0, "_1_player_color"},
            At{GameData::ANIMATION_ANIM_BOMMI_ENTREGANDO_UNA_COPA, 3, "anim_bommi_entregando_una_copa"},
            At{GameData::ANIMATION_CERTIFICATE_SCREEN_ARROW, 9, "certificate_screen_arrow"},
            At{GameData::ANIMATION_CERTIFICATE_SCREEN_CERTIFICATE_2N, 12, "certificate_screen_certificate_2n"},
            At{GameData::ANIMATION_CERTIFICATE_SCREEN_TROPHY, 20, "certificate_screen_trophy"},
            At{GameData::ANIMATION_CICLO_ANDAR_MASK, 34, "ciclo_andar_mask"},
            At{GameData::ANIMATION_CICLO_ESPERA_ALIEN_GHOST, 38, "ciclo_espera_alien_ghost"},
            At{GameData::ANIMATION_CICLO_PAJARITO_BAILANDO, 40, "ciclo_pajarito_bailando"},
            At{GameData::ANIMATION_CICLO_PULPO_SALUDANDO, 48, "ciclo_pulpo_saludando"},
            At{GameData::ANIMATION_COUNTDOWN_TIMER_R0, 51, "countdown_timer_r0"},
            At{GameData::ANIMATION_COUNTDOWN_TIMER_R8, 59, "countdown_timer_r8"},
            At{GameData::ANIMATION_GAME_BOARD_BOARD_LEVEL_1, 60, "game_board_board_level_1"},
            At{GameData::ANIMATION_GAME_BOARD_ICON_PARK, 66, "game_board_icon_park"},
            At{GameData::ANIMATION_GAME_BOARD_ICON_WATER, 71, "game_board_icon_water"},
            At{GameData::ANIMATION_LEVEL_SELECT_SCREEN_RIGHT_ARROW_TAPPED, 86,
               "level_select_screen_right_arrow_tapped"},
            At{GameData::ANIMATION_NUMBER_PLAYER_SCREEN_3_PLAYER_TAPPED, 95, "number_player_screen_3_player_tapped"},
            At{GameData::ANIMATION_PB_COUNTDOWN, 96, "pb_countdown"},
            At{GameData::ANIMATION_PLAYER_COLOR_SCREEN_ALIEN_03_MASK, 102, "player_color_screen_alien_03_mask"},
            At{GameData::ANIMATION_PLAYER_COLOR_SCREEN_YELLOW, 108, "player_color_screen_yellow"},
            At{GameData::ANIMATION_PODIO, 109, "podio"},
            At{GameData::ANIMATION_PODIO_3_JUGADORES_NADIE_EMPATADO, 116, "podio_3_jugadores_nadie_empatado"},
            At{GameData::ANIMATION_TALLY_ANIM_MIPPO, 117, "tally_anim_mippo"},
            At{GameData::ANIMATION_THROPHY_SCREEN_ALIEN_BLUE, 118, "throphy_screen_alien_blue"},
            At{GameData::ANIMATION_THROPHY_SCREEN_TROPHY_9_COPIA_2, 124, "throphy_screen_trophy_9_copia_2"},
            At{GameData::ANIMATION_BOARD_SCORE_ALIEN_BLUE, 125, "board_score_alien_blue"},
        });
    // Fourteen sequences end at position 13, which is the last entry checked below.
    EXPECT_EQ(data->_sequences.size(), 14u);
    // The colours run from blue at 4 to yellow at 8, five positions. The board_tile at 3 is the
    // sequence whose states are checked further down.
    expectAt(data->_sequences, std::array{
                                   At{GameData::SEQUENCE_BOARD_ALIEN_GHOST, 0, "board_alien_ghost"},
                                   At{GameData::SEQUENCE_BOARD_TILE, 3, "board_tile"},
                                   At{GameData::SEQUENCE_CONFIG_COLOR_BLUE, 4, "config_color_blue"},
                                   At{GameData::SEQUENCE_CONFIG_COLOR_YELLOW, 8, "config_color_yellow"},
                                   At{GameData::SEQUENCE_TIMER, 11, "timer"},
                                   At{GameData::SEQUENCE_TROPHY_ALIEN_MASK, 13, "trophy_alien_mask"},
                               });
    // Voice lines sort by character, not by number. A digit comes before an underscore, so vo_gm16
    // at 25 stands before vo_gm1_ at 31, and vo_gm66 at 58 before vo_gm6_ at 66. A new line has to
    // be placed by the same rule when its position is worked out.
    expectAt(data->_audios,
             std::array{
                 At{GameData::AUDIO_ALARM_CLOCK, 0, "alarm_clock"},
                 At{GameData::AUDIO_GAME_BOARD, 1, "game_board"},
                 At{GameData::AUDIO_SFX_BUTTON, 3, "sfx_button"},
                 At{GameData::AUDIO_SFX_TICTAC, 10, "sfx_tictac"},
                 At{GameData::AUDIO_TROPHY_SCREEN_PODIUM, 14, "trophy_screen_podium"},
                 At{GameData::AUDIO_VO_GM16_LETSALLMOVE, 25, "vo_gm16_letsallmove"},
                 At{GameData::AUDIO_VO_GM1_WANTTOPLAYAGAME, 31, "vo_gm1_wanttoplayagame"},
                 At{GameData::AUDIO_VO_GM31_THREETWOONE, 36, "vo_gm31_threetwoone"},
                 At{GameData::AUDIO_VO_GM63_GOODJOBYOUEARNEDATROPHY, 43, "vo_gm63_goodjobyouearnedatrophy"},
                 At{GameData::AUDIO_VO_GM66_YOU, 58, "vo_gm66_you"},
                 At{GameData::AUDIO_VO_GM6_ONEPLAYER, 66, "vo_gm6_oneplayer"},
                 At{GameData::AUDIO_VO_GM70_ASKAGROWNUP_1_PLAYER, 70, "vo_gm70_askagrownup_1_player"},
                 At{GameData::AUDIO_VO_GM71_AREYOUSURESKIP, 71, "vo_gm71_areyousureskip"},
                 At{GameData::AUDIO_VO_GM7_TAPTHISBUTTONSELF, 77, "vo_gm7_tapthisbuttonself"},
             });
    // This table is not alphabetical: turn_player1 comes first and certificate_diploma after
    // tally, so a position cannot be told from the name.
    expectAt(data->_references, std::array{
                                    At{GameData::REFERENCE_TURN_PLAYER1, 0, "turn_player1"},
                                    At{GameData::REFERENCE_BOARD_TILE, 3, "board_tile"},
                                    At{GameData::REFERENCE_BOARD_ALIEN, 5, "board_alien"},
                                    At{GameData::REFERENCE_TALLY, 6, "tally"},
                                    At{GameData::REFERENCE_GAMEOVER_ALIEN, 8, "gameover_alien"},
                                    At{GameData::REFERENCE_CERTIFICATE_DIPLOMA, 9, "certificate_diploma"},
                                });
    // The board levels run backwards, level 3 at position 3 and level 1 at 5, so a layout's
    // position cannot be had by adding the level to a base.
    expectAt(data->_layouts, std::array{
                                 At{GameData::LAYOUT_CERTIFICATE, 0, "certificate"},
                                 At{GameData::LAYOUT_TROPHY, 2, "trophy"},
                                 At{GameData::LAYOUT_BOARD_LEVEL3, 3, "board_level3"},
                                 At{GameData::LAYOUT_BOARD_LEVEL1, 5, "board_level1"},
                                 At{GameData::LAYOUT_CONFIG, 6, "config"},
                             });
    // The board picks a tile's challenge by the tile's state, so the nine states keep their places.
    auto tile = data->sequence_board_tile();
    // An ASSERT, because the states are indexed just below. Nine states take 0 to 8, which makes
    // FINISH, at 8, the last.
    ASSERT_EQ(tile->states().size(), 9u);
    EXPECT_EQ(GameData::SEQUENCE_BOARD_TILE_STATE_MIPPOSAYS, 1);
    // Goes from the constant to the loaded state and compares its id, which ties code to content
    // and not merely to a number. A position past the end makes at() throw.
    EXPECT_EQ(tile->states().at(GameData::SEQUENCE_BOARD_TILE_STATE_TOSSING)->id(), "tossing");
    EXPECT_EQ(GameData::SEQUENCE_BOARD_TILE_STATE_FINISH, 8);
    // The clock faces made in BoardPiecesTest.cpp have nine states as well.
    EXPECT_EQ(data->sequence_timer()->states().size(), 9u);
    // Checks the type of the node behind the reference: a cast to the wrong type gives an empty
    // Ref, which EXPECT_TRUE rejects.
    EXPECT_TRUE(base::cast<velbric::ui::SequenceNode>(data->reference_board_tile()));
    EXPECT_TRUE(base::cast<units::shared::boardgame::TallyScreen>(data->reference_tally()));
    // Comes last, since the tables, the tile and the nodes above were all reached through data.
    data->dispose();
}

// The same checks for unit 12. Its GameData shares many constant names with unit 1 but not their
// values: ATLAS_SCREEN_TROPHY is 8 there and 9 here. The using line therefore stands inside each
// test, so that GameData means that test's own unit.
TEST_F(BoardData, UnitTwelvesBoardFileHoldsItsTablesAtTheirPositions)
{
    using units::unit12::game::common::GameData;
    auto data = base::make<OpenTables<GameData>>();
    EXPECT_EQ(data->_atlases.size(), 10u);
    // The last of 102 entries is at position 101, which is checked below as
    // vo_gm7_tapthisbuttonself.
    EXPECT_EQ(data->_audios.size(), 102u);
    EXPECT_EQ(data->_tags.size(), 11u);
    // Wrapped in std::string so that the text is compared; two character pointers would be
    // compared by address.
    EXPECT_EQ(std::string(GameData::TAG_DRAKKO_STATUE), "drakko_statue");
    // The accessor has to give the same text as the constant above.
    EXPECT_EQ(data->tag_drakko_statue(), "drakko_statue");
    // The last three of ten atlases, 7 to 9, so an atlas added or lost before them moves all
    // three.
    expectAt(data->_atlases, std::array{
                                 At{GameData::ATLAS_SCREEN_MACHINE, 7, "screen_machine"},
                                 At{GameData::ATLAS_SCREEN_TALLY, 8, "screen_tally"},
                                 At{GameData::ATLAS_SCREEN_TROPHY, 9, "screen_trophy"},
                             });
    // The highest position checked below is 160, so this size alone covers the 23 pictures after
    // it.
    EXPECT_EQ(data->_animations.size(), 184u);
    // Several entries stand outside alphabetical order and are listed for that reason:
    // bommi_loop_level_1 at 68 follows a counter picture, drakko_statue at 108 comes after
    // open_hook, and board_score_alien_blue at 160 follows the windup cars. The names at 13 and 14
    // differ in a doubled underscore as well as in their endings, so they are easy to confuse.
    expectAt(data->_animations,
             std::array{
                 At{GameData::ANIMATION__3_PLAYER_COLOR, 2, "_3_player_color"},
                 At{GameData::ANIMATION_ALIEN_PLAYING_BALLOON_LOOP_GHOST, 3, "alien_playing_balloon_loop_ghost"},
                 At{GameData::ANIMATION_ALIEN_PLAYING_TEDDY_BEAR__HEARTS_LOOP_GHOST, 13,
                    "alien_playing_teddy_bear__hearts_loop_ghost"},
                 At{GameData::ANIMATION_ALIEN_PLAYING_TEDDY_BEAR_HEARTS_LOOP_MASK, 14,
                    "alien_playing_teddy_bear_hearts_loop_mask"},
                 At{GameData::ANIMATION_ALIEN_PLAYING_WINDUP_CAR_LOOP_MASK, 24, "alien_playing_windup_car_loop_mask"},
                 At{GameData::ANIMATION_ALIEN_WAITING_LOOP_MASK, 28, "alien_waiting_loop_mask"},
                 At{GameData::ANIMATION_BABY_BIRD_LOOP_LEVEL_2, 32, "baby_bird_loop_level_2"},
                 At{GameData::ANIMATION_BALLOON, 36, "balloon"},
                 At{GameData::ANIMATION_CICLO_ANDAR_MASK, 53, "ciclo_andar_mask"},
                 At{GameData::ANIMATION_CICLO_STOP_ALIEN_MASK, 57, "ciclo_stop_alien_mask"},
                 At{GameData::ANIMATION_COUNTDOWN_TIMER_R8, 66, "countdown_timer_r8"},
                 At{GameData::ANIMATION_COUNTER_TICKET_ICON_WHITE, 67, "counter_ticket_icon_white"},
                 At{GameData::ANIMATION_BOMMI_LOOP_LEVEL_1, 68, "bommi_loop_level_1"},
                 At{GameData::ANIMATION_GAME_BOARD_ICON_WATERSLIDE, 77, "game_board_icon_waterslide"},
                 At{GameData::ANIMATION_HORN, 78, "horn"},
                 At{GameData::ANIMATION_OPEN_HOOK, 104, "open_hook"},
                 At{GameData::ANIMATION_DRAKKO_STATUE, 108, "drakko_statue"},
                 At{GameData::ANIMATION_PB_COUNTDOWN, 110, "pb_countdown"},
                 At{GameData::ANIMATION_MIPPO_LOOP_LEVEL_1, 125, "mippo_loop_level_1"},
                 At{GameData::ANIMATION_PRIZE_MACHINE, 136, "prize_machine"},
                 At{GameData::ANIMATION_PULPO_LOOP_LEVEL_3, 138, "pulpo_loop_level_3"},
                 At{GameData::ANIMATION_RUBBER_DUCK, 139, "rubber_duck"},
                 At{GameData::ANIMATION_TALLY_ANIM_MIPPO, 141, "tally_anim_mippo"},
                 At{GameData::ANIMATION_TROPHY_SCREEN_COPIA9, 149, "trophy_screen_copia9"},
                 At{GameData::ANIMATION_WINDU__CAR, 158, "windu__car"},
                 At{GameData::ANIMATION_WINDUP_CAR_WITH_HOOK, 159, "windup_car_with_hook"},
                 At{GameData::ANIMATION_BOARD_SCORE_ALIEN_BLUE, 160, "board_score_alien_blue"},
             });
    // The same names as in unit 1 stand elsewhere here: board_tile is at 5 and not 3, and timer at
    // 13 and not 11.
    expectAt(data->_sequences, std::array{
                                   At{GameData::SEQUENCE_ALIEN_GHOST, 0, "alien_ghost"},
                                   At{GameData::SEQUENCE_BOARD_TILE, 5, "board_tile"},
                                   At{GameData::SEQUENCE_TIMER, 13, "timer"},
                                   At{GameData::SEQUENCE_TROPHY_ALIEN_MASK, 15, "trophy_alien_mask"},
                               });
    // Ordered by character as in unit 1, so vo_gm71 at 95 comes before vo_gm7_ at 101. The shared
    // sfx_tictac is at 25 here and at 10 there.
    expectAt(data->_audios, std::array{
                                At{GameData::AUDIO_ALARM_CLOCK, 0, "alarm_clock"},
                                At{GameData::AUDIO_MUSIC_TABLERO, 6, "music_tablero"},
                                At{GameData::AUDIO_SFX_TICTAC, 25, "sfx_tictac"},
                                At{GameData::AUDIO_VO_GM1_WANTTOPLAYAGAME, 56, "vo_gm1_wanttoplayagame"},
                                At{GameData::AUDIO_VO_GM31_THREETWOONE, 61, "vo_gm31_threetwoone"},
                                At{GameData::AUDIO_VO_GM71_AREYOUSURESKIP, 95, "vo_gm71_areyousureskip"},
                                At{GameData::AUDIO_VO_GM7_TAPTHISBUTTONSELF, 101, "vo_gm7_tapthisbuttonself"},
                            });
    // These three positions are the same as in unit 1, unlike those of the sequences and audios.
    expectAt(data->_references, std::array{
                                    At{GameData::REFERENCE_BOARD_TILE, 3, "board_tile"},
                                    At{GameData::REFERENCE_TALLY, 6, "tally"},
                                    At{GameData::REFERENCE_GAMEOVER_ALIEN, 8, "gameover_alien"},
                                });
    // Also equal to unit 1's positions for these three layouts.
    expectAt(data->_layouts, std::array{
                                 At{GameData::LAYOUT_CERTIFICATE, 0, "certificate"},
                                 At{GameData::LAYOUT_BOARD_LEVEL1, 5, "board_level1"},
                                 At{GameData::LAYOUT_CONFIG, 6, "config"},
                             });
    // The finish tile is state 3 here and state 8 in unit 1, so a state number from one unit must
    // not be used with the other's board.
    EXPECT_EQ(GameData::SEQUENCE_BOARD_TILE_STATE_FINISH, 3);
    // Both units must yield the shared TallyScreen type, since it belongs to neither of them.
    EXPECT_TRUE(base::cast<units::shared::boardgame::TallyScreen>(data->reference_tally()));
    data->dispose();
}

}  // namespace
