#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace base {

/// An operation refused in the current state. Messages read "<Class>.<operation>(): <what> - <detail>".
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    Error(std::string_view where, std::string_view what, std::string_view detail = {});
};

/// A bad argument value.
class ArgumentError : public Error {
public:
    using Error::Error;
};

/// An empty `Ref` or `Weak` was followed, or a table was indexed outside its length.
class NullReference : public Error {
public:
    using Error::Error;
};

class RangeError : public Error {
public:
    using Error::Error;
};

/// Formats "<where>: <what>[ - <detail>]".
std::string message(std::string_view where, std::string_view what, std::string_view detail = {});

/// Checked access to any indexable table: out of range throws `RangeError` naming the table.
template <class Table>
decltype(auto) at(Table& table, std::size_t index, std::string_view where = "table")
{
    if (index >= std::size(table)) {
        throw RangeError(where, "Index out of range",
                         std::to_string(index) + " of " + std::to_string(std::size(table)));
    }
    return table[index];
}

}  // namespace base
