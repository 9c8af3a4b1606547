/*
 * Keeps the files of a fuzz input in a temporary folder named after the process, and cuts one
 * input into two parts. The folder is made, and logging quieted, when the scratch is first asked
 * for. Each write replaces the file at its path, and what earlier inputs wrote under other names
 * stays until a reset.
 */
#include "FuzzFiles.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/Log.h"

namespace fuzz {

namespace fs = std::filesystem;

Scratch& Scratch::get()
{
    static Scratch scratch;
    return scratch;
}

Scratch::Scratch()
{
    _folder = (fs::temp_directory_path() / ("kidora-fuzz-" + std::to_string(::getpid()))).string();
    fs::create_directories(_folder);
    base::log::setQuiet(true);
}

void Scratch::reset()
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(_folder, ec)) {
        fs::remove_all(entry.path(), ec);
    }
}

std::string Scratch::write(const std::string& path, std::span<const std::uint8_t> bytes)
{
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string Scratch::writeRelative(std::string_view relative, std::span<const std::uint8_t> bytes)
{
    return write((fs::path(_folder) / std::string(relative)).string(), bytes);
}

Split split(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return {{data, size}, {}};
    }
    // The length is big-endian and capped at the bytes that follow it: 00 05 61 62 63 asks for 5,
    // gets 3 and leaves the tail empty.
    const std::size_t n = std::min<std::size_t>((std::size_t{data[0]} << 8) | data[1], size - 2);
    return {{data + 2, n}, {data + 2 + n, size - 2 - n}};
}

}  // namespace fuzz
