/*
 * Builds typed big-endian reads on the few raw operations that a byte source provides. Each read
 * checks the bytes left with require() before it takes them, so a value that does not fit throws
 * without moving the position. Signed, real and boolean reads go through the unsigned ones and
 * share their checks.
 */
#include "velbric/io/DataInput.h"

#include <array>
#include <bit>

#include "base/Error.h"

namespace velbric::io {

void DataInput::require(std::size_t count, const char* what) const
{
    const std::size_t available = bytesAvailable();
    if (count > available) {
        throw base::RangeError(
            std::string("DataInput.") + what + "()", "End of data",
            sourceName() + " - needs " + std::to_string(count) + " bytes, " + std::to_string(available) + " left");
    }
}

void DataInput::requireRecords(std::size_t count, std::size_t bytesEach, const char* what) const
{
    const std::size_t available = bytesAvailable();
    // Dividing avoids the overflow that count times bytesEach could cause. With 10 bytes left and
    // 4 for each record, 2 pass and 3 throw; a size of 0 checks nothing.
    if (bytesEach > 0 && count > available / bytesEach) {
        throw base::RangeError("DataInput.requireRecords()", "Count larger than the data",
                               sourceName() + " - " + std::to_string(count) + " " + what + ", " +
                                   std::to_string(available) + " bytes left");
    }
}

void DataInput::readBytes(std::span<std::uint8_t> out)
{
    require(out.size(), "readBytes");
    // An empty span may hold a null pointer, which must not reach a raw copy.
    if (!out.empty()) {
        readRaw(out);
    }
}

void DataInput::skip(std::size_t count)
{
    require(count, "skip");
    skipRaw(count);
}

std::uint8_t DataInput::readUint8()
{
    require(1, "readUint8");
    std::array<std::uint8_t, 1> b{};
    readRaw(b);
    return b[0];
}

std::int8_t DataInput::readInt8()
{
    // The bits are kept and read as signed: 0xFF gives -1.
    return static_cast<std::int8_t>(readUint8());
}

std::uint16_t DataInput::readUint16()
{
    require(2, "readUint16");
    std::array<std::uint8_t, 2> b{};
    readRaw(b);
    // The first byte is the high one: 0x01 0x02 gives 258.
    return static_cast<std::uint16_t>((b[0] << 8) | b[1]);
}

std::int16_t DataInput::readInt16()
{
    return static_cast<std::int16_t>(readUint16());
}

std::uint32_t DataInput::readUint32()
{
    require(4, "readUint32");
    std::array<std::uint8_t, 4> b{};
    readRaw(b);
    // Each shifted byte is widened to unsigned first; as a plain int, a first byte of 0x80 or more
    // would be shifted into the sign bit.
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}

std::int32_t DataInput::readInt32()
{
    return static_cast<std::int32_t>(readUint32());
}

float DataInput::readFloat32()
{
    // Reinterprets the bits instead of converting the number: 0x3F800000 gives 1.0.
    return std::bit_cast<float>(readUint32());
}

bool DataInput::readBool()
{
    return readUint8() != 0;
}

std::string DataInput::readString()
{
    const std::uint16_t length = readUint16();
    // The length counts bytes, not characters, up to 65535. If the text is cut short this throws
    // with the two length bytes already consumed.
    require(length, "readString");
    std::string text(length, '\0');
    if (length > 0) {
        readRaw(std::span(reinterpret_cast<std::uint8_t*>(text.data()), text.size()));
    }
    return text;
}

}  // namespace velbric::io
