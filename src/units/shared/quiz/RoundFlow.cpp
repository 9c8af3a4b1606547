/*
 * Runs a level's questions as a small state machine on `part`, with startRound() taking the next
 * step at each call. Part 1 chooses a question and asks its first half, part 2 asks the second,
 * and part 3 finishes it through the film, upRound() or startRoundAgain(), which lead back to part
 * 1. Round, score and chosen question are kept in the quiz, while wins and misses are counted in
 * _questions. Waiting steps go through the quiz's delays, which a given-up question cancels before
 * it schedules the next one.
 */
#include "units/shared/quiz/RoundFlow.h"

#include <algorithm>
#include <array>

#include "tween/Juggler.h"
#include "units/shared/common/Blink.h"
#include "units/shared/quiz/Quiz.h"
#include "units/shared/quiz/TileGrid.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/VideoSection.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/SceneData.h"
#include "velbric/math/MathUtil.h"

namespace units::shared::quiz {

namespace {
// Tiles added to the grid per completed question, by mode.
constexpr std::array kIncrementTotal{0, 0, 2, 3, 1};
/// The clock's house, 2 s into the short tutorial: three blinks, 0.3 s a leg.
constexpr common::FadeBlink kHouseBlink{.leg = 0.3, .legs = 6, .delay = 2};
constexpr int kFilmRound = 4;
constexpr int kNoEaselRound = 3;
// Questions that complete a round, and misses in a row that give a question up, alone and as a team.
constexpr int kQuestionsPerRound = 2;
constexpr int kMissesSolo = 6;
constexpr int kMissesTeam = 12;
}  // namespace

// The error limit is fixed here, so the quiz must know whether two players are playing before it
// makes this object.
RoundFlow::RoundFlow(Quiz& quiz) : _quiz(quiz)
{
    _questions.start({.rounds = kQuestionsPerRound, .errorLimit = quiz.twoPlayers ? kMissesTeam : kMissesSolo});
}

void RoundFlow::startRound(bool playSound)
{
    _quiz.resetIdleTimer();
    _quiz.numTimesHelpButtonTapped = 0;
    _quiz.consecutiveErrors = 0;
    _quiz.audiosPlayed.clear();
    // The tutorial fills its grid without touching `part`, so the first real question still starts
    // from part 1.
    if (_quiz.tutorialStep > 0) {
        _quiz.showEasel(_quiz.question().easel());
        _quiz.playSection("idle");
        _quiz.grid()->fillGrid(0, false);
        return;
    }
    if (part == 1) {
        if (_quiz.miniTutorialStep > 0) {
            if (auto house = _quiz.nodeGame().getNodeByTag(_quiz.tags.timerHouse)) {
                kHouseBlink.play(*house);
            }
            const auto& mini = _quiz.unit.lines.mini;
            _quiz.say(_quiz.level == 1 && !_quiz.twoPlayers ? mini[0] : _quiz.twoPlayers ? mini[2] : mini[1]);
            _quiz.delays.after(6, [this] { _quiz.finishMiniTutorial(); });
        }
        part = 2;
        chooseQuestion();
        // A mini tutorial has just spoken its own line, so the question's first half is not said
        // over it here.
        if (_quiz.miniTutorialStep == 0 && playSound) {
            _quiz.say(_quiz.question().audioHalf1, true);
        }
        showQuestion();
        return;
    }
    // Both remaining cases come here with a finished grid: the second half, like the next
    // question, counts its finds from 0 on an empty grid.
    _quiz.score = 0;
    _quiz.grid()->removeTiles();
    if (part == 2) {
        part = 3;
        _quiz.audio(_quiz.question().audioHalf2)->play();
        _quiz.grid()->fillGrid(extraIcons, true);
    } else if (_quiz.round == kFilmRound) {
        auto film = base::cast<velbric::assets::VideoTexture>(_quiz.data().getVideo(_quiz.question().video.index));
        _quiz.playSection("resolution", film.get());
        // The film's end moves the round on; should its end not be reported, the round still moves.
        awaitingResolution = true;
        // The timer is the section's length plus 2 s: a resolution from 12 s to 17 s gives 7 s,
        // and a film without that section gives 2 s. Whichever comes first, film end or timer,
        // clears the flag, and the other then does nothing.
        const auto section = film->getSectionByName("resolution");
        const double length = section ? section->end() - section->start() : 0;
        _quiz.delays.after(length + 2, [this] { resolutionEnded(); });
    } else if (_quiz.level > 1 || _quiz.twoPlayers) {
        upRound();
    } else {
        // Level 1 alone goes on in the same round: no win is counted and no extra tiles are added.
        startRoundAgain();
    }
}

// Shuffles the round's questions and takes the first whose answers are all unused; if there is
// none, the last of the shuffled order stands. Entry 0 is left out because the tutorial uses it,
// so a table needs at least two entries.
void RoundFlow::chooseQuestion()
{
    const auto& tables = _quiz.unit.tables;
    const std::size_t n = tables.size(_quiz.round);
    std::vector<std::size_t> order;
    for (std::size_t i = 1; i < n; ++i) {
        order.push_back(i);
    }
    order = velbric::math::MathUtil::randomizeArray(order);
    std::size_t chosen = order.back();
    for (std::size_t index : order) {
        const Question& q = tables.at(_quiz.round, index);
        // One answer already used is enough to pass the question over.
        const bool used = std::any_of(q.corrects.begin(), q.corrects.end(), [this](std::string_view id) {
            return std::find(_quiz.answersUsed.begin(), _quiz.answersUsed.end(), id) != _quiz.answersUsed.end();
        });
        if (!used) {
            chosen = index;
            break;
        }
    }
    // Never the same first half twice running, also across rounds and levels.
    for (int guard = 0; guard < 1000 && n > 2 && tables.at(_quiz.round, chosen).audioHalf1 == _quiz.lastAudio;
         ++guard) {
        // This redraw compares the first half's audio alone, so it may bring back used answers.
        // The guard ends the loop where all candidates share that audio, and with a single
        // candidate no redraw is tried.
        chosen = static_cast<std::size_t>(velbric::math::MathUtil::random(1, static_cast<int>(n) - 1));
    }
    const Question& q = tables.at(_quiz.round, chosen);
    for (std::string_view id : q.corrects) {
        _quiz.answersUsed.emplace_back(id);
    }
    _quiz.correctQuestion = chosen;
    _quiz.lastAudio = q.audioHalf1;
}

void RoundFlow::showQuestion()
{
    const Question& q = _quiz.question();
    if (_quiz.round == kFilmRound) {
        _quiz.hideEasel();
        auto film = base::cast<velbric::assets::VideoTexture>(_quiz.data().getVideo(q.video.index));
        if (film->getSectionByName("intro")) {
            _quiz.playSection("intro", film.get());  // the grid fills when the intro ends
            return;
        }
        _quiz.playSection("idle", film.get(), -1);
    } else if (_quiz.round == kNoEaselRound) {
        _quiz.hideEasel();
        _quiz.playSection("idle");
        if (_quiz.unit.behaviour.presenterGlances) {
            _quiz.delays.after(1, [this] {
                // The round may have changed during that second, and the clip belongs to this
                // round alone.
                if (_quiz.round == kNoEaselRound) {
                    _quiz.playSection("watching_grid_pointed");
                }
            });
        }
    } else {
        _quiz.playSection("idle");
        _quiz.showEasel(q.easel());
    }
    _quiz.grid()->fillGrid(extraIcons, false);
}

void RoundFlow::resolutionEnded()
{
    if (awaitingResolution) {
        // Cleared before upRound(), which already starts the next question.
        awaitingResolution = false;
        upRound();
    }
}

void RoundFlow::startRoundAgain()
{
    part = 1;
    startRound();
}

void RoundFlow::upRound()
{
    part = 1;
    _quiz.score = 0;
    if (_quiz.round == 1 || _quiz.round == 2) {
        _quiz.hideEasel();
    }
    // The round rises only with the second completed question, and the wins are then cleared so
    // that the new round counts from 0.
    if (_questions.win() == game::Rounds::Step::Won) {
        ++_quiz.round;
        _questions.clearWins();
    }
    // The rounds go in a circle: 1 to 6 for two players, 1 to 3 on level 2 and 4 to 6 on level 3.
    if ((_quiz.twoPlayers && _quiz.round == 7) || (!_quiz.twoPlayers && _quiz.level == 2 && _quiz.round == 4)) {
        _quiz.round = 1;
    } else if (!_quiz.twoPlayers && _quiz.level == 3 && _quiz.round == 7) {
        _quiz.round = 4;
    }
    // The grid grows with every question completed here, not with every round: in mode 3 two
    // questions add 6 tiles.
    extraIcons += kIncrementTotal.at(static_cast<std::size_t>(_quiz.mode()));
    startRound();
}

void RoundFlow::incrementErrorInRound()
{
    if (_questions.error() != game::Rounds::Step::Lost) {
        return;
    }
    // Too many misses in a row: this question is given up for another one, and the round falls
    // back to the one before if it had none right yet.
    _questions.clearErrors();
    _quiz.score = 0;
    _quiz.grid()->removeTiles();
    part = 1;
    if (!_questions.back()) {
        --_quiz.round;
    }
    // Level 3 starts at round 4, so a question given up there never falls back to round 3.
    const int lowest = (!_quiz.twoPlayers && _quiz.level == 3) ? 4 : 1;
    _quiz.round = std::max(_quiz.round, lowest);
    // Takes back what one completed question adds, but stops at 0 when none has been completed
    // yet.
    extraIcons = std::max(0, extraIcons - kIncrementTotal.at(static_cast<std::size_t>(_quiz.mode())));
    // Steps still waiting for the dropped question must go before the new startRound() is
    // scheduled below, or that one would be cancelled with them.
    _quiz.delays.cancelAll();
    _quiz.gridDelays.cancelAll();
    _quiz.grid()->stopHand();
    const auto& lines = _quiz.unit.lines.anotherQuestion;
    _quiz.say(lines.at(static_cast<std::size_t>(_quiz.anotherRotation.next(2) - 1)));
    _quiz.delays.after(_quiz.unit.behaviour.missOutDelay, [this] { startRound(); });
}

void RoundFlow::checkPlayCorrects()
{
    if (_quiz.tutorialStep != 0 || part <= 1) {
        return;
    }
    const auto& lines = _quiz.twoPlayers ? _quiz.unit.lines.praiseTeam : _quiz.unit.lines.praiseSolo;
    for (Entry line : lines) {
        // While one praise is still playing, the new one is skipped and the rotation stays where
        // it is.
        if (_quiz.audio(line)->playing()) {
            return;
        }
    }
    const int k = _quiz.correctRotation.next(5);
    _quiz.say(lines.at(static_cast<std::size_t>(k - 1)));
    // The second and fourth of the five praises come with clapping.
    if (k == 2 || k == 4) {
        _quiz.sound(_quiz.unit.lines.clapping);
    }
}

void RoundFlow::startTutorialSpeech()
{
    _quiz.say(_quiz.unit.lines.letsPractice);
    // Question 0 is kept for the tutorial; chooseQuestion() never picks it.
    _quiz.correctQuestion = 0;
    _quiz.grid()->showTutorialHand(_quiz.unit.behaviour.handDelay);
}

}  // namespace units::shared::quiz
