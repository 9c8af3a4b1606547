#pragma once

#include <functional>

#include "base/Ref.h"
#include "units/shared/game/VoiceRotation.h"

namespace velbric::core {
class NodeGroup;
}
namespace units::shared::game {
class LevelSelection;
}

namespace units::shared::quiz {

class Quiz;

/// The screen before every level: the quiz's music, the "levelselector" layout with the home
/// button (and the tuning panel's button in a debug build), and its spoken invitation. A pick
/// sets the quiz's level, fades the screen out and starts the level. Owned by the quiz for its
/// whole life; `close` forgets the screen when the quiz clears the stage.
class LevelScreen {
public:
    /// `start` begins the level once the screen has faded out.
    LevelScreen(Quiz& quiz, std::function<void()> start);
    ~LevelScreen();

    void show();
    /// `choice` is the button's number: levels 1 to 3, 4 for two players.
    void pick(int choice);
    void close();

    /// From `show` until a pick: the screen's own buttons (home, tuning) answer.
    [[nodiscard]] bool showing() const { return _showing; }
    /// The invitation has been spoken: the level buttons answer.
    [[nodiscard]] bool ready() const;

private:
    Quiz& _quiz;
    std::function<void()> _start;
    base::Ref<velbric::core::NodeGroup> _selector;
    base::Ref<game::LevelSelection> _selection;
    game::VoiceRotation _prompts;
    bool _showing = false;
};

}  // namespace units::shared::quiz
