#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/DrawnAsset.h"
#include "velbric/assets/ListenerSlot.h"
#include "velbric/assets/SequenceEvent.h"
#include "velbric/assets/SequenceState.h"

namespace velbric::assets {

/// A state machine of frame animations. The current state plays its animations one after the
/// other, at the sequence's speed times each one's factor, repeats its list as its loop count says
/// and then finishes; the sequence never changes state by itself. It draws through its current
/// animation into the targets a node hands to it and tells one listener when a state starts,
/// stops or finishes. The scene data owns the sequences of its table and hands out copies; a node
/// owns the sequence it shows. A sequence owns its states.
class Sequence : public DrawnAsset, public AnimationListener {
public:
    Sequence(std::string id, std::string tag, std::vector<base::Ref<SequenceState>> states, double speed = 1);

    /// A copy with a copy of each state, with no state current and nothing else set.
    [[nodiscard]] base::Ref<Asset> duplicate() const override;
    [[nodiscard]] base::Ref<Sequence> duplicateSequence() const;

    [[nodiscard]] const std::vector<base::Ref<SequenceState>>& states() const noexcept { return _states; }
    [[nodiscard]] SequenceState* state() const noexcept { return _state.get(); }
    [[nodiscard]] std::int32_t stateIndex() const noexcept { return _stateIndex; }
    [[nodiscard]] std::int32_t stateCount() const noexcept { return _stateCount; }
    /// The animation of the current state that plays or played last.
    [[nodiscard]] Animation* animation() const noexcept { return _animation.get(); }
    [[nodiscard]] bool playing() const noexcept { return _playing; }
    [[nodiscard]] bool paused() const noexcept { return _paused; }
    /// Scaled seconds of the current state: its finished animations' nominal lengths plus the
    /// current animation's time; 0 without a current animation.
    [[nodiscard]] double time() const noexcept;
    [[nodiscard]] double speed() const noexcept { return _speed; }
    /// Applies at once to the current animation, and to later ones as they start.
    void setSpeed(double speed);

    [[nodiscard]] SequenceListener* listener() const noexcept { return _listener.get(); }
    template <class T>
    requires std::derived_from<T, base::Object> && std::derived_from<T, SequenceListener>
    void setListener(T* listener) { bind(listener, listener); }
    template <class T>
    void setListener(const base::Ref<T>& listener)
    {
        setListener(listener.get());
    }
    void setListener(std::nullptr_t) { bind(nullptr, nullptr); }

    /// Stores the targets and settings and hands them to the current animation, which draws;
    /// without one, empties the targets.
    void renderTo(display::Image* picture, display::Bitmap* bitmap, std::int32_t align = 0,
                  std::uint32_t color = 0xFFFFFF, bool smoothing = true);
    [[nodiscard]] bool hitTest(std::int32_t x, std::int32_t y, bool bitmask = true, std::int32_t range = 0) const;

    /// Leaves the current state (STOP when it played) and starts state `state` (PLAY when it has
    /// animations). An index out of range leaves no state current. Loop counts count runs of the
    /// state's whole list; negative repeats it for ever. Not to be called from a STOP handler.
    void setState(std::int32_t state, std::int32_t loops = 0);
    /// The first state with that id, compared in lower case; none for an unknown id.
    void setStateById(std::string_view id, std::int32_t loops = 0);
    void pause(bool pause);

    void loadResources() override;
    void unloadResources() override;
    [[nodiscard]] std::string_view className() const override { return "velbric.assets::Sequence"; }

    void onAnimationEvent(const AnimationEvent& event) override;
    /// Engine-internal: a listener given with the object that keeps it alive.
    void bindListener(const base::Object* owner, SequenceListener* listener) { bind(owner, listener); }

protected:
    void onDispose() override;

private:
    void bind(const base::Object* owner, SequenceListener* listener);
    void dispatch(std::int32_t type, SequenceState* state);
    void startAnimation(std::size_t index);
    void clearTargets();

    std::vector<base::Ref<SequenceState>> _states;
    base::Ref<SequenceState> _state;
    std::int32_t _stateIndex = -1;
    std::int32_t _stateCount;
    bool _playing = false;
    bool _paused = false;
    double _speed;
    std::int32_t _loops = 0;
    double _finishedTime = 0;
    ListenerSlot<SequenceListener> _listener;
    std::shared_ptr<SequenceEvent> _event;
    base::Ref<Animation> _animation;
    std::size_t _animationIndex = 0;
};

}  // namespace velbric::assets
