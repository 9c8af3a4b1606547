/*
 * Builds the constant description of this unit's quiz and hands it to the shared quiz scene. The
 * description joins the sound names from GameData with the question tables from roundTables().
 * Each new Game passes the same description, which is made once and not changed afterwards.
 */
#include "units/unit0/game/Game.h"

#include "units/unit0/game/GameData.h"
#include "units/unit0/game/RoundsData.h"

namespace units::unit0::game {

// The base scene receives quizUnit() before any part of Game itself exists. That is allowed
// because quizUnit() is static and reads no member; if it came to need this object's state, it
// would read it too early.
Game::Game() : QuizScene(quizUnit()) {}

// Several lists below are split by level. intro and helpInstruction hold level 1 and then the
// rest, timedEnd holds levels 2 and 3 and then two players, and mini holds level 1, levels 2 and
// 3, and two players. Swapped entries still compile, so the order needs care.
const shared::quiz::QuizUnit& Game::quizUnit()
{
    // Built on the first call, where concurrent callers wait for the one initialisation, and kept
    // until the program ends, so a scene may refer to it for its whole life. Designated fields
    // must follow the order in which their structs declare them. levelPicked runs level 1, 2, 3,
    // two players, and pairs such as greatJob put the solo line before the team line. idleAnother
    // and behaviour are left empty, so this unit sets nothing of its own there. scorePrefix and
    // wordPrefix are only the beginnings of names, unlike the full names around them.
    static const shared::quiz::QuizUnit unit{
        .unit = 0,
        .lines =
            {
                .music = GameData::AUDIO_MUSIC_GAME,
                .invitation = GameData::AUDIO_VO_FT_WANTTOPLAYAGAME,
                .chooseLevel = GameData::AUDIO_VO_FT_CHOOSEALEVEL,
                .promptLevel1 = GameData::AUDIO_VO_FT_CHOOSELEVEL1,
                .promptTwoPlayers = GameData::AUDIO_VO_FT_CHOOSETWOPLAYER,
                .levelPicked = {GameData::AUDIO_VO_FT_LEVEL1, GameData::AUDIO_VO_FT_LEVEL2,
                                GameData::AUDIO_VO_FT_LEVEL3, GameData::AUDIO_VO_FT_TWOPLAYER},
                .intro = {GameData::AUDIO_VO_FT_GAMEINTRO_LEVEL1,
                          GameData::AUDIO_VO_FT_GAMEINTRO_LEVEL2_LEVEL3_TWOPLAYER},
                .helpLater = GameData::AUDIO_VO_FT_HELPLATER,
                .helpInstruction = {GameData::AUDIO_VO_FT_BESURETOLISTEN_LEVEL_1,
                                    GameData::AUDIO_VO_FT_FINDASMANYSQUARES_OTHERLEVELS},
                .tryAgain = {GameData::AUDIO_VO_FT_SORRYTHATSNOTIT, GameData::AUDIO_VO_FT_TRYAGAIN,
                             GameData::AUDIO_VO_FT_SOMETHINGELSE},
                .hintMany = {GameData::AUDIO_VO_FT_TAPONTHESE, GameData::AUDIO_VO_FT_HOWABOUTTHESE,
                             GameData::AUDIO_VO_FT_TRYTHESE},
                .hintOne = {GameData::AUDIO_VO_FT_TAPONTHIS, GameData::AUDIO_VO_FT_HOWABOUTTHIS,
                            GameData::AUDIO_VO_FT_TRYTHISONE},
                .anotherQuestion = {GameData::AUDIO_VO_FT_A_HMMLETSTRYDIFFERENT,
                                    GameData::AUDIO_VO_FT_HOWABOUTANOTHERQUESTION},
                .idleAnother = {},
                .praiseSolo = {GameData::AUDIO_VO_FT_GOODJOB, GameData::AUDIO_VO_FT_WONDERFUL,
                               GameData::AUDIO_VO_FT_OHGOODY, GameData::AUDIO_VO_FT_GREAT,
                               GameData::AUDIO_VO_FT_YOUFOUNDTHEM},
                .praiseTeam = {GameData::AUDIO_VO_FT_GOTEAM, GameData::AUDIO_VO_FT_WONDERFUL,
                               GameData::AUDIO_VO_FT_YOUMAKEAGREATTEAM, GameData::AUDIO_VO_FT_GREAT,
                               GameData::AUDIO_VO_FT_YOUFOUNDTHEM},
                .letsPractice = GameData::AUDIO_VO_FT_TUT_LETSPRACTICE,
                .seeOne = GameData::AUDIO_VO_FT_LEVEL1_TUT_ISEEONEHERE,
                .seeSome = GameData::AUDIO_VO_FT_LEVEL2_LEVEL3_TUT_ISEESOMEHERE,
                .doYouSee = {GameData::AUDIO_VO_FT_TUT_DOYOUSEESTARS,
                             GameData::AUDIO_VO_FT_TUT_DOYOUSEESTARS_TWOPLAYER},
                .goodNowFind = GameData::AUDIO_VO_FT_TUT_GOODNOWFIND,
                .greatJob = {GameData::AUDIO_VO_FT_TUT_GREATJOB, GameData::AUDIO_VO_FT_TUT_GREATJOBTEAM},
                .letsBeginLevel1 = GameData::AUDIO_VO_FT_LEVEL1_TUT_LETSBEGIN,
                .timedEnd = {GameData::AUDIO_VO_FT_LEVEL2_LEVEL3_TUT_END, GameData::AUDIO_VO_FT_TWOPLAYER_TUT_END},
                .letsBeginGame = GameData::AUDIO_VO_FT_LETSBEGINTHEGAME,
                .wrongSquare = GameData::AUDIO_VO_FT_TUT_WRONGTHESQUARES,
                .hereIsSquare = GameData::AUDIO_VO_FT_TUT_HEREISTHESQUARE,
                .hereAreSquares = GameData::AUDIO_VO_FT_TUT_HEREARETHESQUARES,
                .letMeHelp = GameData::AUDIO_VO_FT_TUT_LETMEHELP,
                .mini = {GameData::AUDIO_VO_FT_TUTMINI_LEV1_EACHCORRECTANSWER,
                         GameData::AUDIO_VO_FT_TUTMINI_LEV2_LEV3_FINDASMANY,
                         GameData::AUDIO_VO_FT_TUTMINI_TWOPLAYER_WORKASATEAM},
                .watchOut = GameData::AUDIO_VO_FT_WATCHOUT,
                .level1Over = {GameData::AUDIO_VO_FT_GAMEOVER_OHDEAR, GameData::AUDIO_VO_FT_GAMEOVER_BRIDGES},
                .tallyHowMany = {GameData::AUDIO_VO_FT_TALLY_HOWMANYANSWERS,
                                 GameData::AUDIO_VO_FT_TALLY_HOWMANYANSWERSBOTHOFYOU},
                .tryLevel2 = GameData::AUDIO_VO_FT_YOUREDOINGGREATWANTTOTRYLEVEL2,
                .scorePrefix = "vo_ft_score_",
                .scoreMore = GameData::AUDIO_VO_FT_MORETHAN50,
                .wordPrefix = "mvo_",
                .miss = GameData::AUDIO_SFX_FALLO,
                .found = GameData::AUDIO_SFX_ACIERTO,
                .appear = GameData::AUDIO_SFX_APARICION_TILES,
                .drop = GameData::AUDIO_SFX_DESPLAZAMIENTO_VERTICAL_TILES,
                .vibrate = GameData::AUDIO_SFX_VIBRACION_TILES,
                .starFlight = GameData::AUDIO_SFX_VUELO_ESTRELLA,
                .starLanding = GameData::AUDIO_SFX_PARPADEO_ESTRELLA,
                .clapping = GameData::AUDIO_SFX_CLAPPING,
                .tally = GameData::AUDIO_SFX_TALLYSCREEN,
            },
        .behaviour = {},
        .tables = roundTables(),
    };
    // Returned by reference to the static object, so repeated calls rebuild nothing and yield the
    // same address.
    return unit;
}

}  // namespace units::unit0::game
