#pragma once

#include "units/shared/quiz/QuizScene.h"
#include "units/unit0/KidoraScene.h"
#include "units/unit0/game/GameData.h"

namespace units::unit0::game {

/// Unit 0's game: the picture-grid quiz "Which helper?", of people at work, their vehicles, tools
/// and things. The unit menu's game button opens it; its home button goes back to a new
/// unit menu. Owned by the game while current.
class Game : public shared::quiz::QuizScene<unit0::KidoraScene, GameData> {
    VELBRIC_NODE(Game, "units.unit0.game::Game")
public:
    Game();

    /// This unit's row: its lines, its round tables and where it behaves differently.
    [[nodiscard]] static const shared::quiz::QuizUnit& quizUnit();
};

}  // namespace units::unit0::game
