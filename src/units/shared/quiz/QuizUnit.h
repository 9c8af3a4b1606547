#pragma once

#include <array>
#include <string_view>

#include "units/shared/quiz/Question.h"

namespace units::shared::quiz {

/// What a unit's quiz says: its lines, as entries of its scene file. Sets of alternatives rotate.
struct QuizLines {
    Entry music;
    // Level selection.
    Entry invitation, chooseLevel, promptLevel1, promptTwoPlayers;
    std::array<Entry, 4> levelPicked;  ///< levels 1 to 3, then two players
    // Play.
    std::array<Entry, 2> intro;  ///< level 1; the other levels and two players
    Entry helpLater;
    std::array<Entry, 2> helpInstruction;  ///< level 1; the others
    std::array<Entry, 3> tryAgain;
    std::array<Entry, 3> hintMany, hintOne;
    std::array<Entry, 2> anotherQuestion;  ///< the error cap
    Entry idleAnother;                     ///< the third idle prompt; empty: the error cap's rotation
    std::array<Entry, 5> praiseSolo, praiseTeam;
    // Tutorials.
    Entry letsPractice, seeOne, seeSome;
    std::array<Entry, 2> doYouSee;  ///< solo, team
    Entry goodNowFind;
    std::array<Entry, 2> greatJob;  ///< solo, team
    Entry letsBeginLevel1;          ///< also closes a tutorial that the hand finished
    std::array<Entry, 2> timedEnd;  ///< solo, team
    Entry letsBeginGame;            ///< empty: the timed end line closes the tutorial
    Entry wrongSquare, hereIsSquare, hereAreSquares, letMeHelp;
    std::array<Entry, 3> mini;  ///< level 1, other levels, two players
    // Clock and tally.
    Entry watchOut;
    std::array<Entry, 2> level1Over;
    std::array<Entry, 2> tallyHowMany;  ///< solo, team
    Entry tryLevel2;                    ///< empty: none
    std::string_view scorePrefix;       ///< the spoken count: prefix + the number, to 50
    Entry scoreMore;
    std::string_view wordPrefix;  ///< the spoken word of a found picture: prefix + the picture's tag
    // Effects.
    Entry miss, found, appear, drop, vibrate, starFlight, starLanding, clapping, tally;
};

/// Where a unit's quiz really behaves differently; everything else is the one design.
struct QuizBehaviour {
    int idParts = 3;             ///< numbers in a tile id: 3 (job, type, variant) or 2 (category, index)
    bool tileBackground = true;  ///< a card under every tile picture
    bool tallyInTurn = true;     ///< the tally's pictures fade in one after another; else all at once
    bool dropQueue = true;       ///< hits drop their columns one after another; else the grid waits
    bool multitouchTwoPlayers = true;
    bool capCorrectKinds = true;                  ///< a fill shows at most 1, 1, 2, 3, 3, 3 answer pictures by round
    bool helpWaitsForVoice = true;                ///< the help button takes no tap while a line plays
    double fillDelay = 1.5;                       ///< seconds between a fill's call and its tiles
    double fillOpens = 0;                         ///< seconds between a fill and its first taps
    double foundVolume = -1;                      ///< the hit sound's volume; negative: as it is
    bool clockOpensGrid = false;                  ///< on timed levels a fill takes taps once the clock starts
    double tileY = 52;                            ///< tile centre below its cell's top
    std::array<int, 5> tiles{0, 10, 13, 16, 26};  ///< tiles per fill by mode 1 to 4
    double idleFirst = 10, idleLater = 10;
    double nextStepDelay = 5;  ///< from the last star of a grid to its next half
    double missOutDelay = 4;   ///< from giving up a question to the next one
    double introToSpeech = 2;  ///< from the end of the introduction to the tutorial's first line
    double handDelay = 6;      ///< from that line to the hand's first press
    double tutorialTimeOut = 15;
    bool sensesLadder = false;  ///< every miss sounds and shows the mistake clip; a ladder of its own
    /// The presenter points at the easel 1 s after its picture shows and when the idle loop takes
    /// a break, and looks at the grid 1 s into a question of round 3; else a break stands still.
    bool presenterGlances = false;
    double easelFadeDelay = 0, easelFade = 0.5;  ///< the easel's picture fades in after, and over, these seconds
    std::array<double, 5> clockSeconds{0, 0, 120, 90, 120};
    double selectionMusic = 0.3;  ///< the music's volume on the level selection
    bool promptsCarryOn = true;   ///< its prompts go on alternating where they stopped; else start afresh
    /// A timed level's tutorial: 0 runs the level's own clock; n runs a clock of n + 1 seconds
    /// that warns on its n-th and stands still on the next, n steps of n + 1 along, ending nothing.
    int tutorialClockTicks = 0;
    /// The runner's step per find in level 1's tutorial; 0: the level's own, its track over its finds.
    float level1TutorialStep = 0;
    /// The two-player game always teaches, the full tutorial first and the short one after, and
    /// the restart after a completed full tutorial chooses again (two players then get the short
    /// one). Else two players choose as the timed levels do, and that restart has no tutorial.
    bool teamsAlwaysTeach = true;
};

/// The tags the quiz finds its nodes and buttons by, in its scene file and in the unit's common
/// kit. `QuizScene` takes them from the unit's bindings (`of`), so that a tag that either file
/// lacks does not compile.
struct QuizTags {
    std::string_view tile, easel, square, star, starIndicator, tileBackground;
    std::string_view timer, timerArrow, timerHouse, timerMippo, tally, tallyScore, tallyMippo;
    std::string_view home, back, skip, help;

    template <class Data, class Common>
    static constexpr QuizTags of()
    {
        return {.tile = Data::TAG_TILE,
                .easel = Data::TAG_EASEL,
                .square = Data::TAG_SQUARE,
                .star = Data::TAG_STAR,
                .starIndicator = Data::TAG_STAR_INDICATOR,
                .tileBackground = Data::TAG_TILE_BACKGROUND,
                .timer = Data::TAG_TIMER,
                .timerArrow = Data::TAG_TIMER_ARROW,
                .timerHouse = Data::TAG_TIMER_HOUSE,
                .timerMippo = Data::TAG_TIMER_MIPPO,
                .tally = Data::TAG_TALLY,
                .tallyScore = Data::TAG_TALLYSCORE,
                .tallyMippo = Data::TAG_TALLY_ANIM_MIPPO,
                .home = Common::TAG_COMMON_HOME,
                .back = Common::TAG_COMMON_BACK,
                .skip = Common::TAG_COMMON_SKIP,
                .help = Common::TAG_COMMON_HELP};
    }
};

/// One unit's quiz: its number, its scene's lines and tables, and its behaviour.
struct QuizUnit {
    int unit = 0;
    QuizLines lines;
    QuizBehaviour behaviour;
    RoundTables tables;
};

}  // namespace units::shared::quiz
