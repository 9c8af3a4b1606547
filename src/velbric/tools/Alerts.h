#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Bound.h"

namespace velbric::tools {

/// Alerts of the application and the engine (no front camera, no PDF reader, a failed download,
/// a question before cancelling). The launcher hands in what shows them (on Linux, drawn in the
/// window over the scene without blocking the loop); until then an alert is logged and answered
/// with its first button at once, so that whoever waits for it goes on. Each alert has an id, a
/// title, a message and one or more buttons; the answer is the index of the pressed button, 0
/// for the first (the cancel button, when there are several).
class Alerts {
public:
    Alerts() = delete;
    struct Alert {
        int id = 0;
        std::string title;
        std::string message;
        /// The first button's caption.
        std::string button;
        /// The captions of the buttons after it, answered 1, 2, ...
        std::vector<std::string> others{};
    };
    using Answer = base::Bound<void(int button)>;
    using Show = std::function<void(const Alert& alert, Answer answer)>;

    /// Shows an alert and calls `answer` with the pressed button.
    static void ask(const Alert& alert, Answer answer);
    /// Shows an alert and calls `onClose` whichever button closes it.
    static void show(const Alert& alert, base::Task onClose);
    static void setShow(Show show) { _show = std::move(show); }
    /// The same for a shower that only needs to know when the alert closes.
    static void setShow(std::function<void(const Alert& alert, base::Task onClose)> show);
    static void setShow(std::nullptr_t) { _show = nullptr; }

private:
    static inline Show _show;
};

}  // namespace velbric::tools
