#pragma once

#include <cstdint>

#include "units/shared/game/Rounds.h"

namespace units::unit2::weathersequence {

/// The course of one game of the weather sequence: the level, the round and sub-round in force,
/// the lanterns won, the tutorial's and the help's steps, and what is set aside while they run.
/// `endStory` and `wrongStory` move it on by the rules of the level: two right stories finish most
/// sub-rounds, two wrong ones step the child back, levels 2 and 3 climb the rounds, level 1 stays
/// in its round.
///
/// Owned by the game scene for its whole life; a level choice starts it afresh.
class Course {
public:
    static constexpr int kWrongToStepBack = 2;

    /// What follows the end of a story.
    enum class Next : std::uint8_t {
        Bridge,          ///< a new bridge for the round and sub-round now in force
        FinishTutorial,  ///< level 1's tutorial is over: play begins afresh 3 s later
    };

    /// A level (1 to 3) is chosen: every game begins with its tutorial, and nothing set aside by
    /// an earlier game (a help left by back) carries over.
    void chooseLevel(int level);
    /// A game (tutorial, help or play) starts on its screen: the help sets the round aside and
    /// plays at sub-round 0; play takes back what a tutorial or help set aside, lanterns included.
    void gameStart();
    /// The help button: a demonstration at the current round.
    void startHelp() { _help = 1; }
    /// Skip: play at once, with what was set aside.
    void skip()
    {
        _tutorial = 0;
        _help = 0;
    }

    /// A right story crossed (or a wrong one after its step back, with `right` false).
    Next endStory(bool right = true);
    /// A wrong story; true when it steps the child back (and the story then ends).
    bool wrongStory();
    /// A lantern won on a crossing.
    void lantern() { ++_lanterns; }

    /// Moves the guided steps on as their demonstrations go (the wrong row of the tutorial, the
    /// help's second and third placements, the end of the lantern lesson and of the help).
    void setTutorialStep(int step) { _tutorial = step; }
    void setHelpStep(int step) { _help = step; }
    /// The lantern lesson's end: play starts at sub-round 0 with no lanterns.
    void endTutorial()
    {
        _subRound = 0;
        _lanterns = 0;
        _tutorial = 0;
    }

    [[nodiscard]] int level() const { return _level; }
    [[nodiscard]] int round() const { return _round; }
    [[nodiscard]] int subRound() const { return _subRound; }
    [[nodiscard]] int lanterns() const { return _lanterns; }
    [[nodiscard]] int tutorialStep() const { return _tutorial; }
    [[nodiscard]] int helpStep() const { return _help; }
    [[nodiscard]] bool guided() const { return _tutorial > 0 || _help > 0; }
    [[nodiscard]] int rightCount() const { return _stories.roundsWon(); }
    [[nodiscard]] int wrongCount() const { return _stories.errors(); }

private:
    [[nodiscard]] int rightToFinish() const;
    /// The rounds of the sub-round in play, a story each.
    [[nodiscard]] shared::game::Rounds::Level stories() const;

    int _level = 1;
    int _round = 1;
    int _subRound = 0;
    int _lanterns = 0;
    int _tutorial = 0;
    int _help = 0;
    int _roundAside = -1;
    int _subRoundAside = -1;
    int _lanternsAside = -1;
    // The stories of the sub-round in play, counted from each game start: the right ones finish
    // it, the wrong ones step the child back.
    shared::game::Rounds _stories;
};

}  // namespace units::unit2::weathersequence
