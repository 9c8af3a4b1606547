#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Object.h"
#include "base/Ref.h"
#include "units/shared/game/LevelSelection.h"
#include "units/shared/game/VoiceRotation.h"
#include "velbric/assets/Animation.h"

namespace velbric::core {
class NodeGroup;
class SceneData;
}  // namespace velbric::core

namespace units::shared {
class UnitScene;
}

namespace units::shared::game {

class Delays;

/// What a game shows when a level is over (a tally, a payoff, a game-over picture): the flow
/// shows it and, `seconds()` later, returns to the level selection.
class EndScreen {
public:
    virtual ~EndScreen() = default;
    virtual void show() = 0;
    /// Seconds from `show` to the return to the level selection.
    [[nodiscard]] virtual double seconds() const = 0;
};

/// The shape every unit game shares: the level selection, play, an end screen, back to the
/// selection. The back button returns from play to the selection, the home button of the
/// selection leaves for the unit menu. The flow shows the selection (a fresh layout from the game,
/// faded in, with its spoken invitation and prompts), takes the pick (its line, the fade out,
/// the loading screen when asked for), hands the level to the game, and after the end screen or
/// a back clears the stage through the game and shows the selection again.
///
/// Owned by the game for the life of its scene; what it schedules goes on the game's `Delays`
/// and its tweens are bound to the scene.
class GameFlow {
public:
    struct Setup {
        LevelSelection::Setup selection;
        /// Said at a pick, by the number of the level button (1 first); none when empty.
        std::vector<std::string> pickLines;
        double fadeIn = 0.5;    ///< seconds of the selection's fade in
        double pickWait = 0.5;  ///< seconds from a pick to the start of the fade out
        double fadeOut = 0.5;   ///< seconds of the selection's fade out
        double homeFade = 0.3;  ///< seconds of the scene's fade out before the unit menu
        /// Whether the level loads behind the loading screen between the fade out and the play
        /// (the scene's `onLoadComplete` then calls `loaded`); else the play starts at once.
        bool loadingScreen = false;
        /// The picture of the loading screen; none: the launcher's own.
        base::Ref<velbric::assets::Animation> loadingPicture;
        /// Whether the prompts start afresh at every selection, or go on where they stopped.
        bool freshPrompts = false;
    };

    /// What the game gives the flow.
    struct Game {
        /// A fresh level selection, its corner buttons inside, listening to the game; it holds
        /// the level buttons tagged "button1" to "button<N>".
        std::function<base::Ref<velbric::core::NodeGroup>()> selector;
        /// A level was picked (its button's number); before the fade out.
        std::function<void(int choice)> picked;
        /// The selection has gone (and the level has loaded): the level starts.
        std::function<void(int choice)> play;
        /// Clears the stage: the game's media, delays and nodes.
        std::function<void()> clear;
        /// Leaves the game after `home`; none: the scene's `leaveToMenu`.
        std::function<void()> leave;
    };

    GameFlow(UnitScene& scene, velbric::core::SceneData& data, Delays& delays, Setup setup, Game game);
    ~GameFlow();

    /// Shows the level selection; the buttons wake when the invitation has been said.
    void showSelection();
    /// A level button: ignored until the buttons wake, and after a first pick.
    void pick(int choice);
    /// From the loading screen, through the scene's `onLoadComplete`.
    void loaded();
    /// The level is over: `delay` seconds later (at once for 0) the end screen shows, and after
    /// its time the stage is cleared and the selection comes back.
    void end(EndScreen& screen, double delay = 0);
    /// Back from play: the stage is cleared and the selection comes back.
    void back();
    /// The home button of the selection: the selection ends, and the scene fades out, is cleared
    /// and leaves for the unit menu. Once only: the selection's buttons answer no more.
    void home();
    /// Forgets the selection when the game clears the stage by itself.
    void close();

    /// From `showSelection` until a pick or home: the selection's own buttons (home) answer.
    [[nodiscard]] bool selecting() const { return _selecting; }
    /// The invitation has been said: the level buttons answer.
    [[nodiscard]] bool ready() const;
    /// The number of the button picked last, 0 before any.
    [[nodiscard]] int choice() const { return _choice; }
    [[nodiscard]] const Setup& setup() const { return _setup; }

private:
    void leaveSelection();

    UnitScene& _scene;
    base::Weak<velbric::core::SceneData> _data;
    Delays& _delays;
    Setup _setup;
    Game _game;
    base::Ref<velbric::core::NodeGroup> _selector;
    base::Ref<LevelSelection> _selection;
    VoiceRotation _prompts;
    int _choice = 0;
    bool _selecting = false;
};

}  // namespace units::shared::game
