/*
 * Drops a round's shapes, tests them against the collision node and counts catches until the round
 * or the game ends. init() comes first, as it sets the data, game and round the other methods
 * read; startNewRound() then drops a piece and lets update() run. A piece group moves from
 * _active, where it falls, to _ending while its tween or splash plays, then to _pool for reuse. A
 * finished catch reaches countSucces(), which prepares the next round or reports the end to the
 * scene.
 */
#include "units/unit8/game2/Spawner.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tween/Juggler.h"
#include "units/shared/UnitScene.h"
#include "units/unit8/game2/GameData.h"
#include "units/unit8/game2/Game_2.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/AnimationEvent.h"
#include "velbric/assets/Audio.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/AnimationNode.h"

namespace units::unit8::game2 {

using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::math::MathUtil;
using velbric::ui::AnimationNode;

namespace {

constexpr float kPieceScale = 0.8F;
constexpr double kCatchShrink = 0.4;
constexpr float kCatchDrop = 25;
constexpr float kBounceTo = 760;
constexpr double kBounce = 1.2;
constexpr double kSlide = 1;
constexpr float kSlideBy = 300;
// The fade ends at 0.8 + 0.4 = 1.2 seconds, together with the bounce. A shorter total would pool
// the group while the bounce still moves it.
constexpr double kFadeAfter = 0.8;
constexpr double kFade = 0.4;
constexpr double kMoveOnAfter = 1.2;
constexpr double kOneMoreAfter = 0.8;
constexpr double kShrinkStagger = 0.01;

// Visits direct children only and skips those that are not animation nodes.
template <class F>
void eachShape(NodeGroup& group, F&& f)
{
    for (int i = 0; i < group.nodeCount(); ++i) {
        if (auto* shape = dynamic_cast<AnimationNode*>(&group.getNodeAt(i))) {
            f(*shape);
        }
    }
}

}  // namespace

Spawner::Spawner(NodeGroup& layer, std::span<const PieceRound> rounds, bool cutsVoice,
                 std::function<void(AnimationNode&)> listen)
    : _layer(layer), _rounds(rounds), _cutsVoice(cutsVoice), _listen(std::move(listen))
{
    // The template stays out of the three lists, so clear() never disposes the node that new
    // pieces are copied from.
    _template = base::cast<NodeGroup>(layer.getNodeById("piece"));
    if (!_template) {
        throw base::NullReference("Spawner()", "Piece layer without its template", layer.id());
    }
}

Spawner::~Spawner() = default;

void Spawner::init(GameData& data, Game_2& game, Practice practice)
{
    _data = &data;
    _game = &game;
    _practice = std::move(practice);
    // These values are copied once per init(), whereas pieceTotalRound is read again at each
    // optionsRounds().
    const auto& t = Game_2::tunables;
    _velocityPieces = t.velocityPieces;
    _time = t.time;
    _numPiecesDistract = static_cast<int>(t.numPiecesDistract);
    // Keeps current() inside the table: a start round of 5 becomes 1 for the tutorial's single
    // round.
    _round = std::clamp(static_cast<int>(t.round), 1, static_cast<int>(_rounds.size()));
    _rand = static_cast<int>(MathUtil::randomNumber(0, 3));
    optionsRounds();
    _timePiece = _time;
}

const PieceRound& Spawner::current() const
{
    return _rounds[static_cast<std::size_t>(_round - 1)];
}

bool Spawner::isTarget(std::string_view tag) const
{
    // The target need not be entry 0, the forced pick: round 1 of level 1 has target 2, the
    // square.
    return current().entries.at(static_cast<std::size_t>(current().target)).holds(tag);
}

void Spawner::optionsRounds()
{
    const auto& round = current();
    _goodPiece = std::string(round.entries.at(static_cast<std::size_t>(round.target)).tags[0]);
    // Practice has no quota and makes no call to the scene; countSucces() returns before it would
    // compare against this 0.
    _totalSucces = _practice.on ? 0 : static_cast<int>(Game_2::tunables.pieceTotalRound);
    if (!_practice.on) {
        _game->showObjects(_goodPiece, base::cast<velbric::assets::Audio>(_data->getAudio(round.promptLine)));
    }
}

void Spawner::sendObjects()
{
    // Announces the current round's shape again without dropping a piece.
    optionsRounds();
}

void Spawner::startNewRound()
{
    // The first piece falls at once and the next follows a full period later.
    _timePiece = _time;
    generatePiece();
    _timeReset = false;
}

void Spawner::generatePiece()
{
    Group group;
    // Reusing a finished group avoids another copy of the template, so showTypePiece() has to undo
    // what the last fall left on it.
    if (!_pool.empty()) {
        group = _pool.front();
        _pool.erase(_pool.begin());
    } else {
        group = base::cast<NodeGroup>(_template->duplicate());
        _layer.addNode(group);
    }
    _active.push_back(group);
    group->setY(0);
    group->setVisible(true);
    showTypePiece(*group);
    posXPieces(*group);
    _timerPiece = true;
}

void Spawner::showTypePiece(NodeGroup& group)
{
    // A caught piece comes back at scale 0.3 and alpha 0, so both are restored before it falls
    // again.
    group.setScale(kPieceScale);
    group.setAlpha(1);
    eachShape(group, [](AnimationNode& shape) { shape.setVisible(false); });
    const auto& round = current();
    const auto n = static_cast<int>(round.entries.size());
    int k = static_cast<int>(MathUtil::randomNumber(1, n));
    // With a setting of 3 the counter reaches 4 on the fourth piece, which takes entry 0; the
    // three before it draw from the later entries. The counter is not reset between rounds.
    if (++_piecesdistract > _numPiecesDistract) {
        k = 0;
        _piecesdistract = 0;
    }
    const PieceEntry& entry = round.entries.at(static_cast<std::size_t>(k));
    const int choices = entry.count();
    const std::string_view tag =
        entry.tags.at(static_cast<std::size_t>(choices > 1 ? MathUtil::random(0, choices - 1) : 0));
    eachShape(group, [&](AnimationNode& shape) {
        if (shape.tag() != tag) {
            return;
        }
        shape.setVisible(true);
        if (entry.randomFrame && shape.frameCount() > 1) {
            shape.seekAndStop(static_cast<int>(MathUtil::randomNumber(0, shape.frameCount())));
        }
        if (entry.scaled) {
            shape.setScale(static_cast<float>(MathUtil::randomNumber(0.6, 1)));
        }
        if (entry.rotated) {
            shape.setRotation(std::floor(static_cast<float>(MathUtil::randomNumber(40, 360))));
        }
        if (round.tint) {
            shape.setColor(*round.tint);
        }
    });
}

void Spawner::posXPieces(NodeGroup& group)
{
    int c = 0;
    if (_practice.column) {
        c = std::clamp(_practice.column(_posBefore), 0, 3);
    } else {
        // Draws again until the column differs from the previous one, so two pieces in a row never
        // share a column.
        do {
            c = static_cast<int>(MathUtil::randomNumber(0, 4));
        } while (c == _posBefore);
    }
    _posBefore = c;
    group.setX(kColumns.at(static_cast<std::size_t>(c)));
}

std::string Spawner::shownTag(const NodeGroup& group)
{
    for (int i = 0; i < group.nodeCount(); ++i) {
        const Node& child = group.getNodeAt(i);
        if (child.visible() && child.tag() != "splash") {
            return child.tag();
        }
    }
    // No visible shape gives an empty tag, which PieceEntry::holds() rejects, so it cannot count
    // as a catch.
    return {};
}

void Spawner::update(double elapsed, Node* colision)
{
    if (_timeReset || colision == nullptr) {
        return;
    }
    // A catch or a splash changes the lists: walk a copy.
    const auto falling = _active;
    for (const auto& group : falling) {
        // An earlier piece in this pass may have emptied or changed _active, so the copy can still
        // name groups that no longer fall.
        if (std::ranges::find(_active, group) == _active.end()) {
            continue;
        }
        if (group->y() <= kFloor) {
            // The fall is a fixed step per call, while the spawn timer below counts elapsed
            // seconds.
            group->setY(group->y() + static_cast<float>(_velocityPieces));
            _boundsMippo = colision->getBounds(&_layer);
            if (group->getBounds(&_layer).intersects(_boundsMippo)) {
                chekPiece(group);
                if (_timeReset) {
                    return;  // the round ended under this catch
                }
            }
        } else {
            animationEndPiece(group);
        }
    }
    if (_timerPiece) {
        _timePiece -= elapsed;
        if (_timePiece <= 0) {
            _timerPiece = false;
            // The overshoot is dropped, so a long frame spawns one piece at most. generatePiece()
            // sets the timer flag again.
            _timePiece = _time;
            generatePiece();
        }
    }
}

void Spawner::take(std::vector<Group>& from, const NodeGroup* group, std::vector<Group>* to)
{
    auto it = std::ranges::find_if(from, [group](const Group& g) { return g.get() == group; });
    if (it == from.end()) {
        return;
    }
    // The reference is copied before the erase, so the group stays owned throughout the move.
    if (to != nullptr) {
        to->push_back(*it);
    }
    from.erase(it);
}

void Spawner::toPool(NodeGroup* group)
{
    take(_ending, group, &_pool);
}

void Spawner::chekPiece(const Group& group)
{
    // Leaving _active at once keeps the next update() from testing the same piece again.
    take(_active, group.get(), &_ending);
    if (isTarget(shownTag(*group))) {
        auto* g = group.get();
        // While shrinking, the piece follows the middle of the bounds last measured in update().
        tween::to(group, kCatchShrink, {.y = group->y() + kCatchDrop, .scale = 0.3, .alpha = 0})
            .ease(tween::ease::expoOut)
            .onUpdate(g, [this, g] { g->setX(_boundsMippo.x + _boundsMippo.width / 2); })
            .onComplete(g, [this, g] {
                // Pooled first: the round's end disposes every group, this one too.
                toPool(g);
                countSucces();
            });
        if (_cutsVoice) {
            shared::stopMedia(shared::media::kVoices);
        }
        base::cast<velbric::assets::Audio>(_data->getAudio(current().catchLine))->play();
        _game->statusPiece("acierto");
        return;
    }
    _game->statusPiece("error");
    auto* g = group.get();
    const auto& way = _game->getDirection();
    // A missed piece slides the way the friend is heading: from x 400, "Left" takes it to 100.
    const float x = way == "Left" ? g->x() - kSlideBy : way == "Right" ? g->x() + kSlideBy : 0;
    tween::to(group, kBounce, {.y = kBounceTo}).ease(tween::ease::bounceOut);
    tween::to(group, kSlide, {.x = x});
    tween::to(group, kFade, {.alpha = 0})
        .ease(tween::ease::expoOut)
        .delay(kFadeAfter)
        .onStart(g, [this] { _data->audio_sfx_splat()->play(); })
        .onComplete(g, [this, g] { toPool(g); });
}

void Spawner::animationEndPiece(const Group& group)
{
    take(_active, group.get(), &_ending);
    std::uint32_t tint = 0xFFFFFF;
    eachShape(*group, [&](AnimationNode& shape) {
        if (shape.visible()) {
            // The splash takes the colour of the shape that landed, so it is read before the shape
            // is hidden.
            tint = shape.color();
        }
        shape.setVisible(false);
    });
    if (auto splash = base::cast<AnimationNode>(group->getNodeByTag("splash", false))) {
        splash->setColor(tint);
        splash->setVisible(true);
        // The listener brings the finish event to onAnimationEvent(), which pools the group;
        // without a splash it is pooled directly.
        _listen(*splash);
        splash->seekAndPlay(1);
    } else {
        toPool(group.get());
    }
}

void Spawner::onAnimationEvent(const velbric::assets::AnimationEvent& event)
{
    if (event.type() != velbric::assets::AnimationEvent::FINISH) {
        return;
    }
    for (const auto& group : _ending) {
        auto splash = base::cast<AnimationNode>(group->getNodeByTag("splash", false));
        if (splash && splash->animation() == event.animation()) {
            splash->setVisible(false);
            // toPool() erases from the list being walked, so the loop must end here.
            toPool(group.get());
            return;
        }
    }
}

void Spawner::countSucces()
{
    ++_numSucces;
    if (_practice.on) {
        if (_practice.caught) {
            _practice.caught(_numSucces);
        }
        return;
    }
    // Equality makes the quota fire once: with 8 needed, a catch still shrinking in the last round
    // counts as 9 and does nothing.
    if (_numSucces == _totalSucces) {
        if (_round < static_cast<int>(_rounds.size())) {
            _game->changeCharacter();
            resetRound();
        } else {
            _game->endGame();
        }
        _timeReset = true;
        // Has pieces to shrink only after the last round, because resetRound() has already emptied
        // the lists.
        clearPieces();
    }
    if (_numSucces == _totalSucces - 1) {
        _game->delays().after(kOneMoreAfter, &_layer, [this] { _data->audio_vo_sd4_onemore()->play(); });
    }
}

void Spawner::resetRound()
{
    _timeReset = true;
    _numSucces = 0;
    clear();
    // A start value of 0 picks the first line and other values the second; after that the two
    // alternate.
    auto line = _rand == 0 ? _data->audio_vo_sd4_moveon1() : _data->audio_vo_sd4_moveon2();
    _rand = _rand == 0 ? 1 : 0;
    auto cheer = _data->audio_sfx_cheering();
    _game->delays().after(kMoveOnAfter, &_layer, [line, cheer] {
        line->play();
        cheer->play();
    });
    // The caller has checked that another round exists. The step comes before optionsRounds(),
    // which reads the new round.
    ++_round;
    optionsRounds();
}

void Spawner::clear()
{
    _timerPiece = false;
    for (auto* list : {&_active, &_ending, &_pool}) {
        for (const auto& group : *list) {
            // Killing the tweens first stops their callbacks from using a disposed group. Pooled
            // groups go too, so tint, size and turn do not carry into the next round.
            tween::killTweensOf(group.get());
            group->removeFromParent(true);
        }
        list->clear();
    }
}

void Spawner::clearPieces()
{
    for (std::size_t i = 0; i < _active.size(); ++i) {
        tween::to(_active[i], kCatchShrink, {.scale = 0.3, .alpha = 0})
            .ease(tween::ease::expoOut)
            .delay(kShrinkStagger * static_cast<double>(i));
    }
}

}  // namespace units::unit8::game2
