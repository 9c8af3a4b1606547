#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "units/shared/Drag.h"
#include "units/shared/boardgame/ChallengeClock.h"
#include "units/shared/game/GameClock.h"
#include "units/shared/game/IdleLadder.h"
#include "units/unit9/common/Kit.h"
#include "velbric/core/NodeGroup.h"

namespace velbric::core {
class TouchEvent;
}
namespace velbric::ui {
class Button;
class SequenceNode;
}  // namespace velbric::ui

namespace units::unit9::game {

class Game;
class GameData;

/// The toy workshop that a good score opens: the child drags solids from six wagons to Drakko's
/// table and the caterpillar's, each of whom wants, shown in a balloon, the next solid of the toy
/// on their table; a right solid goes into its slot, a wrong one flies back. A finished toy puffs
/// out of a dust cloud with its name. One toy or two; on levels 2 and 3 against a clock. The first
/// workshop of a run opens with the hand's demonstration. Owned by the play, over a copy of the
/// workshop's layout; it says once through `done` that it is over.
class PlayOff {
public:
    /// A toy: its name and the solids it takes, in the order they go in.
    struct Toy {
        std::string name;
        std::vector<std::string> pieces;
    };
    /// The toys level `level` offers, in their order.
    [[nodiscard]] static std::vector<Toy> toysOf(int level);

    /// Hands the workshop's sounds to workers to decode, for a workshop that comes next.
    static void decodeSoundsAside(const GameData& data);

    PlayOff(Game& game, velbric::core::NodeGroup& layout, common::CommonLayout& overlay);
    ~PlayOff();
    PlayOff(const PlayOff&) = delete;
    PlayOff& operator=(const PlayOff&) = delete;

    /// Starts with `toys` toys (1 or 2) and a clock of `seconds` (0: none).
    void showPlayOff(int level, int toys, double seconds);
    void update(double seconds);
    void help();
    /// The skip button: the demonstration ends where it stands.
    void stopTutorial();
    /// The back button: the clock, the idle prompts and the timeline stop.
    void stopALL();
    void touch(velbric::core::TouchEvent& event);

    // What the tests read.
    [[nodiscard]] bool demonstrating() const { return _demonstrating; }
    [[nodiscard]] bool playing() const { return _playing; }
    [[nodiscard]] bool ended() const { return _ended; }
    [[nodiscard]] int finishedToys() const { return _finished; }
    [[nodiscard]] int tablesInUse() const { return static_cast<int>(_tables.size()); }
    /// The table (1 or 2) a toy of the game stands on, in the order they were set up.
    [[nodiscard]] int tableOf(int index) const { return _tables.at(static_cast<std::size_t>(index))->number; }
    [[nodiscard]] std::string toyOf(int index) const { return _tables.at(static_cast<std::size_t>(index))->toy.name; }
    /// The solid a table's friend wants now, none when the toy is built.
    [[nodiscard]] std::string wanted(int index) const;
    /// The cover of table `number` (1 or 2), shown over the table of a one-toy workshop that has
    /// no toy.
    [[nodiscard]] base::Ref<velbric::ui::Button> tableButton(int number) const;
    [[nodiscard]] bool clockRuns() const { return _clock.has_value() && _clock->running(); }
    [[nodiscard]] double secondsLeft() const { return _clock ? _clock->secondsLeft() : 0; }
    [[nodiscard]] velbric::core::NodeGroup& wagons() const { return *_wagons; }
    /// Where table `index` (of the ones in use) takes pieces, on the stage.
    [[nodiscard]] velbric::core::Node& sensor(int index) const
    {
        return *_tables.at(static_cast<std::size_t>(index))->sensor;
    }

    std::function<void()> done;

    static constexpr double kIdle = 7;

private:
    struct Table {
        int number = 1;  // 1: Drakko's, 2: the caterpillar's
        base::Ref<velbric::core::NodeGroup> node;
        base::Ref<velbric::core::Node> sensor;
        base::Ref<velbric::core::NodeGroup> slots;
        base::Ref<velbric::core::NodeGroup> balloon;
        base::Ref<velbric::ui::SequenceNode> friendNode;
        Toy toy;
        int placed = 0;
        [[nodiscard]] bool complete() const { return placed >= static_cast<int>(toy.pieces.size()); }
    };

    void setUp(int toys);
    void demonstration();
    void showTableButtons();
    void introLines();
    void endTutorial();
    void showBallons();
    void showWanted(Table& table);
    void startTime();
    void judge(Table& table, const base::Ref<velbric::core::Node>& piece);
    void goWagon(const base::Ref<velbric::core::Node>& piece);
    void finishToy(Table& table);
    void endColocatedPieces();
    void restoreHelp();
    bool idlePrompt();
    void goEndGame();
    void react(Table& table, bool right);
    [[nodiscard]] Table* tableNumber(int number) const;
    [[nodiscard]] base::Ref<velbric::core::Node> pieceOf(const std::string& shape) const;

    Game& _game;
    base::Ref<velbric::core::NodeGroup> _layout;
    base::Ref<common::CommonLayout> _overlay;
    base::Ref<velbric::core::NodeGroup> _wagons;
    base::Ref<velbric::core::Node> _curtain;
    std::vector<std::unique_ptr<Table>> _tables;
    base::Ref<common::Script> _timeline;
    std::unique_ptr<shared::Drag> _drag;
    base::Ref<velbric::core::Node> _piece;      // the piece under the finger
    base::Ref<velbric::core::Node> _flying;     // a piece on its way back to its wagon
    base::Ref<velbric::core::Node> _hintPiece;  // the piece a help hint carries
    base::Ref<shared::boardgame::ChallengeClock> _face;
    std::optional<shared::game::GameClock> _clock;
    shared::game::IdleLadder _idle;
    int _level = 1;
    int _finished = 0;
    bool _demonstrating = false;
    bool _playing = false;
    bool _ended = false;
    std::string _character = "drakko";
};

}  // namespace units::unit9::game
