/*
 * Holds the process's one printer in a function-local static, through which the free functions
 * install, query and use it; a valid picture is journaled before it is handed over, so a job is
 * noted even when no printer is installed.
 */
#include "platform/Printer.h"

#include "base/Error.h"
#include "platform/Journal.h"

namespace platform {

namespace {

std::unique_ptr<Printer>& installed()
{
    static std::unique_ptr<Printer> printer;
    return printer;
}

}  // namespace

bool canPrint()
{
    return installed() && installed()->available();
}

void printPicture(const Pixels& picture, Printer::Orientation orientation)
{
    // Multiplied as `size_t`, so a large picture does not overflow `int`: 2 x 3 pixels need
    // exactly 24 bytes.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4) {
        throw base::ArgumentError("Printer.print()", "Invalid picture",
                                  std::to_string(picture.width) + "x" + std::to_string(picture.height));
    }
    journal::note("print", std::to_string(picture.width) + "x" + std::to_string(picture.height));
    if (installed()) {
        installed()->print(picture, orientation);
    }
}

void setPrinter(std::unique_ptr<Printer> printer)
{
    installed() = std::move(printer);
}

Printer* printer()
{
    return installed().get();
}

}  // namespace platform
