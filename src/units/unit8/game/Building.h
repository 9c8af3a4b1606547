#pragma once

#include <array>

#include "base/Ref.h"
#include "units/shared/game/GameFlow.h"
#include "units/unit8/game/GameDataLayouts.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/SequenceNode.h"

namespace velbric::assets {
class SequenceEvent;
}

namespace units::unit8::game {

using gamedata_layouts::layout_S_game;
using velbric::ui::AnimationNode;
using velbric::ui::SequenceNode;

class Game;

/// The building of a level: its time of day and sky, its storeys stacked one screen apart, the
/// friends' walk in at the door and the climb to the top floor, the move from floor to floor, and
/// at the street the payoff, five friends dancing under fireworks. Owned by the game.
class Building {
public:
    explicit Building(Game& game) : _game(game) {}

    /// Shows the level's building and sky, stacks its storeys and sends the friends in; when the
    /// third is in, the view climbs to the floor of the round and the floor is dealt.
    void create();
    /// Moves the view to the floor of the round in 2 s; then the floor is dealt, or after the last
    /// floor the payoff starts.
    void moveToRound();
    /// A character's sequence finished.
    void sequenceEvent(const velbric::assets::SequenceEvent& event);

    /// The building's height at which round `round` shows: the street for 7.
    [[nodiscard]] static double yOf(unsigned round);

private:
    struct Payoff : shared::game::EndScreen {
        explicit Payoff(Building& building) : building(building) {}
        void show() override;
        [[nodiscard]] double seconds() const override;
        Building& building;
    };
    [[nodiscard]] std::array<base::Ref<SequenceNode>, 5> characters() const;
    void climb();
    void showPayoff();
    void shootFireworks();

    Game& _game;
    Payoff _payoff{*this};
};

}  // namespace units::unit8::game
