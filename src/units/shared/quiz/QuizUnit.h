#pragma once

#include <array>
#include <string_view>

#include "units/shared/quiz/Question.h"

namespace units::shared::quiz {

/// What a unit's quiz says: the audio ids of its lines. Sets of alternatives rotate.
struct QuizLines {
    std::string_view music;
    // Level selection.
    std::string_view invitation, chooseLevel, promptLevel1, promptTwoPlayers;
    std::array<std::string_view, 4> levelPicked;  ///< levels 1 to 3, then two players
    // Play.
    std::array<std::string_view, 2> intro;  ///< level 1; the other levels and two players
    std::string_view helpLater;
    std::array<std::string_view, 2> helpInstruction;  ///< level 1; the others
    std::array<std::string_view, 3> tryAgain;
    std::array<std::string_view, 3> hintMany, hintOne;
    std::array<std::string_view, 2> anotherQuestion;  ///< the error cap
    std::string_view idleAnother;                     ///< the third idle prompt; empty: the error cap's rotation
    std::array<std::string_view, 5> praiseSolo, praiseTeam;
    // Tutorials.
    std::string_view letsPractice, seeOne, seeSome;
    std::array<std::string_view, 2> doYouSee;  ///< solo, team
    std::string_view goodNowFind;
    std::array<std::string_view, 2> greatJob;  ///< solo, team
    std::string_view letsBeginLevel1;          ///< also closes a tutorial that the hand finished
    std::array<std::string_view, 2> timedEnd;  ///< solo, team
    std::string_view letsBeginGame;            ///< empty: the timed end line closes the tutorial
    std::string_view wrongSquare, hereIsSquare, hereAreSquares, letMeHelp;
    std::array<std::string_view, 3> mini;  ///< level 1, other levels, two players
    // Clock and tally.
    std::string_view watchOut;
    std::array<std::string_view, 2> level1Over;
    std::array<std::string_view, 2> tallyHowMany;  ///< solo, team
    std::string_view tryLevel2;                    ///< empty: none
    std::string_view scorePrefix, scoreMore;
    std::string_view wordPrefix;  ///< the spoken word of a found picture: prefix + the picture's tag
    // Effects.
    std::string_view miss, found, appear, drop, vibrate, starFlight, starLanding, clapping, tally;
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

/// One unit's quiz: its number, its scene's lines and tables, and its behaviour.
struct QuizUnit {
    int unit = 0;
    QuizLines lines;
    QuizBehaviour behaviour;
    RoundTables tables;
};

}  // namespace units::shared::quiz
