#pragma once

#include "base/Ref.h"
#include "units/shared/game/FlowGame.h"
#include "units/shared/game/GameFlow.h"
#include "units/unit13/KidoraScene.h"
#include "units/unit13/common/Kit.h"
#include "units/unit13/game/GameData.h"
#include "velbric/ui/ActionListener.h"

namespace units::unit13::game {

class TheGame;

/// Unit 13's sorting hats. Two to four friends stand below a shelf of hats; the child drags every
/// hat onto the friend it belongs to, then answers a question about the numbers of hats: who has
/// the most, the fewest, the number in between (a tap on the friend), or whether two have the same
/// number (yes or no). Three levels of eight rounds; the first two level starts of a run open with
/// the tutorial. The game music plays from the level selection through the levels; the dance at a
/// good finish has its own, after which the game music starts afresh.
///
/// The scene owns its bindings and its flow; each level is a `TheGame`, which the flow drops at
/// the level's end. The scene hears the buttons and touches and hands them to the level.
class Game : public shared::game::FlowGame<KidoraScene, GameData>, public velbric::ui::ActionListener {
    VELBRIC_NODE(Game, "units.unit13.game::Game")
public:
    Game();

    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;

    /// The level in play; none between levels.
    [[nodiscard]] TheGame* playing() const;
    /// Tutorials played in this run of the application.
    [[nodiscard]] static unsigned tutorialsPlayed();

protected:
    void loadSelection() override;
    void step(double seconds) override;

private:
    static base::Ref<GameData> readData();
    shared::game::GameFlow::Selector makeSelector();
    std::unique_ptr<shared::game::Level> play(int level);
    void back();

    static constexpr double kMusicVolume = 0.5;
    static constexpr double kBackFade = 1;
};

}  // namespace units::unit13::game
