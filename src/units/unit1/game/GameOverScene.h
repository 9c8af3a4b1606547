#pragma once

#include <vector>

#include "base/Ref.h"
#include "units/shared/boardgame/BoardSettings.h"
#include "units/shared/boardgame/Podium.h"
#include "units/shared/common/Script.h"
#include "units/unit1/KidoraScene.h"
#include "velbric/core/NodeGroup.h"

namespace units::unit1::game {

class Game;

/// The podium at the end of a board game: the players' martians in their colours on one of seven
/// podiums (by how many played and who is tied), celebrating by their places, while Mippo says
/// who won. Then the diploma. It takes no touches and ends by itself; it works on the board
/// scene's bindings, which live on behind it.
class GameOverScene : public KidoraScene {
    VELBRIC_NODE(GameOverScene, "units.unit1.game::GameOverScene")
public:
    static constexpr double kBeforeWinner = 1;
    static constexpr double kBeforeName = 0.5;
    static constexpr double kAfterName = 3;
    static constexpr double kMusicFade = 1;
    static constexpr double kBeforeDiploma = 0.5;

    GameOverScene() = default;
    /// `ranking` holds one to three players, most trophies first.
    GameOverScene(base::Ref<Game> root, std::vector<shared::boardgame::Player> ranking);

    [[nodiscard]] const shared::boardgame::PodiumChoice& choice() const { return _choice; }

protected:
    void onAddedToStage() override;
    void onFadedIn() override;
    void onRemovedFromStage() override;
    void onDispose() override;

private:
    base::Ref<Game> _root;
    std::vector<shared::boardgame::Player> _ranking;
    shared::boardgame::PodiumChoice _choice;
    base::Ref<velbric::core::NodeGroup> _layout;
    base::Ref<shared::common::Script> _script;
    bool _built = false;
};

}  // namespace units::unit1::game
