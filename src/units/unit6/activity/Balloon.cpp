/*
 * Plays film clips over a balloon with three loads and bobs the balloon between them. A tap picks
 * a clip from the loads' visible variants, and `play` files it in `_clips` with a timer;
 * `clipEnded` then takes it off the list, has the load swapped and starts the bob again. Several
 * clips may be on the list at once, though the film shows just the latest. The bob is a chain of
 * legs, in which the end of one tween starts the next.
 */
#include "units/unit6/activity/Balloon.h"

#include <algorithm>
#include <string>

#include "tween/Juggler.h"
#include "velbric/core/Node.h"
#include "velbric/math/MathUtil.h"

namespace units::unit6::activity {

using velbric::core::Node;
using velbric::core::NodeGroup;

namespace {

constexpr float kOffsetY = 93;
constexpr double kClipFade = 0.3;
constexpr double kClipFadeAfter = 0.1;
constexpr double kSettle = 0.3;
constexpr double kFloatLeg = 1;
constexpr float kFloatTop = -40;
constexpr float kFloatLow = -10;
constexpr double kLowest = 10;  // a down leg ends up to this far below the balloon's place

/// A node's id as the scene file has it, without the copy's number.
std::string_view storedId(const Node& node)
{
    const std::string_view id = node.id();
    // Without a '#' the search gives npos and the whole id is kept; "box#2" would give "box".
    return id.substr(0, id.find('#'));
}

}  // namespace

Balloon::Balloon(ActivityData& data, NodeGroup& screen, shared::game::Delays& delays,
                 std::function<void(NodeGroup& load)> swap)
    : _data(data), _delays(delays), _swap(std::move(swap))
{
    _left = base::cast<NodeGroup>(screen.getNodeById("left"));
    _overlay = base::cast<NodeGroup>(screen.getNodeById("overlay"));
    _balloon = screen.getNodeById("emptyfull_balloon_idle_drakko");
    _ground = screen.getNodeById("emptyfull_balloon_suelo_verde");
    _film = base::make<shared::Film>();
    _film->setPosition(0, kOffsetY);
    base::cast<NodeGroup>(screen.getNodeById("video"))->addNode(_film);
}

void Balloon::start()
{
    setShown(0);
    // No load goes with the opening clip, so its end swaps nothing and just brings the picture and
    // the bob.
    play("start", nullptr);
}

NodeGroup& Balloon::load(std::string_view tag) const
{
    return *base::cast<NodeGroup>(_left->getNodeByTag(tag, false));
}

void Balloon::tap(NodeGroup& load)
{
    // The clip is chosen by the states when the finger comes down.
    const bool emptyNow = empty(load);
    const std::string_view tag = load.tag();
    std::string_view name;
    // For the box and the basket the clip's name is the state the tap leads to: an empty box plays
    // "full_box".
    if (tag == "box") {
        name = emptyNow ? "full_box" : "empty_box";
    } else if (tag == "basket") {
        name = emptyNow ? "full_basket" : "empty_basket";
    } else if (tag == "bag") {
        // The bag's clip depends on two states, its own and the box's, which makes four clips.
        const bool boxFull = !empty(this->load("box"));
        if (emptyNow) {
            name = boxFull ? "empty_bag_with_basket_full" : "full_bag_with_basket_empty";
        } else {
            name = boxFull ? "full_bag_with_basket_full" : "empty_bag_with_basket_empty";
        }
    } else {
        return;  // Not a load of the balloon's.
    }
    stop();
    // The search stops as soon as it hits, because `clipEnded` removes the entry and shifts those
    // behind it.
    for (std::size_t at = 0; at < _clips.size(); ++at) {
        if (_clips[at].load == &load) {
            // Its own clip still runs: that one ends now, and the clip plays again, alone.
            clipEnded(at);
            play(name, &load);
            return;
        }
    }
    for (const char* other : {"bag", "basket", "box"}) {
        // The sandbag's clips show the box themselves.
        if (other != tag && !(tag == "bag" && std::string_view(other) == "box")) {
            showFromLoad(this->load(other));
        }
    }
    play(name, &load);
}

void Balloon::play(std::string_view name, NodeGroup* load)
{
    auto video = base::cast<velbric::assets::VideoTexture>(_data.getVideoTextureById(name));
    _film->play(*video);
    _film->setAlpha(0);
    // A fade left over from the clip before would fight the new one, so it goes first. The film is
    // fully seen 0.4 s after the start.
    tween::killTweensOf(_film);
    tween::to(_film, kClipFade, {.alpha = 1}).delay(kClipFadeAfter);
    // The timer looks its clip up by pointer, not by position, since earlier clips may have left
    // the list meanwhile. The list entry keeps the video alive for the comparison.
    const auto end = _delays.after(video->duration(), this, [this, v = video.get()] {
        for (std::size_t at = 0; at < _clips.size(); ++at) {
            if (_clips[at].video.get() == v) {
                clipEnded(at);
                return;
            }
        }
    });
    _clips.push_back({video, load, end});
}

void Balloon::clipEnded(std::size_t at)
{
    // A copy, because the erase below destroys the entry while its load and timer are still
    // needed.
    const Clip clip = _clips.at(at);
    _clips.erase(_clips.begin() + static_cast<std::ptrdiff_t>(at));
    // A clip can be ended before its time, by a second tap or by `endClips`; without the cancel
    // its timer would stay pending.
    _delays.cancel(clip.end);
    // A later tap may have put another clip on the film, and that one must go on.
    if (_film->current() == clip.video.get()) {
        _film->stop();
    }
    hideOverlay();
    if (clip.load != nullptr) {
        _swap(*clip.load);
    }
    restart();
    setShown(1);
}

void Balloon::endClips()
{
    while (!_clips.empty()) {
        // `clipEnded` removes the entry it is given, so the front is a new clip on each pass and
        // the loop comes to an end.
        clipEnded(0);
    }
}

void Balloon::showFromLoad(const NodeGroup& load)
{
    // Children 0 and 1 are the load's two variants, 0 being the empty one. The overlay picture
    // with the same stored id copies the variant's visibility; an id the overlay lacks is passed
    // over.
    for (int v : {0, 1}) {
        const Node& variant = load.getNodeAt(v);
        if (auto shown = _overlay->getNodeById(storedId(variant))) {
            shown->setVisible(variant.visible());
        }
    }
}

void Balloon::hideOverlay()
{
    for (int k = 0; k < _overlay->nodeCount(); ++k) {
        _overlay->getNodeAt(k).setVisible(false);
    }
}

void Balloon::setShown(float alpha)
{
    for (Node* node : {static_cast<Node*>(_balloon.get()), static_cast<Node*>(_left.get()), _ground.get()}) {
        node->setAlpha(alpha);
    }
}

float Balloon::offset() const
{
    return _balloon->y();
}

// The bob: the balloon, its loads and the overlay move as one.

void Balloon::restart()
{
    leg(true, false);
}

void Balloon::leg(bool up, bool floating)
{
    // A floating balloon swings between y -40 and -10, one second a leg, and never reads the row.
    if (floating) {
        moveAll(up ? kFloatTop : kFloatLow, kFloatLeg, true, true, up, true);
        return;
    }
    // The row is held within the table: -1 reads row 0 and 7 reads row 3. Row 1 rises to y -20 in
    // 2 s, then sinks in another 2 s to somewhere between 0 and 10, since a smaller y is higher.
    const auto& bob = kBobs[std::min<std::size_t>(static_cast<std::size_t>(std::max(_row, 0)), std::size(kBobs) - 1)];
    const float to = up ? -bob.offset : static_cast<float>(velbric::math::MathUtil::randomNumber(0, kLowest));
    moveAll(to, bob.speed, true, true, up, false);
}

void Balloon::moveAll(float y, double seconds, bool linear, bool next, bool up, bool floating)
{
    Node* nodes[] = {_left.get(), _overlay.get(), _balloon.get()};
    for (Node* node : nodes) {
        // The old tweens go first, so that a new leg or a settle does not pull against the one
        // before.
        tween::killTweensOf(node);
        auto t = tween::to(node, seconds, {.y = y});
        if (linear) {
            t.ease(tween::ease::linear);
        }
        // One node of the three carries on the chain; if each did, every leg would start three
        // more.
        if (next && node == _balloon.get()) {
            t.onComplete(this, [this, up, floating] { leg(!up, floating); });
        }
    }
}

void Balloon::stop()
{
    // Without `next` no further leg follows, and the three nodes come to rest at y 0.
    moveAll(0, kSettle, false, false, false, false);
}

void Balloon::land()
{
    _ground->setAlpha(0);
    _left->setTouchable(false);
    leg(true, true);
}

void Balloon::onDispose()
{
    // The tweens and timers call back into this object, so they are ended before the base class
    // disposes of it. Unlike `endClips`, this swaps no loads.
    for (Node* node : {static_cast<Node*>(_left.get()), static_cast<Node*>(_overlay.get()), _balloon.get()}) {
        tween::killTweensOf(node);
    }
    tween::killTweensOf(_film);
    for (const auto& clip : _clips) {
        _delays.cancel(clip.end);
    }
    _clips.clear();
    base::Object::onDispose();
}

}  // namespace units::unit6::activity
