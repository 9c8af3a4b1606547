#pragma once

#include <functional>

#include "base/Ref.h"
#include "units/unit10/game/GameData.h"
#include "units/unit10/game/Rows.h"

namespace units::unit10::game {

using gamedata_layouts::layout_S_game_S_grua;

/// The crane on the beam, with Mippo at its controls. A move runs in about 3 s: the cab runs to a
/// platform, the hook goes down and takes the box (`lifted`), carries it over the boat and lowers
/// it into the slot (`armDown`, then `setDown` as the box lands). One move at a time: while a move
/// runs, the crane is `moving()`, and a move asked for meanwhile is refused, so every move that
/// has called `armDown` also calls `setDown`. Owned by the level's stage; its tweens are bound to
/// its node and stop with the game's tweens.
class Grua {
public:
    struct Move {
        double fromX = 0;  ///< the box to take, in the game's space
        double fromY = 0;
        double toX = 0;  ///< the slot's middle
        double toY = 0;
        Kind kind = Kind::A;
        /// Boxes of a stack of small crates (level 2); 0: one crate.
        int stack = 0;
        std::function<void()> lifted;
        std::function<void()> armDown;
        std::function<void()> setDown;
    };
    /// Seconds of each leg of a move.
    static constexpr double kToPlatform = 0.6;
    static constexpr double kLower = 0.35;
    static constexpr double kCarry = 0.8;
    static constexpr double kLowerToBoat = 0.45;
    static constexpr double kRelease = 0.15;
    /// The whole move until the box is set down.
    static constexpr double kToLanding = kToPlatform + 2 * kLower + kCarry + kLowerToBoat + kRelease;

    Grua(const base::Ref<layout_S_game_S_grua>& node, GameData& data);

    /// Starts a move; false, and nothing happens, while another runs.
    bool move(Move move);
    [[nodiscard]] bool moving() const { return _moving; }
    /// Back to the waiting pose (not while a move runs: it ends in it).
    void idlle();
    void fail();
    void celebrating();
    /// The crane back at rest in the middle of the beam, with no box on its hook; after a skip.
    void cleanGrua();
    [[nodiscard]] int state() const;
    [[nodiscard]] const base::Ref<layout_S_game_S_grua>& node() const { return _node; }

private:
    void hookTo(double y, double seconds, std::function<void()> then);
    void runTo(double x, double seconds, std::function<void()> then);
    void setWire();
    [[nodiscard]] double below() const;
    void showLoad(bool shown);

    base::Ref<layout_S_game_S_grua> _node;
    GameData& _data;
    bool _moving = false;
    Move _move;
};

}  // namespace units::unit10::game
