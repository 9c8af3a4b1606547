/*
 * Supplies the in-memory side of DataInput: a vector of bytes and a position that must not pass
 * its end, since bytesAvailable() subtracts the two as unsigned numbers.
 */
#include "velbric/io/ByteArray.h"

#include <cstring>
#include <utility>

#include "base/Error.h"

namespace velbric::io {

ByteArray::ByteArray(std::vector<std::uint8_t> bytes, std::string source)
    : _bytes(std::move(bytes)), _source(std::move(source))
{
}

void ByteArray::setPosition(std::size_t position)
{
    // The end itself is allowed: position 8 of 8 leaves nothing to read.
    if (position > _bytes.size()) {
        throw base::RangeError("ByteArray.setPosition()", "Position beyond the end",
                               std::to_string(position) + " of " + std::to_string(_bytes.size()));
    }
    _position = position;
}

std::vector<std::uint8_t> ByteArray::release() noexcept
{
    _position = 0;
    return std::exchange(_bytes, {});
}

void ByteArray::readRaw(std::span<std::uint8_t> out)
{
    // Nothing is checked here; the reads in DataInput call require() first.
    std::memcpy(out.data(), _bytes.data() + _position, out.size());
    _position += out.size();
}

}  // namespace velbric::io
