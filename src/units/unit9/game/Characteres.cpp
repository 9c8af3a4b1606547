/*
 * Places the train and its friends and answers what stands at a given x. Cart and friend positions
 * are offsets from the train's middle, so moving the one train node carries them all, and every
 * lookup adds the train's x to an offset. The friends' animations follow from the moves through
 * walk, which a break switches off until its delay has run out.
 */
#include "units/unit9/game/Characteres.h"

#include <algorithm>
#include <cmath>

#include "units/shared/game/Delays.h"
#include "units/unit9/game/GameData.h"
#include "velbric/assets/Audio.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit9::game {

namespace {

constexpr float kMippoBehind = 150;  // from the last cart's middle
constexpr float kDrakkoAhead = 140;  // from the first cart's middle
constexpr float kFriendReach = 60;
constexpr float kCaughtScale = 0.6F;
constexpr float kCaughtPitch = 34;  // between two solids in a cart
constexpr int kCaughtRow = 3;

}  // namespace

// Finds the fixed nodes once; the carts are looked up by tag when needed. iddle comes last because
// it uses both friends' sequences.
Characteres::Characteres(velbric::core::NodeGroup& train, shared::game::Delays& delays, Sounds sounds)
    : _train(&train),
      _mippoGroup(train.byId<velbric::core::NodeGroup>("mippogroup")),
      _drakkoGroup(train.byId<velbric::core::NodeGroup>("drakkogroup")),
      _wagons(train.byId<velbric::core::NodeGroup>("wagons")),
      _mippo(_mippoGroup->byId<velbric::ui::SequenceNode>("mippo")),
      _drakko(_drakkoGroup->byId<velbric::ui::SequenceNode>("drakko")),
      _delays(delays),
      _sounds(std::move(sounds))
{
    iddle();
}

// Centres the row on 0: three carts stand at -200, 0 and 200, two at -100 and 100, one at 0.
float Characteres::offset(int index, int n)
{
    return (static_cast<float>(index) - static_cast<float>(n - 1) / 2) * kCartPitch;
}

// The least x puts the last cart at the first machine, the greatest puts the first cart at the
// last machine. One cart gives 212 to 812, three give 12 to 1012.
std::pair<float, float> Characteres::limits(int n)
{
    return {kMachines[0] - offset(n - 1, n), kMachines[2] - offset(0, n)};
}

void Characteres::putNumWagons(int n)
{
    _carts = std::clamp(n, 1, 3);
    for (int i = 0; i < 3; ++i) {
        auto c = cart("wagon_" + std::to_string(i + 1));
        c->setVisible(i < _carts);
        c->setX(offset(i, _carts));
    }
    _mippoGroup->setX(offset(0, _carts) - kMippoBehind);
    _drakkoGroup->setX(offset(_carts - 1, _carts) + kDrakkoAhead);
    // The limits depend on the number of carts, so the train's present place is clamped again;
    // with fewer carts the range is narrower.
    moveTo(x());
}

base::Ref<velbric::core::NodeGroup> Characteres::cart(const std::string& tag) const
{
    return _wagons->byId<velbric::core::NodeGroup>(tag);
}

std::string Characteres::cartAt(float x) const
{
    for (int i = 0; i < _carts; ++i) {
        // Carts are 200 apart and the reach is 70 to each side, so no x can belong to two of them.
        if (std::abs(this->x() + offset(i, _carts) - x) <= kReach) {
            return "wagon_" + std::to_string(i + 1);
        }
    }
    return {};
}

bool Characteres::friendAt(float x) const
{
    return std::abs(this->x() + _mippoGroup->x() - x) <= kFriendReach ||
           std::abs(this->x() + _drakkoGroup->x() - x) <= kFriendReach;
}

void Characteres::moveTo(float x)
{
    const auto [least, most] = limits(_carts);
    const float to = std::clamp(x, least, most);
    // Compared after clamping, so a finger pulling beyond a limit doesn't start a walk on a train
    // that stays put.
    if (to > _train->x()) {
        moveRight();
    } else if (to < _train->x()) {
        moveLeft();
    }
    _train->setX(to);
}

// Sets a state only when it differs, so that the many small moves of a drag don't start the walk
// over each time. During a break it does nothing, and the sitting pose holds even if the train is
// moved.
void Characteres::walk(int mippo, int drakko)
{
    if (_resting) {
        return;
    }
    if (_mippo->stateIndex() != mippo) {
        _mippo->setState(mippo, -1);
    }
    if (_drakko->stateIndex() != drakko) {
        _drakko->setState(drakko, -1);
    }
}

void Characteres::iddle()
{
    walk(GameData::SEQUENCE_MIPPO_STATE_WATING, GameData::SEQUENCE_DRAKKO_STATE_WAITING);
}

void Characteres::moveRight()
{
    walk(GameData::SEQUENCE_MIPPO_STATE_MIPPO_MOVE_RIGHT, GameData::SEQUENCE_DRAKKO_STATE_DRAKKO_MOVE_RIGHT);
}

void Characteres::moveLeft()
{
    walk(GameData::SEQUENCE_MIPPO_STATE_MIPPO_MOVE_LEFT, GameData::SEQUENCE_DRAKKO_STATE_DRAKKO_MOVE_LEFT);
}

void Characteres::goodPiece(const std::string& tag, const velbric::core::Node& piece)
{
    auto c = cart(tag);
    auto cont = c ? c->byId<velbric::core::NodeGroup>("cont") : nullptr;
    if (!cont) {
        return;
    }
    auto copy = piece.duplicate();
    // Counted before the copy is added, so it is the copy's own index. Rows hold three, at x -34,
    // 0 and 34, and each row lies 20.4 higher: index 4 goes to 0, -20.4.
    const int n = cont->nodeCount();
    copy->setVisible(true);
    copy->setAlpha(1);
    copy->setScaleX(piece.scaleX() * kCaughtScale);
    copy->setScaleY(piece.scaleY() * kCaughtScale);
    copy->setPosition(static_cast<float>(n % kCaughtRow - 1) * kCaughtPitch,
                      -static_cast<float>(n / kCaughtRow) * kCaughtPitch * 0.6F);
    cont->addNode(copy);
}

void Characteres::badPiece(const std::string& tag)
{
    if (auto c = cart(tag)) {
        if (auto trash = c->getNodeById("trash")) {
            trash->setVisible(true);
        }
    }
}

void Characteres::cleanContainers()
{
    for (int i = 1; i <= 3; ++i) {
        auto c = cart("wagon_" + std::to_string(i));
        if (auto cont = c->byId<velbric::core::NodeGroup>("cont")) {
            cont->removeNodes(true);
        }
        if (auto trash = c->getNodeById("trash")) {
            trash->setVisible(false);
        }
    }
}

// The sitting states are set directly because walk refuses while _resting is true. For the same
// reason the flag is cleared before iddle at the end, and done runs last, with the friends already
// standing.
void Characteres::goBreak(double seconds, std::function<void()> done)
{
    iddle();
    _resting = true;
    _mippo->setState(GameData::SEQUENCE_MIPPO_STATE_BREAK, -1);
    _drakko->setState(GameData::SEQUENCE_DRAKKO_STATE_BREAK, -1);
    _delays.after(seconds, _train.get(), [this, done = std::move(done)] {
        _resting = false;
        iddle();
        if (done) {
            done();
        }
    });
}

std::string Characteres::friendOf(const velbric::core::Node& node) const
{
    // Climbs from the touched node to the root, so a hit on any part inside a friend's group
    // counts; a node outside both gives an empty string.
    for (const velbric::core::Node* n = &node; n != nullptr; n = n->parent()) {
        if (n == _mippoGroup.get()) {
            return "mippo";
        }
        if (n == _drakkoGroup.get()) {
            return "drakko";
        }
    }
    return {};
}

void Characteres::touchPiece(const std::string& name)
{
    if (name == "mippo") {
        _sounds.giggle->play();
    } else if (name == "drakko") {
        _sounds.quack->play();
    }
}

}  // namespace units::unit9::game
