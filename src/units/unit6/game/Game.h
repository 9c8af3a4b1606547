#pragma once

#include "units/shared/quiz/QuizScene.h"
#include "units/unit6/KidoraScene.h"
#include "units/unit6/game/GameData.h"
#include "units/unit6/game/PropertiesGame.h"

namespace units::unit6::game {

/// Unit 6's game: the picture-grid quiz of the senses: things by what the senses tell of them,
/// and the body parts that sense them. The unit menu's game button opens it; its home button goes back to a new
/// unit menu. Owned by the game while current.
class Game : public shared::quiz::QuizScene<unit6::KidoraScene, GameData> {
    VELBRIC_NODE(Game, "units.unit6.game::Game")
public:
    Game();

    /// This unit's row: its lines, its round tables and where it behaves differently.
    [[nodiscard]] static const shared::quiz::QuizUnit& quizUnit();

protected:
    void onDispose() override;

private:
    base::Ref<PropertiesGame> _propertiesGame;
};

}  // namespace units::unit6::game
