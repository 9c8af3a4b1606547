#include "velbric/tools/Alerts.h"

#include "base/Log.h"

namespace velbric::tools {

void Alerts::show(const Alert& alert, base::Task onClose)
{
    if (_show) {
        _show(alert, std::move(onClose));
        return;
    }
    base::log::info("alert " + std::to_string(alert.id) + ": " + alert.title + " " + alert.message);
    onClose();
}

}  // namespace velbric::tools
