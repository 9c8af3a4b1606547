#pragma once

// A folder of a test's own below the system's temporary folder: made empty with the object and
// removed, with everything in it, when the object goes. Its name holds the process and a count,
// so tests that run side by side (ctest -j, the shards of one program) never share one. Owned by
// the test or fixture that makes it; a fixture keeps one as a member.

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

namespace testing_support {

class ScratchFolder {
public:
    /// `label` names what the folder is for, in its name: kidora-<label>-<process>-<count>.
    explicit ScratchFolder(std::string_view label = "test")
        : _path(std::filesystem::temp_directory_path() /
                ("kidora-" + std::string(label) + "-" + std::to_string(::getpid()) + "-" + std::to_string(next()++)))
    {
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return _path; }
    [[nodiscard]] std::filesystem::path operator/(const std::filesystem::path& relative) const
    {
        return _path / relative;
    }
    /// The full name of `relative` as text, for the interfaces that take one.
    [[nodiscard]] std::string file(std::string_view relative) const { return (_path / relative).string(); }

    /// Writes `bytes` at `relative`, making folders as needed; returns the full name.
    std::string write(std::string_view relative, std::span<const std::uint8_t> bytes) const
    {
        return write(relative, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    std::string write(std::string_view relative, std::string_view bytes) const
    {
        const auto full = _path / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return full.string();
    }

private:
    static std::atomic<unsigned>& next()
    {
        static std::atomic<unsigned> count{0};
        return count;
    }

    std::filesystem::path _path;
};

}  // namespace testing_support
