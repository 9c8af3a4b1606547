/*
 * Runs a round from the friends' side. init seats the friends in _active, moveHats and pushHelp
 * hand hats to them through place, and chekCharacters starts the question once all of them report
 * themselves complete. Answers come in by tapped or pushHat, both gated by _button, and meet in
 * testHat, which allows a second try or ends the round through the game. resetGame then shows the
 * result and sends the friends down, and endTransition hides them and reports back. _active is in
 * seat order from the left, and its index is the seat number given to hats.
 */
#include "units/unit13/game/Characteres.h"

#include <algorithm>

#include "tween/Juggler.h"
#include "units/shared/UnitScene.h"
#include "units/unit13/game/CharacterSecuence.h"
#include "units/unit13/game/ContainersHat.h"
#include "units/unit13/game/Hat.h"
#include "units/unit13/game/RoundsTable.h"
#include "units/unit13/game/TheGame.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit13::game {

using velbric::core::Node;
using velbric::core::NodeGroup;

namespace {

constexpr float kStage = 1024;
constexpr float kNarrowBand = 600;  // two friends share the middle of the stage
constexpr double kComeIn = 0.4;
constexpr double kStagger = 1.0 / 7;
constexpr double kLeaveAfter = 2;
constexpr double kQuestionAfter = 0.8;  // from the last hat to the question
constexpr double kToStack = 0.15;       // a dropped hat settles onto its stack
constexpr float kConfettiAbove = 120;   // confetti bursts over the friend's head

// Such an answer names no friend, so resetGame treats all active friends alike instead of looking
// for one id.
bool yesOrNo(const std::string& answer)
{
    return answer == "yes" || answer == "no";
}

}  // namespace

Characteres::Characteres(TheGame& game, NodeGroup& row) : _game(game), _row(row)
{
    // The wrappers are made once for the row's sequence nodes; init picks from them by id, so
    // starting a round creates no friends.
    for (const auto& node : row.getNodesByClass<velbric::ui::SequenceNode>()) {
        _all.push_back(base::make<CharacterSecuence>(base::cast<velbric::ui::SequenceNode>(node)));
    }
    // The order matters: resetGame uses index 0 for a single celebrating friend, and 0 and 1 when
    // friends celebrate together.
    for (const char* id : {"confeti", "confeti_01"}) {
        _confetis.push_back(base::cast<velbric::ui::AnimationNode>(row.getNodeById(id)));
    }
}

Characteres::~Characteres()
{
    for (auto& friendNode : _all) {
        friendNode->dispose();
    }
}

// Searches the whole row, not just the friends of this round, and gives null for an unknown id.
CharacterSecuence* Characteres::find(const std::string& id) const
{
    for (const auto& friendNode : _all) {
        if (friendNode->id() == id) {
            return friendNode.get();
        }
    }
    return nullptr;
}

void Characteres::init(const RoundTable& round)
{
    _confetis[0]->setVisible(false);
    _numQuestionsFail = 0;
    _button = false;
    _answer = std::string(round.answer);
    _active.clear();
    _hatsInCharacter.clear();
    const bool narrow = round.friends < 3;
    const float band = narrow ? kNarrowBand : kStage;
    const float start = narrow ? (kStage - kNarrowBand) / 2 : 0;
    // Each friend stands in the middle of an equal slot. Two friends: the band starts at 212,
    // slots are 300 wide, centres 362 and 662. Four friends: slots of 256 over the full stage,
    // centres 128, 384, 640 and 896.
    const float slot = band / static_cast<float>(round.friends);
    for (int i = 0; i < round.friends; ++i) {
        const Seat& seat = round.seats[static_cast<std::size_t>(i)];
        auto it = std::ranges::find_if(_all, [&](const auto& f) { return f->id() == seat.tag; });
        if (it == _all.end()) {
            throw std::out_of_range("Characteres.init(): no such friend - " + std::string(seat.tag));
        }
        auto& friendNode = *it;
        auto& node = friendNode->node();
        friendNode->reset();
        node.setVisible(true);
        node.setTouchable(false);
        // Must be set before the tween, which rises from wherever the node stands. The delay grows
        // with the seat, so seat 2 starts 2/7 s after seat 0.
        node.setY(kHiddenY);
        node.setX(start + slot * static_cast<float>(i + 1) - slot / 2);
        node.toFront();
        tween::to(&node, kComeIn, {.y = kFloorY}).ease(tween::ease::cubicOut).delay(kStagger * i);
        friendNode->setTotalHats(seat.hats);
        _active.push_back(friendNode);
    }
    // The friends were brought to the front one by one above, so the confetti must follow them to
    // be drawn on top.
    for (auto& confetti : _confetis) {
        confetti->toFront();
    }
}

// The height of the stack is read before setNumHats is called, so the hat lands above those
// already worn. The tray is then searched for the same object because wear and pushHatArray need a
// Ref, while the callers pass a plain reference.
void Characteres::place(Hat& hat, CharacterSecuence& friendNode, int seat, double seconds)
{
    hat.disabledHat(friendNode.node().x(), friendNode.getPositionCharacter(), friendNode.getNumHats(), seat, seconds);
    hat.node().toFront();
    friendNode.setNumHats(1);
    for (const auto& mine : _game.tray().getHats()) {
        if (mine.get() == &hat) {
            friendNode.wear(mine);
            pushHatArray(mine);
        }
    }
}

// Widens the target from the friend's node to the hats already placed: the dropped hat must
// overlap one of its own type and belong to this friend.
bool Characteres::chekHats(Hat& hat, CharacterSecuence& friendNode, int seat)
{
    const auto bounds = hat.node().getBounds(&_row);
    for (const auto& placed : _hatsInCharacter) {
        if (hat.getStatus() && placed.get() != &hat && placed->getType() == hat.getType() &&
            hat.owner() == friendNode.id() && bounds.intersects(placed->node().getBounds(&_row))) {
            place(hat, friendNode, seat, kToStack);
            friendNode.smiling();
            // place may have grown _hatsInCharacter, which can invalidate this loop's iterator, so
            // the loop must not go on after it.
            return true;
        }
    }
    return false;
}

void Characteres::moveHats(Hat& hat)
{
    bool placed = false;
    bool wrong = false;
    for (std::size_t i = 0; i < _active.size(); ++i) {
        auto& friendNode = *_active[i];
        const int seat = static_cast<int>(i);
        // The status is read again for each friend because place clears it: once a friend has
        // taken the hat, those further right no longer react. Both bounds are measured in the
        // row's coordinates so that they can be compared.
        if (hat.getStatus() && hat.node().getBounds(&_row).intersects(friendNode.node().getBounds(&_row))) {
            if (hat.owner() == friendNode.id() && friendNode.getTotalHats() > 0) {
                place(hat, friendNode, seat, kToStack);
                friendNode.smiling();
                placed = true;
            } else if (hat.owner() != friendNode.id()) {
                friendNode.sadCharacter();
                wrong = true;
            }
        }
        if (hat.getStatus() && friendNode.getTotalHats() > 0 && chekHats(hat, friendNode, seat)) {
            placed = true;
        }
    }
    // One drop makes at most one sound. If the hat touched both its owner and another friend, the
    // good sound wins.
    if (placed) {
        _game.soundHatGood();
    } else if (wrong) {
        _game.soundHatError();
    }
    chekCharacters();
}

void Characteres::pushHatArray(const base::Ref<Hat>& hat)
{
    if (std::ranges::find(_hatsInCharacter, hat) == _hatsInCharacter.end()) {
        _hatsInCharacter.push_back(hat);
    }
}

void Characteres::pushHelp(const std::vector<base::Ref<Hat>>& hats)
{
    if (!_active.empty() && _active.front()->getTotalHats() != 0) {
        auto& first = *_active.front();
        for (const auto& hat : hats) {
            if (hat->getStatus() && hat->owner() == first.id()) {
                place(*hat, first, 0, kToStack * 2);
            }
        }
    }
    chekCharacters();
}

void Characteres::chekCharacters()
{
    // all_of is true for an empty list, so without the first test a row with no friends would
    // start a question.
    if (_active.empty() || !std::ranges::all_of(_active, [](const auto& f) { return f->checkCharacter(); })) {
        return;
    }
    // Replacing the earlier wait keeps a single question pending when this check succeeds more
    // than once.
    _game.delays().cancel(_wait);
    _wait = _game.delays().after(kQuestionAfter, &_game.owner(), [this] {
        shared::stopMedia(shared::media::kVoices);
        _game.startQuestion();
    });
}

void Characteres::enabledButtons(bool friendsTap)
{
    _button = true;
    for (auto& friendNode : _active) {
        friendNode->node().setTouchable(friendsTap);
    }
}

void Characteres::disabledButton()
{
    _button = false;
    for (auto& friendNode : _active) {
        friendNode->node().setTouchable(false);
    }
}

// Also returns true while the answers are closed: the tap did hit a friend, it is just not judged.
bool Characteres::tapped(const Node& node)
{
    for (const auto& friendNode : _active) {
        if (&friendNode->node() == &node) {
            if (_button) {
                testHat(friendNode->id());
            }
            return true;
        }
    }
    return false;
}

void Characteres::pushHat(const std::string& word)
{
    if (_button) {
        testHat(word);
    }
}

void Characteres::testHat(const std::string& word)
{
    // Input closes before judging, so one tap gives one answer; enabledButtons must run again
    // before the next. If the answer is "yes", a first "no" sets the count to 1 and calls
    // failQuestion, and a second "no" ends the round as wrong.
    disabledButton();
    _game.disabledHelpButton();
    _game.cancelResolution();  // An answer ends the round once: no time-out may end it again.
    if (word == _answer) {
        endRound(true);
    } else if (_numQuestionsFail == 1) {
        _numQuestionsFail = 0;
        endRound(false);
    } else {
        _numQuestionsFail = 1;
        _game.failQuestion(false);
    }
}

void Characteres::endRound(bool right)
{
    _hatsInCharacter.clear();
    disabledButton();
    _game.resetGame(right, true);
}

void Characteres::resetGame(bool right)
{
    disabledButton();
    const bool both = yesOrNo(_answer);
    for (std::size_t i = 0; i < _active.size(); ++i) {
        auto& friendNode = *_active[i];
        auto& node = friendNode.node();
        if (right && (friendNode.id() == _answer || both)) {
            // min keeps the index within the two confetti nodes, whatever the number of friends.
            auto& confetti = *_confetis[both ? std::min<std::size_t>(i, 1) : 0];
            confetti.setVisible(true);
            confetti.setPosition(node.x(), friendNode.getPositionCharacter() - kConfettiAbove);
            confetti.toFront();
            confetti.seekAndPlay(1);
            friendNode.goCelebrate();
            if (!both) {
                _game.okQuestion();
            }
        } else if (!right && (friendNode.id() == _answer || both)) {
            friendNode.sadCharacter();
        }
        const bool last = i + 1 == _active.size();
        if (last) {
            _game.setTransition(true);
        }
        // Delays grow by 1/7 s per seat with equal durations, so the last friend is also the last
        // to arrive: with four friends at 2 + 3/7 + 0.4, about 2.83 s. That is why its completion
        // alone can end the transition for all.
        auto leave = tween::to(&node, 0.4, {.y = kHiddenY})
                         .ease(tween::ease::cubicOut)
                         .delay(kLeaveAfter + static_cast<double>(i) / 7);
        if (last) {
            leave.onComplete(&_game.owner(), [this] { endTransition(); });
        }
    }
}

void Characteres::endTransition()
{
    for (auto& friendNode : _active) {
        friendNode->reset();
        friendNode->node().setVisible(false);
    }
    _game.endTransitions();
}

}  // namespace units::unit13::game
