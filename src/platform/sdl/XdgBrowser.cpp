#include "platform/sdl/XdgBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "base/Log.h"

extern char** environ;

namespace platform::sdl {

void XdgBrowser::open(const std::string& url)
{
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (int error = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ); error != 0) {
        base::log::warning("xdg-open could not start: the link is not opened");
        return;
    }
    // Reaped on a worker: the loop never waits for the browser.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace platform::sdl
