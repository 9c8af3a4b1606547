/*
 * Teaches walking and catching before the first round. init plays a spoken line through the
 * script, and the lesson waits until that line is done and drakkoReady has been called, in either
 * order. After the hand's demonstration, practice gives the piece layer two callbacks, one to
 * count catches and one to choose columns, and update then steps the pieces each frame. Either
 * finish or skiptTutorial ends it and leads to colocatedCharacter; _ended keeps later calls from
 * starting the lesson or ending it again.
 */
#include "units/unit8/game2/Tutorial.h"

#include <cmath>

#include "units/shared/RequiredChild.h"
#include "units/shared/UnitScene.h"
#include "units/unit8/common/Kit.h"
#include "units/unit8/game2/Catcher.h"
#include "units/unit8/game2/GameData.h"
#include "units/unit8/game2/Game_2.h"
#include "units/unit8/game2/Piece_Tutorial.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit8::game2 {

using common::CommonLayout;

namespace {

constexpr double kHandGlide = 0.8;
constexpr float kUnderDrakko = 40;  // a square this close to Drakko falls into his bucket

}  // namespace

Piece_Tutorial& Tutorial::pieces() const
{
    return *shared::requiredChild<Piece_Tutorial>(const_cast<Tutorial&>(*this), "objects_tutorial", "Tutorial");
}

void Tutorial::init(Game_2& game, Catcher& drakko, GameData& data, units::shared::common::Script& script,
                    velbric::ui::SequenceNode& /*left*/, velbric::ui::SequenceNode& right)
{
    _game = &game;
    _drakko = &drakko;
    _data = &data;
    _script = &script;
    auto arrow = base::Ref<velbric::core::Node>(&right);
    // Drakko walks in as he says hello; the hand then holds the right arrow while he walks.
    script.reset()
        .layout(CommonLayout::MODE_SKIP_TOP_LEFT)
        .audio(data.audio_vo_sd2_tutorial1())
        .call([this] {
            _lineDone = true;
            walkLesson();
        })
        .play(false, false);
    _arrow = arrow;
    _right = &right;
}

void Tutorial::drakkoReady()
{
    _ready = true;
    walkLesson();
}

void Tutorial::walkLesson()
{
    // Both the end of the first line and drakkoReady come here. Whichever is first finds the other
    // flag unset and returns; the second goes on, and _lesson stops a repeat.
    if (!_ready || !_lineDone || _lesson || _ended) {
        return;
    }
    _lesson = true;
    _game->showButtons();
    _game->moveDrakkoIntoScene();
    _script->reset()
        .layout(CommonLayout::MODE_SKIP_TOP_LEFT | CommonLayout::MODE_HAND)
        .handTarget(_arrow, kHandGlide)
        .audio(_data->audio_vo_sd2_tutorial2())
        .call([this] {
            _right->setState(GameData::SEQUENCE_BTN_RIGHT_STATE_ICON_TAPPED, -1);
            _game->moveDrakkoDirection("Right");
        })
        .wait(kHold)
        .call([this] {
            _right->setState(GameData::SEQUENCE_BTN_RIGHT_STATE_ICON, -1);
            _game->stopDrakko();
            practice();
        })
        .play();
}

void Tutorial::practice()
{
    if (_ended) {
        return;
    }
    _practising = true;
    _game->endTutorial();
    // The callbacks go in before the round starts, so that the first square's column can already
    // come from columnFor.
    pieces().init(*_data, *_game,
                  {.on = true,
                   .caught = [this](int caught) { caughtOne(caught); },
                   .column = [this](int before) { return columnFor(before); }});
    _data->audio_vo_sd2_tutorial3()->play();
    pieces().startNewRound();
}

int Tutorial::columnFor(int before) const
{
    // The first square falls over Drakko, so that it lands in his bucket; the next ones beside him.
    const float at = _game->gameLayout().character()->x();
    // With Drakko at x 500 the column distances are 212, 62, 88 and 237, so nearest is 1. The
    // first square falls there, the next in column 2, and one after a square in column 2 falls in
    // column 0. On a tie the left column stays.
    int nearest = 0;
    int other = -1;
    for (int c = 0; c < 4; ++c) {
        const float d = std::abs(Spawner::kColumns.at(static_cast<std::size_t>(c)) - at);
        if (d < std::abs(Spawner::kColumns.at(static_cast<std::size_t>(nearest)) - at)) {
            nearest = c;
        }
    }
    if (_caught == 0 && _spawned++ == 0) {
        return nearest;
    }
    for (int c : {nearest + 1, nearest - 1}) {
        if (c >= 0 && c < 4 && c != before) {
            other = c;
            break;
        }
    }
    // Both neighbours can be ruled out: with nearest 0 and before 1, column 1 was just used and -1
    // does not exist, so the square falls in column 0.
    return other >= 0 ? other : nearest;
}

void Tutorial::update(double elapsed, velbric::core::Node* colision)
{
    if (!_practising || _ended) {
        return;
    }
    pieces().update(elapsed, colision);
    if (!_touched) {
        helpAlong();
    }
}

void Tutorial::helpAlong()
{
    // A child who does not walk sees Drakko walk under the square as it comes down.
    const auto& falling = pieces().spawner().falling();
    if (falling.empty()) {
        return;
    }
    const auto& square = *falling.front();
    const float at = _game->gameLayout().character()->x();
    if (_helping) {
        // He stops within 20 of the square but sets off only beyond 40. The gap keeps him from
        // starting and stopping by turns. For a square at 588 and Drakko at 500, he walks right
        // and stops once past 568.
        if (std::abs(square.x() - at) < kUnderDrakko / 2) {
            _helping = false;
            _game->stopDrakko();
        }
        return;
    }
    if (square.y() > kHelpAt && std::abs(square.x() - at) > kUnderDrakko) {
        _helping = true;
        _game->moveDrakkoDirection(square.x() < at ? "Left" : "Right");
    }
}

void Tutorial::touched()
{
    // Nothing resets _touched, so after one press update no longer calls helpAlong.
    _touched = true;
    if (_helping) {
        _helping = false;
    }
}

void Tutorial::caughtOne(int caught)
{
    _caught = caught;
    if (_ended) {
        return;
    }
    if (caught == 1) {
        shared::stopMedia(shared::media::kVoices);
        _data->audio_vo_sd2_tutorial4()->play();
    } else if (caught >= kCatches) {
        finish();
    }
}

void Tutorial::finish()
{
    // Set before the pieces are cleared, so that update and caughtOne do nothing more while the
    // closing line plays.
    _ended = true;
    _practising = false;
    pieces().spawner().clear();
    _game->stopDrakko();
    _game->hideCommonLayout();
    _script->reset().audio(_data->audio_vo_sd2_tutorial5()).call([this] { _game->colocatedCharacter(); }).play();
}

void Tutorial::skiptTutorial()
{
    if (_ended) {
        return;
    }
    _ended = true;
    _script->stop(true);
    // The pieces are set up only in practice, so a skip during the earlier lines leaves them
    // alone.
    if (_practising) {
        _practising = false;
        pieces().spawner().clear();
    }
    _game->colocatedCharacter();
}

}  // namespace units::unit8::game2
