#include "platform/sdl/XdgBrowser.h"

#include "base/ChildProcess.h"
#include "base/Log.h"

namespace platform::sdl {

void XdgBrowser::open(const std::string& url)
{
    // The loop never waits for the browser.
    if (!base::ChildProcess::startDetached({"xdg-open", url})) {
        base::log::warning("xdg-open could not start: the link is not opened");
    }
}

}  // namespace platform::sdl
