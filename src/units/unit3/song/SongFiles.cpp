#include "units/unit3/song/SongFiles.h"

#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/Device.h"
#include "platform/WholeFile.h"

namespace units::unit3::song {

namespace {

std::filesystem::path storage()
{
    return platform::device().storage().storageFolder();
}

}  // namespace

std::string SongFiles::heard()
{
    return (storage() / "unit3.song" / "temp").string();
}

std::string SongFiles::singing()
{
    return (storage() / "unit3.song" / "audio").string();
}

std::string SongFiles::dance()
{
    return (storage() / "unit3.video.mp4").string();
}

bool SongFiles::exists(const std::string& file)
{
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

void SongFiles::markHeard()
{
    platform::writeWhole(heard(), std::span<const std::uint8_t>{}, "PlaySong.exit()");
}

}  // namespace units::unit3::song
