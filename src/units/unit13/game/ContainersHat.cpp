/*
 * Builds a round's hats by copying template nodes, lays them out on one or two planks and counts
 * them in and out. init sets _flying and starts the flights, and landed starts the game's timer
 * when that count reaches zero. reset does the same with _leaving for the hats that are worn, then
 * reports the end of the transition. The hats live in _hats until the next init or the destructor
 * disposes of them.
 */
#include "units/unit13/game/ContainersHat.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tween/Juggler.h"
#include "units/unit13/game/Characteres.h"
#include "units/unit13/game/Hat.h"
#include "units/unit13/game/RoundsTable.h"
#include "units/unit13/game/TheGame.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/math/MathUtil.h"

namespace units::unit13::game {

using velbric::core::Node;
using velbric::core::NodeGroup;

namespace {

constexpr int kPerPlank = 11;
constexpr float kShelfLeft = 60;
constexpr float kShelfWidth = 904;
constexpr float kWidestStep = 104;
constexpr double kFlight = 0.7;          // seconds of one hat's flight onto the shelf
constexpr double kFlightStagger = 0.05;  // between two hats' starts
constexpr float kFlightStartY = -90;
constexpr double kLeave = 0.4;  // as the friends leave
constexpr double kLeaveAfter = 2;
constexpr float kBelowStage = 222;

}  // namespace

ContainersHat::ContainersHat(TheGame& game, NodeGroup& tray, NodeGroup& kinds) : _game(game), _tray(tray), _kinds(kinds)
{
}

ContainersHat::~ContainersHat()
{
    clear();
}

void ContainersHat::clear()
{
    for (auto& hat : _hats) {
        hat->dispose();
    }
    _hats.clear();
}

Hat* ContainersHat::hatOf(const velbric::core::Node* node) const
{
    for (const auto& hat : _hats) {
        if (hat->shows(node)) {
            return hat.get();
        }
    }
    return nullptr;
}

void ContainersHat::init(const RoundTable& round)
{
    clear();
    setTouchable(false);
    // Seats with 2 and 3 hats give 0, 0, 1, 1, 1 before shuffling, so each seat keeps its number
    // of hats and only the order is random.
    std::vector<int> order;  // seat of each hat, shuffled
    for (int seat = 0; seat < round.friends; ++seat) {
        for (int i = 0; i < round.seats[static_cast<std::size_t>(seat)].hats; ++i) {
            order.push_back(seat);
        }
    }
    order = velbric::math::MathUtil::randomizeArray(order);
    const int total = static_cast<int>(order.size());
    const int planks = total > kPerPlank ? 2 : 1;
    // 13 hats put 7 on the upper plank and 6 on the lower; 11 or fewer leave the upper one empty.
    const int upper = planks == 2 ? (total + 1) / 2 : 0;  // the rest go on the lower plank
    _flying = total;
    for (int i = 0; i < total; ++i) {
        const Seat& seat = round.seats[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
        auto kind = base::cast<NodeGroup>(_kinds.getNodeById(std::string(seat.hat)));
        // The template stays in _kinds, so several hats can be copied from one kind. The tag set
        // on the copy is what Hat::owner returns and what drops are compared with.
        auto node = base::cast<NodeGroup>(kind->duplicate());
        node->setTag(seat.tag);
        node->setVisible(true);
        node->setTouchable(false);
        _tray.addNode(node);
        auto hat = base::make<Hat>(node, std::string(seat.hat));
        const bool onUpper = i < upper;
        const int inPlank = onUpper ? upper : total - upper;
        const int place = onUpper ? i : i - upper;
        // Hats are centred on x 512 and close up only when they must. Seven would have 129 units
        // each, so the step is capped at 104 and they run from 200 to 824; eleven get about 82
        // each.
        const float step = std::min(kWidestStep, kShelfWidth / static_cast<float>(inPlank));
        const float x =
            kShelfLeft + kShelfWidth / 2 + (static_cast<float>(place) - (static_cast<float>(inPlank) - 1) / 2) * step;
        // Raises the centre by half the plain picture's height so that its bottom edge rests on
        // the plank; the glowing twin is not measured.
        const float y =
            (onUpper ? kUpperPlank : kLowerPlank) - node->getNodeById("hat")->getBounds(node.get()).height / 2;
        hat->setShelf(x, y);
        const float from = x + static_cast<float>(velbric::math::MathUtil::randomNumber(-160, 160));
        node->setPosition(from, kFlightStartY);
        tween::to(node, kFlight)
            .path({.points = {{(from + x) / 2, y - 180}, {x, y}}, .kind = tween::PathKind::Soft, .curviness = 1})
            .ease(tween::ease::quadOut)
            .delay(kFlightStagger * i)
            .onComplete(&_game.owner(), [this] { landed(); });
        _hats.push_back(std::move(hat));
    }
}

void ContainersHat::landed()
{
    if (--_flying == 0) {
        _game.playTimer();
    }
}

// Placed hats stay untouchable even when the tray opens, so a worn hat cannot be dragged off
// again.
void ContainersHat::setTouchable(bool touchable)
{
    _touchable = touchable;
    for (const auto& hat : _hats) {
        hat->node().setTouchable(touchable && hat->getStatus());
    }
}

void ContainersHat::moveHatsCount()
{
    setTouchable(false);
}

// Only switches the pictures back to plain; no hat is moved here.
void ContainersHat::recolocatedHats()
{
    for (const auto& hat : _hats) {
        hat->lift(false);
    }
}

void ContainersHat::reset()
{
    setTouchable(false);
    _leaving = 0;
    for (const auto& hat : _hats) {
        if (hat->getStatus()) {
            continue;  // Still on the shelf: the next round's tray replaces it.
        }
        ++_leaving;
        auto& node = hat->node();
        // The sink of 222 equals the friends' way from 768 down to 990, and the delay uses the
        // same 1/7 s per seat, so a hat moves together with its wearer. The delay also means that
        // _leaving is fully counted before a completion can lower it.
        tween::to(hat->nodeRef(), kLeave, {.y = node.y() + kBelowStage, .alpha = 0})
            .ease(tween::ease::cubicOut)
            .delay(kLeaveAfter + hat->wearer() / 7.0)
            .onComplete(&_game.owner(), [this] {
                if (--_leaving == 0) {
                    _game.endTransitions();
                }
            });
    }
    // With no worn hat there is no tween to report the end, so a plain wait of 2.4 s does it.
    if (_leaving == 0) {
        _game.delays().after(kLeaveAfter + kLeave, &_game.owner(), [this] { _game.endTransitions(); });
    }
}

}  // namespace units::unit13::game
