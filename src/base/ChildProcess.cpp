/*
 * Starts other programs with posix_spawnp, either collecting their standard output or letting them
 * run on alone. run() reads a pipe until the output ends or the time is up, then waits for the
 * child; startDetached() returns once the child has been spawned. Both copy the arguments first,
 * because the spawn call takes pointers to writable text.
 */
#include "base/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;  // NOLINT(readability-redundant-declaration): posix_spawn passes it on

namespace base {

namespace {

/// The argument vector posix_spawn takes, pointing into `argv`.
std::vector<char*> arguments(std::vector<std::string>& argv)
{
    // The pointers hold only while argv is neither changed nor destroyed. The null at the end is
    // how the spawn call finds the length.
    std::vector<char*> out;
    out.reserve(argv.size() + 1);
    for (std::string& a : argv) {
        out.push_back(a.data());
    }
    out.push_back(nullptr);
    return out;
}

/// Closes a file descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { close(); }
    void close()
    {
        if (fd >= 0) {
            ::close(fd);
            // Makes a second close harmless, such as the destructor's after an early close().
            fd = -1;
        }
    }
};

}  // namespace

ChildProcess::Result ChildProcess::run(const std::vector<std::string>& argv, std::chrono::milliseconds timeLimit,
                                       Errors errors)
{
    Result result;
    if (argv.empty()) {
        result.error = "no program named";
        return result;
    }
    std::vector<std::string> copy = argv;
    std::vector<char*> args = arguments(copy);
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the new program; the copy made on its standard
    // output does not carry the flag and stays.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        result.error = std::strerror(errno);
        return result;
    }
    Descriptor out, in;
    out.fd = fds[0], in.fd = fds[1];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.fd, STDOUT_FILENO);
    if (errors == Errors::Discarded) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its writing end, or the read below would never see the end of the
    // output.
    in.close();
    if (spawned != 0) {
        result.error = std::strerror(spawned);
        return result;
    }
    result.started = true;

    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    for (char chunk[65536];;) {
        // Worked out anew each round, so steady output or interrupted calls cannot stretch the
        // limit. Less than a millisecond left counts as zero and ends the reading.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{.fd = out.fd, .events = POLLIN, .revents = 0};
        const int polled = left.count() > 0 ? ::poll(&ready, 1, static_cast<int>(left.count())) : 0;
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled == 0) {
            result.timedOut = true;
            ::kill(child, SIGKILL);
            break;
        }
        const ssize_t n = polled > 0 ? ::read(out.fd, chunk, sizeof chunk) : -1;
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        result.output.append(chunk, static_cast<std::size_t>(n));
    }
    int status = 0;
    // Also needed after a kill, to keep the child from staying a zombie.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child that timed out or died from a signal leaves exitCode at its default.
    if (!result.timedOut && WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    return result;
}

bool ChildProcess::startDetached(const std::vector<std::string>& argv, std::string* error)
{
    if (argv.empty()) {
        if (error != nullptr) {
            *error = "no program named";
        }
        return false;
    }
    std::vector<std::string> copy = argv;
    std::vector<char*> args = arguments(copy);
    pid_t child = 0;
    if (const int spawned = ::posix_spawnp(&child, args[0], nullptr, nullptr, args.data(), environ); spawned != 0) {
        if (error != nullptr) {
            *error = std::strerror(spawned);
        }
        return false;
    }
    // A thread waits for the child so that it is reaped when it ends, without holding up the
    // caller.
    std::thread([child] { ::waitpid(child, nullptr, 0); }).detach();
    return true;
}

}  // namespace base
