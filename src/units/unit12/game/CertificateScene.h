#pragma once

#include <array>
#include <vector>

#include "base/Ref.h"
#include "units/shared/boardgame/BoardGame.h"
#include "units/shared/boardgame/BoardSettings.h"
#include "units/shared/boardgame/CertificateScene.h"
#include "units/unit12/game/common/GameData.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/TouchEvent.h"

namespace units::unit12::game {

/// The prize machine at the end of a board game at the fair: every player's martian waits in
/// its colour beside the machine, and in player order each taps the big red button; the claw
/// drops a prize into the tray (the eleven prizes come out in a shuffled order, so no two
/// players get the same one), and the martian plays with it. Mippo says whose turn it is and
/// asks again while nobody taps. When everyone has a prize the arrow ends the game, and the
/// board scene opens its set-up again. It works on the board scene's bindings.
class CertificateScene : public shared::boardgame::CertificateScene {
    VELBRIC_NODE(CertificateScene, "units.unit12.game::CertificateScene")
public:
    static constexpr int kPrizes = 11;
    static constexpr double kIdle = 7;
    static constexpr double kDrop = 0.6;
    static constexpr double kPlayTime = 2.5;

    CertificateScene();
    /// `ranking` holds one to three players, most tickets first; prizes go in player order.
    CertificateScene(base::Ref<shared::boardgame::BoardGame> root, std::vector<shared::boardgame::Player> ranking);

    /// The player (1 to 3) whose turn it is at the machine, 0 before the first and after the last.
    [[nodiscard]] int turn() const { return _turn; }
    /// The prize (0 to 10, in the order of the scene file's tags) each player took, -1 for none yet.
    [[nodiscard]] const std::array<int, 3>& prizes() const { return _prizes; }
    [[nodiscard]] velbric::core::NodeGroup& button() const { return *_button; }

    void onTouchEvent(velbric::core::TouchEvent& event) override;

protected:
    void build(velbric::core::NodeGroup& layout) override;
    void release() override;
    void onFadedIn() override;

private:
    [[nodiscard]] common::GameData& gameData() const;
    void nextTurn();
    void askToTap(bool again);
    void grab();
    void allDone();
    void setAlien(int player, std::int32_t state);

    std::vector<shared::boardgame::Player> _players;  // In player order.
    base::Ref<velbric::core::NodeGroup> _button;
    base::Ref<velbric::core::Node> _buttonOn;
    base::Ref<velbric::core::NodeGroup> _tray;
    std::array<base::Ref<velbric::core::NodeGroup>, 3> _aliens;
    std::vector<int> _deck;
    std::array<int, 3> _prizes{-1, -1, -1};
    int _turn = 0;
    bool _waitingForTap = false;
};

}  // namespace units::unit12::game
