/*
 * Plays the round's question and opens the ways to answer it. init must come first, as it sets the
 * line and type; startSoundQuestion then plays the line, and its end leads to asked, which shows
 * the yes and no buttons if the type needs them and opens the answers. A press goes through the
 * friends row, which judges it.
 */
#include "units/unit13/game/Questions.h"

#include "tween/Juggler.h"
#include "units/shared/game/LineEnds.h"
#include "units/unit13/game/Characteres.h"
#include "units/unit13/game/GameData.h"
#include "units/unit13/game/TheGame.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/Button.h"

namespace units::unit13::game {

namespace {

constexpr double kWake = 0.45;  // seconds of the buttons' bounce as they wake
constexpr float kWakeFrom = 0.4;

}  // namespace

Questions::Questions(TheGame& game, velbric::core::NodeGroup& panel, GameData& data)
    : _game(game),
      _data(data),
      _yes(base::cast<velbric::ui::Button>(panel.getNodeByTag(GameData::TAG_BTN_TRUE))),
      _no(base::cast<velbric::ui::Button>(panel.getNodeByTag(GameData::TAG_BTN_FALSE)))
{
}

void Questions::init(const RoundTable& round)
{
    _line = base::cast<velbric::assets::Audio>(_data.getAudio(round.line));
    _answer = std::string(round.answer);
    _type = round.type;
    resetGame();
}

void Questions::startSoundQuestion()
{
    _game.lines().play(_line, &_game.owner(), [this] { asked(); });
}

// Stops the line first so that the question starts again from its beginning instead of overlapping
// itself.
void Questions::repeatAnswer()
{
    _line->stop();
    startSoundQuestion();
}

void Questions::asked()
{
    if (_type == QuestionType::Boolean) {
        showButtons();
    }
    _game.enabledButtons();
    _game.starSecondIddle();
}

void Questions::showButtons()
{
    // Asking again in the same round skips the bounce and only makes the buttons touchable again.
    if (!_shown) {
        _shown = true;
        for (auto* button : {_yes.get(), _no.get()}) {
            button->setVisible(true);
            button->setScale(kWakeFrom);
            tween::to(button, kWake, {.scale = 1}).ease(tween::ease::backOut(3));
        }
    }
    enabledButtons();
}

void Questions::enabledButtons()
{
    const bool open = _shown && _type == QuestionType::Boolean;
    _yes->setTouchable(open);
    _no->setTouchable(open);
}

// Returns true for either button even if the press is ignored, so the caller knows the tag was
// handled here. It counts as an answer only in a yes-or-no question while the row accepts answers.
bool Questions::pressed(const std::string& tag)
{
    if (tag != GameData::TAG_BTN_TRUE && tag != GameData::TAG_BTN_FALSE) {
        return false;
    }
    if (_type == QuestionType::Boolean && _game.row().answering()) {
        _yes->setTouchable(false);
        _no->setTouchable(false);
        _game.row().pushHat(tag == GameData::TAG_BTN_TRUE ? "yes" : "no");
    }
    return true;
}

void Questions::resetGame()
{
    _shown = false;
    for (auto* button : {_yes.get(), _no.get()}) {
        // A bounce still running would overwrite the scale set below.
        tween::killTweensOf(button);
        button->setVisible(false);
        button->setTouchable(false);
        button->setScale(1);
    }
}

}  // namespace units::unit13::game
