// kidora-drive: the application on the simulated device, driven by commands on standard input.

#include <iostream>

#include "app/drive/Driver.h"
#include "base/Log.h"

int main(int argc, char** argv)
{
    int status = 0;
    const auto options = app::drive::parseDriveOptions(argc, argv, status);
    if (!options) {
        return status;
    }
    base::log::setQuiet(true);
    try {
        app::drive::Driver driver(*options);
        return driver.serve(std::cin, std::cout);
    } catch (const std::exception& e) {
        base::log::write(base::log::Level::Error, e.what());
        return 1;
    }
}
