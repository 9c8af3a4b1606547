/*
 * Runs the turns of the board game as a chain of callbacks rather than a loop. nextPlayer picks a
 * step, walk moves the piece, arrived announces the player or goes straight to launch, and the
 * challenge scene takes over until challengeFinished adds the trophies and leads back to
 * nextPlayer. The steps wait for one another through finish scripts, so dropping such a callback
 * halts the game. Turn, tile and trophies live in the game's config, while the plan of challenges
 * is made once, in the constructor.
 */
#include "units/shared/boardgame/Board.h"

#include <algorithm>
#include <string>

#include "base/Error.h"
#include "units/shared/RequiredChild.h"
#include "units/shared/boardgame/BoardGame.h"
#include "units/shared/boardgame/TurnCycle.h"
#include "units/shared/common/Blink.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace units::shared::boardgame {

namespace {

/// The alien of the player whose turn ends: dark 0.1 s, lit 0.3 s, three times a trophy.
constexpr common::Blink kAlienBlink{.count = 3, .shown = 0.3, .hidden = 0.1};
constexpr double kIdleMin = 1;
constexpr double kIdleSpread = 2;
constexpr double kBannerGrow = 0.75;
constexpr double kBannerDark = 0.5;
constexpr double kBannerGap = 0.2;
// The jitter is smaller than the gap, so the final walk keeps the order of players: player 1 sets
// off at 0 to 0.1 s, player 2 at 0.2 to 0.3 s, player 3 at 0.4 to 0.5 s. The end of the game in
// arrived relies on this.
constexpr double kFinalGap = 0.2;
constexpr double kFinalJitter = 0.1;

template <class T>
base::Ref<T> child(velbric::core::NodeGroup& group, std::string_view id)
{
    return requiredChild<T>(group, id, "Board()");
}

}  // namespace

Board::Board(BoardGame& game) : _game(&game)
{
    const auto d = game.assets();
    const auto& row = game.row();
    auto& config = game.config();
    // A level outside 1 to 3 takes the nearest board: 0 gives board_level1, 5 gives board_level3.
    const std::string level = "board_level" + std::to_string(std::clamp(config.level, 1, 3));
    _atlas = d.atlas(level);
    _board = d.layout(level);
    _atlas->loadResources();
    _tiles = child<velbric::core::NodeGroup>(*_board, "tiles");
    _characters = child<velbric::core::NodeGroup>(*_board, "characters");
    _players = child<velbric::core::NodeGroup>(*_board, "players");
    _score = child<velbric::core::NodeGroup>(*_board, "score");

    _plan = row.plan(config.level, [] { return velbric::math::MathUtil::randomNumber(0, 1); });
    // Node ids count from the start, t0, which has no entry in the plan, so t1 takes entry 0 and
    // t7 entry 6.
    for (int i = 1; i <= 7; ++i) {
        const auto& t = _plan.at(static_cast<std::size_t>(i - 1));
        auto node = child<velbric::ui::SequenceNode>(*_tiles, "t" + std::to_string(i));
        node->setState(row.stateOf(t.challenge), 1);
    }
    const auto& start = tile(0);
    for (int p = 1; p <= 3; ++p) {
        auto& panel = scorePanel(p);
        // The slot in _pieces of a player who does not take part stays null, which setPiece and
        // walk test for.
        if (p > config.players) {
            panel.setVisible(false);
            continue;
        }
        auto& player = config.at(p);
        // Kept in the config because walk adds the same offset at each target tile.
        player.offset = pieceOffset(config.players, p);
        auto piece = d.reference("board_alien");
        child<velbric::ui::SequenceNode>(*piece, "mask")->setColor(player.color);
        piece->setPosition(start.x() + player.offset.x, start.y() + player.offset.y);
        _players->addNode(piece);
        _pieces.at(static_cast<std::size_t>(p - 1)) = piece;
        child<velbric::ui::SequenceNode>(panel, "alien")->setState(colorIndex(player.color));
    }
    addNode(_board);
    animate();
}

// The Ref from child ends with this call; the reference stays valid because _tiles still holds the
// node.
velbric::core::Node& Board::tile(int index) const
{
    return *child<velbric::core::Node>(*_tiles, "t" + std::to_string(index));
}

// Players count from 1 and slots from 0; a number outside 1 to 3 makes at() throw.
velbric::core::NodeGroup* Board::piece(int player) const
{
    return _pieces.at(static_cast<std::size_t>(player - 1)).get();
}

velbric::core::NodeGroup& Board::scorePanel(int player) const
{
    return *child<velbric::core::NodeGroup>(*_score, "player" + std::to_string(player));
}

// Lets one character dance and rewinds the others, then stops each piece so that its idle wait
// starts afresh. _animated counts only the animation nodes, so it is not an index into
// _characters.
void Board::animate()
{
    std::vector<base::Ref<velbric::ui::AnimationNode>> dancers;
    for (int i = 0; i < _characters->nodeCount(); ++i) {
        if (auto dancer =
                base::cast<velbric::ui::AnimationNode>(base::Ref<velbric::core::Node>(&_characters->getNodeAt(i)))) {
            dancers.push_back(std::move(dancer));
        }
    }
    if (!dancers.empty()) {
        _animated = velbric::math::MathUtil::randomVectorIndex(dancers, _animated);
        for (std::size_t i = 0; i < dancers.size(); ++i) {
            if (static_cast<int>(i) == _animated) {
                dancers[i]->seekAndPlay(0, -1);
            } else {
                dancers[i]->seekAndStop(0);
            }
        }
    }
    for (int p = 1; p <= 3; ++p) {
        setPiece(p, Piece::Stop);
    }
}

// The value of the enum is the sequence state itself, and mask and ghost must get the same one to
// stay in step. Stop schedules a second call with Idle, which schedules nothing more.
void Board::setPiece(int player, Piece state)
{
    auto* piece = this->piece(player);
    if (piece == nullptr) {
        return;
    }
    const bool walking = state == Piece::Walk;
    for (const char* id : {"mask", "ghost"}) {
        child<velbric::ui::SequenceNode>(*piece, id)->setState(static_cast<std::int32_t>(state), walking ? -1 : 1);
    }
    if (state == Piece::Stop) {
        // A piece that stands still starts to idle a moment later.
        auto& a = piece->animator();
        // The walk and the idle wait share this animator, so each replaces the other; a wait left
        // over would put a walking piece into its idle state.
        a.reset();
        a.addScript(kIdleMin + kIdleSpread * velbric::math::MathUtil::randomNumber(0, 1), this,
                    [this, player] { setPiece(player, Piece::Idle); });
        a.play();
    }
}

void Board::start()
{
    _script = base::make<common::Script>(this);
    _script->audio(game().assets().audio("vo_gm15_woohooletsstart")).call([this] { nextPlayer(); });
    _script->play();
}

void Board::nextPlayer()
{
    auto& config = game().config();
    const auto step = nextTurn(config);
    // Bindings kept from a challenge serve one cycle only, so they go before launch could pass
    // them on.
    if (step.newCycle) {
        game().challenges().clearData();
    }
    if (step.kind == TurnStep::Kind::FinalWalk) {
        for (int p = 1; p <= config.players; ++p) {
            _delays.after((p - 1) * kFinalGap + kFinalJitter * velbric::math::MathUtil::randomNumber(0, 1),
                          [this, p] { walk(p); });
        }
        return;
    }
    walk(step.player);
}

void Board::walk(int player)
{
    auto* piece = this->piece(player);
    if (piece == nullptr) {
        return;
    }
    auto& p = game().config().at(player);
    // The count goes up before the lookup, so the piece heads for the next tile: from 2 to t3. A
    // piece already on tile 7 must not be walked again.
    ++p.tile;
    const auto& to = tile(p.tile);
    piece->toFront();
    auto& a = piece->animator();
    a.reset();
    a.moveTo(to.x() + p.offset.x, to.y() + p.offset.y, p.tile == 7 ? kFinishSpeed : kWalkSpeed);
    a.addFinishScript(this, [this, player] { arrived(player); });
    a.play();
    for (const char* id : {"mask", "ghost"}) {
        child<velbric::ui::SequenceNode>(*piece, id)->setState(static_cast<std::int32_t>(Piece::Walk), -1);
    }
}

void Board::arrived(int player)
{
    setPiece(player, Piece::Stop);
    auto& config = game().config();
    const int at = config.at(player).tile;
    if (at < 7) {
        if (config.players > 1) {
            showTurn(at);
        } else {
            launch(at);
        }
        return;
    }
    // In the final walk all pieces cover the same distance at the same speed, so the last player,
    // who sets off last, also arrives last and ends the game for everyone.
    if (player != config.players) {
        return;
    }
    std::vector<Player> ranking(config.player.begin(), config.player.begin() + config.players);
    // Being stable, the sort leaves ties in player order: trophies of 2, 5 and 5 rank players 2,
    // 3, 1.
    std::stable_sort(ranking.begin(), ranking.end(),
                     [](const auto& a, const auto& b) { return a.trophies > b.trophies; });
    game().onGameOver(std::move(ranking));
}

void Board::showTurn(int tile)
{
    const auto d = game().assets();
    auto& config = game().config();
    const int turn = config.turn;
    _banner = base::make<velbric::core::NodeGroup>();
    auto shade = velbric::ui::Button::createPlainButton(1024, 768, 0, 0);
    _banner->addNode(shade);
    auto holder = base::make<velbric::core::NodeGroup>();
    holder->setPosition(512, 384);
    auto banner = d.reference("turn_player" + std::to_string(turn));
    child<velbric::ui::AbstractImageNode>(*banner, "mask")->setColor(config.at(turn).color);
    holder->addNode(banner);
    _banner->addNode(holder);
    game().addNode(_banner);
    const auto b = banner->getBounds(holder.get());
    // Moves the middle of the banner onto the holder's origin, so that scaling the holder grows it
    // from the screen's centre. With bounds of x -100 and width 240 the middle lies at 20, and the
    // banner shifts left by 20.
    banner->setPosition(banner->x() - (b.x + b.width / 2), banner->y() - (b.y + b.height / 2));
    holder->setScale(0);
    auto& dark = shade->animator();
    dark.reset();
    dark.alpha().addKeyframe(0, 0.0).addKeyframe(kBannerGrow, kBannerDark);
    dark.play();
    auto& grow = holder->animator();
    grow.reset();
    grow.scale(1, kBannerGrow);
    grow.play();
    _script = base::make<common::Script>(this);
    _script->audio(d.audio("vo_gm16_player" + std::to_string(turn))).wait(kBannerGap);
    if (const auto& colour = config.at(turn).audio) {
        _script->audio(colour);
    }
    // The banner goes before the challenge starts, so it is not there when the board comes back.
    _script->call([this, tile] {
        if (_banner) {
            _banner->removeFromParent(true);
            _banner = nullptr;
        }
        launch(tile);
    });
    _script->play();
}

void Board::launch(int tile)
{
    auto& g = game();
    g.clearHelp();
    const auto& t = _plan.at(static_cast<std::size_t>(tile - 1));
    // Must be in the config before the maker below builds the scene.
    if (t.challenge == Challenge::Identify) {
        g.config().group = t.group;
    }
    const ChallengeMaker make = g.row().makerOf(t.challenge);
    // The maker captures the locals by reference, so it may run only before launch returns.
    g.play("challenge", [&] {
        return make({.root = base::Ref<kidora::KidoraScene>(&g),
                     .kept = g.challenges().dataAs<velbric::core::SceneData>(),
                     .tile = t});
    });
}

void Board::challengeFinished(int trophies)
{
    // The game stops all animators when its scene returns to the stage, so the dance and the idle
    // waits have to be started again.
    animate();
    auto& config = game().config();
    auto& player = config.current();
    player.trophies += trophies;
    auto& panel = scorePanel(config.turn);
    auto alien = child<velbric::ui::SequenceNode>(panel, "alien");
    auto& blink = alien->animator();
    blink.reset();
    if (trophies == 0) {
        kAlienBlink.key(blink);
    } else {
        panel.toFront();
        // A blink takes 0.4 s, so 6 last 2.4 s and 9 last 3.6 s. The cups are done at 2 s and 3 s,
        // before the blinking ends and the next turn begins.
        kAlienBlink.times(trophies == 1 ? 6 : 9).key(blink);
        auto cups = child<velbric::core::NodeGroup>(panel, "trophies");
        for (int i = 0; i < trophies; ++i) {
            // The total already includes the new trophies: winning 2 for a total of 5 fills places
            // 4 and 5.
            const int index = player.trophies - trophies + 1 + i;
            auto cup = cups->getNodeById("t" + std::to_string(index));
            if (!cup) {
                continue;  // More than the panel has places for: the count still holds.
            }
            const double at = 1.0 + i;
            cup->setScale(0);
            cup->setVisible(true);
            auto& pop = cup->animator();
            pop.reset();
            // The first key holds the cup at nothing until its own second comes; it then swells to
            // double size and settles at 1.
            pop.scaleX().addKeyframe(at, 0.0).addKeyframe(at + 0.5, 2.0).addKeyframe(at + 1, 1.0);
            pop.scaleY().addKeyframe(at, 0.0).addKeyframe(at + 0.5, 2.0).addKeyframe(at + 1, 1.0);
            pop.addScript(at, this, [cup] { cup->toFront(); });
            pop.addScript(at + 0.25, this, [this] { game().assets().audio(game().row().bell)->play(); });
            pop.play();
        }
    }
    blink.addFinishScript(this, [this] { nextPlayer(); });
    blink.play();
}

void Board::onDispose()
{
    // Waits and script end first, since their callbacks use the game, which is null after this.
    _delays.cancelAll();
    if (_script) {
        _script->reset();
        _script = nullptr;
    }
    if (_banner) {
        _banner->removeFromParent(true);
        _banner = nullptr;
    }
    // A default-made board has no game and so nothing to unload.
    if (_game != nullptr) {
        const auto d = _game->assets();
        for (const char* level : {"board_level1", "board_level2", "board_level3"}) {
            d.atlas(level)->unloadResources();
        }
    }
    _pieces = {};
    _game = nullptr;
    NodeGroup::onDispose();
}

}  // namespace units::shared::boardgame
