#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Bound.h"
#include "base/Object.h"
#include "base/Ref.h"
#include "units/shared/common/Blink.h"
#include "units/shared/common/CommonLayout.h"
#include "units/shared/common/KitRow.h"
#include "velbric/animator/Animator.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/Align.h"
#include "velbric/core/Node.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/AnimationNode.h"

namespace units::shared::common {

/// The timeline with which unit scenes write their tutorials, idle hints, spoken sequences and
/// simple timers, step after step like a storyboard:
///
///     _tutorial = base::make<Script>(this, _layout);
///     _tutorial->layout(CommonLayout::MODE_SKIP_HAND)
///         .handPosition(700, 600)
///         .fadeIn(_layout->hand(), 0.3)
///         .async().audio(_data->audio_vo_tap_the_drum()).handTarget(_drum, 1, true).wait()
///         .blink(_drum)
///         .wait(0.5)
///         .onFinish([this] { startPlay(); })
///         .onSkip([this] { putBack(); });
///     _tutorial->onTouch([this] { _tutorial->skip(); });
///     _tutorial->play();
///
/// Every step starts at the current end of the timeline; a step with a length moves the end on,
/// so steps follow one another. `async()` opens a block whose steps all start together, and the
/// `wait()` that closes it waits for the longest of them (or exactly the seconds it names). The
/// hand steps drive the overlay's pointing hand, and `layout` switches its mode. Steps are placed
/// while the script is stopped; placing one while it plays throws. When the timeline reaches its
/// end by itself the hand is hidden and voice lines are cut (unless played without that reset),
/// then the finish callbacks run.
///
/// Callbacks belong to the script's owner (the scene that made it, or the script itself when it
/// has none) and are dropped once it is disposed. Values the steps need are taken when the step
/// is placed; a node's position, scale and the target's bounds are read when the step runs, and
/// so is the way a glide onto a target aims: as the kit of the unit whose scene shows the moved
/// node does (`KitRow::handAim`), exactly outside a unit's scene.
/// Owned by its scene, which keeps it as long as it may play.
class Script : public base::Object {
public:
    using NodeRef = base::Ref<velbric::core::Node>;
    using AudioRef = base::Ref<velbric::assets::Audio>;
    using Action = std::function<void()>;

    /// The length the timeline counts for a tap of the hand, seconds.
    static constexpr double kTap = 1.0 / 6.0;
    /// The hand's rotation, degrees: pointing up and right, or (inverted) down and right.
    static constexpr float kHandRotation = 60;
    static constexpr float kHandRotationInverted = 140;
    static constexpr double kFade = 0.5;
    /// A blink: hidden for 0.15 s, then shown for 0.3 s, three times.
    static constexpr Blink kBlink{.count = 3, .shown = 0.3, .hidden = 0.15};
    /// A glow pulse: rises in 0.4 s, holds 0.2 s, falls in 0.4 s.
    static constexpr double kGlowRise = 0.4;
    static constexpr double kGlowHold = 0.2;
    static constexpr double kGlowFall = 0.4;
    static constexpr std::uint32_t kGlowColor = 0xFF0000;
    static constexpr double kGlowBlur = 30;
    /// Where the hand and `moveTo` aim on a target's bounds: the centre.
    static constexpr std::int32_t kCentre = velbric::core::Align::HCENTER | velbric::core::Align::VCENTER;
    /// How the point on a target is taken: exactly, or in whole units as an aligned point is (the
    /// near edge cut toward zero, then the point). Each unit's kit says which (`KitRow`).
    using Aim = common::Aim;

    /// A script whose callbacks belong to `owner` (none: to the script itself), driving the hand
    /// and the mode of `layout` (none: the hand and layout steps place nothing).
    explicit Script(const base::Object* owner = nullptr, base::Ref<CommonLayout> layout = nullptr);
    ~Script() override;

    [[nodiscard]] const base::Ref<CommonLayout>& commonLayout() const { return _layout; }
    /// True while the timeline runs.
    [[nodiscard]] bool playing() const;
    /// The current end of the timeline, seconds: where the next step starts.
    [[nodiscard]] double end() const;

    // The timeline.

    /// Calls `fn` at the current end; takes no time.
    Script& call(Action fn);
    /// Outside a block, a pause (none for 0 or less). Inside one, closes it after `duration`
    /// seconds, or when negative after its longest step.
    Script& wait(double duration = -1);
    /// Opens a block: the steps that follow start together, up to the closing `wait`. Called
    /// inside a block, the steps already placed keep their start but no longer count towards
    /// the block's length.
    Script& async();
    /// Adds a callback for each end that the timeline reaches by itself.
    Script& onFinish(Action fn);
    /// The callback of a `skip` (replaces the one before; none drops it).
    Script& onSkip(Action fn);
    /// The callback of a touch that begins while the script plays (see `touch`).
    Script& onTouch(Action fn);

    /// Starts from time 0 unless playing: closes an open block, and with `resetUIOnFinish` places
    /// the UI reset at the end. With `resetOnFinish` the timeline is emptied at its end.
    Script& play(bool resetOnFinish = true, bool resetUIOnFinish = true);
    /// Stops a playing script where it stands (no finish callbacks), with the steps' animations;
    /// `reset` also empties it, `resetUI` hides the hand and cuts the voice.
    Script& stop(bool reset = false, bool resetUI = true);
    /// Stops (keeping everything) and plays again from time 0.
    Script& restart(bool resetOnFinish = true, bool resetUIOnFinish = true);
    /// Stops a playing script with the UI reset, emptied when `reset`, then calls the skip
    /// callback that was set before. Nothing when not playing.
    Script& skip(bool reset = true);
    /// Empties the script: steps, finish callbacks, the steps' animations, both hooks; with the UI
    /// reset first when it plays. The overlay stays, so the script can be built again.
    Script& reset();
    /// Calls the touch callback when the script plays and the event's first touch has just begun.
    Script& touch(const velbric::core::TouchEvent& event);

    // The overlay and its hand.

    /// Switches the overlay's mode (which also shows or hides the hand by its bit).
    Script& layout(std::int32_t mode);
    Script& handPosition(int x, int y);
    /// The hand glides to (x, y) in `duration`; with `click` it taps on arrival.
    Script& handMove(int x, int y, double duration, bool click = false);
    /// The hand glides onto `target`'s bounds (the point `align` names, moved by the offsets).
    Script& handTarget(const NodeRef& target, double duration = 0, bool click = false, std::int32_t align = kCentre,
                       int offsetX = 0, int offsetY = 0);
    /// `handTarget` on the overlay's help button.
    Script& handHelp(double duration = 0, bool click = false);
    /// A tap of the hand; lasts 1/6 s.
    Script& handClick();
    Script& handVisible();
    Script& handInvisible();
    Script& handInverted(bool inverted);

    // Sound.

    /// Plays the clip from its start; lasts the clip's length.
    Script& audio(const AudioRef& clip);
    /// Plays the clips one after another, `gap` seconds apart.
    Script& audioSequence(double gap, const std::vector<AudioRef>& clips);
    template <class... A>
    requires(std::constructible_from<AudioRef, A>&&...) Script& audioSequence(double gap, A&&... clips)
    {
        return audioSequence(gap, std::vector<AudioRef>{AudioRef(std::forward<A>(clips))...});
    }

    // Nodes; the set steps take no time.

    Script& setPosition(const NodeRef& node, int x, int y);
    Script& setRotation(const NodeRef& node, double degrees);
    Script& setScale(const NodeRef& node, double factor);
    Script& setAlpha(const NodeRef& node, double alpha);
    /// Sets the node's standard property `name` (x, y, rotation, scaleX, scaleY, alpha, visible,
    /// touchable) when the step runs.
    Script& setProperty(const NodeRef& node, std::string_view name, double value);
    template <class... N>
    Script& setVisible(const N&... nodes)
    {
        (setProperty(NodeRef(nodes), "visible", 1), ...);
        return *this;
    }
    template <class... N>
    Script& setInvisible(const N&... nodes)
    {
        (setProperty(NodeRef(nodes), "visible", 0), ...);
        return *this;
    }
    template <class... N>
    Script& setTouchable(const N&... nodes)
    {
        (setProperty(NodeRef(nodes), "touchable", 1), ...);
        return *this;
    }
    template <class... N>
    Script& setUntouchable(const N&... nodes)
    {
        (setProperty(NodeRef(nodes), "touchable", 0), ...);
        return *this;
    }

    /// The node glides in a straight line from where it is to (x, y) (at once for 0 s).
    Script& move(const NodeRef& node, int x, int y, double duration);
    /// The node glides onto `target`'s bounds, measured in the node's parent when the step runs.
    Script& moveTo(const NodeRef& node, const NodeRef& target, double duration, std::int32_t align = kCentre,
                   int offsetX = 0, int offsetY = 0);
    /// Both scale factors change to `factor` over `duration` (0 s changes nothing).
    Script& scale(const NodeRef& node, double factor, double duration);
    Script& fadeIn(const NodeRef& node, double duration = kFade);
    Script& fadeOut(const NodeRef& node, double duration = kFade);
    /// Hidden and shown again `count` times; ends shown. Hidden only from the eye: the node takes
    /// touches all along.
    Script& blink(const NodeRef& node, int count = kBlink.count);
    /// The same through alpha 0 and 1; ends at alpha 1.
    Script& blinkAlpha(const NodeRef& node, int count = kBlink.count);
    /// A blink of the timing `how`; lasts its length.
    Script& blink(const NodeRef& node, const Blink& how);
    /// A glow of `color` round the node pulses `count` times (1 s each), then goes.
    Script& glow(const NodeRef& node, std::uint32_t color = kGlowColor, int count = 1);

    /// The step animations made so far (kept until `reset`).
    [[nodiscard]] std::size_t animatorCount() const { return _animators.size(); }

    /// The point of `bounds` that `align` names (the centre, else the far or the near edge each
    /// way), moved by the offsets: exact, or in whole units from the near edge cut toward zero.
    [[nodiscard]] static std::pair<double, double> aim(const velbric::display::Rectangle& bounds, std::int32_t align,
                                                       int offsetX, int offsetY, Aim how = Aim::Exact);

protected:
    void onDispose() override;

private:
    /// What the callbacks belong to: the owner, the script itself without one, none once the
    /// owner has gone (then nothing more is placed).
    [[nodiscard]] const base::Object* owner() const { return _hasOwner ? _owner.peek() : this; }
    /// Places a callback at `time` on the timeline.
    void place(double time, Action fn);
    /// The length of a timed step: a pause in sequence, the block's running length inside one.
    void sync(double duration);
    /// Whether the step `where` can drive the overlay; a warning to the debug facade if not.
    [[nodiscard]] bool needsLayout(std::string_view where) const;
    /// A hand glide with an optional tap on arrival.
    Script& glide(Action start, double duration, bool click);
    using Keys = std::function<void(velbric::core::NodeAnimator&)>;
    /// A step that starts, when it runs, a fresh animator of `node` with the keys that `keys`
    /// gives it; lasts `length`.
    Script& animation(std::string_view where, const NodeRef& node, Keys keys, double length);
    /// Starts a fresh animator of the node (if it is still there) with the keys `keys` gives it.
    void animate(const base::Weak<velbric::core::Node>& node, const Keys& keys);
    /// A straight glide from where the node stands to (x, y), or onto the target's bounds.
    void glideTo(const base::Weak<velbric::core::Node>& node, double x, double y, double duration);
    void glideOnto(const base::Weak<velbric::core::Node>& node, const base::Weak<velbric::core::Node>& target,
                   double duration, std::int32_t align, int offsetX, int offsetY);
    /// How a glide of `node` onto a target aims: as the kit of the unit whose scene shows it,
    /// exactly when no unit's scene does.
    [[nodiscard]] static Aim aimOf(const velbric::core::Node& node);
    static void checkNode(std::string_view where, const NodeRef& node);
    /// Keeps a step's animation, so that stop and reset reach it.
    void adopt(base::Ref<velbric::animator::AbstractAnimator> animator);
    void resetUI();
    void tap();
    /// Stops the timeline and the steps' animations, keeping everything.
    void halt();

    base::Weak<const base::Object> _owner;
    bool _hasOwner = false;
    base::Ref<CommonLayout> _layout;
    base::Ref<velbric::ui::AnimationNode> _hand;
    base::Ref<velbric::animator::Animator> _animator;
    std::vector<base::Ref<velbric::animator::AbstractAnimator>> _animators;
    double _asyncDuration = -1;
    base::Task _onSkip;
    base::Task _onTouch;
};

}  // namespace units::shared::common
