/*
 * Joins the place, the fault and an optional detail into one text, which the three-part
 * constructor hands to std::runtime_error.
 */
#include "base/Error.h"

namespace base {

std::string message(std::string_view where, std::string_view what, std::string_view detail)
{
    std::string text;
    // The 5 is the two bytes of ": " and the three of " - ".
    text.reserve(where.size() + what.size() + detail.size() + 5);
    text.append(where).append(": ").append(what);
    if (!detail.empty()) {
        text.append(" - ").append(detail);
    }
    return text;
}

Error::Error(std::string_view where, std::string_view what, std::string_view detail)
    : std::runtime_error(message(where, what, detail))
{
}

}  // namespace base
