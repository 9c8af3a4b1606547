#include "units/unit0/game/Game.h"

#include "units/unit0/game/RoundsData.h"

namespace units::unit0::game {

Game::Game() : QuizScene(quizUnit()) {}

const shared::quiz::QuizUnit& Game::quizUnit()
{
    static const shared::quiz::QuizUnit unit{
        .unit = 0,
        .lines =
            {
                .music = "music_game",
                .invitation = "vo_ft_wanttoplayagame",
                .chooseLevel = "vo_ft_choosealevel",
                .promptLevel1 = "vo_ft_chooselevel1",
                .promptTwoPlayers = "vo_ft_choosetwoplayer",
                .levelPicked = {"vo_ft_level1", "vo_ft_level2", "vo_ft_level3", "vo_ft_twoplayer"},
                .intro = {"vo_ft_gameintro_level1", "vo_ft_gameintro_level2_level3_twoplayer"},
                .helpLater = "vo_ft_helplater",
                .helpInstruction = {"vo_ft_besuretolisten_level_1", "vo_ft_findasmanysquares_otherlevels"},
                .tryAgain = {"vo_ft_sorrythatsnotit", "vo_ft_tryagain", "vo_ft_somethingelse"},
                .hintMany = {"vo_ft_taponthese", "vo_ft_howaboutthese", "vo_ft_trythese"},
                .hintOne = {"vo_ft_taponthis", "vo_ft_howaboutthis", "vo_ft_trythisone"},
                .anotherQuestion = {"vo_ft_a_hmmletstrydifferent", "vo_ft_howaboutanotherquestion"},
                .idleAnother = "",
                .praiseSolo = {"vo_ft_goodjob", "vo_ft_wonderful", "vo_ft_ohgoody", "vo_ft_great",
                               "vo_ft_youfoundthem"},
                .praiseTeam = {"vo_ft_goteam", "vo_ft_wonderful", "vo_ft_youmakeagreatteam", "vo_ft_great",
                               "vo_ft_youfoundthem"},
                .letsPractice = "vo_ft_tut_letspractice",
                .seeOne = "vo_ft_level1_tut_iseeonehere",
                .seeSome = "vo_ft_level2_level3_tut_iseesomehere",
                .doYouSee = {"vo_ft_tut_doyouseestars", "vo_ft_tut_doyouseestars_twoplayer"},
                .goodNowFind = "vo_ft_tut_goodnowfind",
                .greatJob = {"vo_ft_tut_greatjob", "vo_ft_tut_greatjobteam"},
                .letsBeginLevel1 = "vo_ft_level1_tut_letsbegin",
                .timedEnd = {"vo_ft_level2_level3_tut_end", "vo_ft_twoplayer_tut_end"},
                .letsBeginGame = "vo_ft_letsbeginthegame",
                .wrongSquare = "vo_ft_tut_wrongthesquares",
                .hereIsSquare = "vo_ft_tut_hereisthesquare",
                .hereAreSquares = "vo_ft_tut_herearethesquares",
                .letMeHelp = "vo_ft_tut_letmehelp",
                .mini = {"vo_ft_tutmini_lev1_eachcorrectanswer", "vo_ft_tutmini_lev2_lev3_findasmany",
                         "vo_ft_tutmini_twoplayer_workasateam"},
                .watchOut = "vo_ft_watchout",
                .level1Over = {"vo_ft_gameover_ohdear", "vo_ft_gameover_bridges"},
                .tallyHowMany = {"vo_ft_tally_howmanyanswers", "vo_ft_tally_howmanyanswersbothofyou"},
                .tryLevel2 = "vo_ft_youredoinggreatwanttotrylevel2",
                .scorePrefix = "vo_ft_score_",
                .scoreMore = "vo_ft_morethan50",
                .wordPrefix = "mvo_",
                .miss = "sfx_fallo",
                .found = "sfx_acierto",
                .appear = "sfx_aparicion_tiles",
                .drop = "sfx_desplazamiento_vertical_tiles",
                .vibrate = "sfx_vibracion_tiles",
                .starFlight = "sfx_vuelo_estrella",
                .starLanding = "sfx_parpadeo_estrella",
                .clapping = "sfx_clapping",
                .tally = "sfx_tallyscreen",
            },
        .behaviour = {},
        .tables = roundTables(),
    };
    return unit;
}

}  // namespace units::unit0::game
