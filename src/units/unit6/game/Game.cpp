#include "units/unit6/game/Game.h"

#include "units/unit6/game/GameData.h"
#include "units/unit6/game/RoundsData.h"

namespace units::unit6::game {

Game::Game() : QuizScene(quizUnit()), _propertiesGame(base::make<PropertiesGame>())
{
    quiz().limits = [this] {
        const PropertiesGame& p = *_propertiesGame;
        return shared::quiz::Quiz::Limits{
            .level1Hits = p.max_score_level_1(),
            .seconds = {0, 0, static_cast<double>(p.timer_level_2_and_3()), static_cast<double>(p.seconds_level_3()),
                        static_cast<double>(p.seconds_level_4())}};
    };
    quiz().tuning = [this] { _propertiesGame->show(); };
}

void Game::onDispose()
{
    if (_propertiesGame) {
        _propertiesGame->dispose();
    }
    QuizScene::onDispose();
}

const shared::quiz::QuizUnit& Game::quizUnit()
{
    static const shared::quiz::QuizUnit unit{
        .unit = 6,
        .lines =
            {
                .music = GameData::AUDIO_MUSIC_GAME,
                .invitation = GameData::AUDIO_VO_SG1_WANTTOPLAYAGAME,
                .chooseLevel = GameData::AUDIO_VO_SG1_CHOOSEALEVEL,
                .promptLevel1 = GameData::AUDIO_VO_SG2_CHOOSELEVEL1,
                .promptTwoPlayers = GameData::AUDIO_VO_SG2_TAPTWOPLAYER,
                .levelPicked = {GameData::AUDIO_VO_SG3_LEVEL1, GameData::AUDIO_VO_SG3_LEVEL2,
                                GameData::AUDIO_VO_SG3_LEVEL3, GameData::AUDIO_VO_SG3_TWOPLAYER},
                .intro = {GameData::AUDIO_VO_SG5_LEVEL1, GameData::AUDIO_VO_SG5_LEVEL2_LEVEL3_TWOPLAYER},
                .helpLater = GameData::AUDIO_VO_SG7_IFYOUNEEDHELP,
                .helpInstruction = {GameData::AUDIO_VO_SG7_EACHCORRECTANSWER, GameData::AUDIO_VO_SG9_FINDASMANY},
                .tryAgain = {GameData::AUDIO_VO_SG16_TRYAGAIN, GameData::AUDIO_VO_SG16_SORRYTHATSNOTIT,
                             GameData::AUDIO_VO_SG16_SOMETHINGELSE},
                .hintMany = {GameData::AUDIO_VO_SG20_TAPONTHESE, GameData::AUDIO_VO_SG20_HOWABOUTTHESE,
                             GameData::AUDIO_VO_SG20_TRYTHESE},
                .hintOne = {GameData::AUDIO_VO_SG20_TAPONTHIS, GameData::AUDIO_VO_SG20_HOWABOUTTHIS,
                            GameData::AUDIO_VO_SG20_TRYTHISONE},
                .anotherQuestion = {GameData::AUDIO_VO_SG17_HMMLETSTRYDIFFERENT,
                                    GameData::AUDIO_VO_SG17_HOWABOUTANOTHERQUESTION},
                .idleAnother = GameData::AUDIO_VO_SG28_HMMLETSTRYDIFFERENT,
                .praiseSolo = {GameData::AUDIO_VO_SG14_GOODJOB, GameData::AUDIO_VO_SG14_WONDERFUL,
                               GameData::AUDIO_VO_SG14_OHGOODY, GameData::AUDIO_VO_SG14_GREAT,
                               GameData::AUDIO_VO_SG14_YOUFOUNDTHEM},
                .praiseTeam = {GameData::AUDIO_VO_SG15_GOTEAM, GameData::AUDIO_VO_SG15_WONDERFUL,
                               GameData::AUDIO_VO_SG15_YOUMAKEAGREATTEAM, GameData::AUDIO_VO_SG15_GREAT,
                               GameData::AUDIO_VO_SG15_YOUFOUNDTHEM},
                .letsPractice = GameData::AUDIO_VO_SG6_LETSPRACTICE,
                .seeOne = GameData::AUDIO_VO_SG6_HERESONE,
                .seeSome = GameData::AUDIO_VO_SG8_ISEESOMEHERE,
                .doYouSee = {GameData::AUDIO_VO_SG6_DOYOUSEESTARS, GameData::AUDIO_VO_SG10_DOYOUSEESTARSWORKASTEAM},
                .goodNowFind = GameData::AUDIO_VO_SG6_GOODNOWFIND,
                .greatJob = {GameData::AUDIO_VO_SG6_GREATJOB, GameData::AUDIO_VO_SG10_GREATJOBTEAM},
                .letsBeginLevel1 = GameData::AUDIO_VO_SG6_LETSBEGIN,
                .timedEnd = {GameData::AUDIO_VO_SG8_LETSBEGIN, GameData::AUDIO_VO_SG10_LETSBEGINBOTH},
                .letsBeginGame = {},
                .wrongSquare = GameData::AUDIO_VO_SG6_SORRYTHATSNOTTHESQUARE,
                .hereIsSquare = GameData::AUDIO_VO_SG6_HERESTHESQUARE,
                .hereAreSquares = GameData::AUDIO_VO_SG6_HEREARETHESQUARES,
                .letMeHelp = GameData::AUDIO_VO_SG6_LETMEHELP,
                .mini = {GameData::AUDIO_VO_SG7_EACHCORRECTANSWER, GameData::AUDIO_VO_SG9_FINDASMANY,
                         GameData::AUDIO_VO_SG11_WORKASATEAM},
                .watchOut = GameData::AUDIO_VO_SG29_WATCHOUT,
                .level1Over = {GameData::AUDIO_VO_SG30_HURRAYYOUHELPED, GameData::AUDIO_VO_SG30_YOUDIDIT},
                .tallyHowMany = {GameData::AUDIO_VO_SG31_YOUDIDIT, GameData::AUDIO_VO_SG32_YOUDIDIT},
                .tryLevel2 = GameData::AUDIO_VO_SG31_YOURDOINGGREAT,
                .scorePrefix = "vo_ft_score_",
                .scoreMore = GameData::AUDIO_VO_SG33_MORETHAN50,
                .wordPrefix = "mvo_sg13_",
                .miss = GameData::AUDIO_SFX_INCORRECT,
                .found = GameData::AUDIO_SFX_FOUND,
                .appear = GameData::AUDIO_SFX_APARICION_TILES,
                .drop = GameData::AUDIO_SFX_DESPLAZAMIENTO_VERTICAL_TILES,
                .vibrate = GameData::AUDIO_SFX_VIBRACION_TILES,
                .starFlight = GameData::AUDIO_SFX_VUELO_ESTRELLA,
                .starLanding = GameData::AUDIO_SFX_PARPADEO_ESTRELLA,
                .clapping = GameData::AUDIO_SFX_CLAPPING,
                .tally = GameData::AUDIO_SFX_TALLYSCREEN,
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
                      .fillOpens = 1,
                      .foundVolume = 0.4,
                      .clockOpensGrid = true,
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
                      .easelFadeDelay = 0.5,
                      .easelFade = 1,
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
