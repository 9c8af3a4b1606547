#include "units/unit7/puzzle/Board.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "base/Log.h"
#include "kidora/PuzzleRoomsData.h"
#include "render/Bitmap.h"
#include "render/Texture.h"
#include "tween/Juggler.h"
#include "units/shared/Film.h"
#include "units/unit7/puzzle/PieceCutter.h"
#include "units/unit7/puzzle/Puzzle.h"
#include "units/unit7/puzzle/RoomShow.h"
#include "velbric/assets/Asset.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/display/Bitmap.h"
#include "velbric/display/BitmapData.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/ImageNode.h"

namespace units::unit7::puzzle {

using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::display::Point;
using velbric::math::MathUtil;

namespace {

struct LevelShape {
    int columns;
    int rows;
    Point grab;  // The grab area's offset in the piece's picture.
};
constexpr std::array kLevelShapes{
    LevelShape{.columns = 3, .rows = 2, .grab = {69, 78}},
    LevelShape{.columns = 4, .rows = 3, .grab = {53, 50}},
    LevelShape{.columns = 6, .rows = 4, .grab = {33, 38}},
};

/// Reads room picture `n` (1 to 6) of the pictures that ship with the program and scales it to
/// 600 x 450; a picture that cannot be read is said so, and a plain one stands in for it.
base::Ref<render::Bitmap> roomPicture(int n)
{
    auto out = base::make<render::Bitmap>(Grid::kWidth, Grid::kHeight, 0xFFFBE8D3);
    std::string file = "room picture " + std::to_string(n);
    try {
        auto pictures = base::make<kidora::PuzzleRoomsData>();
        file = pictures->getFileById("puzzle" + std::to_string(n))->file();
        const auto data = velbric::display::Bitmap::readRawImage(file);
        pictures->dispose();
        render::Bitmap room(data->width(), data->height());
        for (int y = 0; y < data->height(); ++y) {
            for (int x = 0; x < data->width(); ++x) {
                room.setPixel32(x, y, data->pixel(x, y));
            }
        }
        out->draw(room,
                  render::Matrix::scaling(static_cast<float>(Grid::kWidth) / static_cast<float>(room.width()),
                                          static_cast<float>(Grid::kHeight) / static_cast<float>(room.height())),
                  {}, render::BlendMode::Normal, true);
    } catch (const std::exception& e) {
        base::log::warning("The puzzle's " + file + " could not be read, a plain picture stands in: " + e.what());
    }
    return out;
}

base::Ref<velbric::ui::TextureNode> pictureNode(const render::Bitmap& bitmap)
{
    return base::make<velbric::ui::TextureNode>(render::Texture::fromBitmap(bitmap));
}

}  // namespace

std::vector<Point> Board::startPlaces(int level)
{
    switch (level) {
        case 1:
            return {{104, 195}, {113, 492}, {560, 699}, {358, 78}, {915, 161}, {924, 614}};
        case 2:
            return {{110, 198}, {128, 318}, {130, 563}, {310, 721}, {352, 83}, {607, 722},
                    {800, 724}, {957, 547}, {961, 395}, {962, 225}, {756, 89}, {543, 87}};
        default:
            break;
    }
    return {{102, 203}, {112, 376}, {93, 488},  {100, 596}, {179, 719}, {306, 715}, {498, 710}, {661, 719},
            {843, 710}, {966, 631}, {978, 516}, {973, 420}, {969, 299}, {956, 164}, {860, 83},  {707, 81},
            {522, 86},  {414, 94},  {271, 86},  {139, 89},  {136, 196}, {948, 692}, {139, 708}, {894, 395}};
}

Board::Board(Puzzle& puzzle, int level) : _puzzle(puzzle), _level(std::clamp(level, 1, 3)), _drag(puzzle, puzzle)
{
    const LevelShape& shape = kLevelShapes.at(static_cast<std::size_t>(_level - 1));
    _grid = {.columns = shape.columns, .rows = shape.rows};
    shared::stopMedia(shared::media::kVoices);
    auto& d = puzzle.data();
    d.audio_musica_game()->play(-1, true);
    d.audio_musica_game()->setVolume(kMusicVolume);

    // From the bottom: the film layer (empty until the room comes alive), the board, the pieces,
    // the back button.
    auto film = base::make<shared::Film>();
    puzzle.addNode(film);
    _show = base::make<RoomShow>(
        puzzle, std::string(Puzzle::kRooms.at(static_cast<std::size_t>(std::clamp(puzzle.picture(), 1, 6) - 1))), film);
    _picture = roomPicture(puzzle.picture());
    _board = base::make<NodeGroup>();
    _board->setPosition(kOrigin.x, kOrigin.y);
    auto boardPicture = pictureNode(*PieceCutter::board());
    boardPicture->setTouchable(false);
    _board->addNode(boardPicture);
    puzzle.addNode(_board);
    cutPieces(*_picture);
    auto back = puzzle.commonData().layout_back();
    puzzle.addNode(back);
    puzzle.setButtonsListener(&puzzle);
}

Board::~Board()
{
    _show->dispose();  // Its waits and tweens end with the board.
}

Point Board::cell(int p) const
{
    const int col = p % _grid.columns;
    const int row = p / _grid.columns;
    return {static_cast<float>(kOrigin.x + (col * 3 + 1.5) * _grid.m1()),
            static_cast<float>(kOrigin.y + (row * 3 + 1.5) * _grid.m2())};
}

void Board::cutPieces(const render::Bitmap& picture)
{
    const Tabs tabs(_grid, [] { return MathUtil::randomNumber(0, 1); });
    // Every piece is a region of one sheet, so that the board draws them together.
    const auto sheet = render::Texture::fromBitmap(*PieceCutter::sheet(picture, _grid, tabs));
    const float w = static_cast<float>(_grid.pieceWidth());
    const float h = static_cast<float>(_grid.pieceHeight());
    const auto grabTexture = render::Texture::fromBitmap(
        render::Bitmap(static_cast<int>(3 * _grid.m1()), static_cast<int>(3 * _grid.m2()), 0xFFFFFFFF));
    const LevelShape& shape = kLevelShapes.at(static_cast<std::size_t>(_level - 1));
    // A new order of the level's start places for every board, one place a piece.
    const auto places = MathUtil::randomizeArray(startPlaces(_level));
    const float left = static_cast<float>(-2.5 * _grid.m1());
    const float top = static_cast<float>(-2.5 * _grid.m2());
    for (int p = 0; p < _grid.count(); ++p) {
        const int col = p % _grid.columns;
        const int row = p / _grid.columns;
        auto piece = base::make<NodeGroup>();
        piece->setTag("containerPiece");
        piece->setTouchListener(static_cast<Node*>(&_puzzle));
        auto picturePart = base::make<velbric::ui::TextureNode>(
            render::Texture::fromTexture(sheet, {static_cast<float>(col) * w, static_cast<float>(row) * h, w, h}));
        picturePart->setTouchable(false);
        picturePart->setPosition(left, top);
        piece->addNode(picturePart);
        auto grab = base::make<velbric::ui::TextureNode>(grabTexture);
        grab->setAlpha(0);  // Shows nothing, takes the touches.
        grab->setTag("piece_" + std::to_string(p));
        grab->setPosition(left + shape.grab.x, top + shape.grab.y);
        piece->addNode(grab);
        const Point start = places.at(static_cast<std::size_t>(p));
        piece->setPosition(start.x, start.y);
        _puzzle.addNode(piece);
        _pieces.push_back(piece);
    }
}

void Board::touch(velbric::core::TouchEvent& event)
{
    const velbric::core::Touch& touch = event.touch();
    Node* node = touch.node();
    if (node == nullptr) {
        return;
    }
    if (node->tag().starts_with("piece_") || _drag.node() != nullptr) {
        drag(event);
    } else if (node->tag().empty() && touch.isBegan() && _show) {
        _show->tapped(*node);
    }
}

void Board::drag(velbric::core::TouchEvent& event)
{
    const velbric::core::Touch& touch = event.touch();
    if (touch.isBegan()) {
        Node* grab = touch.node();
        NodeGroup* piece = grab != nullptr ? grab->parent() : nullptr;
        if (_drag.node() != nullptr || piece == nullptr || !grab->touchable()) {
            return;
        }
        _drag.pickUp(base::Ref<Node>(piece), touch, shared::Follow::AtFinger);
        return;
    }
    if (_drag.node() == nullptr) {
        return;  // A press that never became a drag: its moves and its end mean nothing.
    }
    if (touch.isMoved()) {
        _drag.follow(touch);
        _drag.node()->toFront();
    } else if (touch.isEnded()) {
        // A piece let go off the stage, or under a band beside it, comes back far enough that
        // its middle stays on the stage, where a finger can take it again.
        const auto bounds = _drag.node()->getBounds(&_puzzle);
        _drag.keepInside({-bounds.width / 2, -bounds.height / 2, 1024 + bounds.width, 768 + bounds.height});
        dropped(*_drag.release());
    }
}

void Board::dropped(Node& piece)
{
    const auto* group = dynamic_cast<NodeGroup*>(&piece);
    if (group == nullptr || group->nodeCount() < 2) {
        return;
    }
    Node& grab = group->getNodeAt(1);
    const int p = std::stoi(grab.tag().substr(grab.tag().find('_') + 1));
    const Point target = cell(p);
    const double d = std::hypot(piece.x() - target.x, piece.y() - target.y);
    if (d >= kSnapDistance) {
        return;  // It stays where it was let go, to be taken again.
    }
    grab.setTouchable(false);
    tween::to(&piece, d / kSnapSpeed, {.x = target.x, .y = target.y})
        .onComplete(&_puzzle, [this, node = base::Weak<Node>(&piece)] {
            if (Node* n = node.peek()) {
                locked(*n);
            }
        });
}

void Board::locked(Node& piece)
{
    // Locked pieces lie on the board, under every loose one; the film layer stays beneath all.
    piece.toBack();
    _board->toBack();
    if (const auto& film = _show->film()) {
        film->toBack();
    }
    if (++_placed != _grid.count()) {
        return;
    }
    std::vector<base::Ref<Node>> leaving{_board};
    for (const auto& p : _pieces) {
        leaving.emplace_back(p);
    }
    _show->start(*_picture, leaving);
}

}  // namespace units::unit7::puzzle
