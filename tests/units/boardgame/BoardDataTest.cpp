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
    auto data = base::make<OpenTables<GameData>>();
    EXPECT_EQ(data->file(), std::string(KIDORA_CONTENT_DIR) + "/unit1/data/game/common/common.dat");
    EXPECT_EQ(data->_atlases.size(), 9u);
    EXPECT_EQ(data->_fonts.size(), 1u);
    expectAt(data->_atlases, std::array{
                                 At{GameData::ATLAS_BOARD_LEVEL1, 0, "board_level1"},
                                 At{GameData::ATLAS_COMMON, 3, "common"},
                                 At{GameData::ATLAS_SCREEN_CONFIG, 5, "screen_config"},
                                 At{GameData::ATLAS_SCREEN_TALLY, 7, "screen_tally"},
                                 At{GameData::ATLAS_SCREEN_TROPHY, 8, "screen_trophy"},
                             });
    expectAt(data->_sequences, std::array{
                                   At{GameData::SEQUENCE_BOARD_ALIEN_GHOST, 0, "board_alien_ghost"},
                                   At{GameData::SEQUENCE_BOARD_TILE, 3, "board_tile"},
                                   At{GameData::SEQUENCE_CONFIG_COLOR_BLUE, 4, "config_color_blue"},
                                   At{GameData::SEQUENCE_CONFIG_COLOR_YELLOW, 8, "config_color_yellow"},
                                   At{GameData::SEQUENCE_TIMER, 11, "timer"},
                                   At{GameData::SEQUENCE_TROPHY_ALIEN_MASK, 13, "trophy_alien_mask"},
                               });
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
    expectAt(data->_references, std::array{
                                    At{GameData::REFERENCE_TURN_PLAYER1, 0, "turn_player1"},
                                    At{GameData::REFERENCE_BOARD_TILE, 3, "board_tile"},
                                    At{GameData::REFERENCE_BOARD_ALIEN, 5, "board_alien"},
                                    At{GameData::REFERENCE_TALLY, 6, "tally"},
                                    At{GameData::REFERENCE_GAMEOVER_ALIEN, 8, "gameover_alien"},
                                    At{GameData::REFERENCE_CERTIFICATE_DIPLOMA, 9, "certificate_diploma"},
                                });
    expectAt(data->_layouts, std::array{
                                 At{GameData::LAYOUT_CERTIFICATE, 0, "certificate"},
                                 At{GameData::LAYOUT_TROPHY, 2, "trophy"},
                                 At{GameData::LAYOUT_BOARD_LEVEL3, 3, "board_level3"},
                                 At{GameData::LAYOUT_BOARD_LEVEL1, 5, "board_level1"},
                                 At{GameData::LAYOUT_CONFIG, 6, "config"},
                             });
    // The board picks a tile's challenge by the tile's state, so the nine states keep their places.
    auto tile = data->sequence_board_tile();
    ASSERT_EQ(tile->states().size(), 9u);
    EXPECT_EQ(GameData::SEQUENCE_BOARD_TILE_STATE_MIPPOSAYS, 1);
    EXPECT_EQ(tile->states().at(GameData::SEQUENCE_BOARD_TILE_STATE_TOSSING)->id(), "tossing");
    EXPECT_EQ(GameData::SEQUENCE_BOARD_TILE_STATE_FINISH, 8);
    EXPECT_EQ(data->sequence_timer()->states().size(), 9u);
    EXPECT_TRUE(base::cast<velbric::ui::SequenceNode>(data->reference_board_tile()));
    EXPECT_TRUE(base::cast<units::shared::boardgame::TallyScreen>(data->reference_tally()));
    data->dispose();
}

TEST_F(BoardData, UnitTwelvesBoardFileHoldsItsTablesAtTheirPositions)
{
    using units::unit12::game::common::GameData;
    auto data = base::make<OpenTables<GameData>>();
    EXPECT_EQ(data->_atlases.size(), 10u);
    EXPECT_EQ(data->_audios.size(), 102u);
    EXPECT_EQ(data->_tags.size(), 11u);
    EXPECT_EQ(std::string(GameData::TAG_DRAKKO_STATUE), "drakko_statue");
    EXPECT_EQ(data->tag_drakko_statue(), "drakko_statue");
    expectAt(data->_atlases, std::array{
                                 At{GameData::ATLAS_SCREEN_MACHINE, 7, "screen_machine"},
                                 At{GameData::ATLAS_SCREEN_TALLY, 8, "screen_tally"},
                                 At{GameData::ATLAS_SCREEN_TROPHY, 9, "screen_trophy"},
                             });
    expectAt(data->_sequences, std::array{
                                   At{GameData::SEQUENCE_ALIEN_GHOST, 0, "alien_ghost"},
                                   At{GameData::SEQUENCE_BOARD_TILE, 5, "board_tile"},
                                   At{GameData::SEQUENCE_TIMER, 13, "timer"},
                                   At{GameData::SEQUENCE_TROPHY_ALIEN_MASK, 15, "trophy_alien_mask"},
                               });
    expectAt(data->_audios, std::array{
                                At{GameData::AUDIO_ALARM_CLOCK, 0, "alarm_clock"},
                                At{GameData::AUDIO_MUSIC_TABLERO, 6, "music_tablero"},
                                At{GameData::AUDIO_SFX_TICTAC, 25, "sfx_tictac"},
                                At{GameData::AUDIO_VO_GM1_WANTTOPLAYAGAME, 56, "vo_gm1_wanttoplayagame"},
                                At{GameData::AUDIO_VO_GM31_THREETWOONE, 61, "vo_gm31_threetwoone"},
                                At{GameData::AUDIO_VO_GM71_AREYOUSURESKIP, 95, "vo_gm71_areyousureskip"},
                                At{GameData::AUDIO_VO_GM7_TAPTHISBUTTONSELF, 101, "vo_gm7_tapthisbuttonself"},
                            });
    expectAt(data->_references, std::array{
                                    At{GameData::REFERENCE_BOARD_TILE, 3, "board_tile"},
                                    At{GameData::REFERENCE_TALLY, 6, "tally"},
                                    At{GameData::REFERENCE_GAMEOVER_ALIEN, 8, "gameover_alien"},
                                });
    expectAt(data->_layouts, std::array{
                                 At{GameData::LAYOUT_CERTIFICATE, 0, "certificate"},
                                 At{GameData::LAYOUT_BOARD_LEVEL1, 5, "board_level1"},
                                 At{GameData::LAYOUT_CONFIG, 6, "config"},
                             });
    EXPECT_EQ(GameData::SEQUENCE_BOARD_TILE_STATE_FINISH, 3);
    EXPECT_TRUE(base::cast<units::shared::boardgame::TallyScreen>(data->reference_tally()));
    data->dispose();
}

}  // namespace
