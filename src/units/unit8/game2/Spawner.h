#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "units/unit8/game2/RoundTables.h"
#include "velbric/display/Geometry.h"

namespace velbric::assets {
class AnimationEvent;
}
namespace velbric::core {
class Node;
class NodeGroup;
}  // namespace velbric::core
namespace velbric::ui {
class AnimationNode;
}

namespace units::unit8::game2 {

class GameData;
class Game_2;

/// What a practice layer (the tutorial's) tells whoever plays it: its catches are counted there
/// and nothing of it ends rounds.
struct PracticeRounds {
    bool on = false;
    std::function<void(int caught)> caught;
    /// The column of the next piece, from the column before (none: at random).
    std::function<int(int before)> column;
};

/// The falling shapes of one piece layer: it drops copies of the layer's piece template in four
/// columns, tests each against the playing character's bucket every frame, plays the catch, the
/// bounce off the bucket and the splash on the grass, counts the round's catches and ends rounds
/// and the level through the scene. One spawner serves every level and the tutorial, each with its
/// table of rounds. Owned by its layer node, and stepped by the scene.
class Spawner {
public:
    /// Where the pieces fall, in the layer's space.
    static constexpr std::array<float, 4> kColumns{288, 438, 588, 737};
    static constexpr float kFloor = 730;

    using Practice = PracticeRounds;

    /// `listen` makes the layer the listener of a splash.
    Spawner(velbric::core::NodeGroup& layer, std::span<const PieceRound> rounds, bool cutsVoice,
            std::function<void(velbric::ui::AnimationNode&)> listen);
    ~Spawner();
    Spawner(const Spawner&) = delete;
    Spawner& operator=(const Spawner&) = delete;

    /// Reads the tunables, takes the scene, and announces round 1's target.
    void init(GameData& data, Game_2& game, Practice practice = {});
    /// One frame: the fall, the catch test against `colision`, the spawn countdown.
    void update(double elapsed, velbric::core::Node* colision);
    /// Play of a round starts: a piece falls at once and the countdown runs.
    void startNewRound();
    /// Announces the round's target again.
    void sendObjects();
    /// A splash has finished: its group goes back to the pool.
    void onAnimationEvent(const velbric::assets::AnimationEvent& event);
    /// Stops the fall and takes every piece away (the tutorial's end).
    void clear();

    [[nodiscard]] int round() const { return _round; }
    [[nodiscard]] const PieceRound& current() const;
    [[nodiscard]] const std::string& goodPiece() const { return _goodPiece; }
    [[nodiscard]] int caught() const { return _numSucces; }
    [[nodiscard]] int needed() const { return _totalSucces; }
    [[nodiscard]] bool paused() const { return _timeReset; }
    [[nodiscard]] const std::vector<base::Ref<velbric::core::NodeGroup>>& falling() const { return _active; }
    [[nodiscard]] std::size_t groups() const { return _active.size() + _ending.size() + _pool.size(); }
    /// The tag of the shape a piece group shows.
    [[nodiscard]] static std::string shownTag(const velbric::core::NodeGroup& group);
    /// Whether `tag` counts as the round's target.
    [[nodiscard]] bool isTarget(std::string_view tag) const;

private:
    using Group = base::Ref<velbric::core::NodeGroup>;
    void optionsRounds();
    void generatePiece();
    void showTypePiece(velbric::core::NodeGroup& group);
    void posXPieces(velbric::core::NodeGroup& group);
    void chekPiece(const Group& group);
    void animationEndPiece(const Group& group);
    void countSucces();
    void resetRound();
    void clearPieces();
    void toPool(velbric::core::NodeGroup* group);
    static void take(std::vector<Group>& from, const velbric::core::NodeGroup* group, std::vector<Group>* to);

    velbric::core::NodeGroup& _layer;
    std::span<const PieceRound> _rounds;
    bool _cutsVoice;
    std::function<void(velbric::ui::AnimationNode&)> _listen;
    Practice _practice;
    GameData* _data = nullptr;
    Game_2* _game = nullptr;
    base::Ref<velbric::core::NodeGroup> _template;
    std::vector<Group> _active;  // falling
    std::vector<Group> _ending;  // catch, bounce or splash under way
    std::vector<Group> _pool;
    double _velocityPieces = 3;
    double _time = 2.5;
    int _numPiecesDistract = 3;
    int _round = 1;
    std::string _goodPiece;
    int _numSucces = 0;
    int _totalSucces = 8;
    double _timePiece = 2.5;
    bool _timerPiece = false;
    bool _timeReset = false;
    int _piecesdistract = 0;
    int _posBefore = 0;
    int _rand = 0;
    velbric::display::Rectangle _boundsMippo;
};

}  // namespace units::unit8::game2
