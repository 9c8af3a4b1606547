#pragma once

#include <memory>

#include "units/shared/game/FlowGame.h"
#include "units/unit9/KidoraScene.h"
#include "units/unit9/common/Kit.h"
#include "units/unit9/game/GameData.h"
#include "units/unit9/game/PropertiesGame.h"
#include "velbric/ui/ActionListener.h"

namespace units::unit9::game {

class TheGame;

/// Unit 9's toy factory, the menu's game button. The child picks one of three levels; a level is
/// three rounds in which three machines drop solids over a train of carts that Mippo pushes and
/// Drakko pulls, and the child slides the train so that each cart catches the solid on its front.
/// The end counts the catches. The first level of a run opens with a tutorial.
///
/// The scene is the flow of the game (the kit's): the level selection with its invitation and its
/// ladder of prompts, the loading screen, the play (`TheGame`, the level's state), the way back
/// behind the curtain. It owns its bindings; it hands every button to the play and the flow.
class Game : public shared::game::FlowGame<KidoraScene, GameData>, public velbric::ui::ActionListener {
    VELBRIC_NODE(Game, "units.unit9.game::Game")
public:
    Game();

    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;

    /// The level in play, none between levels.
    [[nodiscard]] TheGame* play() const;
    /// The values the level in play started with.
    [[nodiscard]] const Tunables& tunables() const { return _tunables; }
    /// The play is over: the curtain comes down and the level selection comes back.
    void backToSelection();

    static constexpr double kMusicVolume = 0.5;
    static constexpr double kCurtain = 1;  ///< seconds of the curtain's fades

protected:
    void step(double seconds) override;
    void loadSelection() override;
    void onDispose() override;

private:
    shared::game::GameFlow::Selector makeSelector();
    void picked(int level);

    int _level = 1;
    Tunables _tunables;
    base::Ref<PropertiesGame> _properties;
    std::unique_ptr<shared::game::EndScreen> _curtain;  // the end of the level last played
};

}  // namespace units::unit9::game
