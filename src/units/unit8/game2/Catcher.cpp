/*
 * Plays one friend's part in a round by setting states of its sequence, sliding its own x inside
 * the character group and calling the scene back when a walk is over. An arrival leads to the
 * tutorial or to `startNewRound`, and a finished walk out leads to `endMovementCharacter`. `init`
 * must come first, since walks and reactions go through the `_game` pointer it sets. `_standing`
 * decides whether an announcement shows at once or waits, and `_walking` which state a reaction
 * falls back to.
 */
#include "units/unit8/game2/Catcher.h"

#include <cmath>

#include "tween/Juggler.h"
#include "units/shared/RequiredChild.h"
#include "units/unit8/game2/Game_2.h"
#include "units/unit8/game2/Tutorial.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit8::game2 {

using velbric::ui::AnimationNode;

namespace {

constexpr float kOffStage = 220;  // beyond the screen's edge, in design units
constexpr double kBubblePop = 0.4;
constexpr float kBubbleShape = 0.42F;

}  // namespace

velbric::ui::SequenceNode& Catcher::body() const
{
    return *shared::requiredChild<velbric::ui::SequenceNode>(const_cast<Catcher&>(*this), "body", "Catcher");
}

velbric::core::NodeGroup& Catcher::bubble() const
{
    return *shared::requiredChild<velbric::core::NodeGroup>(const_cast<Catcher&>(*this), "bubble", "Catcher");
}

velbric::core::Node* Catcher::colision() const
{
    return getNodeById("colision").get();
}

void Catcher::play(int state)
{
    if (state >= 0) {
        body().setState(state, -1);
    }
}

void Catcher::init(Game_2& game, int /*level*/)
{
    _game = &game;
    _standing = false;
    _walking = false;
    _pending = false;
    setX(0);
    bubble().setVisible(false);
    play(look().waiting);
}

void Catcher::moveIntoScene(bool first)
{
    _standing = false;
    _walking = false;
    const float groupX = parent() != nullptr ? parent()->x() : Game_2::kMiddle;
    // The node's x counts from the group, so the group's x is taken off: with the group at 700 the
    // friend starts at -920, which is -220 on the stage.
    setX(-(groupX + kOffStage));
    body().setScaleX(1);
    auto bucket = getNodeById("bucket");
    const bool fetches = first && look().pickUp >= 0;
    bucket->setVisible(!fetches);
    play(look().arrive);
    // A later friend walks for 3 + 2 = 5 s, matching the 1 s delay and 4 s slide of the group in
    // `endMovementCharacter`, so both come to rest together.
    const double seconds = first ? kWalkIn : kWalkIn + 2;  // the scene brings the group in meanwhile
    tween::to(this, seconds, {.x = 0}).ease(tween::ease::linear).onComplete(this, [this, fetches, first] {
        if (!fetches) {
            arrived(first);
            return;
        }
        play(look().pickUp);
        _game->delays().after(kPickUp, this, [this, first] {
            getNodeById("bucket")->setVisible(true);
            arrived(first);
        });
    });
}

void Catcher::arrived(bool first)
{
    _standing = true;
    play(look().waiting);
    if (first && _game->tutorialRuns()) {
        if (auto* tutorial = _game->gameLayout().tutorial().get()) {
            tutorial->drakkoReady();
        }
        return;
    }
    if (_pending) {
        present();
    }
    // A tutorial skipped while Drakko was still on his way has started the round already.
    if (!first || _game->roundsStarted() == 0) {
        _game->startNewRound();
    }
}

void Catcher::showObjects(const std::string& tag, base::Ref<velbric::assets::Audio> line)
{
    _target = tag;
    _line = std::move(line);
    _pending = true;
    // Until the friend stands, `_pending` keeps the announcement for `arrived`; a second call
    // before then replaces the first.
    if (_standing) {
        present();
    }
}

void Catcher::present()
{
    _pending = false;
    presentBubble();
    if (_line) {
        _line->play();
    }
}

void Catcher::presentBubble()
{
    // Without a picture for the tag the bubble stays as it was, while `present` still plays the
    // line.
    auto* picture = _game->pictureOf(_target);
    auto shape = base::cast<AnimationNode>(bubble().getNodeById("bubble_shape"));
    if (picture == nullptr || picture->animation() == nullptr || !shape) {
        return;
    }
    shape->setAnimation(picture->animation()->duplicateAnimation());
    shape->setColor(picture->color());
    shape->setScaleX(picture->scaleX() * kBubbleShape);
    shape->setScaleY(picture->scaleY() * kBubbleShape);
    shape->setRotation(picture->rotation());
    auto& b = bubble();
    b.setVisible(true);
    b.setScale(0);
    tween::to(&b, kBubblePop, {.scale = 1}).ease(tween::ease::backOut());
}

void Catcher::move(const std::string& direction)
{
    _walking = true;
    body().setScaleX(direction == "Left" ? -1 : 1);
    play(look().walking);
}

void Catcher::stop()
{
    _walking = false;
    settle();
}

void Catcher::settle()
{
    play(_walking ? look().walking : look().idle);
}

void Catcher::statusPiece(const std::string& type)
{
    // Each reaction takes a number, and its end counts only if no later one came: with catches at
    // 0 s and 0.4 s, the call at 0.6 s finds 1 against 2 and does nothing, and the one at 1 s
    // settles.
    const int reaction = ++_reaction;
    const bool wrong = type == "error";
    if (_walking) {
        play(wrong ? look().walkingError : look().walkingSuccess);
    } else {
        play(wrong ? look().fail : look().success);
    }
    _game->delays().after(kReaction, this, [this, reaction] {
        if (reaction == _reaction) {
            settle();
        }
    });
}

void Catcher::moveOutScene()
{
    _standing = false;
    _walking = false;
    // Makes a running reaction's end stale, so `settle` cannot cut into the walk out.
    ++_reaction;
    bubble().setVisible(false);
    body().setScaleX(1);
    play(look().walking);
    const float groupX = parent() != nullptr ? parent()->x() : Game_2::kMiddle;
    // Wherever the group stands, this ends at 1244 on the stage.
    tween::to(this, kWalkOut, {.x = 1024 - groupX + kOffStage}).ease(tween::ease::linear).onComplete(this, [this] {
        setVisible(false);
        setX(0);
        _game->endMovementCharacter();
    });
}

void Catcher::goIdleBucket()
{
    play(look().ready);
}

void Catcher::goCelebrateEnd()
{
    ++_reaction;
    _walking = false;
    bubble().setVisible(false);
    play(look().celebrate);
}

void Catcher::initWlakingTutorial()
{
    getNodeById("bucket")->setVisible(true);
    _standing = true;
    play(look().waiting);
}

void Catcher::endAnimacionInto()
{
    if (_standing && look().amazed >= 0) {
        play(look().amazed);
        // Amazement lasts 1.2 s, less than the 2.2 s a new round waits, so `waiting` is back
        // before `goIdleBucket` is called.
        _game->delays().after(kReaction * 2, this, [this] { play(look().waiting); });
    }
    _game->startNewRound();
}

}  // namespace units::unit8::game2
