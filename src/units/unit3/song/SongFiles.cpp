/*
 * Maps the song's three saved items to paths under the device's storage folder, and checks, writes
 * and clears them. The mark and the singing share the unit3.song folder, while the dance lies
 * directly in the storage folder, which is why tidy treats them differently.
 */
#include "units/unit3/song/SongFiles.h"

#include <cstdint>
#include <filesystem>
#include <span>

#include "kidora/WorkSaver.h"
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
    return kidora::WorkSaver::workExists(file);
}

bool SongFiles::onDisk(const std::string& file)
{
    // With an error code the check does not throw on a filesystem failure; a missing or
    // unreachable file simply gives false.
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

bool SongFiles::keep(const std::string& file, std::vector<std::uint8_t> bytes)
{
    return kidora::WorkSaver::saveWork(file, std::move(bytes), "SongFiles.keep()");
}

void SongFiles::tidy()
{
    kidora::WorkSaver::tidy(std::filesystem::path(singing()).parent_path().string());
    // The dance lies among the program's own files: only its own leftovers go.
    const std::filesystem::path dance(SongFiles::dance());
    std::error_code error;
    // Failures are ignored on purpose: usually there is no leftover to remove.
    std::filesystem::remove(dance.string() + ".part", error);
    std::filesystem::remove(platform::temporaryOf(dance.string()), error);
}

void SongFiles::markHeard()
{
    // The empty span is enough, because the hub tests whether the mark exists and does not read
    // it.
    platform::writeWhole(heard(), std::span<const std::uint8_t>{}, "PlaySong.exit()");
}

}  // namespace units::unit3::song
