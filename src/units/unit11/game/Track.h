#pragma once

#include <vector>

#include "base/Ref.h"
#include "units/unit11/game/GameData.h"
#include "units/unit11/game/GameDataLayouts.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/TouchEvent.h"

namespace units::unit11::game {

class Game;
class Streak;

/// The play of one level of the jump game: two floor parts that scroll to the left in turn, each
/// refill bringing the next group of crate stacks; the number buttons, which open while a group
/// comes near; the judgement when the group reaches Mippo, who jumps it (a right number) or stops
/// and walks past it (a wrong or missing one); easy mode, and the end of the eight rounds. Made
/// by the game for each level's screen and dropped with it.
class Track {
public:
    static constexpr double kTileStep = 140;
    static constexpr double kJumpSpeed = 8;
    static constexpr double kTutorialSpeed = 1.5;
    static constexpr double kJumpHeight = -380;
    static constexpr double kWalkDepth = 30;
    /// Seconds from the round counter passing 8 to the payoff.
    static constexpr double kPayoffAfter = 8;

    /// The answer recorded for the coming group.
    enum class Status : std::uint8_t { None, Right, Wrong };

    Track(Game& game, gamedata_layouts::layout_S_game& screen, Streak& streak);
    Track(const Track&) = delete;
    Track& operator=(const Track&) = delete;

    /// Resets the level's counts and sets Mippo to his start, after which the floor runs.
    void prepare();
    void createFloor();
    void createButtons();
    /// The frame step: fixed moves a step, whatever its length.
    void step(double elapsed);
    /// A number button's touch.
    void onTouch(velbric::core::TouchEvent& event);
    /// Mippo's state `state` has ended.
    void stateFinished(std::int32_t state);
    /// Sets Mippo's state, once (`loops` 0) or looped (-1).
    void setMippo(std::int32_t state, std::int32_t loops = 0);
    /// The tutorial's demonstrated tap on the button of `numeral`.
    void demonstrate(int numeral);
    /// The floor stops, no more turns; from game over and the payoff.
    void halt() { _gameStarted = false; }

    void setPaused(bool paused) { _paused = paused; }
    void setScrollingSpeed(double speed) { _scrollingSpeed = speed; }
    void setGameStarted(bool started) { _gameStarted = started; }

    [[nodiscard]] unsigned round() const { return _round; }
    [[nodiscard]] int errors() const { return _errors; }
    [[nodiscard]] int maxErrors() const { return _maxErrors; }
    [[nodiscard]] Status status() const { return _status; }
    [[nodiscard]] bool easyMode() const { return _easyMode; }
    [[nodiscard]] bool paused() const { return _paused; }
    [[nodiscard]] bool gameStarted() const { return _gameStarted; }
    [[nodiscard]] double scrollingSpeed() const { return _scrollingSpeed; }
    [[nodiscard]] int jumps() const { return _jumps; }
    [[nodiscard]] const std::vector<int>& dataRound() const { return _dataRound; }
    /// The game screen takes touches: the number buttons are open.
    [[nodiscard]] bool open() const { return _screen.touchable(); }
    [[nodiscard]] velbric::core::NodeGroup& buttons() const { return *_screen.buttonscontainer(); }
    [[nodiscard]] velbric::core::NodeGroup& floorPart(int n) const { return n == 1 ? *_part1 : *_part2; }
    /// The eight groups are judged: the payoff is on its way.
    [[nodiscard]] bool ending() const { return _payoffTimer; }

private:
    void fillFloorPart(velbric::core::NodeGroup& part, velbric::core::NodeGroup* previous, bool showArea);
    void stepPart(velbric::core::NodeGroup& part, bool first);
    void judge(velbric::core::NodeGroup& part, bool first);
    void correct();
    void incorrect();
    void upRound();
    void continueWalking();
    void disableButtons();
    void activeEasyMode();
    void showEasyMode();
    void jump();
    void endRounds();
    [[nodiscard]] std::size_t prevStacks() const;
    [[nodiscard]] double widthOf(const velbric::core::NodeGroup& part) const
    {
        return &part == _part1.get() ? _width1 : _width2;
    }

    Game& _game;
    GameData& _data;
    gamedata_layouts::layout_S_game& _screen;
    Streak& _streak;
    base::Ref<velbric::core::NodeGroup> _part1;
    base::Ref<velbric::core::NodeGroup> _part2;
    double _width1 = 0;  ///< the parts' displayed widths, from their last fill
    double _width2 = 0;
    /// Stands for the jump's height, so that the emitter's point follows it.
    base::Ref<velbric::core::Node> _lift;

    unsigned _round = 1;
    int _errors = 0;
    int _maxErrors = 6;
    Status _status = Status::None;
    double _scrollingSpeed = 2.5;
    int _tiles = 10;
    bool _gameStarted = false;
    bool _paused = false;
    bool _pieceFirst = true;
    int _absenceOfInputs = 0;
    bool _easyMode = false;
    int _correctsToRemoveEasyMode = 0;
    int _jumps = 0;
    bool _payoffTimer = false;
    std::vector<int> _dataRound;
    std::vector<int> _dataPrevRound;
    base::Ref<velbric::assets::Audio> _pendingLine;
};

}  // namespace units::unit11::game
