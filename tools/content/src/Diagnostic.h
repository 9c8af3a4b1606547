#pragma once

// Errors of the content compiler: every one names the source file and line it comes from and
// what was expected there, so that a bad source never turns into a silent default.

#include <stdexcept>
#include <string>

namespace content {

/// A place in a source file (line counted from 1; 0 when the whole file is meant).
struct Where {
    std::string file;
    int line = 0;

    std::string text() const { return line > 0 ? file + ":" + std::to_string(line) : file; }
};

/// A fault in the sources or materials. Thrown by the parser and the builders, reported by main.
class ContentError : public std::runtime_error {
public:
    ContentError(const Where& where, const std::string& what)
        : std::runtime_error(where.text() + ": " + what), _where(where), _what(what)
    {
    }

    const Where& where() const { return _where; }
    const std::string& detail() const { return _what; }

private:
    Where _where;
    std::string _what;
};

}  // namespace content
