#include "units/unit7/puzzle/RoomShow.h"

#include <utility>

#include "base/Log.h"
#include "render/Bitmap.h"
#include "render/Texture.h"
#include "tween/Juggler.h"
#include "units/shared/UnitScene.h"
#include "units/unit7/puzzle/Board.h"
#include "units/unit7/puzzle/Puzzle.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/VideoEvent.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/ImageNode.h"

namespace units::unit7::puzzle {

using velbric::core::Node;
using velbric::core::NodeGroup;

namespace {

constexpr const char* kAnim = "anim";
constexpr const char* kLoop = "loop";
constexpr const char* kSpotTag = "buttons";

}  // namespace

RoomShow::RoomShow(Puzzle& puzzle, std::string room, base::Ref<shared::Film> film)
    : _puzzle(puzzle), _name(std::move(room)), _film(std::move(film)), _ends(base::make<shared::game::LineEnds>())
{
    _film->onEvents([this](const velbric::assets::VideoEvent& event) { filmEvent(event); });
    // "anim" plays once; after it, and after every "loop", a pause of whole seconds, then the loop.
    auto again = [this](velbric::assets::VideoTexture& video) {
        const int pause = velbric::math::MathUtil::random(kLoopPauseMin, kLoopPauseMax);
        _puzzle.delays().after(pause, this, [this, v = base::Weak<velbric::assets::VideoTexture>(&video)] {
            if (auto* film = v.peek()) {
                _film->play(*film, kLoop);
            }
        });
    };
    _film->onSectionEnd(kAnim, again);
    _film->onSectionEnd(kLoop, again);
}

void RoomShow::onDispose()
{
    _ends->forgetAll();
    _ends->dispose();
    base::Object::onDispose();
}

void RoomShow::start(const render::Bitmap& picture, const std::vector<base::Ref<Node>>& leaving)
{
    // The whole picture fades in over the pieces, under the back button.
    auto node = base::make<velbric::ui::TextureNode>(render::Texture::fromBitmap(picture));
    node->setTouchable(false);
    node->setPosition(Board::kOrigin.x, Board::kOrigin.y);
    node->setAlpha(0);
    _puzzle.addNode(node);
    _picture = node;
    backOnTop();
    tween::to(node, kFadeIn, {.alpha = 1}).onComplete(this, [this, leaving] {
        for (const auto& n : leaving) {
            n->removeFromParent(true);
        }
        grow();
    });
}

void RoomShow::backOnTop()
{
    auto back = _puzzle.getNodeByTag(_puzzle.commonData().tag_common_back());
    Node* top = back.get();
    while (top != nullptr && top->parent() != nullptr && top->parent() != &_puzzle) {
        top = top->parent();  // The button sits in its corner group, which goes to the top.
    }
    if (top != nullptr) {
        top->toFront();
    }
}

void RoomShow::grow()
{
    tween::to(_picture, kGrow, {.x = 0, .y = 0, .scale = kGrowTo}).onComplete(this, [this] { playFilm(); });
}

void RoomShow::playFilm()
{
    _puzzle.delays().after(kPictureGoes, this, [this] {
        if (_picture) {
            _picture->removeFromParent(true);
            _picture = nullptr;
        }
    });
    auto video = base::cast<velbric::assets::VideoTexture>(_puzzle.data().getVideoById(_name, false, true));
    if (!video) {
        base::log::warning("The puzzle has no film of the room " + _name);
        return;
    }
    _film->play(*video, kAnim);
}

void RoomShow::filmEvent(const velbric::assets::VideoEvent& event)
{
    if (event.type() != velbric::assets::VideoEvent::PLAY || _lineSaid) {
        return;
    }
    // The room's line 4 s after the stream starts; a stream that starts again starts the wait again.
    _puzzle.delays().cancel(_line);
    _line = _puzzle.delays().after(kLineAfter, this, [this] {
        if (auto line = audio("vo_" + _name)) {
            _ends->play(
                line, this, [this] { showSpots(); }, shared::game::LineEnds::Ends::FinishOnly);
        }
    });
}

base::Ref<velbric::assets::Audio> RoomShow::audio(const std::string& id) const
{
    auto line = base::cast<velbric::assets::Audio>(_puzzle.data().getAudioById(id, false, true));
    if (!line) {
        base::log::warning("The puzzle has no voice line " + id);
    }
    return line;
}

std::string RoomShow::lineOf(const Node& spot)
{
    std::string name = spot.id().substr(0, spot.id().find('#'));
    if (name == "cup2") {
        name = "cup";  // The kitchen's second cup says the same word.
    }
    return "mvo_" + name;
}

void RoomShow::showSpots()
{
    _lineSaid = true;
    // A fresh copy of the spots each round, in place of the last round's.
    if (_layer) {
        _layer->removeFromParent(true);
    }
    _layer = _puzzle.data().layout_glows();
    _spots = nullptr;
    _waiting.clear();
    for (int i = 0; i < _layer->nodeCount(); ++i) {
        _layer->getNodeAt(i).setVisible(false);
    }
    _puzzle.addNode(_layer);  // Over the film, under the back button.
    backOnTop();
    _spots = base::cast<NodeGroup>(_layer->getNodeByTag(_name, false));
    if (!_spots) {
        base::log::warning("The puzzle's talking spots have no room " + _name);
        return;
    }
    for (int i = 0; i < _spots->nodeCount(); ++i) {
        Node& spot = _spots->getNodeAt(i);
        spot.setAlpha(0);
        spot.setTag(kSpotTag);
        spot.setTouchListener(static_cast<Node*>(&_puzzle));
        _waiting.emplace_back(&spot);
    }
    _spots->setVisible(true);
    glowNext();
}

void RoomShow::glowNext()
{
    if (_waiting.empty()) {
        roundLater();
        return;
    }
    const auto i =
        static_cast<std::size_t>(velbric::math::MathUtil::random(0, static_cast<std::int32_t>(_waiting.size()) - 1));
    base::Ref<Node> spot = _waiting[i];
    _waiting.erase(_waiting.begin() + static_cast<std::ptrdiff_t>(i));
    tween::to(spot, kGlowUp, {.alpha = 1}).onComplete(this, [this, spot] {
        tween::to(spot, kGlowUp, {.alpha = 0}).delay(kGlowHold).onComplete(this, [this] { glowNext(); });
    });
}

void RoomShow::roundLater()
{
    _puzzle.delays().cancel(_round);
    _round = _puzzle.delays().after(kNextRound, this, [this] { showSpots(); });
}

void RoomShow::tapped(Node& part)
{
    if (!_spots) {
        return;
    }
    // The touched part lies in its spot, a child of the room's group.
    Node* spot = &part;
    while (spot != nullptr && spot->parent() != _spots.get()) {
        spot = spot->parent();
    }
    if (spot == nullptr) {
        return;
    }
    // A tap ends the round: every glow goes out, the tapped thing glows and says its name, and a
    // new round comes 10 s after the last tap.
    for (int i = 0; i < _spots->nodeCount(); ++i) {
        Node& other = _spots->getNodeAt(i);
        tween::killTweensOf(&other);
        other.setAlpha(0);
    }
    _waiting.clear();
    tween::to(spot, kGlowUp, {.alpha = 1}).onComplete(this, [this, s = base::Weak<Node>(spot)] {
        if (Node* n = s.peek()) {
            tween::to(n, kGlowUp, {.alpha = 0}).delay(kTapHold);
        }
    });
    shared::stopMedia(shared::media::kVoices);
    if (auto line = audio(lineOf(*spot))) {
        line->play();
    }
    roundLater();
}

}  // namespace units::unit7::puzzle
