#pragma once

#include <memory>

#include "platform/Device.h"

namespace platform {

/// The device's printing service: a picture printed as a photo on one page. The real device
/// installs one that hands a PNG to the desktop's print system; the simulated device keeps the
/// jobs for tests. Every job is noted in the journal as a "print".
class Printer {
public:
    enum class Orientation : std::uint8_t { Portrait, Landscape };

    virtual ~Printer() = default;
    /// Whether a printer is there to print on (asked anew at every call).
    [[nodiscard]] virtual bool available() = 0;
    /// Starts a job without waiting for its outcome.
    virtual void print(const Pixels& picture, Orientation orientation) = 0;
};

/// Whether a printer is installed and can print.
[[nodiscard]] bool canPrint();
/// Notes the job and hands it to the installed printer, if any. Refuses an empty picture with an
/// error.
void printPicture(const Pixels& picture, Printer::Orientation orientation = Printer::Orientation::Landscape);
/// Installs the device's printer (none: jobs are only noted).
void setPrinter(std::unique_ptr<Printer> printer);
/// The installed printer, or none.
[[nodiscard]] Printer* printer();

}  // namespace platform
