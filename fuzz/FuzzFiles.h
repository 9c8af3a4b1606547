#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace fuzz {

/// A private folder for one fuzz run, made on first use and emptied for every input.
class Scratch {
public:
    static Scratch& get();
    /// Removes everything written for the previous input.
    void reset();
    [[nodiscard]] const std::string& folder() const { return _folder; }
    /// Writes `bytes` at `path`, which must lie inside the folder; returns the path.
    std::string write(const std::string& path, std::span<const std::uint8_t> bytes);
    std::string writeRelative(std::string_view relative, std::span<const std::uint8_t> bytes);

private:
    Scratch();
    std::string _folder;
};

/// Splits an input into a leading part of a length given by its first two bytes and the rest.
struct Split {
    std::span<const std::uint8_t> head;
    std::span<const std::uint8_t> tail;
};
Split split(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
