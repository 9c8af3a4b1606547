// Kidora on the Linux desktop: the real device, the options, and the engine.

#include <cstdio>
#include <exception>

#include "app/Options.h"
#include "app/Program.h"
#include "base/Log.h"
#include "base/Memory.h"
#include "platform/sdl/SdlDevice.h"

int main(int argc, char** argv)
{
    base::tuneAllocator();
    int status = 0;
    const auto options = app::parseOptions(argc, argv, status);
    if (!options) {
        return status;
    }
    try {
        platform::sdl::SdlDevice device({.width = options->width,
                                         .height = options->height,
                                         .fullscreen = options->fullscreen,
                                         .storageFolder = options->storage});
        app::Program program(device, *options);
        return device.run(program.runtime());
    } catch (const std::exception& e) {
        // No display, no window, no storage: nothing can be shown, so say why and stop.
        base::log::write(base::log::Level::Error, e.what());
        return 1;
    }
}
