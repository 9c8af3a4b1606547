#pragma once

#include <cstdint>
#include <variant>

namespace platform {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended };

/// One finger (or the mouse) in screen pixels. The mouse is always touch 0; the fingers of a
/// touch screen are numbered from 1, each keeping its number until it is lifted.
struct TouchEvent {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    float x = 0;
    float y = 0;
};

enum class Key : std::uint8_t { Back, Menu };

/// A hardware key, reported on release.
struct KeyEvent {
    Key key = Key::Back;
};

/// Wheel or two-finger scroll at a point, in screen pixels. Positive `dy` is away from the
/// user (the wheel turned up), positive `dx` to the right.
struct ScrollEvent {
    float x = 0;
    float y = 0;
    float dx = 0;
    float dy = 0;
};

/// The application came to the foreground (true) or went to the background (false).
struct ActivationEvent {
    bool active = true;
};

/// The window was closed or the process asked to end. The device sends a deactivation first,
/// delivers this, and ends its run after the step.
struct QuitEvent {};

using Event = std::variant<TouchEvent, KeyEvent, ScrollEvent, ActivationEvent, QuitEvent>;

}  // namespace platform
