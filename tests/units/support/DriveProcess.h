#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

extern char** environ;

namespace units_testing {

/// kidora-drive in a process of its own, played line by line, that a test can kill as a signal
/// kills the program on a device: nothing of it ends in order then. Owned by the test; a
/// process still running when the object goes is killed.
class DriveProcess {
public:
    /// Starts the driver with `arguments` (its options).
    explicit DriveProcess(const std::vector<std::string>& arguments)
    {
        int in[2];
        int out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
            return;
        }
        std::vector<std::string> words{KIDORA_DRIVE};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        if (::posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            _pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        _in = in[1];
        _out = out[0];
    }
    DriveProcess(const DriveProcess&) = delete;
    DriveProcess& operator=(const DriveProcess&) = delete;
    ~DriveProcess()
    {
        kill();
        if (_in >= 0) {
            ::close(_in);
        }
        if (_out >= 0) {
            ::close(_out);
        }
    }

    [[nodiscard]] bool running() const { return _pid > 0; }

    /// Sends one command and waits up to `seconds` of real time for its answer; a null answer when
    /// none came (the program is stuck or gone).
    nlohmann::json command(const std::string& line, double seconds = 120)
    {
        send(line);
        return answer(seconds);
    }
    /// Sends one command without waiting for its answer.
    void send(const std::string& line)
    {
        const std::string text = line + "\n";
        std::size_t done = 0;
        while (_in >= 0 && done < text.size()) {
            const ssize_t n = ::write(_in, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                break;
            }
            done += static_cast<std::size_t>(n);
        }
    }
    /// The next answer, or null after `seconds` of real time without one.
    nlohmann::json answer(double seconds = 120)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            if (const auto end = _buffer.find('\n'); end != std::string::npos) {
                const std::string line = _buffer.substr(0, end);
                _buffer.erase(0, end + 1);
                return nlohmann::json::parse(line, nullptr, false);
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                return nullptr;
            }
            pollfd ready{.fd = _out, .events = POLLIN, .revents = 0};
            if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
                continue;
            }
            char chunk[4096];
            const ssize_t n = ::read(_out, chunk, sizeof chunk);
            if (n <= 0) {
                return nullptr;  // The program ended.
            }
            _buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }

    /// Kills the program at once, as the system kills an application, and waits for its end.
    void kill()
    {
        if (_pid > 0) {
            ::kill(_pid, SIGKILL);
            int status = 0;
            ::waitpid(_pid, &status, 0);
            _pid = -1;
        }
    }
    /// Ends the commands and waits for the program to end by itself; its exit status, or -1 when a
    /// signal ended it.
    int finish()
    {
        if (_in >= 0) {
            ::close(_in);
            _in = -1;
        }
        int status = 0;
        if (_pid > 0 && ::waitpid(_pid, &status, 0) == _pid) {
            _pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return -1;
    }

private:
    pid_t _pid = -1;
    int _in = -1;
    int _out = -1;
    std::string _buffer;
};

}  // namespace units_testing
