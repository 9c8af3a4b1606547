/*
 * Sets up the unit 6 quiz by handing the shared quiz scene one constant description of the unit
 * and two callbacks that reach this scene's tunable numbers. The description goes to the base
 * constructor, so it is built before this object has members of its own and has to come from a
 * static method. The callbacks are set afterwards, when the properties object exists. On disposal
 * that object goes first and the shared scene after it.
 */
#include "units/unit6/game/Game.h"

#include "units/unit6/game/RoundsData.h"

namespace units::unit6::game {

Game::Game() : QuizScene(quizUnit()), _propertiesGame(base::make<PropertiesGame>())
{
    // The limits are computed on each call rather than stored once, so a value changed in the
    // tuning panel shows up the next time they are asked for. The callback captures this and
    // dereferences the properties object, so it must not run after the scene is gone.
    quiz().limits = [this] {
        const PropertiesGame& p = *_propertiesGame;
        // The seconds are indexed by level number, with slot 0 as filler and slot 1 at zero
        // because level 1 ends on hits. With the declared defaults the result is 25 hits and {0,
        // 0, 120, 90, 120}, the last slot being the two-player game. The casts are needed because
        // a braced list refuses to turn a run-time integer into a floating-point value implicitly.
        return shared::quiz::Quiz::Limits{
            .level1Hits = p.max_score_level_1(),
            .seconds = {0, 0, static_cast<double>(p.timer_level_2_and_3()), static_cast<double>(p.seconds_level_3()),
                        static_cast<double>(p.seconds_level_4())}};
    };
    quiz().tuning = [this] { _propertiesGame->show(); };
}

void Game::onDispose()
{
    // The reference is tested first, so disposal also works when there is no properties object. It
    // is disposed but not cleared here.
    if (_propertiesGame) {
        _propertiesGame->dispose();
    }
    QuizScene::onDispose();
}

// Runs during base construction, so it may not depend on the state of any Game object. The unit is
// a function-local static: it is built on the first call, and later calls return the same object.
// Designated initialisers have to follow the order in which the fields are declared, so a new
// entry must be put in its declared place. The idParts value of 2 agrees with the round tables,
// where a picture id is two numbers joined by a hyphen, such as 11-0.
const shared::quiz::QuizUnit& Game::quizUnit()
{
    static const shared::quiz::QuizUnit unit{
        .unit = 6,
        .lines =
            {
                .music = "music_game",
                .invitation = "vo_sg1_wanttoplayagame",
                .chooseLevel = "vo_sg1_choosealevel",
                .promptLevel1 = "vo_sg2_chooselevel1",
                .promptTwoPlayers = "vo_sg2_taptwoplayer",
                .levelPicked = {"vo_sg3_level1", "vo_sg3_level2", "vo_sg3_level3", "vo_sg3_twoplayer"},
                .intro = {"vo_sg5_level1", "vo_sg5_level2_level3_twoplayer"},
                .helpLater = "vo_sg7_ifyouneedhelp",
                .helpInstruction = {"vo_sg7_eachcorrectanswer", "vo_sg9_findasmany"},
                .tryAgain = {"vo_sg16_sorrythatsnotit", "vo_sg16_tryagain", "vo_sg16_somethingelse"},
                .hintMany = {"vo_sg20_taponthese", "vo_sg20_howaboutthese", "vo_sg20_trythese"},
                .hintOne = {"vo_sg20_taponthis", "vo_sg20_howaboutthis", "vo_sg20_trythisone"},
                .anotherQuestion = {"vo_sg17_hmmletstrydifferent", "vo_sg17_howaboutanotherquestion"},
                .idleAnother = "vo_sg28_hmmletstrydifferent",
                .praiseSolo = {"vo_sg14_goodjob", "vo_sg14_wonderful", "vo_sg14_ohgoody", "vo_sg14_great",
                               "vo_sg14_youfoundthem"},
                .praiseTeam = {"vo_sg15_goteam", "vo_sg15_wonderful", "vo_sg15_youmakeagreatteam", "vo_sg15_great",
                               "vo_sg15_youfoundthem"},
                .letsPractice = "vo_sg6_letspractice",
                .seeOne = "vo_sg6_heresone",
                .seeSome = "vo_sg8_iseesomehere",
                .doYouSee = {"vo_sg6_doyouseestars", "vo_sg10_doyouseestarsworkasteam"},
                .goodNowFind = "vo_sg6_goodnowfind",
                .greatJob = {"vo_sg6_greatjob", "vo_sg10_greatjobteam"},
                .letsBeginLevel1 = "vo_sg6_letsbegin",
                .timedEnd = {"vo_sg8_letsbegin", "vo_sg10_letsbeginboth"},
                .letsBeginGame = "",
                .wrongSquare = "vo_sg6_sorrythatsnotthesquare",
                .hereIsSquare = "vo_sg6_heresthesquare",
                .hereAreSquares = "vo_sg6_herearethesquares",
                .letMeHelp = "vo_sg6_letmehelp",
                .mini = {"vo_sg7_eachcorrectanswer", "vo_sg9_findasmany", "vo_sg11_workasateam"},
                .watchOut = "vo_sg29_watchout",
                .level1Over = {"vo_sg30_hurrayyouhelped", "vo_sg30_youdidit"},
                .tallyHowMany = {"vo_sg31_youdidit", "vo_sg32_youdidit"},
                .tryLevel2 = "vo_sg31_yourdoinggreat",
                .scorePrefix = "vo_ft_score_",
                .scoreMore = "vo_sg33_morethan50",
                .wordPrefix = "mvo_sg13_",
                .miss = "sfx_incorrect",
                .found = "sfx_found",
                .appear = "sfx_aparicion_tiles",
                .drop = "sfx_desplazamiento_vertical_tiles",
                .vibrate = "sfx_vibracion_tiles",
                .starFlight = "sfx_vuelo_estrella",
                .starLanding = "sfx_parpadeo_estrella",
                .clapping = "sfx_clapping",
                .tally = "sfx_tallyscreen",
            },
        // The senses quiz: no card under its pictures, one touch at a time, a grid that waits
        // while a column drops, longer idle waits and a shorter pause between grids.
        .behaviour = {.idParts = 2,
                      .tileBackground = false,
                      .tallyInTurn = false,
                      .dropQueue = false,
                      .multitouchTwoPlayers = false,
                      .capCorrectKinds = false,
                      .helpWaitsForVoice = false,
                      .fillDelay = 0,
                      .tileY = 54,
                      .tiles = {0, 10, 13, 13, 26},
                      .idleFirst = 15,
                      .idleLater = 13,
                      .nextStepDelay = 3,
                      .missOutDelay = 1.5,
                      .introToSpeech = 0,
                      .handDelay = 4,
                      .tutorialTimeOut = 20,
                      .sensesLadder = true,
                      .presenterGlances = true,
                      .selectionMusic = 0.2,
                      .promptsCarryOn = false,
                      .tutorialClockTicks = 4,
                      .level1TutorialStep = 130,
                      .teamsAlwaysTeach = false},
        .tables = roundTables(),
    };
    return unit;
}

}  // namespace units::unit6::game
