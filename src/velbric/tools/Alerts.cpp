/*
 * Passes an alert to the installed shower or, without one, logs it and answers 0; the variants
 * that only report closing are wrapped to fit the same path.
 */
#include "velbric/tools/Alerts.h"

#include "base/Log.h"

namespace velbric::tools {

void Alerts::ask(const Alert& alert, Answer answer)
{
    if (_show) {
        _show(alert, std::move(answer));
        return;
    }
    base::log::info("alert " + std::to_string(alert.id) + ": " + alert.title + " " + alert.message);
    answer(0);
}

void Alerts::show(const Alert& alert, base::Task onClose)
{
    ask(alert, Answer(nullptr, [onClose = std::move(onClose)](int /*button*/) { onClose(); }));
}

void Alerts::setShow(std::function<void(const Alert& alert, base::Task onClose)> show)
{
    if (!show) {
        _show = nullptr;
        return;
    }
    _show = [show = std::move(show)](const Alert& alert, Answer answer) {
        // Such a shower doesn't report a button, so closing counts as the first one.
        show(alert, base::Task(nullptr, [answer = std::move(answer)] { answer(0); }));
    };
}

}  // namespace velbric::tools
