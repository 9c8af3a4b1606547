#pragma once

#include <functional>
#include <memory>

#include "units/shared/game/GameFlow.h"

namespace units::shared::quiz {

class Quiz;

/// The screen before every level: the quiz's music, the "levelselector" layout with the home
/// button (and the tuning panel's button in a debug build), and its spoken invitation, on the
/// kit's game flow. A pick sets the quiz's level, fades the screen out and starts the level.
/// Owned by the quiz for its whole life.
class LevelScreen {
public:
    /// `start` begins the level once the screen has faded out, and makes its play.
    LevelScreen(Quiz& quiz, std::function<std::unique_ptr<game::Level>()> start);

    void show();
    /// A touched button: whether it is one of the screen's level buttons, whose level (1 to 3,
    /// 4 for two players) it picks once the invitation has been spoken.
    bool press(const velbric::core::Node& button);
    /// Back from a level: the quiz clears the stage and the screen comes back.
    void back();
    /// Play starts again within the level: `level` takes the place of the play so far. Whether
    /// it did (a level plays).
    bool restart(std::unique_ptr<game::Level> level);
    /// The home button of the screen: the quiz fades out, clears and leaves.
    void home();
    /// The level is over: the tally, then the screen again.
    void end(game::EndScreen& tally);

    /// From `show` until a pick: the screen's own buttons (home, tuning) answer.
    [[nodiscard]] bool showing() const;
    /// The invitation has been spoken: the level buttons answer.
    [[nodiscard]] bool ready() const;

private:
    game::GameFlow& flow();
    game::GameFlow::Selector makeSelector();
    void picked(int choice);

    Quiz& _quiz;
    std::function<std::unique_ptr<game::Level>()> _start;
    std::unique_ptr<game::GameFlow> _flow;  // Made at the first show: the quiz's row is read then.
};

}  // namespace units::shared::quiz
