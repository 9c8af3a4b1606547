#pragma once

#include "base/Ref.h"

namespace velbric::core {
class NodeGroup;
}
namespace velbric::ui {
class AnimationNode;
}
namespace velbric::assets {
class Audio;
}

namespace units::unit5::game {

class Game;

/// Leads the game from question to question. Levels 1 and 2 show the situation card with Mippo's
/// name for the friendly thing, then the film; level 3 the film at once, the name 4 s into it.
/// The narrator's question follows 5 s after the presentation. Each later question slides in from
/// the right on its film's first frame; after a round's last question a payoff film plays and the
/// next round begins. Made by the game at each game start; its timed steps are bound to the game
/// layout, so they go with the game that made them.
class RoundsGame {
public:
    explicit RoundsGame(Game& game);

    /// The next question of the round, or the round's end.
    void startRound();
    /// The tutorial's question ("comfort"): its card, then its film and the tutorial's clouds.
    void showTutorial();
    /// The card again; `playVideoAfter` false is the question posed again after five wrong drops:
    /// a fresh set of clouds at once and the card gone after 4 s, the film left as it is.
    void showQuestionImage(bool playVideoAfter = true, bool isTutorial = false);

    [[nodiscard]] velbric::core::NodeGroup& questionsImageContainer() const { return *_questionsImageContainer; }

private:
    void checkVideoOrImageQuestion(bool remove);
    void playSentence(const base::Ref<velbric::assets::Audio>& audio);
    void hideQuestionImage(bool playVideoAfter, bool isTutorial);
    void playVideo(bool isTutorial);
    void upRound();
    void showPayOff();

    Game& _game;
    base::Ref<velbric::core::NodeGroup> _questionsImageContainer;
    base::Ref<velbric::ui::AnimationNode> _animationFirstFrame;
    bool _isFirstQuestion = true;
};

}  // namespace units::unit5::game
