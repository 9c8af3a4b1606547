#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "velbric/display/Geometry.h"

namespace units::shared::common {
class Script;
}

namespace velbric::core {
class Node;
class NodeGroup;
}  // namespace velbric::core

namespace units::shared::quiz {

class Quiz;

/// The grid of picture tiles of one level: its cells, the tiles of each fill with the right
/// share of answers, the star that flies from a found tile to the star bar, the column that drops
/// and the tile that falls in, the wiggle and blink hints, and the tutorial's pointing hand, whose
/// shows are a timeline of the unit kit (`Script`). Made by the quiz at every start of a level;
/// reads and writes the quiz's state.
class TileGrid {
public:
    static constexpr float kTileWidth = 98;
    static constexpr float kTileHeight = 102;
    static constexpr float kOffset = 50;

    /// The pointing hand: pressed 1 s after it shows, for 0.1 s down and 0.1 s up; the press
    /// launches the star. It fades in 0.1 s from 2 s; the line of a demonstration comes at 0.5 s.
    static constexpr double kHandPressAt = 1;
    static constexpr double kHandPress = 0.1;
    static constexpr double kHandShown = 2;
    static constexpr double kHandFade = 0.1;
    static constexpr double kHandAnnounce = 0.5;
    /// A timed level's clock starts this long after each fill.
    static constexpr double kClockStart = 3;

    explicit TileGrid(Quiz& quiz);
    ~TileGrid();
    TileGrid(const TileGrid&) = delete;
    TileGrid& operator=(const TileGrid&) = delete;

    void createGrid();
    /// Lays the tiles of the current question; `keepTiles` shows the previous fill's pictures
    /// again (the second half of a question). Waits the unit's fill delay first.
    void fillGrid(int extraTotal, bool keepTiles);
    void replaceTileByAStar(velbric::core::Node& tile, bool byHand = false);
    /// The hit tile's column drops and a new tile falls in (queued one after another, or with
    /// the grid blocked meanwhile, as the unit does it).
    void dropAbove(velbric::display::Point position);
    [[nodiscard]] bool isFinished() const;
    void wiggleCorrectIcons();
    void blinkTile(velbric::core::Node& tile);
    /// The hand points at the first correct tile and presses it, `delay` seconds from now. The
    /// first show of a tutorial announces it, and on levels above 1 a second example follows 2 s
    /// after the first.
    void showTutorialHand(double delay);
    /// Cancels the hand's shows still to come; a hand on screen stays until the grid goes.
    void stopHand();
    /// The demonstration star has landed: its hand fades out in 0.3 s.
    void fadeDemonstrationHand();
    [[nodiscard]] int handShows() const { return _handShows; }
    /// The hand shown last; none once the hands are gone.
    [[nodiscard]] velbric::core::Node* hand() const { return _hand.get(); }
    void finishTutorialHand();
    void removeTiles();
    void removeGrid();

    [[nodiscard]] velbric::core::NodeGroup* tiles() const { return _tiles.get(); }
    [[nodiscard]] velbric::core::NodeGroup* starBar() const { return _starBar.get(); }
    [[nodiscard]] int starsLaunched() const { return _starsToReplace; }
    [[nodiscard]] int slots() const;
    [[nodiscard]] bool filled() const { return _tiles != nullptr; }

private:
    struct Cell {
        int row;
        int column;
    };
    void startFill(int extraTotal, bool keepTiles);
    base::Ref<velbric::core::Node> createTile(bool correct, float x, float y, bool fall, bool keep);
    std::string drawWrong();
    std::string drawCorrect();
    std::string canonical(const std::string& id, bool drawVariant) const;
    /// A person's picture for the level: the smaller of a uniform draw and the level less one.
    [[nodiscard]] int personVariant(int variants) const;
    [[nodiscard]] base::Ref<velbric::core::Node> picture(const std::string& id, const char* tree) const;
    void createStarBar(int slots);
    void endStar(const base::Ref<velbric::core::Node>& star, int slot, bool byHand);
    void runDrop(velbric::display::Point position);
    void placeHandShow(bool announce);
    void showHand(const base::Ref<velbric::core::Node>& hand, base::Weak<velbric::core::Node>& target);
    void removeHands();
    void wiggle(const base::Ref<velbric::core::Node>& tile, int step);
    [[nodiscard]] velbric::display::Point gridPosition() const;
    [[nodiscard]] int rows() const;
    [[nodiscard]] int columns() const;

    Quiz& _quiz;
    base::Ref<velbric::core::NodeGroup> _grid;
    base::Ref<velbric::core::NodeGroup> _tiles;
    base::Ref<velbric::core::NodeGroup> _starBar;
    base::Ref<velbric::core::Node> _hand;                // the hand shown last
    std::vector<base::Ref<velbric::core::Node>> _hands;  // the hands of the timeline in play
    base::Ref<common::Script> _handScript;
    std::vector<std::string> _backup;  // the pictures of the current question, in creation order
    std::size_t _backupNext = 0;
    std::vector<std::string> _correctIds;  // handed out to correct tiles in turn
    std::size_t _correctNext = 0;
    std::vector<int> _wrongQueue;  // picture groups from which wrong tiles come
    int _starsToReplace = 0;
    int _handShows = 0;
    std::deque<velbric::display::Point> _drops;
};

}  // namespace units::shared::quiz
