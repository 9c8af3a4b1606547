#pragma once

#include "base/Ref.h"
#include "velbric/core/NodeGroup.h"

namespace units::shared::common {
class Script;
}
namespace velbric::ui {
class SequenceNode;
}

namespace units::unit8::game2 {

class Catcher;
class GameData;
class Game_2;
class Piece_Tutorial;

/// The walking tutorial of a game's first starts in a run: Drakko walks in, the arrows grow, the
/// hand holds the right arrow and Drakko walks, then practice squares drop in and the child
/// catches two (no stars). A child who does not walk is helped: Drakko walks under a square that
/// would fall beside him. Finished or skipped, it ends once, through the scene's
/// `colocatedCharacter`, which starts the first round. The node `tutorial` of the game layout.
class Tutorial : public velbric::core::NodeGroup {
    VELBRIC_NODE(Tutorial, "units.unit8.game2::Tutorial")
public:
    /// Squares to catch.
    static constexpr int kCatches = 2;
    /// Seconds the hand holds the right arrow while Drakko walks.
    static constexpr double kHold = 1.2;
    /// How far a square falls before Drakko is walked under it, for a child who does not walk.
    static constexpr float kHelpAt = 360;

    Tutorial() = default;

    void init(Game_2& game, Catcher& drakko, GameData& data, units::shared::common::Script& script,
              velbric::ui::SequenceNode& left, velbric::ui::SequenceNode& right);
    void update(double elapsed, velbric::core::Node* colision);
    /// Drakko stands in the middle with the bucket.
    void drakkoReady();
    /// The child pressed an arrow.
    void touched();
    void skiptTutorial();

    [[nodiscard]] int caught() const { return _caught; }
    [[nodiscard]] bool ended() const { return _ended; }
    [[nodiscard]] bool practising() const { return _practising; }
    [[nodiscard]] Piece_Tutorial& pieces() const;

private:
    void walkLesson();
    void practice();
    [[nodiscard]] int columnFor(int before) const;
    void caughtOne(int caught);
    void finish();
    void helpAlong();

    Game_2* _game = nullptr;
    Catcher* _drakko = nullptr;
    GameData* _data = nullptr;
    units::shared::common::Script* _script = nullptr;
    base::Ref<velbric::core::Node> _arrow;
    velbric::ui::SequenceNode* _right = nullptr;  // a node of the same game layout
    int _caught = 0;
    mutable int _spawned = 0;
    bool _ready = false;
    bool _lineDone = false;
    bool _lesson = false;
    bool _practising = false;
    bool _touched = false;
    bool _helping = false;
    bool _ended = false;
};

}  // namespace units::unit8::game2
