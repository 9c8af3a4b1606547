#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "base/Bound.h"
#include "tween/Ease.h"
#include "tween/Path.h"

namespace tween {

class Juggler;
namespace detail {
struct Record;
}

/// The end values of a tween's common attributes, for one readable line:
/// `tween::to(node, 0.5, {.y = 100, .alpha = 0})`. Fields are named in this order. Other
/// attributes of the target are added by name with `Tween::set`. `scale` sets both scales.
struct Props {
    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> scaleX;
    std::optional<double> scaleY;
    std::optional<double> scale;
    std::optional<double> rotation;
    std::optional<double> alpha;
    std::optional<std::uint32_t> color;
    std::optional<double> value;
};

/// A handle on one running tween, returned by `tween::to` and `tween::delayedCall`, through which
/// the tween is configured in the same statement:
///
///     tween::to(_door, 0.4, {.x = 300}).ease(tween::ease::backOut()).onComplete(this, [this] { open(); });
///
/// Configuring must happen before the tween's first step, which is when it starts. The handle does
/// not own the tween: the juggler does, until it ends or is killed; a handle on an ended tween
/// does nothing and reports `active()` false. Callbacks name their owner and are dropped with it.
class Tween {
public:
    Tween() = default;

    Tween& ease(Ease curve);
    /// Seconds to wait before starting (the start values are read when the wait is over).
    Tween& delay(double seconds);
    /// Plays the tween `count` more times after the first; a negative count repeats without end.
    Tween& repeat(int count);
    /// Runs every other repeat backwards, so the value swings back and forth.
    Tween& yoyo(bool on = true);
    /// Seconds of stillness between two repeats.
    Tween& repeatDelay(double seconds);
    /// Tweens a further attribute of the target, found by name in its attribute table.
    Tween& set(std::string_view name, double value);
    /// Moves the target's `x` and `y` along a path.
    Tween& path(Path path);
    /// Keeps the tween through `killAll`, which a screen calls to stop all of its own: for what
    /// the application draws above every screen. `killTweensOf` its target still ends it.
    Tween& lasting();

    template <class F>
    Tween& onStart(const base::Object* owner, F&& fn)
    {
        return setCallback(Slot::Start, base::Task(owner, std::forward<F>(fn)));
    }
    /// Runs after every step that wrote new values.
    template <class F>
    Tween& onUpdate(const base::Object* owner, F&& fn)
    {
        return setCallback(Slot::Update, base::Task(owner, std::forward<F>(fn)));
    }
    template <class F>
    Tween& onComplete(const base::Object* owner, F&& fn)
    {
        return setCallback(Slot::Complete, base::Task(owner, std::forward<F>(fn)));
    }

    /// True until the tween completes or is killed (also while it waits for its delay).
    [[nodiscard]] bool active() const noexcept;
    /// Ends the tween where it stands, or at its end values with its completion when `complete`.
    void kill(bool complete = false);

private:
    friend class Juggler;
    enum class Slot : std::uint8_t { Start, Update, Complete };
    Tween(Juggler* juggler, detail::Record* record, std::uint32_t generation) noexcept
        : _juggler(juggler), _record(record), _generation(generation)
    {
    }
    [[nodiscard]] detail::Record* live() const noexcept;
    detail::Record* configurable(std::string_view op) const;
    Tween& setCallback(Slot slot, base::Task task);

    Juggler* _juggler = nullptr;
    detail::Record* _record = nullptr;
    std::uint32_t _generation = 0;
};

}  // namespace tween
