#pragma once

#include <string>
#include <vector>

#include "platform/PhotoLibrary.h"

namespace platform::headless {

/// The simulated device's photo library: keeps every picture added, for tests to look at. It can
/// be closed to show a device whose library takes nothing. Installed by the simulated device.
class SimulatedPhotoLibrary : public platform::PhotoLibrary {
public:
    [[nodiscard]] bool canAdd() const override { return _open; }
    std::string add(const Pixels& picture) override;

    [[nodiscard]] const std::vector<Pixels>& pictures() const { return _pictures; }
    void setOpen(bool open) { _open = open; }

private:
    std::vector<Pixels> _pictures;
    bool _open = true;
};

}  // namespace platform::headless
