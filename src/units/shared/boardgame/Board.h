#pragma once

#include <array>
#include <vector>

#include "base/Ref.h"
#include "units/shared/boardgame/TilePlan.h"
#include "units/shared/common/Script.h"
#include "units/shared/game/Delays.h"
#include "velbric/animator/Animator.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/SequenceNode.h"

namespace units::shared::boardgame {

class BoardGame;

/// The playing field of the board game: the board of the chosen level with its six challenge
/// tiles and the finish, the players' pieces, whose turn it is, each tile's challenge, and the
/// trophies on the score panels. Each cycle of turns walks every piece one tile (a banner names
/// the player when several play) and plays that tile's challenge; after six cycles all pieces
/// walk to the finish and the podium follows. Made by the board scene when the set-up is done;
/// it lives in that scene while the challenges are current.
class Board : public velbric::core::NodeGroup {
    VELBRIC_NODE(Board, "units.shared.boardgame::Board")
public:
    enum class Piece { Stop = 0, Idle = 1, Walk = 2 };

    static constexpr float kWalkSpeed = 100;
    static constexpr float kFinishSpeed = 150;

    Board() = default;
    explicit Board(BoardGame& game);

    /// The opening line, then the first turn.
    void start();
    /// The scene is current again after a challenge that won `trophies`.
    void challengeFinished(int trophies);

    [[nodiscard]] const Plan& plan() const { return _plan; }
    /// Tile `index` (0 the start, 7 the finish) and the piece of player 1 to 3 (none for one who
    /// does not play).
    [[nodiscard]] velbric::core::Node& tile(int index) const;
    [[nodiscard]] velbric::core::NodeGroup* piece(int player) const;
    [[nodiscard]] velbric::core::NodeGroup& scorePanel(int player) const;
    /// The character dancing now (an index among the board's characters).
    [[nodiscard]] int dancing() const { return _animated; }
    /// Whether a turn banner shows.
    [[nodiscard]] bool bannerShows() const { return static_cast<bool>(_banner); }
    /// Moves the board's waits on by a frame step; the board scene calls it every frame.
    void advance(double seconds) { _delays.advance(seconds); }

protected:
    void onDispose() override;

private:
    [[nodiscard]] BoardGame& game() const { return *_game; }
    void animate();
    void nextPlayer();
    void walk(int player);
    void arrived(int player);
    void setPiece(int player, Piece state);
    void showTurn(int tile);
    void launch(int tile);

    BoardGame* _game = nullptr;
    base::Ref<velbric::assets::TextureAtlas> _atlas;
    base::Ref<velbric::core::NodeGroup> _board;
    base::Ref<velbric::core::NodeGroup> _tiles;
    base::Ref<velbric::core::NodeGroup> _characters;
    base::Ref<velbric::core::NodeGroup> _players;
    base::Ref<velbric::core::NodeGroup> _score;
    std::array<base::Ref<velbric::core::NodeGroup>, 3> _pieces;
    Plan _plan{};
    base::Ref<velbric::core::NodeGroup> _banner;
    base::Ref<shared::common::Script> _script;
    game::Delays _delays{*this};
    int _animated = -1;
};

}  // namespace units::shared::boardgame
