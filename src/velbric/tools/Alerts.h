#pragma once

#include <functional>
#include <string>

#include "base/Bound.h"

namespace velbric::tools {

/// One-button alerts that the engine raises (no front camera, no PDF reader). The launcher's
/// dialogs show them; until they are handed in, an alert is logged and closes at once, so that
/// whoever waits for its close goes on. Each alert has an id, a title, a message and a button.
class Alerts {
public:
    Alerts() = delete;
    struct Alert {
        int id = 0;
        std::string title;
        std::string message;
        std::string button;
    };
    using Show = std::function<void(const Alert& alert, base::Task onClose)>;

    static void show(const Alert& alert, base::Task onClose);
    static void setShow(Show show) { _show = std::move(show); }

private:
    static inline Show _show;
};

}  // namespace velbric::tools
