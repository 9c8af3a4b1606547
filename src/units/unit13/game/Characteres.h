#pragma once

#include <string>
#include <vector>

#include "base/Ref.h"

namespace velbric::core {
class Node;
class NodeGroup;
}  // namespace velbric::core
namespace velbric::ui {
class AnimationNode;
}

namespace units::unit13::game {

class CharacterSecuence;
class Hat;
class TheGame;
struct RoundTable;

/// The characters row: the round's two to four friends, who come up from below the stage, take
/// the hats dropped on them (their own, with a smile; any other with a sad look, and it is not
/// placed), ask the question once all wear all their hats, serve as answer buttons, judge the
/// answer with one retry, and end the round dancing under confetti or sad, before they leave.
/// Owned by the round controller; its nodes are the children of the screen's "characteres".
class Characteres {
public:
    Characteres(TheGame& game, velbric::core::NodeGroup& row);
    ~Characteres();
    Characteres(const Characteres&) = delete;
    Characteres& operator=(const Characteres&) = delete;

    /// Brings in the friends of `round`.
    void init(const RoundTable& round);
    /// A hat was dropped: onto its own friend (or that friend's stack) it is placed; a friend it
    /// does not belong to looks sad.
    void moveHats(Hat& hat);
    /// The hats placed in this round.
    void pushHatArray(const base::Ref<Hat>& hat);
    /// Help: every free hat of the leftmost friend goes onto it.
    void pushHelp(const std::vector<base::Ref<Hat>>& hats);
    /// The answers open; with `friendsTap` the friends become answer buttons (a question answered
    /// by tapping one: in a yes-or-no question a tapped friend is no answer).
    void enabledButtons(bool friendsTap);
    void disabledButton();
    /// A friend's node was tapped; true when it was one of the round's friends.
    bool tapped(const velbric::core::Node& node);
    /// A yes or no, while the answers are open.
    void pushHat(const std::string& word);
    /// The round's end: dancing or sadness, then the friends leave.
    void resetGame(bool right);

    [[nodiscard]] const std::vector<base::Ref<CharacterSecuence>>& active() const { return _active; }
    [[nodiscard]] CharacterSecuence* find(const std::string& id) const;
    [[nodiscard]] bool answering() const { return _button; }
    [[nodiscard]] int wrongAnswers() const { return _numQuestionsFail; }

    /// Where the friends wait, below the stage, and where their feet stand on it.
    static constexpr float kHiddenY = 990;
    static constexpr float kFloorY = 768;

private:
    void place(Hat& hat, CharacterSecuence& friendNode, int seat, double seconds);
    bool chekHats(Hat& hat, CharacterSecuence& friendNode, int seat);
    void chekCharacters();
    void testHat(const std::string& word);
    void endRound(bool right);
    void endTransition();

    TheGame& _game;
    velbric::core::NodeGroup& _row;
    std::vector<base::Ref<CharacterSecuence>> _all;
    std::vector<base::Ref<CharacterSecuence>> _active;
    std::vector<base::Ref<Hat>> _hatsInCharacter;
    std::vector<base::Ref<velbric::ui::AnimationNode>> _confetis;
    std::string _answer;
    int _numQuestionsFail = 0;
    bool _button = false;
    unsigned _wait = 0;  // the pending wait before the question
};

}  // namespace units::unit13::game
