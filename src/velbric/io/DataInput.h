#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace velbric::io {

/// Typed big-endian reads over a source of bytes (a buffer in memory or an open file). Every read
/// checks that the bytes are there and throws `base::RangeError` naming the source when they are
/// not, so a reader of downloaded files can never run past its data.
class DataInput {
public:
    virtual ~DataInput() = default;

    /// Bytes left from the current position to the end.
    [[nodiscard]] virtual std::size_t bytesAvailable() const = 0;
    /// What the bytes come from, for error messages (a file name or "ByteArray").
    [[nodiscard]] virtual std::string sourceName() const = 0;

    /// Copies `out.size()` bytes and advances past them; throws when fewer are left.
    void readBytes(std::span<std::uint8_t> out);
    /// Advances past `count` bytes; throws when fewer are left.
    void skip(std::size_t count);

    std::uint8_t readUint8();
    std::int8_t readInt8();
    std::uint16_t readUint16();
    std::int16_t readInt16();
    std::uint32_t readUint32();
    std::int32_t readInt32();
    float readFloat32();
    /// One byte: 0 is false, any other value true.
    bool readBool();
    /// A uint16 byte length followed by that many bytes of UTF-8.
    std::string readString();

    /// Checks that `count` records of at least `bytesEach` bytes can still follow, before a reader
    /// sizes a table from a count it has read; throws `base::RangeError` naming `what` otherwise.
    void requireRecords(std::size_t count, std::size_t bytesEach, const char* what) const;

protected:
    /// Reads exactly `out.size()` bytes; the caller has checked that they are available.
    virtual void readRaw(std::span<std::uint8_t> out) = 0;
    virtual void skipRaw(std::size_t count) = 0;

private:
    void require(std::size_t count, const char* what) const;
};

}  // namespace velbric::io
