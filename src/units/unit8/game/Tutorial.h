#pragma once

#include <functional>

#include "base/Ref.h"
#include "units/shared/game/Delays.h"
#include "units/unit8/game/GameDataLayouts.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit8::game {

using gamedata_layouts::layout_S_game;
using velbric::ui::AnimationNode;
using velbric::ui::SequenceNode;

class Game;

/// The help the child gets in the building: the tutorial, in which the pointing hand shows a row's
/// shape, makes three swaps on a fixed grid and lets the child make the last one (or makes it after
/// 8 s); the idle hint, a line and the hand carrying a misplaced shape halfway to where it belongs
/// and back; and the help button's lines. Owned by the game; it works on the level's stage.
class Tutorial {
public:
    /// Seconds from the glow of the last swap's shapes to the hand making it.
    static constexpr double kLastStepAfter = 8;
    /// The idle hint: the hand waits, then carries the shape, which glides back.
    static constexpr double kHintWait = 2;
    static constexpr double kHintMove = 2;

    explicit Tutorial(Game& game) : _game(game) {}

    /// A new level: no hint under way.
    void reset()
    {
        _hintLine = false;
        _hintHand = false;
    }
    /// Mode 1: the timeline of the hand over the first row's shape.
    void start();
    /// Mode 2: three swaps of the hand.
    void demonstrate();
    /// Mode 3: the two shapes of the last swap glow, and the child may make it.
    void childsTurn();
    /// The tutorial's fixed grid, dealt when the climb ends.
    void dealGrid();
    /// The check after a drop in the tutorial: the circle stands in window 5.
    void test();
    /// Ends the tutorial, with its closing line or (skipped) at once, and starts the first floor.
    void finish(bool playAudio);
    /// The idle ladder's prompt: a line, and the hand showing a move; nothing when no floor is in
    /// play or no shape is out of place.
    void idlePrompt();
    /// An idle line has stopped or ended.
    void idleLineEnded();
    /// The help button: the next help line.
    void help();

    /// Which idle and help lines come next, for the tests: they alternate through a visit.
    [[nodiscard]] unsigned nextIdle() const { return _numAudioIdle; }
    [[nodiscard]] unsigned nextHelp() const { return _numAudioHelp; }
    /// An idle hint (its line or its hand) is under way.
    [[nodiscard]] bool hinting() const { return _hintLine || _hintHand; }

private:
    void aroundTheReference();
    void swap(int from, int to, double wait, double seconds, bool place, std::function<void()> then);
    void showLastStep();
    void hintEnded();

    Game& _game;
    unsigned _numAudioIdle = 0;
    unsigned _numAudioHelp = 0;
    bool _hintLine = false;
    bool _hintHand = false;
    shared::game::Delays::Id _lastStep = 0;
};

}  // namespace units::unit8::game
