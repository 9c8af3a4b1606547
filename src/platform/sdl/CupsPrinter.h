#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Printer.h"

namespace platform::sdl {

/// Printing on a Linux desktop through CUPS' own commands: `lpstat -e` tells whether a
/// destination exists, `lp` takes the job as a PNG file, fitted to the page. The commands get
/// their arguments directly (no shell reads them) and run on workers, so the loop never waits;
/// the file is removed once `lp` has spooled it. Installed by the real device.
class CupsPrinter : public platform::Printer {
public:
    explicit CupsPrinter(std::string temporaryFolder);
    ~CupsPrinter() override;

    [[nodiscard]] bool available() override;
    void print(const Pixels& picture, Orientation orientation) override;

private:
    std::string _temporary;
    std::mutex _mutex;
    std::vector<std::thread> _jobs;
    int _count = 0;
};

}  // namespace platform::sdl
