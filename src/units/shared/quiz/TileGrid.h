#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "velbric/display/Geometry.h"

namespace velbric::core {
class Node;
class NodeGroup;
}  // namespace velbric::core

namespace units::shared::quiz {

class Quiz;

/// The grid of picture tiles of one level: its cells, the tiles of each fill with the right
/// share of answers, the star that flies from a found tile to the star bar, the column that drops
/// and the tile that falls in, the wiggle and blink hints, and the tutorial's pointing hand.
/// Made by the quiz at every start of a level; reads and writes the quiz's state.
class TileGrid {
public:
    static constexpr float kTileWidth = 98;
    static constexpr float kTileHeight = 102;
    static constexpr float kOffset = 50;

    explicit TileGrid(Quiz& quiz);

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
    void showTutorialHand();
    void finishTutorialHand();
    void removeTiles();
    void removeGrid();

    [[nodiscard]] velbric::core::NodeGroup* tiles() const { return _tiles.get(); }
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
    std::string canonical(std::string id, bool drawVariant) const;
    [[nodiscard]] base::Ref<velbric::core::Node> picture(const std::string& id, const char* tree) const;
    void createStarBar(int slots);
    void endStar(const base::Ref<velbric::core::Node>& star, int slot, bool byHand);
    void runDrop(velbric::display::Point position);
    void wiggle(const base::Ref<velbric::core::Node>& tile, int step);
    [[nodiscard]] velbric::display::Point gridPosition() const;
    [[nodiscard]] int rows() const;
    [[nodiscard]] int columns() const;

    Quiz& _quiz;
    base::Ref<velbric::core::NodeGroup> _grid;
    base::Ref<velbric::core::NodeGroup> _tiles;
    base::Ref<velbric::core::NodeGroup> _starBar;
    base::Ref<velbric::core::Node> _hand;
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
