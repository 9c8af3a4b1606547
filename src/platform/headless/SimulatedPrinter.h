#pragma once

#include <vector>

#include "platform/Printer.h"

namespace platform::headless {

/// The simulated device's printer: keeps every job, and can be unplugged to show a device with no
/// printer. Installed by the simulated device, plugged in.
class SimulatedPrinter : public platform::Printer {
public:
    struct Job {
        Pixels picture;
        Orientation orientation = Orientation::Landscape;
    };

    [[nodiscard]] bool available() override { return _plugged; }
    void print(const Pixels& picture, Orientation orientation) override { _jobs.push_back({picture, orientation}); }

    [[nodiscard]] const std::vector<Job>& jobs() const { return _jobs; }
    void setPlugged(bool plugged) { _plugged = plugged; }

private:
    std::vector<Job> _jobs;
    bool _plugged = true;
};

}  // namespace platform::headless
