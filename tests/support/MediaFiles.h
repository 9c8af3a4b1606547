#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Device.h"
#include "support/ScratchFolder.h"

namespace testing_support {

/// A temporary folder of media clips that the `ffmpeg` program makes at test time.
class MediaFolder {
public:
    [[nodiscard]] std::string path(const std::string& name) const { return _dir.file(name); }

    /// Runs ffmpeg with `args` (inputs and options) writing `name`; returns its path.
    std::string make(const std::string& name, const std::string& args) const
    {
        std::string out = path(name);
        const std::string command = "ffmpeg -nostdin -hide_banner -loglevel error -y " + args + " '" + out + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return out;
    }
    /// A sine tone of `seconds` at `hz`, full scale halved.
    std::string tone(const std::string& name, double seconds, int hz = 440, const std::string& codec = "") const
    {
        return make(name, "-f lavfi -i \"sine=frequency=" + std::to_string(hz) +
                              ":sample_rate=44100:duration=" + std::to_string(seconds) + "\" -ac 1 " + codec);
    }

    static std::vector<std::uint8_t> read(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    /// Where the sound of an Ogg file begins: the offset of its first page with a granule
    /// position, after the pages of its headers. Cutting the file beyond it leaves a file that
    /// opens and plays until the cut. The file's size when it holds no such page.
    static std::uintmax_t oggSoundStart(const std::string& file)
    {
        const std::vector<std::uint8_t> bytes = read(file);
        static constexpr std::uint8_t kCapture[] = {'O', 'g', 'g', 'S'};
        std::size_t at = 0;
        while (at + 27 <= bytes.size() && std::equal(kCapture, kCapture + 4, bytes.begin() + static_cast<long>(at))) {
            std::uint64_t granule = 0;
            for (std::size_t i = 8; i-- > 0;) {
                granule = (granule << 8U) | bytes[at + 6 + i];  // Little-endian, at byte 6 of the page.
            }
            if (granule != 0) {
                return at;
            }
            const std::size_t segments = bytes[at + 26];
            std::size_t size = 27 + segments;
            for (std::size_t i = 0; i < segments && at + 27 + i < bytes.size(); ++i) {
                size += bytes[at + 27 + i];
            }
            at += size;
        }
        return bytes.size();
    }

private:
    ScratchFolder _dir{"media"};
};

/// A clock that moves only when told to.
class ManualClock : public platform::Clock {
public:
    [[nodiscard]] double now() const override { return _now; }
    void advance(double seconds) { _now += seconds; }

private:
    double _now = 0;
};

}  // namespace testing_support
