/*
 * Moves a game through its rounds and sub-rounds by counting right and wrong stories.
 * `chooseLevel` resets the state, `gameStart` then sets progress aside or takes it back, and
 * `endStory` and `wrongStory` advance or step back. The guided steps decide which stories count.
 */
#include "units/unit2/weathersequence/Course.h"

#include <algorithm>

#include "units/unit2/weathersequence/RoundTable.h"
#include "velbric/math/MathUtil.h"

namespace units::unit2::weathersequence {

using velbric::math::MathUtil;

void Course::chooseLevel(int level)
{
    (void)hoverSeconds(level, kFirstRound);  // checks the level
    _level = level;
    _round = level;
    _subRound = 0;
    _lanterns = 0;
    _lanternsAside = 0;
    _roundAside = -1;
    _subRoundAside = -1;
    _tutorial = 1;
    _help = 0;
}

void Course::gameStart()
{
    // This count uses the sub-round from before the changes below; `endStory` and `wrongStory` set
    // the level again before they use it.
    _stories.start(stories());
    if (_help > 0) {
        _roundAside = _round;
        _subRoundAside = _subRound;
        _subRound = 0;
    } else {
        _subRound = 0;
        if (_roundAside > 0) {
            _round = _roundAside;
        }
        // Both -1 (nothing aside) and 0 leave the sub-round at the 0 set above.
        if (_subRoundAside > 0) {
            _subRound = _subRoundAside;
        }
        _roundAside = -1;
        _subRoundAside = -1;
    }
    if (guided()) {
        // Lanterns won while guided are dropped when play takes this number back.
        _lanternsAside = _lanterns;
    } else if (_lanternsAside >= 0) {
        _lanterns = _lanternsAside;
        _lanternsAside = -1;
    }
}

shared::game::Rounds::Level Course::stories() const
{
    return {.rounds = rightToFinish(), .errorLimit = kWrongToStepBack};
}

int Course::rightToFinish() const
{
    if (_round == 3 && _subRound == 1) {
        return 1;
    }
    if (_round == 4) {
        return _subRound == 0 ? 4 : 1;
    }
    return 2;
}

Course::Next Course::endStory(bool right)
{
    if (_help == 1) {
        _help = 2;
    }
    if (_tutorial == 1) {
        _tutorial = 2;
    }
    if (_tutorial == 3) {
        if (_level == 1) {
            _tutorial = 0;
            return Next::FinishTutorial;
        }
        _tutorial = 4;
    }
    // Tested after the steps have moved: a story that has just taken the tutorial or help from 1
    // to 2 does not count.
    if (right && _tutorial != 2 && _help != 2) {
        _stories.setLevel(stories());  // The story needs as many right as the sub-round now in play.
        if (_stories.win() == shared::game::Rounds::Step::Won) {
            _stories.clearWins();
            ++_subRound;
            if (_level == 2 && _round == 3) {
                --_subRound;  // level 2 stays in round 3's first bridge
            }
        }
    }
    // The namespace is needed because the member `round()` hides the table's function.
    const int subRounds = static_cast<int>(weathersequence::round(_round).subRounds.size());
    if (right && _subRound == subRounds) {
        if (_level == 1) {
            _subRound = MathUtil::random(0, subRounds - 1);
        } else if (++_round > kLastRound) {
            // `_round` is 5 here, so both bounds are 4: the round stays 4 and only the sub-round
            // is drawn.
            _round = MathUtil::random(_round - 1, kLastRound);
            _subRound = MathUtil::random(0, subRounds - 1);
        } else {
            _subRound = 0;
        }
    }
    return Next::Bridge;
}

bool Course::wrongStory()
{
    _stories.setLevel(stories());
    if (!guided()) {
        (void)_stories.error();
    }
    if (!_stories.lost()) {
        return false;
    }
    _stories.start(stories());
    if (_subRound == 0) {
        // The level is the lowest round: level 2 in round 2 gets max(2, 1) = 2. From round 4 the
        // child lands on round 3's first bridge.
        _round = std::max(_level, _round - 1);
    } else {
        --_subRound;
    }
    return true;
}

}  // namespace units::unit2::weathersequence
