#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string_view>

namespace base::log {

enum class Level : std::uint8_t { Info, Warning, Error };

/// Writes one line to standard error: "kidora: <level>: <text>".
void write(Level level, std::string_view text);
inline void info(std::string_view text)
{
    write(Level::Info, text);
}
inline void warning(std::string_view text)
{
    write(Level::Warning, text);
}

/// Reports an error that the program caught and went on from. Counted, so that the driver and the
/// tests can fail on it; every caught error goes through here.
void error(std::string_view text);
/// Reports a caught exception with where it was caught.
void caught(std::string_view where, const std::exception& e);
void caught(std::string_view where);

/// Caught errors since the start, or since `resetErrors()`.
[[nodiscard]] std::int64_t errorCount() noexcept;
void resetErrors() noexcept;

/// Also hands every caught error to `hook` (tests fail on it; the driver logs it as an event).
using ErrorHook = std::function<void(std::string_view)>;
void setErrorHook(ErrorHook hook);

/// Silences info lines (the driver and the tests keep standard error for what matters).
void setQuiet(bool quiet) noexcept;

/// Runs `fn`, catching and reporting anything it throws. Returns false if it threw.
template <class F>
bool guarded(std::string_view where, F&& fn)
{
    try {
        std::forward<F>(fn)();
        return true;
    } catch (const std::exception& e) {
        caught(where, e);
    } catch (...) {
        caught(where);
    }
    return false;
}

}  // namespace base::log
