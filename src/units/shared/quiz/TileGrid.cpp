/*
 * Lays out one level's tiles and runs what happens to them until the grid is removed. Control goes
 * from createGrid through fillGrid to startFill, which deals the tiles and builds a star bar with
 * one slot per right tile. A find goes through replaceTileByAStar and ends in endStar, which
 * reports to the quiz, while dropAbove refills the column. Much of this runs later, from the
 * quiz's gridDelays, tween endings and the hand's script, so those steps test again whether the
 * tiles or bar still exist. Round, level, tutorialStep and the block on taps live in the quiz and
 * are shared with it.
 */
#include "units/shared/quiz/TileGrid.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "base/Error.h"
#include "tween/Juggler.h"
#include "units/shared/common/Blink.h"
#include "units/shared/common/Script.h"
#include "units/shared/quiz/Quiz.h"
#include "units/shared/quiz/QuizClock.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/Scene.h"
#include "velbric/core/SceneData.h"
#include "velbric/math/MathUtil.h"

namespace units::shared::quiz {

using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::display::Point;
using velbric::math::MathUtil;

namespace {

// One entry per quiz mode, with the grid's position in the game node. Larger grids start further
// up and left, so their centres stay close together: 4 columns from 490 centre at 490 + 4 * 98 / 2
// = 686, and 5 columns from 440 at 685.
struct GridSize {
    int rows;
    int columns;
    float x;
    float y;
};
constexpr std::array kGridSizes{GridSize{4, 4, 490, 220}, GridSize{4, 4, 490, 220}, GridSize{5, 5, 440, 180},
                                GridSize{5, 5, 440, 180}, GridSize{6, 6, 400, 130}};

// Fixed counts by mode for a tutorial fill, used in place of the unit's own tile count and the
// one-in-four share of right tiles. They must fit the grid of the same mode, as 26 tiles do in 36
// cells.
struct TutorialFill {
    int corrects;
    int total;
};
constexpr std::array kTutorialFills{TutorialFill{3, 10}, TutorialFill{3, 10}, TutorialFill{4, 13}, TutorialFill{4, 13},
                                    TutorialFill{4, 26}};
// Distinct answer pictures in one fill, by round, where the unit caps them.
constexpr std::array kMaxDiffCorrect{1, 1, 1, 2, 3, 3, 3};
/// A tile tapped too soon fades out and in three times, 0.1 s a leg.
constexpr common::FadeBlink kTileBlink{.leg = 0.1, .legs = 6, .from = 1};
/// The star slots left for the child after the demonstration: five blinks, 0.3 s a leg.
constexpr common::FadeBlink kSlotBlink{.leg = 0.3, .legs = 10};
constexpr double kStarFlight = 0.5;        // seconds from the tile to the bar
constexpr double kStarLandingScale = 0.5;  // the star's size on the bar
// The star bar's x offset by its number of slots; slots stand 50 apart.
constexpr std::array<float, 9> kStarsPosX{0, 0, 140, 110, 70, 40, 20, 5, -25};
constexpr float kSlotPitch = 50;
// Also bounds the star bar: 35 / 4 gives at most 8 right tiles, the last index of kStarsPosX,
// where a full 6 by 6 grid would give 9.
constexpr int kMostTiles = 35;
constexpr int kApplauseRound = 3;

// Splits a picture id into its child indices, so "4-0-2" gives 4, 0, 2. The last part has no dash
// after it; the huge length passed to substr is then cut at the end of the string. An empty part,
// as in "4-" or an empty id, makes std::stoi throw.
std::vector<int> numbers(const std::string& id)
{
    std::vector<int> out;
    std::size_t start = 0;
    while (start <= id.size()) {
        const std::size_t dash = id.find('-', start);
        out.push_back(std::stoi(id.substr(start, dash - start)));
        if (dash == std::string::npos) {
            break;
        }
        start = dash + 1;
    }
    return out;
}

// Inverse of numbers() for non-negative parts. Going through both also normalises an id: "04-1"
// comes back as "4-1", which matters because ids are compared as text.
std::string join(const std::vector<int>& parts)
{
    std::string out;
    for (int p : parts) {
        out += (out.empty() ? "" : "-") + std::to_string(p);
    }
    return out;
}

// Gives null for a node that is not a group. endStar tests for that; the walks through the picture
// tree rely on ids that lead through groups.
NodeGroup* asGroup(Node& node)
{
    return dynamic_cast<NodeGroup*>(&node);
}

}  // namespace

TileGrid::TileGrid(Quiz& quiz) : _quiz(quiz), _handScript(base::make<common::Script>()) {}

TileGrid::~TileGrid()
{
    // The timeline's steps point at this grid: they go with it.
    _handScript->stop(true, false);
    _handScript->dispose();
}

// The mode must lie within the table, 0 to 4; at() throws for anything else.
int TileGrid::rows() const
{
    return kGridSizes.at(static_cast<std::size_t>(_quiz.mode())).rows;
}

int TileGrid::columns() const
{
    return kGridSizes.at(static_cast<std::size_t>(_quiz.mode())).columns;
}

// Tiles are placed inside the grid node, but stars and hands are children of the game node, so
// this offset is added to a tile's position to put them over it. It is zero while there is no
// grid.
Point TileGrid::gridPosition() const
{
    return _grid ? Point{_grid->x(), _grid->y()} : Point{};
}

// Builds the empty squares and leaves the tiles to fillGrid. The squares take no touches, since
// taps belong to the tiles laid over them. Clearing the old grid first also drops its tiles and
// star bar.
void TileGrid::createGrid()
{
    removeGrid();
    _grid = base::make<NodeGroup>();
    auto square = _quiz.scene().getNodeByTag(_quiz.tags.square);
    for (int r = 0; r < rows(); ++r) {
        for (int c = 0; c < columns(); ++c) {
            auto cell = square->duplicate();
            cell->setVisible(true);
            cell->setPosition(kTileWidth * static_cast<float>(c), kTileHeight * static_cast<float>(r));
            cell->setTouchable(false);
            _grid->addNode(cell);
        }
    }
    const GridSize& size = kGridSizes.at(static_cast<std::size_t>(_quiz.mode()));
    _grid->setPosition(size.x, size.y);
    _quiz.nodeGame().addNode(_grid);
}

void TileGrid::fillGrid(int extraTotal, bool keepTiles)
{
    // Taps are blocked before the delay starts, so the old tiles cannot be played while the new
    // fill is pending.
    _quiz.setBlockGrid();
    const double delay = _quiz.unit.behaviour.fillDelay;
    if (delay <= 0) {
        startFill(extraTotal, keepTiles);
        return;
    }
    _quiz.gridDelays.after(delay, [this, extraTotal, keepTiles] { startFill(extraTotal, keepTiles); });
}

void TileGrid::startFill(int extraTotal, bool keepTiles)
{
    // The grid may have been removed during the fill delay.
    if (!_grid) {
        return;
    }
    // Blocked again because a delayed call from dropAbove or blinkTile may have opened the grid
    // during the wait.
    _quiz.setBlockGrid();
    _drops.clear();
    if (_tiles) {
        removeTiles();
    }
    _tiles = base::make<NodeGroup>();
    _wrongQueue.clear();
    // A kept fill reads the stored ids again from the start. They were stored in creation order,
    // right tiles first, so with the same counts the first k tiles are right ones again.
    if (!keepTiles) {
        _backup.clear();
    }
    _backupNext = 0;
    const auto& behaviour = _quiz.unit.behaviour;
    const Question& q = _quiz.question();
    _correctIds.assign(q.corrects.begin(), q.corrects.end());
    // Shuffling before the cut lets the cap keep a random selection. In round 3 the cap is 2, so
    // five possible answers shrink to two, which drawCorrect then deals in turn.
    _correctIds = MathUtil::randomizeArray(_correctIds);
    if (behaviour.capCorrectKinds && _correctIds.size() > 1) {
        const auto cap = static_cast<std::size_t>(kMaxDiffCorrect.at(static_cast<std::size_t>(_quiz.round)));
        _correctIds.resize(std::min(_correctIds.size(), cap));
    }
    _correctNext = 0;
    // Set before the tiles are drawn, because personVariant reads the level: at 4 it allows
    // variants 0 to 3.
    if (_quiz.twoPlayers) {
        _quiz.level = 4;
    }
    const int cells = rows() * columns();
    // The smallest limit wins, and a quarter of the result, rounded down, is right. If the unit
    // asked for 18 tiles plus 2 extra on a 4 by 4 grid, n would be 16 and k would be 4.
    int n = std::min({behaviour.tiles.at(static_cast<std::size_t>(_quiz.mode())) + extraTotal, cells, kMostTiles});
    int k = n / 4;
    if (_quiz.tutorialStep > 0) {
        const TutorialFill& fill = kTutorialFills.at(static_cast<std::size_t>(_quiz.mode()));
        n = fill.total;
        k = fill.corrects;
    }
    _quiz.totalCorrects = k;
    // Shuffling the cell numbers and using the first n gives distinct random places, so the first
    // k can simply be the right tiles. On 5 columns, cell 7 is row 1, column 2, and its tile
    // centre is at x = 2 * 98 + 50 = 246.
    std::vector<int> order(static_cast<std::size_t>(cells));
    for (int i = 0; i < cells; ++i) {
        order[static_cast<std::size_t>(i)] = i;
    }
    order = MathUtil::randomizeArray(order);
    for (int i = 0; i < n; ++i) {
        const int cell = order[static_cast<std::size_t>(i)];
        const int column = cell % columns();
        const int row = cell / columns();
        const float x = kTileWidth * static_cast<float>(column) + kOffset;
        const float y = kTileHeight * static_cast<float>(row) + static_cast<float>(behaviour.tileY);
        _tiles->addNode(createTile(i < k, x, y, false, keepTiles));
    }
    _grid->addNode(_tiles);
    createStarBar(k);
    _quiz.sound(_quiz.unit.lines.appear);
    // During a tutorial or mini tutorial, or above level 1 when the clock opens the grid, taps
    // stay blocked here and opening is left to other code.
    if (_quiz.tutorialStep == 0 && _quiz.miniTutorialStep == 0 && !(behaviour.clockOpensGrid && _quiz.level > 1)) {
        if (behaviour.fillOpens > 0) {
            _quiz.gridDelays.after(behaviour.fillOpens, [this] { _quiz.setUnBlockGrid(); });
        } else {
            _quiz.setUnBlockGrid();
        }
    }
    if (_quiz.clock() != nullptr && _quiz.tutorialStep == 0) {
        // The clock counts only play: it starts 3 s into a grid, and not once the grid is done.
        _quiz.gridDelays.after(kClockStart, [this] {
            if (_quiz.clock() != nullptr && !isFinished()) {
                _quiz.clock()->start();
            }
        });
    }
}

// Settles which picture an id stands for. Only three-part ids with a middle 0 have their last part
// replaced: at level 2, "4-0-3" becomes "4-0-0" or "4-0-1". Other ids keep their numbers. Kept
// tiles pass through here too, so a person may return in another variant.
std::string TileGrid::canonical(const std::string& id, bool drawVariant) const
{
    std::vector<int> parts = numbers(id);
    if (parts.size() == 3 && parts[1] == 0) {
        // A person shows in a variant drawn afresh (level 1: always the first).
        auto tree = base::cast<NodeGroup>(_quiz.scene().getNodeByTag(_quiz.tags.tile));
        auto* type = asGroup(asGroup(tree->getNodeAt(parts[0]))->getNodeAt(0));
        const int variants = type->nodeCount();
        parts[2] = drawVariant ? personVariant(variants) : 0;
    }
    return join(parts);
}

// Needs at least one variant. The cap makes the draw uneven: with 4 variants at level 2, draws 1,
// 2 and 3 all become 1, so the second picture comes up for three draws out of four.
int TileGrid::personVariant(int variants) const
{
    // Level 1 shows a person's first picture only, level 2 its first two, later levels any.
    return std::min(MathUtil::random(0, variants - 1), std::max(_quiz.level - 1, 0));
}

// Deals the question's answers in rotation, so with two ids and five right tiles the split is
// three and two. The list must not be empty, because its size is the divisor.
std::string TileGrid::drawCorrect()
{
    const std::string& id = _correctIds.at(_correctNext % _correctIds.size());
    ++_correctNext;
    return canonical(id, true);
}

// Takes a picture group from the queue, picks a picture in it and tries the next group when the
// pick is right, excluded or absent. The attempt limit turns a question that no picture fits into
// an error instead of an endless loop.
std::string TileGrid::drawWrong()
{
    const Question& q = _quiz.question();
    auto tree = base::cast<NodeGroup>(_quiz.scene().getNodeByTag(_quiz.tags.tile));
    const bool threeParts = _quiz.unit.behaviour.idParts == 3;
    for (int attempt = 0; attempt < 10000; ++attempt) {
        if (_wrongQueue.empty()) {
            std::vector<int> groups;
            groups.reserve(static_cast<std::size_t>(tree->nodeCount()));
            for (int i = 0; i < tree->nodeCount(); ++i) {
                groups.push_back(i);
            }
            // The distractors' groups go in front of the shuffled list of groups, so they are
            // tried first after a refill. They also keep their place in the shuffled part and can
            // come up a second time.
            _wrongQueue = MathUtil::randomizeArray(groups);
            std::vector<int> front;
            for (std::string_view d : q.distractors) {
                front.push_back(numbers(std::string(d)).at(0));
            }
            _wrongQueue.insert(_wrongQueue.begin(), front.begin(), front.end());
        }
        const int group = _wrongQueue.front();
        _wrongQueue.erase(_wrongQueue.begin());
        // A question with an included list draws straight from it. The group just taken from the
        // queue plays no part, and the tests for right and excluded ids below are skipped.
        if (!q.included.empty()) {
            return std::string(
                q.included[static_cast<std::size_t>(MathUtil::random(0, static_cast<int>(q.included.size) - 1))]);
        }
        auto* profession = asGroup(tree->getNodeAt(group));
        std::string candidate;
        if (threeParts) {
            int type = MathUtil::random(0, 3);
            if (!q.incorrectsTypes.empty()) {
                auto allowed = MathUtil::randomizeArray(
                    std::vector<std::string_view>(q.incorrectsTypes.begin(), q.incorrectsTypes.end()));
                // Takes the first permitted type, in shuffled order, that has pictures in this
                // group. If none has, -1 remains and the next group is tried.
                type = -1;
                for (std::string_view t : allowed) {
                    if (asGroup(profession->getNodeAt(std::stoi(std::string(t))))->nodeCount() > 0) {
                        type = std::stoi(std::string(t));
                        break;
                    }
                }
                if (type < 0) {
                    continue;
                }
            }
            auto* pictures = asGroup(profession->getNodeAt(type));
            if (pictures->nodeCount() == 0) {
                continue;
            }
            const int variant =
                type == 0 ? personVariant(pictures->nodeCount()) : MathUtil::random(0, pictures->nodeCount() - 1);
            candidate = join({group, type, variant});
        } else {
            if (profession->nodeCount() == 0) {
                continue;
            }
            candidate = join({group, MathUtil::random(0, profession->nodeCount() - 1)});
        }
        // A person is right or kept off in every variant, so the test takes the variant-free id too.
        if (q.corrects.contains(candidate) || q.excluded.contains(candidate)) {
            continue;
        }
        return candidate;
    }
    throw base::Error("TileGrid.drawWrong()", "No wrong picture fits the question", _quiz.audio(q.audioHalf1)->id());
}

// Follows the id down the tree: "4-1-2" is child 2 of child 1 of child 4. The node found is a
// template, so a copy is returned and the template stays in place for later tiles.
base::Ref<Node> TileGrid::picture(const std::string& id, const char* treeTag) const
{
    auto tree = base::cast<NodeGroup>(_quiz.scene().getNodeByTag(treeTag));
    Node* node = tree.get();
    for (int part : numbers(id)) {
        node = &asGroup(*node)->getNodeAt(part);
    }
    return node->duplicate();
}

// The id drawn here becomes the tile's tag, which the wiggle hint and the tutorial hand later
// compare with the question's answers. With `keep`, stored ids come first and `correct` matters
// only once they run out; without it, the new id is stored.
base::Ref<Node> TileGrid::createTile(bool correct, float x, float y, bool fall, bool keep)
{
    std::string id;
    if (keep && _backupNext < _backup.size()) {
        id = canonical(_backup[_backupNext++], true);
    } else {
        id = correct ? drawCorrect() : drawWrong();
        if (!keep) {
            _backup.push_back(id);
        }
    }
    auto tile = base::make<NodeGroup>();
    tile->setTag(id);
    if (_quiz.unit.behaviour.tileBackground) {
        auto holder = base::make<NodeGroup>();
        auto back = _quiz.scene().getNodeByTag(_quiz.tags.tileBackground)->duplicate();
        back->setVisible(true);
        // Shifting the contents by half a tile puts the tile's origin at its centre, so it grows,
        // shrinks and rotates about its middle.
        back->setPosition(-kOffset, -kOffset);
        holder->addNode(back);
        tile->addNode(holder);
    }
    auto holder = base::make<NodeGroup>();
    auto pic = picture(id, "tile");
    pic->setVisible(true);
    pic->setPosition(-kOffset, -kOffset);
    holder->addNode(pic);
    tile->addNode(holder);
    tile->flatten();
    tile->setPosition(x, y);
    tile->setTouchListener(&_quiz);
    // A falling tile starts one row higher and takes 0.2 s, in step with the column moving down
    // below it. A tile of a fresh fill grows from nothing after a random delay and is at full size
    // within 0.9 s.
    if (fall) {
        tile->setY(y - kTileHeight);
        tile->setAlpha(0);
        tween::to(tile, 0.2, {.y = y, .alpha = 1});
    } else {
        tile->setScale(0);
        tween::to(tile, 0.4, {.scale = 1}).delay(MathUtil::randomNumber(0, 0.5));
    }
    return tile;
}

int TileGrid::slots() const
{
    return _starBar ? _starBar->nodeCount() : 0;
}

// Starts the count afresh along with the bar: launched stars and the quiz's score return to zero.
void TileGrid::createStarBar(int count)
{
    if (_starBar) {
        _starBar->removeFromParent(true);
    }
    _starBar = base::make<NodeGroup>();
    auto slot = _quiz.scene().getNodeByTag(_quiz.tags.starIndicator);
    // The offset shifts left as the row grows, keeping its middle in about the same place. Four
    // slots start at 70 and end at 220, with their middle at 145; eight run from -25 to 325, with
    // theirs at 150.
    const float offset = kStarsPosX.at(static_cast<std::size_t>(std::clamp(count, 0, 8)));
    for (int i = 0; i < count; ++i) {
        auto copy = slot->duplicate();
        copy->setVisible(true);
        copy->setPosition(slot->x() + offset + kSlotPitch * static_cast<float>(i), slot->y());
        copy->setAlpha(0);
        tween::to(copy, 0.4, {.alpha = 1}).delay(0.1 * i);  // the slots come in one after another
        _starBar->addNode(copy);
    }
    _starsToReplace = 0;
    _quiz.score = 0;
    auto holder = base::cast<NodeGroup>(_quiz.nodeGame().getNodeByTag("star_bar"));
    (holder ? *holder : _quiz.nodeGame()).addNode(_starBar);
}

// Counts stars launched, not landed, so the grid is finished as soon as the last star leaves its
// tile.
bool TileGrid::isFinished() const
{
    // Before the first fill there is nothing to finish; the grid opens when the fill comes.
    return _starBar != nullptr && _starsToReplace >= slots();
}

// Turns a found tile into a star bound for the next free slot. A find is ignored when the bar is
// missing, off the stage or already fully claimed.
void TileGrid::replaceTileByAStar(Node& tileNode, bool byHand)
{
    if (!_starBar || !_starBar->onStage() || _starsToReplace >= slots()) {
        return;
    }
    auto tile = base::ref(&tileNode);
    // The slot is claimed at launch, so two stars in the air together head for different slots.
    // Claiming the last one blocks further taps while that star is still flying.
    const int slot = _starsToReplace++;
    if (isFinished()) {
        _quiz.setBlockGrid();
    }
    auto star = _quiz.scene().getNodeByTag(_quiz.tags.star)->duplicate();
    star->setVisible(true);
    const Point at = gridPosition();
    star->setPosition(at.x + tile->x(), at.y + tile->y());
    _quiz.nodeGame().addNode(star);
    // The star swings out to the left of the straight line on its way and shrinks to half size.
    auto& target = _starBar->getNodeAt(slot);
    // Positions are in the game node. From (500, 400) to (200, 100) the midpoint is (350, 250),
    // and a third of the 300 across moves the bend to (250, 250).
    const tween::Point from{star->x(), star->y()};
    const tween::Point to{target.x() + _starBar->x(), target.y() + _starBar->y()};
    const tween::Point bend{((from.x + to.x) / 2) - (std::abs(to.x - from.x) / 3), (from.y + to.y) / 2};
    tween::to(star, kStarFlight, {.scale = kStarLandingScale})
        .path({.points = {bend, to}})
        .onComplete(&_quiz, [this, star, slot, byHand] { endStar(star, slot, byHand); });
    tile->setTouchable(false);  // found: it no longer counts, drops or takes taps
    // The tile may still be growing or wiggling; those tweens end before the fade starts. When the
    // fade ends, the parent test skips a tile whose group a new fill has replaced.
    tween::killTweensOf(tile.get());
    tween::to(tile, 0.1, {.alpha = 0}).onComplete(&_quiz, [this, tile] {
        if (_tiles && tile->parent() == _tiles.get()) {
            tile->removeFromParent(true);
        }
    });
    _quiz.sound(_quiz.unit.lines.found, _quiz.unit.behaviour.foundVolume);
    _quiz.sound(_quiz.unit.lines.starFlight);
    _quiz.playSection("succes_anim");
    if (_quiz.tutorialStep == 0 && _quiz.round == kApplauseRound) {
        _quiz.sound(_quiz.unit.lines.clapping);  // round 3's presenter cheers every find
    }
    if (byHand && _quiz.tutorialStep > 0 && _quiz.level == 1 && !_quiz.twoPlayers && _quiz.clock() != nullptr) {
        ++_quiz.correctsLevel1;  // the hand's finds count on the bar as the child's do
        _quiz.clock()->incrementCorrectLevel1();
    }
}

void TileGrid::endStar(const base::Ref<Node>& star, int slot, bool byHand)
{
    star->removeFromParent(true);
    _quiz.audio(_quiz.unit.lines.starFlight)->stop(0.2);
    _quiz.sound(_quiz.unit.lines.starLanding);
    // The bar may have been removed or replaced by a shorter one during the flight. The star is
    // gone by then, but no slot is lit and no landing is reported.
    if (!_starBar || slot >= slots()) {
        return;
    }
    auto* lit = asGroup(_starBar->getNodeAt(slot));
    // A slot needs two children to be lit: child 0 is shown and child 1 hidden.
    if (lit != nullptr && lit->nodeCount() >= 2) {
        lit->getNodeAt(0).setVisible(true);
        lit->getNodeAt(1).setVisible(false);
    }
    (void)byHand;
    if (_quiz.tutorialStep == 2) {
        // The demonstration's star: its hand goes, and the slots left for the child blink for 3 s.
        fadeDemonstrationHand();
        // Picks the last two slots: 1 and 2 of three, or 2 and 3 of four. The lower bound of 0
        // covers a bar with fewer than two.
        for (int i = std::max(0, slots() - 2); i < slots(); ++i) {
            kSlotBlink.play(_starBar->getNodeAt(i));
        }
    }
    _quiz.starLanded();
}

// Takes a position in the grid's own coordinates. With a queue, the entry at the front is the drop
// in progress, so a size of 1 means nothing was running and this one can start now. Without one,
// taps are blocked for the 0.2 s the fall takes.
void TileGrid::dropAbove(Point position)
{
    if (_quiz.unit.behaviour.dropQueue) {
        _drops.push_back(position);
        if (_drops.size() == 1) {
            runDrop(position);
        }
        return;
    }
    _quiz.setBlockGrid();
    runDrop(position);
    _quiz.gridDelays.after(0.2, [this] { _quiz.setUnBlockGrid(); });
}

// Moves the standing tiles above the position down one row, then adds a new tile at the top. Each
// step is measured from a tile's present y, so the column should be at rest; the queue and the
// block both space drops by the length of a fall.
void TileGrid::runDrop(Point position)
{
    if (!_tiles) {
        return;
    }
    // Adding a half before rounding down picks the nearest column: x = 246 gives 196 / 98 = 2.
    const int column = static_cast<int>(std::floor((position.x - kOffset) / kTileWidth + 0.5F));
    const float row = std::floor((position.y - kOffset) / kTileHeight + 0.5F);
    std::vector<base::Ref<Node>> above;
    for (int i = 0; i < _tiles->nodeCount(); ++i) {
        Node& tile = _tiles->getNodeAt(i);
        if (!tile.touchable()) {
            continue;  // the hit tile itself, fading out
        }
        const int c = static_cast<int>(std::floor((tile.x() - kOffset) / kTileWidth + 0.5F));
        // The quarter row of slack keeps tiles of the hit row out despite small offsets. For row 2
        // the limit is 1.75, so a tile at 1 moves and one at 1.98 stays.
        if (c == column && (tile.y() - kOffset) / kTileHeight < row - 0.25F) {
            above.push_back(base::ref(&tile));
        }
    }
    for (auto& tile : above) {
        tween::killTweensOf(tile.get());
        // A tile caught while still growing or blinking would keep that size or transparency once
        // its tweens are killed, so both are set to their final values.
        tile->setAlpha(1);
        tile->setScale(1);
        tween::to(tile, 0.2, {.y = tile->y() + kTileHeight});
    }
    // The newcomer is a wrong picture, so the right tiles still match the slots of the bar. It is
    // added after the column was collected, so it is not moved down with the others.
    auto fresh = createTile(false, kTileWidth * static_cast<float>(column) + kOffset,
                            static_cast<float>(_quiz.unit.behaviour.tileY) - 2, true, false);
    _tiles->addNode(fresh);
    _quiz.sound(_quiz.unit.lines.drop);
    if (_quiz.unit.behaviour.dropQueue) {
        _quiz.gridDelays.after(0.2, [this] {
            // The entry leaves the queue only when its fall is over, which makes later drops wait.
            // Removing the tiles empties the queue, hence both tests.
            if (!_drops.empty()) {
                _drops.pop_front();
            }
            if (!_drops.empty()) {
                runDrop(_drops.front());
            }
        });
    }
}

void TileGrid::wiggleCorrectIcons()
{
    if (!_tiles) {
        return;  // no fill yet: nothing to show
    }
    const Question& q = _quiz.question();
    for (int i = 0; i < _tiles->nodeCount(); ++i) {
        auto tile = base::ref(&_tiles->getNodeAt(i));
        if (!q.corrects.contains(tile->tag())) {
            continue;
        }
        // The delay follows the tile's index in the group, so tiles 0 and 2 start at 0.5 s and 0.9
        // s. A tile that is dropping, fading or blinking when its turn comes is left alone, since
        // a second tween would disturb that movement.
        _quiz.gridDelays.after(0.5 + 0.2 * i, [this, tile] {
            if (!tween::isTweening(tile.get())) {
                wiggle(tile, 0);
            }
        });
    }
    _quiz.gridDelays.after(0.5, [this] { _quiz.sound(_quiz.unit.lines.vibrate); });
}

// Each step starts the next when it ends: 14 steps of 0.05 s make 0.7 s, and the last angle is 0,
// so the tile ends upright. A tile disposed of on the way ends the chain.
void TileGrid::wiggle(const base::Ref<Node>& tile, int step)
{
    static constexpr std::array<double, 14> kAngles{10, 0, -10, 0, 10, 0, -10, 0, 10, 0, -10, 0, 10, 0};
    if (step >= static_cast<int>(kAngles.size()) || tile->disposed()) {
        return;
    }
    tween::to(tile, 0.05, {.rotation = kAngles.at(static_cast<std::size_t>(step))})
        .ease(step == 0 ? tween::ease::quadOut : tween::ease::linear)
        .onComplete(&_quiz, [this, tile, step] { wiggle(tile, step + 1); });
}

// Only the opening of the grid is handled here; blocking it is up to the caller. The blink lasts 6
// * 0.1 = 0.6 s and taps return at 0.8 s. When the tile is already gone, no opening is scheduled.
void TileGrid::blinkTile(Node& tileNode)
{
    if (tileNode.disposed() || !tileNode.onStage()) {
        return;  // the tile went with a question that was just given up
    }
    auto tile = base::ref(&tileNode);
    tween::killTweensOf(tile.get());
    kTileBlink.play(*tile);
    _quiz.gridDelays.after(0.8, [this] { _quiz.setUnBlockGrid(); });
}

// Queues the whole show on the script before playing it. With no delay and two examples, the hands
// appear at 0 s and 2 s, their stars leave at 1.2 s and 3.2 s, and the hands are removed at 4.1 s.
// Level 1 with one player gets a single example.
void TileGrid::showTutorialHand(double delay)
{
    if (!_tiles) {
        return;
    }
    // A show that comes while the last one still plays its end replaces it; its voice goes on.
    _handScript->stop(true, false);
    _handScript->reset();
    removeHands();
    const bool demonstration = _quiz.tutorialStep == 1 && _handShows == 0;
    const bool twoExamples = demonstration && !(_quiz.level == 1 && !_quiz.twoPlayers);
    _handScript->wait(delay);
    placeHandShow(demonstration);
    if (twoExamples) {
        placeHandShow(false);
    }
    _handScript->wait(kHandFade).call([this] { removeHands(); });
    _handScript->play(true, false);
}

// Adds one hand's steps to the script; nothing happens until it plays. The target is a shared weak
// reference because showHand fills it in one step and the press reads it in a later one.
void TileGrid::placeHandShow(bool announce)
{
    auto hand = _quiz.common("tutorial_mippo_hand");
    hand->setTouchable(false);
    hand->setRotation(45);
    _hands.push_back(hand);
    // The target is the first correct tile still standing when the show comes.
    auto target = std::make_shared<base::Weak<Node>>();
    _handScript->call([this, hand, target] { showHand(hand, *target); });
    if (announce) {
        _handScript->wait(kHandAnnounce).call([this] {
            const bool one = _quiz.level == 1 && !_quiz.twoPlayers;
            _quiz.say(one ? _quiz.unit.lines.seeOne : _quiz.unit.lines.seeSome);
        });
        _handScript->wait(kHandPressAt - kHandAnnounce);
    } else {
        _handScript->wait(kHandPressAt);
    }
    _handScript->scale(hand, 0.9, kHandPress).scale(hand, 1, kHandPress).call([this, target] {
        // In the second or so since the hand appeared, the tile may have been found by a tap or
        // removed with its fill; then the press launches nothing.
        if (auto tile = target->lock(); tile && !tile->disposed() && tile->touchable()) {
            replaceTileByAStar(*tile, true);
        }
    });
    _handScript->wait(kHandShown - kHandPressAt - 2 * kHandPress);
    _handScript->async().fadeOut(hand, kHandFade).wait(0);  // the next show starts with the fade
}

void TileGrid::showHand(const base::Ref<Node>& hand, base::Weak<Node>& target)
{
    if (!_tiles) {
        return;
    }
    const Question& q = _quiz.question();
    for (int i = 0; i < _tiles->nodeCount(); ++i) {
        Node& tile = _tiles->getNodeAt(i);
        if (q.corrects.contains(tile.tag()) && tile.touchable()) {
            target = base::Weak<Node>(base::ref(&tile));
            const Point at = gridPosition();
            hand->setPosition(at.x + tile.x(), at.y + tile.y());  // on the tile's centre
            break;
        }
    }
    _hand = hand;
    _quiz.nodeGame().addNode(hand);
    ++_handShows;
    // Step 2 tells endStar to fade the hand and blink the slots. With two examples, the first star
    // lands at 1.7 s, before the second hand appears at 2 s and sets the step, so only the second
    // star triggers that.
    if (_quiz.tutorialStep == 1 && (_handShows >= 2 || (_quiz.level == 1 && !_quiz.twoPlayers))) {
        _quiz.tutorialStep = 2;  // the last example of the demonstration
    }
}

// The list of hands is left as it is, so a later showTutorialHand can still take away one that
// stayed on screen.
void TileGrid::stopHand()
{
    _handScript->stop(true, false);
    _handScript->reset();
}

void TileGrid::removeHands()
{
    for (auto& hand : _hands) {
        // A hand may already have been removed after its fade, or may have no parent because its
        // show was cancelled before it appeared.
        if (!hand->disposed() && hand->parent() != nullptr) {
            hand->removeFromParent(true);
        }
    }
    _hands.clear();
    _hand = nullptr;
}

void TileGrid::fadeDemonstrationHand()
{
    if (!_hand || _hand->disposed() || _hand->parent() == nullptr) {
        return;
    }
    // The ending holds its own reference, because removeHands may clear _hand during the 0.3 s,
    // and it tests the parent again in case the hand was removed meanwhile.
    tween::to(_hand, 0.3, {.alpha = 0}).onComplete(&_quiz, [hand = _hand] {
        if (!hand->disposed() && hand->parent() != nullptr) {
            hand->removeFromParent(true);
        }
    });
}

void TileGrid::finishTutorialHand()
{
    if (_quiz.tutorialStep == 5) {
        return;  // the hand is already finishing the grid
    }
    _quiz.tutorialHandTakesOver();
    showTutorialHand(0);
}

// Running tweens are ended before the group goes, so they do not keep working on discarded tiles.
// A null _tiles is what the delayed steps and filled() take as "no fill".
void TileGrid::removeTiles()
{
    _drops.clear();
    if (_tiles) {
        for (int i = _tiles->nodeCount() - 1; i >= 0; --i) {
            tween::killTweensOf(&_tiles->getNodeAt(i));
        }
        _tiles->removeFromParent(true);
        _tiles = nullptr;
    }
}

void TileGrid::removeGrid()
{
    if (_grid) {
        removeTiles();
        // The star bar hangs outside the grid node, so removing the grid would not take it along.
        // The stored picture ids survive, which lets a later fill with keepTiles show them in a
        // new grid.
        if (_starBar) {
            _starBar->removeFromParent(true);
            _starBar = nullptr;
        }
        _grid->removeFromParent(true);
        _grid = nullptr;
    }
}

}  // namespace units::shared::quiz
