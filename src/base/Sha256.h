#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace base {

/// SHA-256, fed in pieces of any size: the digests that the content build publishes beside the
/// units' archives and that the installer checks before it unpacks one.
class Sha256 {
public:
    Sha256();
    void add(std::span<const std::uint8_t> bytes);
    void add(std::string_view bytes);
    /// The digest of everything added, as 64 lower-case hex digits. Ends the hashing.
    [[nodiscard]] std::string hex();

    /// The digest of a whole file, or an empty text when it cannot be read.
    [[nodiscard]] static std::string ofFile(const std::string& path);

private:
    void block(const std::uint8_t* data);

    std::array<std::uint32_t, 8> _state{};
    std::array<std::uint8_t, 64> _buffer{};
    std::size_t _buffered = 0;
    std::uint64_t _length = 0;
};

}  // namespace base
