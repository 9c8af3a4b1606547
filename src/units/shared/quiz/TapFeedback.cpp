/*
 * Answers a tap on a tile. hit() records the find, puts a star in the tile's place, speaks the
 * picture's word and lets the tiles above drop. miss() first lets RoundFlow decide whether the
 * question is given up, and only if the tiles still stand does it react, through tutorialMiss() or
 * missLadder(). These go by the quiz's consecutiveErrors, which is separate from RoundFlow's own
 * count, so a ladder can start over without putting off the giving up.
 */
#include "units/shared/quiz/TapFeedback.h"

#include <algorithm>
#include <string>

#include "units/shared/quiz/PicturePath.h"
#include "units/shared/quiz/Quiz.h"
#include "units/shared/quiz/QuizClock.h"
#include "units/shared/quiz/RoundFlow.h"
#include "units/shared/quiz/TileGrid.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/NodeGroup.h"

namespace units::shared::quiz {

using velbric::core::Node;
using velbric::core::NodeGroup;

namespace {

constexpr int kFilmRound = 4;

}  // namespace

TapFeedback::TapFeedback(Quiz& quiz) : _quiz(quiz) {}

void TapFeedback::hit(Node& tile)
{
    auto& q = _quiz;
    q.rounds()->resetIncrementErrorInRound();
    // Finds of the tutorial stay out of the list, and so off the tally wall.
    if (q.tutorialStep == 0) {
        q.found.push_back(tile.tag());
    }
    // Kept before the star takes the tile's place, because dropAbove() needs to know where the
    // tile stood.
    const velbric::display::Point at{tile.x(), tile.y()};
    q.grid()->replaceTileByAStar(tile);
    if (q.tutorialStep == 0) {
        // The picture's word, once per question half.
        auto tree = base::cast<NodeGroup>(q.scene().getNodeByTag(q.tags.tile));
        Node* node = pictureAt(tree.get(), tile.tag());
        // A second find of the same picture stays silent until startRound() clears the list for
        // the next half.
        if (node != nullptr &&
            std::find(q.audiosPlayed.begin(), q.audiosPlayed.end(), node->tag()) == q.audiosPlayed.end()) {
            q.audiosPlayed.push_back(node->tag());
            q.say(std::string(q.unit.lines.wordPrefix) + node->tag());
        }
    }
    if (q.level == 1 && !q.twoPlayers) {
        ++q.correctsLevel1;
        q.clock()->incrementCorrectLevel1();
    }
    // The find just counted may have been the last of level 1 and ended the level, and then no
    // tiles may drop.
    if (!q.levelEnded) {
        q.grid()->dropAbove(at);
    }
}

void TapFeedback::miss(Node& tile)
{
    ++_quiz.consecutiveErrors;
    _quiz.rounds()->incrementErrorInRound();
    if (!_quiz.grid()->filled() || tile.disposed() || !tile.onStage()) {
        return;  // the miss gave the question up: its tiles are gone
    }
    if (_quiz.tutorialStep > 0) {
        tutorialMiss();
    } else {
        missLadder();
    }
    _quiz.grid()->blinkTile(tile);
}

// Picks the reaction to the n-th miss from one of three ladders: the senses ladder, one player
// alone, or two players. The step up to a hint also wiggles the answers.
void TapFeedback::missLadder()
{
    auto& q = _quiz;
    const int n = q.consecutiveErrors;
    const auto& l = q.unit.lines;
    // Round 4 shows its film through playSection(), so the presenter's clips are left out there.
    const bool film = q.round == kFilmRound;
    const auto hintStep = [this, film] {
        hint();
        if (!film) {
            _quiz.playSection("silly_anim");
        }
        _quiz.grid()->wiggleCorrectIcons();
    };
    if (q.unit.behaviour.sensesLadder) {
        if (!film) {
            q.playSection("mistake_anim");
        }
        q.sound(l.miss);
        if (!q.twoPlayers) {
            if (n == 2) {
                q.say(l.tryAgain.at(static_cast<std::size_t>(q.tryAgainRotation.next(3) - 1)));
            } else if (n == 3) {
                q.audio(q.question().audioHalf1)->play();
            } else if (n == 4 || n == 5) {
                hintStep();
                if (n == 5) {
                    // The next miss counts as 1 again, so the ladder starts over from its lowest
                    // step.
                    q.consecutiveErrors = 0;
                }
            }
        } else if (n == 3 && (q.round == 1 || q.round == 2 || q.round == 4)) {
            q.repeatCurrentQuestion();
        } else if (n == 8 || n == 10) {
            hintStep();
        }
        return;
    }
    if (!q.twoPlayers) {
        switch (n) {
            // Reached only after the last step has set the count to -1, since miss() raises it
            // before the ladder runs: misses go 1, 2, 3, 4, 5 and then 0, 1, 2.
            case 0:
                q.sound(l.miss, 1);
                break;
            case 1:
                q.sound(l.miss, 0.3);
                break;
            case 2:
                q.say(l.tryAgain.at(static_cast<std::size_t>(q.tryAgainRotation.next(3) - 1)));
                break;
            case 3:
                q.audio(q.question().audioHalf1)->play();
                if (!film) {
                    q.playSection("mistake_anim");
                }
                break;
            case 4:
                hintStep();
                break;
            default:
                hintStep();
                q.consecutiveErrors = -1;
                break;
        }
        return;
    }
    if (n == 3) {
        if (!film) {
            q.playSection("mistake_anim");
        }
        // In these rounds the third miss gives the plain miss sound; in the others the question is
        // repeated.
        if (q.round == 3 || q.round == 5 || q.round == 6) {
            q.sound(l.miss);
        } else {
            q.repeatCurrentQuestion();
        }
    } else if (n == 8 || n == 10) {
        // Misses 8 and 10 give a hint, and 9 and 11 just the sound. RoundFlow's limit for a team
        // is 12.
        hintStep();
    } else if (n < 12) {
        q.sound(l.miss);
    }
}

void TapFeedback::tutorialMiss()
{
    auto& q = _quiz;
    const int n = q.consecutiveErrors;
    const int missing = q.totalCorrects - q.score;
    const auto& l = q.unit.lines;
    // One player hears the wrong-square line at miss 1, gets the wiggle at 2 and the hand at 3. A
    // team without the senses ladder gets the wiggle from 2 to 7 and the hand at 8.
    const int handAt = q.twoPlayers && !q.unit.behaviour.sensesLadder ? 8 : 3;
    if (n == 1) {
        q.say(l.wrongSquare);
    } else if (n < handAt) {
        // With three or more answers missing no line fits, and the wiggle alone helps.
        if (missing == 1) {
            q.say(l.hereIsSquare);
        } else if (missing == 2) {
            q.say(l.hereAreSquares);
        }
        q.grid()->wiggleCorrectIcons();
    } else {
        q.grid()->finishTutorialHand();
    }
}

void TapFeedback::hint()
{
    const int missing = _quiz.totalCorrects - _quiz.score;
    const auto& l = _quiz.unit.lines;
    // Each set has its own rotation, so a hint for one answer does not use up a turn of the hints
    // for many.
    if (missing > 1) {
        _quiz.say(l.hintMany.at(static_cast<std::size_t>(_hintsMany.next(3) - 1)), true);
    } else {
        _quiz.say(l.hintOne.at(static_cast<std::size_t>(_hintsOne.next(3) - 1)), true);
    }
}

}  // namespace units::shared::quiz
