/*
 * Compares the quiz scene files of units 0 and 6 with the bindings that address their entries by
 * number. Each test lists sample rows of position and name for its unit and passes them, with the
 * table sizes, to checkTables, which opens the unit's data and compares the two. The same function
 * then checks what both units must have in common: fonts, layouts, the clock runner's states, and
 * which accessors share one object or hand out copies. When a file's entries move, its bindings
 * and the rows here have to move with them.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/SceneTables.h"
#include "units/support/KitStage.h"
#include "units/unit0/game/GameData.h"
#include "units/unit6/game/GameData.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/Sequence.h"
#include "velbric/assets/SequenceState.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/NodeGroup.h"

namespace {

using testing_support::At;
using testing_support::expectAt;
using testing_support::expectTagsAt;
using testing_support::OpenTables;

/// The sizes of one quiz scene file's tables.
struct Sizes {
    // Only the tables whose sizes differ between the units; checkTables holds the sizes of the
    // others, which are the same for both.
    std::size_t tags, atlases, animations, videos, audios;
};

class QuizDataTest : public kit_testing::KitStage {
protected:
    // The array lengths are deduced, so each unit may list as many samples as it likes; only Data
    // has to be named by the caller. The body is compiled for each Data, so a constant or accessor
    // used in it must exist in both units' bindings.
    template <class Data, std::size_t T, std::size_t A, std::size_t N, std::size_t V, std::size_t S>
    void checkTables(int unit, const Sizes& sizes, const std::array<At, T>& tags, const std::array<At, A>& atlases,
                     const std::array<At, N>& animations, const std::array<At, V>& videos,
                     const std::array<At, S>& audios)
    {
        SCOPED_TRACE("unit " + std::to_string(unit));
        // OpenTables lets the test read the underscored tables directly, while the accessors of
        // Data still work on the same object.
        auto data = base::make<OpenTables<Data>>();
        EXPECT_EQ(data->file(),
                  std::string(KIDORA_CONTENT_DIR) + "/unit" + std::to_string(unit) + "/data/game/game.dat");
        // From here on, literal sizes are those that both units share: one string table entry, one
        // sequence, two fonts and two layouts.
        EXPECT_EQ(data->_strings.size(), 1u);
        EXPECT_EQ(data->_tags.size(), sizes.tags);
        EXPECT_EQ(data->_atlases.size(), sizes.atlases);
        EXPECT_EQ(data->_animations.size(), sizes.animations);
        EXPECT_EQ(data->_sequences.size(), 1u);
        EXPECT_EQ(data->_fonts.size(), 2u);
        EXPECT_EQ(data->_videos.size(), sizes.videos);
        EXPECT_EQ(data->_audios.size(), sizes.audios);
        EXPECT_EQ(data->_layouts.size(), 2u);
        // Tags have a helper of their own because their rows carry no binding constant: the first
        // number in them is 0 throughout, and only position and name matter.
        expectTagsAt(data->_tags, tags);
        expectAt(data->_atlases, atlases);
        expectAt(data->_animations, animations);
        expectAt(data->_videos, videos);
        expectAt(data->_audios, audios);
        EXPECT_EQ(Data::FONT_SCORE, 0);
        EXPECT_EQ(Data::FONT_TALLYSCORE, 1);
        EXPECT_EQ(Data::LAYOUT_GAME, 0);
        EXPECT_EQ(Data::LAYOUT_LEVELSELECTOR, 1);

        // The clock sets its runner's states by number.
        const std::array<std::string_view, 4> states{"idle", "jumping", "running", "final"};
        auto runner = data->sequence_mippotimer();
        // Stops the test on a wrong size, because the loop below indexes the runner's states by
        // the length of this list.
        ASSERT_EQ(runner->states().size(), states.size());
        for (std::size_t i = 0; i < states.size(); ++i) {
            EXPECT_EQ(runner->states()[i]->id(), states[i]);
        }
        // Index 2 in the list above is "running"; a state inserted before it in the file would
        // make the clock show another one.
        EXPECT_EQ(Data::SEQUENCE_MIPPOTIMER_STATE_RUNNING, 2);
        // Sections are bound by text and not by number, so the exact spelling counts, as in
        // "succes_anim" with a single s.
        EXPECT_EQ(std::string(Data::VIDEO_MIPPO_EASEL_SECTION_SUCCES_ANIM), "succes_anim");
        EXPECT_EQ(std::string(Data::VIDEO_MIPPO_EASEL_SECTION_WATCHING_EASEPOINTING), "watching_easepointing");

        // Names composed at run time find the accessor's own sound; pictures and layouts are copies.
        EXPECT_EQ(data->getAudioById("vo_ft_score_00").get(), data->audio_vo_ft_score_00().get());
        // Comparing the pointers shows that both ways lead to one object and not to two equal
        // ones. The lowest and highest score lines stand for the range.
        EXPECT_EQ(data->getAudioById("vo_ft_score_50").get(), data->audio_vo_ft_score_50().get());
        EXPECT_EQ(data->audio_music_game().get(), data->audio_music_game().get());
        // Two calls must give two objects, so that a change to one star cannot show on another.
        EXPECT_NE(data->animation_success_star().get(), data->animation_success_star().get());
        auto first = data->layout_game();
        auto second = data->layout_game();
        // Showing the tile in one copy must leave it hidden in the other, which also relies on the
        // layout starting with its tile hidden.
        first->getNodeByTag("tile")->setVisible(true);
        EXPECT_FALSE(second->getNodeByTag("tile")->visible());
        // "star" is the flying star, never a picture whose tag begins so.
        EXPECT_EQ(first->getNodeByTag("star")->tag(), "star");
        data->dispose();
    }
};

TEST_F(QuizDataTest, UnitZeroHoldsItsEntriesAtThePositionsOfItsBindings)
{
    using Data = units::unit0::game::GameData;
    // The samples include the first and the last tag, so with the table size they pin both ends;
    // the rows between them catch a shift in the middle.
    const std::array tags{
        At{0, 0, "ambulance"},   At{0, 3, "button1"},      At{0, 11, "easel"},      At{0, 33, "star_indicator"},
        At{0, 38, "tallyscore"}, At{0, 43, "timer_arrow"}, At{0, 52, "workgloves"},
    };
    const std::array atlases{
        At{Data::ATLAS__GAME, 0, "_game"},
        At{Data::ATLAS__LEVELSELECTOR, 1, "_levelselector"},
        At{Data::ATLAS_TIMER_ARROW, 2, "timer_arrow"},
    };
    // Some samples sit on both sides of a change of prefix, such as easel_whiteboard at 46 and
    // grid_square at 47, or tile_vet_sickpet at 106 and timer_arrow at 107. One picture more or
    // less in a group moves everything after it.
    const std::array animations{
        At{Data::ANIMATION_BTN_COOPERATIVE_MODE, 0, "btn_cooperative_mode"},
        At{Data::ANIMATION_COUNTER_STAR_ON, 9, "counter_star_on"},
        At{Data::ANIMATION_EASEL_AMBULANCE, 10, "easel_ambulance"},
        At{Data::ANIMATION_EASEL_FIRST_AID_KID, 22, "easel_first_aid_kid"},
        At{Data::ANIMATION_EASEL_WHITEBOARD, 46, "easel_whiteboard"},
        At{Data::ANIMATION_GRID_SQUARE, 47, "grid_square"},
        At{Data::ANIMATION_TALLY_EDIFICIOS, 54, "tally_edificios"},
        At{Data::ANIMATION_TILE_BACKGROUND, 56, "tile_background"},
        At{Data::ANIMATION_TILE_DOCTOR_DRAKKO, 69, "tile_doctor_drakko"},
        At{Data::ANIMATION_TILE_VET_SICKPET, 106, "tile_vet_sickpet"},
        At{Data::ANIMATION_TIMER_ARROW, 107, "timer_arrow"},
        At{Data::ANIMATION_VID_TIMER_MIPPO_RUNNING, 114, "vid_timer_mippo_running"},
    };
    // The order is not alphabetical: paramedic at 5 comes before mippo_easel at 7. Take positions
    // from the file and not from sorted names.
    const std::array videos{
        At{Data::VIDEO_CONSTRUCTION, 0, "construction"},
        At{Data::VIDEO_PARAMEDIC, 5, "paramedic"},
        At{Data::VIDEO_MIPPO_EASEL, 7, "mippo_easel"},
        At{Data::VIDEO_VET, 11, "vet"},
    };
    // The score lines stand in one unbroken run, so the line for n finds is at 243 + n: 07 at 250
    // and 50 at 293.
    const std::array sounds{
        At{Data::AUDIO_CLICK_AUDIO, 0, "click_audio"},
        At{Data::AUDIO_MUSIC_GAME, 6, "music_game"},
        At{Data::AUDIO_MVO_AMBULANCE, 7, "mvo_ambulance"},
        At{Data::AUDIO_MVO_WORKGLOVES, 42, "mvo_workgloves"},
        At{Data::AUDIO_SFX_ACIERTO, 43, "sfx_acierto"},
        At{Data::AUDIO_SFX_VUELO_ESTRELLA, 54, "sfx_vuelo_estrella"},
        At{Data::AUDIO_VO_FT_A_CATERPILLARBABYBIRDREADYTOLEARNWHICHHELPER, 55,
           "vo_ft_a_caterpillarbabybirdreadytolearnwhichhelper"},
        At{Data::AUDIO_VO_FT_A_FINDALLTHEHELPERSTHATDRIVETHIS_VEHICLE, 76,
           "vo_ft_a_findallthehelpersthatdrivethis_vehicle"},
        At{Data::AUDIO_VO_FT_A_HMMLETSTRYDIFFERENT, 159, "vo_ft_a_hmmletstrydifferent"},
        At{Data::AUDIO_VO_FT_B_FINDMOREESTOPSIGNS, 184, "vo_ft_b_findmoreestopsigns"},
        At{Data::AUDIO_VO_FT_BESURETOLISTEN_LEVEL_1, 214, "vo_ft_besuretolisten_level_1"},
        At{Data::AUDIO_VO_FT_SCORE_00, 243, "vo_ft_score_00"},
        At{Data::AUDIO_VO_FT_SCORE_07, 250, "vo_ft_score_07"},
        At{Data::AUDIO_VO_FT_SCORE_50, 293, "vo_ft_score_50"},
        At{Data::AUDIO_VO_FT_SOMETHINGELSE, 294, "vo_ft_somethingelse"},
        At{Data::AUDIO_VO_FT_YOUREDOINGGREATWANTTOTRYLEVEL2, 323, "vo_ft_youredoinggreatwanttotrylevel2"},
    };
    // Each size is one more than the last position sampled above, such as workgloves at 52 for 53
    // tags, so an entry added at the end is noticed too.
    checkTables<Data>(0, {.tags = 53, .atlases = 3, .animations = 115, .videos = 12, .audios = 324}, tags, atlases,
                      animations, videos, sounds);
    // Checked here and not in checkTables, whose body may only use names that both units' bindings
    // have.
    EXPECT_EQ(std::string(Data::VIDEO_PARAMEDIC_SECTION_INTRO), "intro");
}

TEST_F(QuizDataTest, UnitSixHoldsItsEntriesAtThePositionsOfItsBindings)
{
    using Data = units::unit6::game::GameData;
    // star, star_indicator and stars are neighbours here, which makes this unit the harder case
    // for the lookup of "star" in checkTables: a match on the beginning of a tag could return the
    // wrong one.
    const std::array tags{
        At{0, 0, "bittercoffee"}, At{0, 14, "empty_picnic_basket"}, At{0, 15, "emptybag"}, At{0, 31, "iwm_whistle"},
        At{0, 51, "star"},        At{0, 52, "star_indicator"},      At{0, 53, "stars"},    At{0, 72, "tongue"},
    };
    // This unit has no separate atlas for the timer arrow, and its game atlas begins with two
    // underscores, hence the three in the constant.
    const std::array atlases{
        At{Data::ATLAS___GAME, 0, "__game"},
        At{Data::ATLAS__LEVELSELECTOR, 1, "_levelselector"},
    };
    // As in unit 0, rows stand on both sides of a group's edge: easel_watermelon_coffee at 101 and
    // grid_square at 102, tap_ghost at 111 and tile_airplane at 112, tile_watermelon at 167 and
    // timer_arrow at 168.
    const std::array animations{
        At{Data::ANIMATION_BTN_COOPERATIVE_MODE, 0, "btn_cooperative_mode"},
        At{Data::ANIMATION_COUNTER_STAR_ON, 9, "counter_star_on"},
        At{Data::ANIMATION_EASEL_AIRPLANE, 10, "easel_airplane"},
        At{Data::ANIMATION_EASEL_LOUD, 67, "easel_loud"},
        At{Data::ANIMATION_EASEL_WATERMELON_COFFEE, 101, "easel_watermelon_coffee"},
        At{Data::ANIMATION_GRID_SQUARE, 102, "grid_square"},
        At{Data::ANIMATION_TAP_GHOST, 111, "tap_ghost"},
        At{Data::ANIMATION_TILE_AIRPLANE, 112, "tile_airplane"},
        At{Data::ANIMATION_TILE_FONDO_BLANCO, 134, "tile_fondo_blanco"},
        At{Data::ANIMATION_TILE_WATERMELON, 167, "tile_watermelon"},
        At{Data::ANIMATION_TIMER_ARROW, 168, "timer_arrow"},
        At{Data::ANIMATION_VID_TIMER_MIPPO_RUNNING, 175, "vid_timer_mippo_running"},
    };
    const std::array videos{
        At{Data::VIDEO_BRIGHT, 0, "bright"},
        At{Data::VIDEO_MIPPO, 3, "mippo"},
        At{Data::VIDEO_SOFT, 6, "soft"},
    };
    // Names are ordered by character and not by the number in them: a digit sorts before an
    // underscore, so vo_sg19 at 198 precedes vo_sg1_ at 199, and vo_sg29 at 384 precedes vo_sg2_
    // at 385. The order is not strict everywhere, as sfx_parpadeo_estrella at 68 comes before
    // sfx_mippo_celebrate at 69. The score lines again form one run, from 74 to 124.
    const std::array sounds{
        At{Data::AUDIO_CLICK_AUDIO, 0, "click_audio"},
        At{Data::AUDIO_MVO_SG13_BITTERCOFFEE, 7, "mvo_sg13_bittercoffee"},
        At{Data::AUDIO_MVO_SG13_STARS, 51, "mvo_sg13_stars"},
        At{Data::AUDIO_MVO_SG13_TONGUE, 61, "mvo_sg13_tongue"},
        At{Data::AUDIO_SFX_PARPADEO_ESTRELLA, 68, "sfx_parpadeo_estrella"},
        At{Data::AUDIO_SFX_MIPPO_CELEBRATE, 69, "sfx_mippo_celebrate"},
        At{Data::AUDIO_VO_FT_SCORE_00, 74, "vo_ft_score_00"},
        At{Data::AUDIO_VO_FT_SCORE_50, 124, "vo_ft_score_50"},
        At{Data::AUDIO_VO_SG19_FINDALLTHETONGUES, 198, "vo_sg19_findallthetongues"},
        At{Data::AUDIO_VO_SG1_CHOOSEALEVEL, 199, "vo_sg1_choosealevel"},
        At{Data::AUDIO_VO_SG20_HOWABOUTTHESE, 201, "vo_sg20_howaboutthese"},
        At{Data::AUDIO_VO_SG21_FINDMOREBITTERCOFFEE, 207, "vo_sg21_findmorebittercoffee"},
        At{Data::AUDIO_VO_SG25_FINDOPP_BASKETS_MORE, 307, "vo_sg25_findopp_baskets_more"},
        At{Data::AUDIO_VO_SG26_FINDALLOPP_WATERMELON_SWEET, 382, "vo_sg26_findallopp_watermelon_sweet"},
        At{Data::AUDIO_VO_SG29_WATCHOUT, 384, "vo_sg29_watchout"},
        At{Data::AUDIO_VO_SG2_CHOOSELEVEL1, 385, "vo_sg2_chooselevel1"},
        At{Data::AUDIO_VO_SG30_HURRAYYOUHELPED, 387, "vo_sg30_hurrayyouhelped"},
        At{Data::AUDIO_VO_SG9_FINDASMANY, 413, "vo_sg9_findasmany"},
    };
    // The last samples fix the sizes here too: tongue at 72 gives 73 tags, soft at 6 gives 7
    // videos, and vo_sg9_findasmany at 413 gives 414 sounds.
    checkTables<Data>(6, {.tags = 73, .atlases = 2, .animations = 176, .videos = 7, .audios = 414}, tags, atlases,
                      animations, videos, sounds);
}

}  // namespace
