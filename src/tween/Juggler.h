#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Bound.h"
#include "base/Ref.h"
#include "tween/Attribute.h"
#include "tween/Ease.h"
#include "tween/Path.h"
#include "tween/Tween.h"

namespace tween {

namespace detail {

/// One attribute that a tween drives, from the value read at its start to its end value.
struct Track {
    const Attribute* attribute = nullptr;
    double from = 0;
    double to = 0;
    bool on = true;  // Cleared when a newer tween takes the attribute over.
};

/// A tween's state. Records are pooled by their juggler and reused; `generation` tells a handle
/// whether its record still holds its tween.
struct Record {
    static constexpr std::size_t kMaxTracks = 12;

    std::uint32_t generation = 0;
    bool dead = true;
    bool started = false;
    bool paused = false;
    bool targeted = false;
    bool lasting = false;  // Not ended by `killAll`.
    base::Weak<base::Object> target;
    const Attributes* attributes = nullptr;
    double duration = 0;
    double delay = 0;
    double repeatDelay = 0;
    int repeat = 0;
    bool yoyo = false;
    Ease ease = kDefaultEase;
    double elapsed = 0;  // Seconds since the tween was made, its delay included.
    std::array<Track, kMaxTracks> tracks{};
    std::size_t trackCount = 0;
    bool hasPath = false;
    Path path;
    PathCurve curve;
    const Attribute* pathX = nullptr;
    const Attribute* pathY = nullptr;
    bool pathOn = false;
    base::Task onStart;
    base::Task onUpdate;
    base::Task onComplete;
};

}  // namespace detail

/// Owns and advances tweens and delayed calls. The application has one (`tween::juggler()`),
/// which the frame loop advances once a frame by the frame's real seconds (neither scaled by the
/// game speed nor skipped), and which deactivation pauses. It may be changed from inside any
/// tween's callback: tweens started there are first stepped in the next `advance`, and killed
/// ones are not stepped again. A steady frame allocates nothing; ended records are reused.
class Juggler {
public:
    Juggler();
    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;
    ~Juggler();

    /// Tweens the target's attributes to `props` in `seconds`, starting on the next step.
    template <Target T>
    Tween to(const base::Ref<T>& target, double seconds, const Props& props = {})
    {
        const Attributes& table = target->attributes();
        return make(target.get(), &table, seconds, props);
    }
    template <Target T>
    Tween to(T* target, double seconds, const Props& props = {})
    {
        if (target == nullptr) {
            base::throwEmptyRef("Tween target");
        }
        return make(target, &target->attributes(), seconds, props);
    }

    /// Calls `fn` once after `seconds`, unless its owner has gone by then.
    template <class F>
    Tween delayedCall(double seconds, const base::Object* owner, F&& fn)
    {
        return make(nullptr, nullptr, seconds, {}).onComplete(owner, std::forward<F>(fn));
    }

    /// Moves every tween on by `seconds`, unless the juggler is paused.
    void advance(double seconds);

    /// True when an unpaused tween whose delay is over drives the target (a tween made without
    /// delay counts at once, so a chain of tweens shows no gap between its links).
    [[nodiscard]] bool isTweening(const base::Object* target) const noexcept;
    /// Ends the tweens of `target`, where they stand or completed (end values and completions).
    void killTweensOf(const base::Object* target, bool complete = false);
    /// Ends every tween and delayed call present now, where it stands or completed, but for the
    /// lasting ones (`Tween::lasting`). Tweens that the completions start survive.
    void killAll(bool complete = false);
    /// Freezes and thaws the tweens of one target.
    void pauseTweensOf(const base::Object* target, bool pause = true) noexcept;
    /// Freezes the whole juggler (deactivation); tweens keep their own pause flags.
    void setPaused(bool paused) noexcept { _paused = paused; }
    [[nodiscard]] bool paused() const noexcept { return _paused; }
    /// Tweens and delayed calls that have not ended.
    [[nodiscard]] std::size_t count() const noexcept;

private:
    friend class Tween;

    Tween make(base::Object* target, const Attributes* attributes, double seconds, const Props& props);
    void addTrack(detail::Record& record, std::string_view op, std::string_view name, double value);
    void step(detail::Record& record, double seconds);
    void start(detail::Record& record);
    void render(detail::Record& record, bool final);
    void finish(detail::Record& record);
    void takeOver(const detail::Record& newer);
    void end(detail::Record& record, bool complete);
    void tidy();
    [[nodiscard]] base::Object* targetOf(const detail::Record& record) const noexcept;

    std::vector<std::unique_ptr<detail::Record>> _records;
    std::vector<detail::Record*> _free;
    std::vector<detail::Record*> _active;  // In the order made.
    int _busy = 0;                         // Depth of walks over `_active` under way.
    bool _paused = false;
};

/// The application's juggler, advanced by the frame loop.
Juggler& juggler();

template <Target T>
Tween to(const base::Ref<T>& target, double seconds, const Props& props = {})
{
    return juggler().to(target, seconds, props);
}
template <Target T>
Tween to(T* target, double seconds, const Props& props = {})
{
    return juggler().to(target, seconds, props);
}
template <class F>
Tween delayedCall(double seconds, const base::Object* owner, F&& fn)
{
    return juggler().delayedCall(seconds, owner, std::forward<F>(fn));
}
inline bool isTweening(const base::Object* target) noexcept
{
    return juggler().isTweening(target);
}
inline void killTweensOf(const base::Object* target, bool complete = false)
{
    juggler().killTweensOf(target, complete);
}
inline void killAll(bool complete = false)
{
    juggler().killAll(complete);
}
inline void pauseTweensOf(const base::Object* target)
{
    juggler().pauseTweensOf(target, true);
}
inline void resumeTweensOf(const base::Object* target)
{
    juggler().pauseTweensOf(target, false);
}
inline void pauseAll() noexcept
{
    juggler().setPaused(true);
}
inline void resumeAll() noexcept
{
    juggler().setPaused(false);
}

/// The same, for a target held by `Ref`.
template <class T>
bool isTweening(const base::Ref<T>& target) noexcept
{
    return isTweening(static_cast<const base::Object*>(target.get()));
}
template <class T>
void killTweensOf(const base::Ref<T>& target, bool complete = false)
{
    killTweensOf(static_cast<const base::Object*>(target.get()), complete);
}
template <class T>
void pauseTweensOf(const base::Ref<T>& target)
{
    pauseTweensOf(static_cast<const base::Object*>(target.get()));
}
template <class T>
void resumeTweensOf(const base::Ref<T>& target)
{
    resumeTweensOf(static_cast<const base::Object*>(target.get()));
}

}  // namespace tween
