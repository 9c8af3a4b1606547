#include "platform/sdl/CupsPrinter.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "base/Log.h"
#include "platform/PhotoLibrary.h"

extern char** environ;

namespace platform::sdl {

namespace {

/// Runs `argv` with its output read back, for at most `seconds`; the exit status (-1 when it
/// could not start or ran too long).
int run(std::vector<std::string> argv, std::string* output, int seconds)
{
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (std::string& a : argv) {
        args.push_back(a.data());
    }
    args.push_back(nullptr);
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (error != 0) {
        ::close(pipeFds[0]);
        return -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    char buffer[512];
    bool late = false;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            late = true;
            break;
        }
        pollfd p{pipeFds[0], POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            late = true;
            break;
        }
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        if (output != nullptr) {
            output->append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(pipeFds[0]);
    if (late) {
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return !late && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

CupsPrinter::CupsPrinter(std::string temporaryFolder) : _temporary(std::move(temporaryFolder)) {}

CupsPrinter::~CupsPrinter()
{
    for (std::thread& job : _jobs) {
        job.join();
    }
}

bool CupsPrinter::available()
{
    std::string destinations;
    return run({"lpstat", "-e"}, &destinations, 2) == 0 && !destinations.empty();
}

void CupsPrinter::print(const Pixels& picture, Orientation orientation)
{
    const std::string file = (std::filesystem::path(_temporary) /
                              ("print-" + std::to_string(::getpid()) + "-" + std::to_string(++_count) + ".png"))
                                 .string();
    const std::vector<std::uint8_t> png = encodePng(picture);
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!out) {
            base::log::warning("The picture to print could not be written to " + file);
            return;
        }
    }
    const std::string turn = orientation == Orientation::Landscape ? "landscape" : "portrait";
    std::lock_guard lock(_mutex);
    _jobs.emplace_back([file, turn] {
        if (run({"lp", "-s", "-t", "Kidora story", "-o", turn, "-o", "fit-to-page", file}, nullptr, 60) != 0) {
            base::log::warning("The print job was not taken by the print system");
        }
        std::error_code ec;
        std::filesystem::remove(file, ec);
    });
}

}  // namespace platform::sdl
