#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "velbric/io/DataInput.h"

namespace velbric::io {

/// A buffer of bytes with a read position: what the file readers hand back, owned by the caller.
/// Multi-byte values are read big-endian; reads past the end throw.
class ByteArray : public DataInput {
public:
    ByteArray() = default;
    explicit ByteArray(std::vector<std::uint8_t> bytes, std::string source = "ByteArray");

    [[nodiscard]] std::size_t length() const noexcept { return _bytes.size(); }
    [[nodiscard]] std::size_t position() const noexcept { return _position; }
    /// Moves the read position; a position beyond the end throws.
    void setPosition(std::size_t position);

    [[nodiscard]] const std::vector<std::uint8_t>& bytes() const noexcept { return _bytes; }
    [[nodiscard]] std::vector<std::uint8_t>& bytes() noexcept { return _bytes; }
    /// Hands the bytes over, leaving the array empty.
    std::vector<std::uint8_t> release() noexcept;

    [[nodiscard]] std::size_t bytesAvailable() const override { return _bytes.size() - _position; }
    [[nodiscard]] std::string sourceName() const override { return _source; }
    void setSourceName(std::string source) { _source = std::move(source); }

protected:
    void readRaw(std::span<std::uint8_t> out) override;
    void skipRaw(std::size_t count) override { _position += count; }

private:
    std::vector<std::uint8_t> _bytes;
    std::size_t _position = 0;
    std::string _source = "ByteArray";
};

}  // namespace velbric::io
