#pragma once

// Other programs that the engine and the tools start (the print system, the browser, the voice
// synthesiser): one way to start them, read what they write and wait for them. Nothing is owned
// past a call, except the detached program's reaper thread, which ends with the program.

#include <chrono>
#include <string>
#include <vector>

namespace base {

class ChildProcess {
public:
    /// Where the program's standard error goes.
    enum class Errors : bool { Shown, Discarded };

    struct Result {
        bool started = false;   ///< false: it could not start, see `error`
        bool timedOut = false;  ///< it ran past its time and was killed
        int exitCode = -1;      ///< its exit status when it ended by itself, otherwise -1
        std::string output;     ///< what it wrote on its standard output
        std::string error;      ///< why it could not start
    };

    /// Runs `argv` (argv[0] is looked up on PATH unless it names a file) and reads its standard
    /// output until it ends, for at most `timeLimit`.
    static Result run(const std::vector<std::string>& argv, std::chrono::milliseconds timeLimit,
                      Errors errors = Errors::Shown);

    /// Starts `argv` and leaves it running; a worker waits for it, so the caller never does.
    /// Returns false, with the reason in `error`, when it could not start.
    static bool startDetached(const std::vector<std::string>& argv, std::string* error = nullptr);
};

}  // namespace base
