/*
 * Poses the questions of a game one after another. `startRound` picks the next record, makes it
 * the game's correct action and, after a short wait or a slide, hands over to
 * `checkVideoOrImageQuestion`, which opens with the card or the film by level; both ways lead to
 * `playVideo`, which starts the film and lays out the clouds. The question and round numbers live
 * in `Game`, not here. The steps are chained by delays and tweens owned by the layout, so
 * `startRound` returns before the question is on screen.
 */
#include "units/unit5/game/RoundsGame.h"

#include <string>

#include "tween/Juggler.h"
#include "units/shared/UnitScene.h"
#include "units/unit5/game/Clouds.h"
#include "units/unit5/game/DropZone.h"
#include "units/unit5/game/Game.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/AnimationNode.h"

namespace units::unit5::game {

using velbric::core::NodeGroup;

namespace {

constexpr float kCardX = 530;
constexpr float kCardY = 220;
constexpr double kCardScale = 0.8;
constexpr double kCardGrow = 1;
constexpr double kCardShown = 2;       // from the card to the film
constexpr double kCardShownAgain = 4;  // the card posed again
constexpr double kCardFade = 0.3;
constexpr double kFirstQuestionAfter = 0.5;
constexpr float kSlide = 1024;
constexpr double kSlideSeconds = 1.5;
constexpr double kNameInFilm = 4;  // level 3: Mippo names the action into the film
constexpr double kSentenceAfter = 5;
constexpr double kStillKept = 1;
constexpr double kZoneAfter = 2;
constexpr double kFade = 0.5;
constexpr double kFadeBackAfter = 1;
constexpr int kAlignCentre = 2 | 32;
constexpr int kPayoffs = 5;

}  // namespace

// The layout must hold a group tagged "question_image_container", since it is used right away.
RoundsGame::RoundsGame(Game& game)
    : _game(game),
      _questionsImageContainer(base::cast<NodeGroup>(game.gameNode().getNodeByTag("question_image_container")))
{
    _game.setQuestion(0);
    _questionsImageContainer->setPosition(kCardX, kCardY);
}

void RoundsGame::startRound()
{
    const auto& round = _game.dataRound(_game.round());
    // In a round of 4, the calls that find 0 to 3 pose a record and raise the number; the next
    // call finds 4 and ends the round.
    if (_game.question() >= round.size()) {
        upRound();
        return;
    }
    // This is a pointer into the round's own list, which must not grow or shrink while the
    // question is open.
    _game.setCorrectAction(&round.at(_game.question()));
    auto* owner = &_game.gameNode();
    // Cleared once and not set again here, so the first question of round 2 slides in like the
    // other later ones.
    if (_isFirstQuestion) {
        _isFirstQuestion = false;
        _game.delays().after(kFirstQuestionAfter, owner, [this] { checkVideoOrImageQuestion(false); });
    } else {
        auto& holder = _game.videoContainer();
        _animationFirstFrame =
            base::make<velbric::ui::AnimationNode>(_game.correctAction().firstFrame->duplicateAnimation());
        _animationFirstFrame->setTouchable(false);
        // At 1024 inside the holder the still waits just right of the stage; the holder's slide to
        // -1024 brings it to 1024 - 1024 = 0.
        _animationFirstFrame->setX(kSlide);
        holder.addNodeAt(_animationFirstFrame, 0);  // Under the film's picture, which covers it once it shows.
        tween::to(&holder, kSlideSeconds, {.x = -kSlide}).onComplete(owner, [this] {
            checkVideoOrImageQuestion(true);
        });
    }
    // From here the number points at the next question, while `correctAction` stays on the one
    // being posed.
    _game.setQuestion(_game.question() + 1);
}

void RoundsGame::checkVideoOrImageQuestion(bool remove)
{
    if (remove) {
        _game.film().stop();  // The film slid out: its picture goes.
    }
    auto* owner = &_game.gameNode();
    if (_game.level() < 3) {
        showQuestionImage();
    } else {
        playVideo(false);
        // The sound itself is captured, so the timer does not depend on what `correctAction` is 4
        // s later.
        auto name = _game.correctAction().audio;
        _game.delays().after(kNameInFilm, owner, [name] { name->play(); });
    }
    auto sentence = _game.correctAction().audio2;
    _game.delays().after(kSentenceAfter, owner, [this, sentence] { playSentence(sentence); });
    sentence->setListener(&_game);
}

void RoundsGame::playSentence(const base::Ref<velbric::assets::Audio>& audio)
{
    if (audio && _game.tutorial() == Game::TUTORIAL_NONE) {
        shared::stopMedia(shared::media::kVoices);
        audio->play();
    }
}

void RoundsGame::showTutorial()
{
    _game.setCorrectAction(&_game.dataRound(4).front());
    showQuestionImage(true, true);
}

void RoundsGame::showQuestionImage(bool playVideoAfter, bool isTutorial)
{
    shared::stopMedia(shared::media::kVoices);
    _game.correctAction().audio->play();
    // A fade begun by `hideQuestionImage` would go on lowering the alpha that is set to 1 below.
    tween::juggler().killTweensOf(_questionsImageContainer.get());
    _questionsImageContainer->removeNodes(true);
    _questionsImageContainer->setAlpha(1);
    auto card = base::make<velbric::ui::AnimationNode>(_game.correctAction().question->duplicateAnimation());
    card->setAlign(kAlignCentre);
    card->setScale(0);
    card->setTouchable(false);
    _questionsImageContainer->addNode(card);
    tween::to(card, kCardGrow, {.scale = kCardScale});
    auto* owner = &_game.gameNode();
    if (!playVideoAfter) {
        _game.clouds().create(true);
        _game.delays().after(kCardShownAgain, owner, [this] { hideQuestionImage(false, false); });
    } else {
        _game.delays().after(kCardShown, owner, [this, isTutorial] { hideQuestionImage(true, isTutorial); });
    }
}

void RoundsGame::hideQuestionImage(bool playVideoAfter, bool isTutorial)
{
    // The film starts while the card is still fading, not after it.
    tween::to(_questionsImageContainer, kCardFade, {.alpha = 0});
    if (playVideoAfter) {
        playVideo(isTutorial);
    }
}

void RoundsGame::playVideo(bool isTutorial)
{
    auto* owner = &_game.gameNode();
    if (_animationFirstFrame) {
        _animationFirstFrame->setX(0);
        auto still = _animationFirstFrame;
        // The member is cleared at once and the timer keeps the reference, so a later `playVideo`
        // does not handle the same still twice.
        _animationFirstFrame = nullptr;
        _game.delays().after(kStillKept, owner, [still] { still->removeFromParent(true); });
    }
    _game.delays().after(kZoneAfter, owner, [this] { _game.dropZone().showZone("white"); });
    _game.playSection("enter", *_game.correctAction().video);
    _game.gameNode().setTouchable(true);
    _game.clouds().setTutorial(isTutorial);
    _game.clouds().create(true);
}

void RoundsGame::upRound()
{
    // The question number returns to 0 now, but the round number rises only in `showPayOff`, once
    // the holder has faded out.
    _game.setQuestion(0);
    auto& holder = _game.videoContainer();
    auto* owner = &_game.gameNode();
    tween::to(&holder, kFade, {.alpha = 0}).onComplete(owner, [this, &holder] {
        showPayOff();
        tween::to(&holder, kFade, {.alpha = 1}).delay(kFadeBackAfter - kFade);  // back from 1 s to 1.5 s
    });
}

void RoundsGame::showPayOff()
{
    const int n = velbric::math::MathUtil::random(1, kPayoffs);
    _game.playSection("payoff" + std::to_string(n), *_game.data().video_payoff());
    _game.setRound(_game.round() + 1);
}

}  // namespace units::unit5::game
