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
        int served = 0;
        {
            app::drive::Driver driver(*options);
            served = driver.serve(std::cin, std::cout);
        }
        // The program ends with the driver: an error caught while it shuts down (a screen that
        // lets go of what its prompts still drive) fails the run too.
        return base::log::errorCount() > 0 ? 1 : served;
    } catch (const std::exception& e) {
        base::log::write(base::log::Level::Error, e.what());
        return 1;
    }
}
