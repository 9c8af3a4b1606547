/*
 * Loads one whole stored file into memory, under a size limit the caller sets. A missing file is
 * an ordinary empty answer, while the other failures met on the way throw.
 */
#include "units/shared/ByteFields.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace units::shared {

std::optional<std::vector<std::uint8_t>> readStoredFile(const std::string& path, std::uintmax_t maxBytes,
                                                        std::string_view who)
{
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested first: a missing file is not a regular one either, so the next test would report it
    // as an error.
    if (status.type() == fs::file_type::not_found) {
        return std::nullopt;
    }
    if (ec || status.type() != fs::file_type::regular) {
        throw base::Error(who, "Not a readable file", path);
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > maxBytes) {
        throw base::Error(who, ec ? "Cannot read" : "File too big", path);
    }
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // Also catches a file that did not open, since reading from a failed stream fails, and one
    // that has become shorter than `size`.
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        throw base::Error(who, "Cannot read", path);
    }
    return bytes;
}

}  // namespace units::shared
