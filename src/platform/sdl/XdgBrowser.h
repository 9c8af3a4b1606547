#pragma once

#include "platform/Browser.h"

namespace platform::sdl {

/// The desktop's browser on Linux: `xdg-open` with the address as its one argument (no shell
/// reads it), started and not waited for. Installed by the real device.
class XdgBrowser : public platform::Browser {
public:
    void open(const std::string& url) override;
};

}  // namespace platform::sdl
