#pragma once

#include "base/Ref.h"
#include "kidora/KidoraScene.h"

namespace units::shared::quiz {
class Quiz;
struct QuizUnit;
}  // namespace units::shared::quiz

namespace units::unit6::game {

class GameData;
}  // namespace units::unit6::game
namespace units::unit6::common {
class CommonData;
}
namespace units::unit6::game {

/// Unit 6's game: the picture-grid quiz of the senses. The unit menu's game button opens it; it
/// owns its scene file and the quiz, which builds the level selection, the play screen and the
/// tally. Its home button goes back to the unit menu through `onHome`.
class Game : public kidora::KidoraScene {
    VELBRIC_NODE(Game, "units.unit6.game::Game")
public:
    Game();

    /// This unit's lines, tables and ways.
    [[nodiscard]] static const shared::quiz::QuizUnit& quizUnit();

    [[nodiscard]] shared::quiz::Quiz& quiz() const { return *_quiz; }
    [[nodiscard]] GameData& data() const { return *_data; }

    void update(double seconds) override;
    void onActivated() override;
    void onDeactivated() override;

protected:
    void onAddedToStage() override;
    void onDispose() override;

private:
    explicit Game(base::Ref<GameData> data);

    base::Ref<GameData> _data;
    base::Ref<common::CommonData> _common;
    base::Ref<shared::quiz::Quiz> _quiz;
};

}  // namespace units::unit6::game
