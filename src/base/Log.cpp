/*
 * Writes levelled lines to standard error and keeps count of the errors. Both forms of caught()
 * build a text and pass it to error(), which counts it, writes it and then calls the hook.
 */
#include "base/Log.h"

#include <cstdio>
#include <string>

namespace base::log {
namespace {

std::int64_t gErrors = 0;
bool gQuiet = false;

ErrorHook& hook()
{
    // Built on first use, so a hook can be set even while other statics are still being
    // constructed.
    static ErrorHook h;
    return h;
}

const char* name(Level level)
{
    switch (level) {
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void write(Level level, std::string_view text)
{
    if (gQuiet && level == Level::Info) {
        return;
    }
    // The precision bounds the read, since a string_view need not end in a null byte.
    std::fprintf(stderr, "kidora: %s: %.*s\n", name(level), static_cast<int>(text.size()), text.data());
}

void error(std::string_view text)
{
    ++gErrors;
    write(Level::Error, text);
    // Calling an empty std::function throws, hence the test.
    if (hook()) {
        hook()(text);
    }
}

void caught(std::string_view where, const std::exception& e)
{
    std::string text(where);
    text.append(": ").append(e.what());
    error(text);
}

void caught(std::string_view where)
{
    std::string text(where);
    text.append(": unknown exception");
    error(text);
}

std::int64_t errorCount() noexcept
{
    return gErrors;
}
void resetErrors() noexcept
{
    gErrors = 0;
}
void setErrorHook(ErrorHook h)
{
    hook() = std::move(h);
}
void setQuiet(bool quiet) noexcept
{
    gQuiet = quiet;
}

}  // namespace base::log
