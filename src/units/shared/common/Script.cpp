/*
 * Builds a timeline of prompts, such as hand moves, sounds and node effects, and plays it on one
 * animator. Each chained call places an action at the current end of the timeline and then reports
 * its length, which either moves the end forward or, inside an async block, only counts towards
 * the block's longest step. Actions that animate something start animators of their own when they
 * run; these are kept in a list so that stopping or resetting the script reaches them too. Nodes
 * are held weakly, so a step whose node has gone does nothing while its time still passes. A block
 * has to be ended by a wait, which playing does by itself if one is still open.
 */
#include "units/shared/common/Script.h"

#include <algorithm>
#include <cmath>

#include "base/Error.h"
#include "tween/Attribute.h"
#include "units/shared/UnitScene.h"
#include "units/shared/common/GlowStrength.h"
#include "velbric/Debug.h"
#include "velbric/animator/Keyframe.h"
#include "velbric/animator/Property.h"
#include "velbric/assets/AudioType.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/filters/GlowFilter.h"

namespace units::shared::common {

namespace {

using velbric::animator::Animator;
using velbric::animator::Keyframe;
using velbric::core::Node;
using velbric::core::NodeAnimator;

}  // namespace

// Without a layout the hand stays unset, and the hand and layout steps are then left out with a
// warning by needsLayout().
Script::Script(const base::Object* owner, base::Ref<CommonLayout> layout)
    : _owner(owner), _hasOwner(owner != nullptr), _layout(std::move(layout)), _animator(base::make<Animator>())
{
    if (_layout) {
        _hand = _layout->hand();
    }
}

Script::~Script()
{
    halt();
}

void Script::onDispose()
{
    halt();
    base::Object::onDispose();
}

// Unlike stop(), this leaves the hand and the voices as they are, and it does not ask first
// whether anything is playing.
void Script::halt()
{
    // The manager holds playing animators: a script that goes stops its own, so that nothing of it
    // runs after it.
    _animator->stop();
    for (auto& a : _animators) {
        a->stop();
    }
}

bool Script::playing() const
{
    return _animator->playing();
}

double Script::end() const
{
    return _animator->duration();
}

// The single way onto the main timeline for an action at a given time. The action is tied to the
// owner, not to the script.
void Script::place(double time, Action fn)
{
    const base::Object* o = owner();
    if (o == nullptr) {
        return;  // The owner has gone: nothing of this script will run any more.
    }
    _animator->addScript(time, o, std::move(fn));
}

// A call takes no time of its own, so several in a row share one time and the end stays where it
// is.
Script& Script::call(Action fn)
{
    place(end(), std::move(fn));
    return *this;
}

// Moves the end by placing an empty action later: with the end at 3, wait(2) puts one at 5. Inside
// an async block it also closes the block. A negative duration then means the block's longest
// step, so steps of 1.2 and 2 seconds from 3 on also end at 5. Outside a block a negative duration
// counts as zero.
Script& Script::wait(double duration)
{
    if (_asyncDuration < 0) {
        place(end() + std::max(duration, 0.0), [] {});
    } else {
        place(end() + (duration >= 0 ? duration : _asyncDuration), [] {});
        _asyncDuration = -1;
    }
    return *this;
}

Script& Script::async()
{
    // Zero or more means that a block is open and gives its longest step so far; -1 means that
    // there is none.
    _asyncDuration = 0;
    return *this;
}

// Each timed step ends here with its length. Outside a block the following step waits for it.
// Inside one the end stays, so the next step starts at the same time, and only the longest length
// is kept: 2 and then 3 leave 3.
void Script::sync(double duration)
{
    if (_asyncDuration < 0) {
        wait(duration);
    } else {
        _asyncDuration = std::max(duration, _asyncDuration);
    }
}

Script& Script::onFinish(Action fn)
{
    if (const base::Object* o = owner()) {
        _animator->addFinishScript(o, std::move(fn));
    }
    return *this;
}

// An empty function takes the hook away; otherwise it is bound to the owner and replaces the one
// set before.
Script& Script::onSkip(Action fn)
{
    _onSkip = fn ? base::Task(owner(), std::move(fn)) : base::Task();
    return *this;
}

Script& Script::onTouch(Action fn)
{
    _onTouch = fn ? base::Task(owner(), std::move(fn)) : base::Task();
    return *this;
}

Script& Script::play(bool resetOnFinish, bool resetUIOnFinish)
{
    if (playing()) {
        return *this;
    }
    // A block left open has not yet added its length to the timeline, which would then finish
    // while the block's steps still run.
    if (_asyncDuration >= 0) {
        wait();
    }
    if (resetUIOnFinish) {
        // This becomes a step at the very end of the timeline, so it has to come after the open
        // block is closed.
        call([this] { resetUI(); });
    }
    _animator->play(resetOnFinish);
    return *this;
}

Script& Script::stop(bool reset, bool resetUI)
{
    if (!playing()) {
        return *this;
    }
    // Everything is stopped before the reset, so reset() no longer finds the script playing and
    // leaves the hand and voices to the `resetUI` flag. A script that is not playing returns
    // above, and then neither flag has an effect.
    _animator->stop();
    for (auto& a : _animators) {
        a->stop();
    }
    if (reset) {
        this->reset();
    }
    if (resetUI) {
        this->resetUI();
    }
    return *this;
}

// Stops the animators directly and not through stop(), so the hand and the voices stay as they are
// between the two runs. On an idle script this is the same as play().
Script& Script::restart(bool resetOnFinish, bool resetUIOnFinish)
{
    if (playing()) {
        _animator->stop();
        for (auto& a : _animators) {
            a->stop();
        }
    }
    return play(resetOnFinish, resetUIOnFinish);
}

Script& Script::skip(bool reset)
{
    if (!playing()) {
        return *this;
    }
    // The hook is copied because stop() with `reset` set clears `_onSkip`. It runs last, when the
    // script is at rest, so it can build or play the script again.
    base::Task hook = _onSkip;
    stop(reset, true);
    hook();
    return *this;
}

Script& Script::reset()
{
    if (playing()) {
        resetUI();
    }
    _animator->reset();
    // The list is taken out before it is walked, so an animator adopted while another is being
    // reset goes into the new list and does not disturb the loop.
    auto animators = std::move(_animators);
    _animators.clear();
    for (auto& a : animators) {
        a->reset();
    }
    // An open block is forgotten without adding its time, and the hooks go with the steps they
    // were set for.
    _asyncDuration = -1;
    _onSkip.reset();
    _onTouch.reset();
    return *this;
}

Script& Script::touch(const velbric::core::TouchEvent& event)
{
    if (playing() && _onTouch.live() && event.touch().isBegan()) {
        // The copy keeps the hook alive while it runs, since it may call reset() or set another
        // one.
        base::Task hook = _onTouch;
        hook();
    }
    return *this;
}

void Script::resetUI()
{
    // A hand that went with its overlay has nothing to put back. A scene's tree is disposed last
    // child first, so the overlay, laid over the content, goes before the content whose prompts
    // it drove, and those reset their scripts as they go.
    if (_hand && !_hand->disposed()) {
        _hand->setVisible(false);
        _hand->setAlpha(1);
        _hand->setRotation(kHandRotation);
        _hand->seekAndStop(0);
    }
    // Voices are stopped even when there is no hand to put back.
    shared::stopMedia(shared::media::kVoices);
}

// Keeps the animator alive and within reach of halt(), stop() and reset(). The list only shrinks
// on a reset, so each run of a step that animates adds one more.
void Script::adopt(base::Ref<velbric::animator::AbstractAnimator> animator)
{
    _animators.push_back(std::move(animator));
}

// The overlay and its hand.

bool Script::needsLayout(std::string_view where) const
{
    // A missing layout is a warning and not an error: the caller leaves its step out, and the
    // timeline goes on without that step's time.
    if (_layout) {
        return true;
    }
    velbric::Debug::warning(std::string("Script.") + std::string(where) + "(): commonLayout is null");
    return false;
}

Script& Script::layout(std::int32_t mode)
{
    if (needsLayout("layout")) {
        call([layout = base::Weak<CommonLayout>(_layout), mode] {
            if (auto l = layout.lock()) {
                l->setMode(mode);
            }
        });
    }
    return *this;
}

Script& Script::handPosition(int x, int y)
{
    if (needsLayout("handPosition")) {
        setPosition(_hand, x, y);
    }
    return *this;
}

// Plays the hand's clip from its first frame, also when an earlier tap has not finished.
void Script::tap()
{
    if (_hand) {
        _hand->seekAndPlay(0);
    }
}

Script& Script::glide(Action start, double duration, bool click)
{
    // The start is noted first, because the tap in a block is placed relative to it. Outside a
    // block, a glide of 2 seconds from 4 places the tap at 6, and the next step follows `kTap`
    // later.
    const double from = end();
    call(std::move(start));
    if (!click) {
        sync(duration);
    } else if (_asyncDuration < 0) {
        sync(duration);
        handClick();
    } else {
        // Inside a block the tap comes on arrival, and what follows in the block starts there.
        place(from + std::max(duration, 0.0), [this] { tap(); });
        sync(duration + kTap);
    }
    return *this;
}

Script& Script::handMove(int x, int y, double duration, bool click)
{
    if (!needsLayout("handMove")) {
        return *this;
    }
    return glide([this, hand = base::Weak<Node>(_hand), x, y, duration] { glideTo(hand, x, y, duration); }, duration,
                 click);
}

Script& Script::handTarget(const NodeRef& target, double duration, bool click, std::int32_t align, int offsetX,
                           int offsetY)
{
    if (!needsLayout("handTarget")) {
        return *this;
    }
    // Only weak references are stored here. Where the target stands is worked out when the step
    // runs, so it may still move after the script is built.
    return glide([this, hand = base::Weak<Node>(_hand), aimAt = base::Weak<Node>(target), duration, align, offsetX,
                  offsetY] { glideOnto(hand, aimAt, duration, align, offsetX, offsetY); },
                 duration, click);
}

Script& Script::handHelp(double duration, bool click)
{
    // The layout is read right here to find its help node, so the check cannot be left to
    // handTarget().
    if (!needsLayout("handHelp")) {
        return *this;
    }
    return handTarget(_layout->help(), duration, click);
}

Script& Script::handClick()
{
    if (!needsLayout("handClick")) {
        return *this;
    }
    call([this] { tap(); });
    sync(kTap);
    return *this;
}

Script& Script::handVisible()
{
    if (needsLayout("handVisible")) {
        setProperty(_hand, "visible", 1);
    }
    return *this;
}

Script& Script::handInvisible()
{
    if (needsLayout("handInvisible")) {
        setProperty(_hand, "visible", 0);
    }
    return *this;
}

Script& Script::handInverted(bool inverted)
{
    if (needsLayout("handInverted")) {
        // Sets one of two fixed angles and does not turn from the current one, so repeating the
        // call changes nothing. resetUI() goes back to the upright one.
        setRotation(_hand, inverted ? kHandRotationInverted : kHandRotation);
    }
    return *this;
}

// Sound.

Script& Script::audio(const AudioRef& clip)
{
    // A missing clip fails while the script is built, before anything of this step is on the
    // timeline.
    if (!clip) {
        throw base::NullReference("Script.audio()", "clip is null");
    }
    const double length = clip->duration();
    call([clip] { clip->play(); });
    sync(length);
    return *this;
}

// The clips get a timeline of their own, which the main one starts as a single step. With clips of
// 2 and 3 seconds and a gap of 0.5, the second starts at 2.5 and the whole lasts 5.5.
Script& Script::audioSequence(double gap, const std::vector<AudioRef>& clips)
{
    auto sequence = base::make<Animator>();
    for (auto& clip : clips) {
        if (!clip) {
            throw base::NullReference("Script.audioSequence()", "clip is null");
        }
        // The gap goes between clips only: at the first clip the sequence still has no length.
        if (gap > 0 && sequence->duration() > 0) {
            sequence->addScript(sequence->duration() + gap, this, [] {});
        }
        sequence->addSyncScript(this, [clip] { clip->play(); });
        // The empty action marks where the clip ends, so that the next one is placed after it.
        sequence->addScript(sequence->duration() + clip->duration(), this, [] {});
    }
    adopt(sequence);
    const double length = sequence->duration();
    call([sequence = base::Weak<Animator>(sequence)] {
        if (auto s = sequence.lock()) {
            // A run still going from an earlier pass is ended first, so the clips start from the
            // beginning again.
            s->stop();
            s->play(false);  // It keeps its clips for every later run of the timeline.
        }
    });
    sync(length);
    return *this;
}

// Nodes.

Script& Script::setPosition(const NodeRef& node, int x, int y)
{
    // No null check is made here, unlike in setProperty(): a missing node gives an empty weak
    // reference and a step that does nothing.
    call([node = base::Weak<Node>(node), x, y] {
        if (auto n = node.lock()) {
            n->setPosition(static_cast<float>(x), static_cast<float>(y));
        }
    });
    return *this;
}

Script& Script::setRotation(const NodeRef& node, double degrees)
{
    return setProperty(node, "rotation", degrees);
}

Script& Script::setScale(const NodeRef& node, double factor)
{
    setProperty(node, "scaleX", factor);
    return setProperty(node, "scaleY", factor);
}

Script& Script::setAlpha(const NodeRef& node, double alpha)
{
    return setProperty(node, "alpha", alpha);
}

// Name and node are checked while the script is built, so a misspelt name throws at the call and
// not in the middle of playing. The step then only uses the attribute that was found, and only
// while the node is alive.
Script& Script::setProperty(const NodeRef& node, std::string_view name, double value)
{
    checkNode("Script.setProperty()", node);
    const tween::Attribute* attribute = node->attributes().find(name);
    if (attribute == nullptr) {
        throw base::ArgumentError("Script.setProperty()", "Unknown property", std::string(name));
    }
    call([node = base::Weak<Node>(node), attribute, value] {
        if (auto n = node.lock()) {
            attribute->set(*n, value);
        }
    });
    return *this;
}

Script& Script::move(const NodeRef& node, int x, int y, double duration)
{
    checkNode("Script.move()", node);
    call([this, node = base::Weak<Node>(node), x, y, duration] { glideTo(node, x, y, duration); });
    sync(duration);
    return *this;
}

Script& Script::moveTo(const NodeRef& node, const NodeRef& target, double duration, std::int32_t align, int offsetX,
                       int offsetY)
{
    checkNode("Script.moveTo()", node);
    checkNode("Script.moveTo()", target);
    call([this, node = base::Weak<Node>(node), target = base::Weak<Node>(target), duration, align, offsetX, offsetY] {
        glideOnto(node, target, duration, align, offsetX, offsetY);
    });
    // The full time is spent even if one of the nodes has gone by then and nothing moves.
    sync(duration);
    return *this;
}

void Script::glideTo(const base::Weak<Node>& node, double x, double y, double duration)
{
    animate(node, [&](NodeAnimator& a) {
        // The first keys of the move: the animator holds the node where it stands until then.
        a.x().addKeyframe(duration, x, Keyframe::LINEAR);
        a.y().addKeyframe(duration, y, Keyframe::LINEAR);
    });
}

void Script::glideOnto(const base::Weak<Node>& node, const base::Weak<Node>& target, double duration,
                       std::int32_t align, int offsetX, int offsetY)
{
    auto n = node.lock();
    auto t = target.lock();
    if (n && t) {
        // The bounds are asked for in the space of the moving node's parent, because that is the
        // space its x and y are in.
        const auto [x, y] = aim(t->getBounds(n->parent()), align, offsetX, offsetY, aimOf(*n));
        glideTo(node, x, y, duration);
    }
}

void Script::animate(const base::Weak<Node>& node, const std::function<void(NodeAnimator&)>& keys)
{
    // The animator is made when the step runs, so each run starts from the node's state at that
    // moment. It is adopted before it plays, so that stop() can reach it from the start.
    if (auto n = node.lock()) {
        auto a = base::make<NodeAnimator>(n);
        keys(*a);
        adopt(a);
        a->play();
    }
}

// The common path of the scale, fade and blink steps: check the node now, set the keys when the
// step runs, and report the length. `length` must match what `keys` builds, since nothing compares
// the two.
Script& Script::animation(std::string_view where, const NodeRef& node, std::function<void(NodeAnimator&)> keys,
                          double length)
{
    checkNode(where, node);
    call([this, node = base::Weak<Node>(node), keys = std::move(keys)] { animate(node, keys); });
    sync(length);
    return *this;
}

void Script::checkNode(std::string_view where, const NodeRef& node)
{
    if (!node) {
        throw base::NullReference(where, "node is null");
    }
}

std::pair<double, double> Script::aim(const velbric::display::Rectangle& b, std::int32_t align, int offsetX,
                                      int offsetY, Aim how)
{
    using velbric::core::Align;
    // In whole units the near edge is cut first, then the point: 10.5 + 21 / 2 gives 20, not 21.
    const bool whole = how == Aim::WholeUnits;
    // Works for either axis: neither flag gives the near edge, `centre` the middle and `far` the
    // other edge. In exact units a start of 10 and a size of 20 give 10, 20 or 30. The offset is
    // added afterwards, so it is never cut.
    auto along = [whole](double start, double size, bool centre, bool far) {
        double p = whole ? std::trunc(start) : start;
        if (centre) {
            p += size / 2;
        } else if (far) {
            p += size;
        }
        return whole ? std::trunc(p) : p;
    };
    return {along(b.x, b.width, Align::isHCenter(align), Align::isRight(align)) + offsetX,
            along(b.y, b.height, Align::isVCenter(align), Align::isBottom(align)) + offsetY};
}

Script::Aim Script::aimOf(const Node& node)
{
    // The search starts at the node itself and takes the nearest scene above it. A node outside
    // any such scene is aimed at in exact units.
    for (const Node* at = &node; at != nullptr; at = at->parent()) {
        if (const auto* scene = dynamic_cast<const UnitScene*>(at)) {
            return kitRow(scene->unit()).handAim;
        }
    }
    return Aim::Exact;
}

Script& Script::scale(const NodeRef& node, double factor, double duration)
{
    return animation(
        "Script.scale()", node, [=](NodeAnimator& a) { a.scale(factor, duration); }, duration);
}

Script& Script::fadeIn(const NodeRef& node, double duration)
{
    return animation(
        "Script.fadeIn()", node, [=](NodeAnimator& a) { a.fadeIn(0, duration); }, duration);
}

Script& Script::fadeOut(const NodeRef& node, double duration)
{
    return animation(
        "Script.fadeOut()", node, [=](NodeAnimator& a) { a.fadeOut(0, duration); }, duration);
}

Script& Script::blink(const NodeRef& node, int count)
{
    return blink(node, kBlink.times(count));
}

Script& Script::blinkAlpha(const NodeRef& node, int count)
{
    // A copy is changed, so the shared default blink keeps its own way of blinking.
    Blink how = kBlink.times(count);
    how.through = Blink::Through::Alpha;
    return blink(node, how);
}

Script& Script::blink(const NodeRef& node, const Blink& how)
{
    checkNode("Script.blink()", node);
    // A blink of no rounds adds neither a step nor any time. The node is still checked first.
    if (how.count <= 0) {
        return *this;
    }
    return animation(
        "Script.blink()", node, [how](NodeAnimator& a) { how.key(a); }, how.length());
}

Script& Script::glow(const NodeRef& node, std::uint32_t color, int count)
{
    checkNode("Script.glow()", node);
    call([this, node = base::Weak<Node>(node), color, count] {
        auto n = node.lock();
        if (!n) {
            return;
        }
        // The filter is new for each run and replaces the one the node had, which is not put back
        // when the glow ends.
        auto filter = velbric::filters::FilterFactory::createGlowFilter(color, 0, kGlowBlur, kGlowBlur);
        n->setFilter(filter);
        auto strength = base::make<GlowStrength>(filter);
        auto a = base::make<Animator>(strength);
        auto& alpha = a->addProperty("alpha", velbric::animator::Property::NUMBER, 0, 1);
        // The rounds start one second apart, while the length reported below is the sum of rise,
        // hold and fall times the count. With more than one round the two agree only if the three
        // add up to one second, so change them together.
        for (int k = 0; k < count; ++k) {
            alpha.addKeyframe(k + kGlowRise, 1.0, Keyframe::SMOOTH);
            alpha.addKeyframe(k + kGlowRise + kGlowHold, 1.0, Keyframe::CONSTANT);
            alpha.addKeyframe(k + kGlowRise + kGlowHold + kGlowFall, 0.0, Keyframe::SMOOTH);
        }
        // The strength lives as long as the glow runs; the finish takes the glow off the node.
        a->addFinishScript(this, [node = base::Weak<Node>(n), filter, strength] {
            // The filter is taken off only if it is still the one set by this run. A later glow or
            // another filter on the same node stays.
            if (auto m = node.lock(); m && m->filter() == filter) {
                m->setFilter(nullptr);
            }
        });
        adopt(a);
        a->play();
    });
    sync((kGlowRise + kGlowHold + kGlowFall) * count);
    return *this;
}

}  // namespace units::shared::common
