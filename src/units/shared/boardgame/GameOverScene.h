#pragma once

#include <vector>

#include "base/Ref.h"
#include "units/shared/UnitScene.h"
#include "units/shared/boardgame/BoardSettings.h"
#include "units/shared/boardgame/Podium.h"
#include "units/shared/common/Script.h"
#include "velbric/core/NodeGroup.h"

namespace units::shared::boardgame {

class BoardGame;

/// The podium at the end of a board game: the players' martians in their colours on one of seven
/// podiums (by how many played and who is tied), celebrating by their places, while Mippo says
/// who won. Then the unit's certificate (the board's fresh set-up when the certificate cannot be
/// made). It takes no touches and ends by itself; it works on the board scene's bindings, which
/// live on behind it.
class GameOverScene : public UnitScene {
public:
    static constexpr double kBeforeWinner = 1;
    static constexpr double kBeforeName = 0.5;
    static constexpr double kAfterName = 3;
    static constexpr double kMusicFade = 1;
    static constexpr double kBeforeDiploma = 0.5;

    /// `ranking` holds one to three players, most trophies first.
    GameOverScene(base::Ref<BoardGame> root, std::vector<Player> ranking);

    [[nodiscard]] const PodiumChoice& choice() const { return _choice; }
    /// The players as the board ranked them, most trophies first.
    [[nodiscard]] const std::vector<Player>& ranking() const { return _ranking; }

protected:
    void onAddedToStage() override;
    void onFadedIn() override;
    void onRemovedFromStage() override;
    void onDispose() override;

private:
    base::Ref<BoardGame> _root;
    std::vector<Player> _ranking;
    PodiumChoice _choice;
    base::Ref<velbric::core::NodeGroup> _layout;
    base::Ref<common::Script> _script;
    bool _built = false;
};

}  // namespace units::shared::boardgame
