/*
 * Builds the row of stars from copies of one template star in the game layout and lights them by
 * position. `updateStarCounter` has to run for the current round before `animateCorrectStar` finds
 * a star to light.
 */
#include "units/unit5/game/StarsCounter.h"

#include "tween/Juggler.h"
#include "units/unit5/game/Game.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/NodeGroup.h"

namespace units::unit5::game {

using velbric::core::Node;
using velbric::core::NodeGroup;

namespace {

constexpr float kRowY = 50;
constexpr float kGap = 80;
constexpr float kCentre = 512;

}  // namespace

StarsCounter::StarsCounter(Game& game)
    : _game(game),
      _starsContainer(base::cast<NodeGroup>(game.gameNode().getNodeByTag("star_container"))),
      _star(base::cast<NodeGroup>(game.gameNode().getNodeByTag("star")))
{
}

void StarsCounter::updateStarCounter()
{
    _starsContainer->removeNodes(true);
    const auto n = static_cast<int>(_game.dataRound(_game.round()).size());
    // Centres a row of 3 or 4, the sizes the rounds have: 4 stars start at 512 - 80 - 40 = 392 and
    // end at 632, 3 start at 432 and end at 592. Another count needs another formula.
    float x = kCentre - kGap - (n % 2 == 0 ? kGap / 2 : 0);
    for (int i = 0; i < n; ++i) {
        auto star = _star->duplicate();
        star->setPosition(x, kRowY);
        _starsContainer->addNode(star);
        x += kGap;
    }
}

void StarsCounter::animateCorrectStar(int correct)
{
    // A number outside 1 to the row's length is ignored, sound included.
    if (correct < 1 || correct > _starsContainer->nodeCount()) {
        return;
    }
    auto& star = dynamic_cast<NodeGroup&>(_starsContainer->getNodeAt(correct - 1));
    tween::to(&star.getNodeAt(0), 1, {.alpha = 0});
    tween::to(&star.getNodeAt(1), 1, {.alpha = 1});
    tween::to(&star, 0.8, {.rotation = 360});
    // Out in 0.4 s and back in 0.4 s, so the pulse ends with the 0.8 s turn.
    tween::to(&star, 0.4, {.scale = 1.5}).yoyo().repeat(1);
    _game.data().audio_sfx_game_estrella()->play();
}

void StarsCounter::hide()
{
    tween::to(_starsContainer, 0.3, {.alpha = 0});
}

base::Ref<NodeGroup> StarsCounter::litStar() const
{
    auto star = base::cast<NodeGroup>(_star->duplicate());
    star->getNodeAt(0).setAlpha(0);
    star->getNodeAt(1).setAlpha(1);
    return star;
}

}  // namespace units::unit5::game
