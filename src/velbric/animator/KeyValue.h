#pragma once

#include <cstdint>
#include <string_view>

namespace velbric::animator {

/// The value given for a key: a number, a whole number or a flag, as the caller wrote it. Which
/// of them a property takes depends on its type (a colour takes whole numbers from 0 to
/// 0xFFFFFFFF, a flag only `true` or `false`).
class KeyValue {
public:
    enum class Kind : std::uint8_t { Number, Integer, Boolean };

    KeyValue(double v) noexcept : _kind(Kind::Number), _number(v) {}
    KeyValue(float v) noexcept : _kind(Kind::Number), _number(v) {}
    KeyValue(int v) noexcept : KeyValue(static_cast<long long>(v)) {}
    KeyValue(unsigned v) noexcept : KeyValue(static_cast<long long>(v)) {}
    KeyValue(long v) noexcept : KeyValue(static_cast<long long>(v)) {}
    KeyValue(unsigned long v) noexcept : KeyValue(static_cast<long long>(v)) {}
    KeyValue(long long v) noexcept : _kind(Kind::Integer), _number(static_cast<double>(v)) {}
    KeyValue(unsigned long long v) noexcept : _kind(Kind::Integer), _number(static_cast<double>(v)) {}
    KeyValue(bool v) noexcept : _kind(Kind::Boolean), _number(v ? 1 : 0) {}

    [[nodiscard]] Kind kind() const noexcept { return _kind; }
    /// The value as a number (a flag as 1 or 0).
    [[nodiscard]] double number() const noexcept { return _number; }
    /// True for a whole number from 0 to 0xFFFFFFFF, given as an integer or as a number.
    [[nodiscard]] bool isColor() const noexcept
    {
        return _kind != Kind::Boolean && _number >= 0 && _number <= 4294967295.0 &&
               _number == static_cast<double>(static_cast<std::int64_t>(_number));
    }
    /// The name of the kind, as error messages show it.
    [[nodiscard]] std::string_view typeName() const noexcept
    {
        switch (_kind) {
            case Kind::Number:
                return "Number";
            case Kind::Integer:
                return "int";
            case Kind::Boolean:
                return "Boolean";
        }
        return "?";
    }

private:
    Kind _kind;
    double _number;
};

}  // namespace velbric::animator
