/*
 * Moves one topic's photo, drawing and recording between memory and its page file, with the work
 * saver's kept copy read in place of the file when there is one. `load()` and `save()` share
 * `_readWhole`, which tells a page the child emptied from one that could not be read, so that
 * saving an empty page deletes only the former.
 */
#include "units/shared/notebook/SensePage.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "base/Log.h"
#include "kidora/WorkSaver.h"
#include "velbric/display/BitmapData.h"

namespace fs = std::filesystem;

namespace units::shared::notebook {

SensePage::SensePage(std::string folder, std::string tag) : _folder(std::move(folder)), _tag(std::move(tag)) {}

SensePage::~SensePage() = default;
SensePage::SensePage(SensePage&&) noexcept = default;
SensePage& SensePage::operator=(SensePage&&) noexcept = default;

std::string SensePage::file() const
{
    return (fs::path(_folder) / (_tag + ".page")).string();
}

bool SensePage::exists() const
{
    return kidora::WorkSaver::workExists(file());
}

bool SensePage::empty() const noexcept
{
    return !_photo && _draw.empty() && _recording.empty();
}

void SensePage::load()
{
    dispose();
    // Cleared before reading, so a missing or damaged page leaves it false through both early
    // returns.
    _readWhole = false;
    std::optional<PageRecord> record;
    try {
        // A page that storage has not taken yet reads as saved: it was saved in this run.
        const std::vector<std::uint8_t>* kept = kidora::WorkSaver::keptWork(file());
        record = kept != nullptr ? std::optional(NotebookPageFile::decode(*kept)) : NotebookPageFile::read(file());
    } catch (const std::exception& e) {
        base::log::warning("The notebook page of " + _tag + " shows empty: " + e.what());
        return;
    }
    if (!record) {
        return;
    }
    _readWhole = true;
    if (record->photo) {
        _photo = base::make<velbric::display::BitmapData>(record->photo->width, record->photo->height);
        _photo->pixels() = std::move(record->photo->pixels);
    }
    _draw = std::move(record->drawing);
    _recording = std::move(record->recording);
}

bool SensePage::save()
{
    if (empty()) {
        // Without a whole read or an earlier save behind it, an empty page touches nothing: a
        // damaged file stays on disk and the call still succeeds.
        if (_readWhole) {
            if (kidora::WorkSaver::keptWork(file()) != nullptr) {
                kidora::WorkSaver::eraseWork(file());  // Never reached the disk: nothing more to take away.
                _readWhole = false;
                return true;
            }
            std::error_code error;
            // A file that is already gone sets no error and counts as taken away. On a real error
            // `_readWhole` stays true, so the next save tries again.
            fs::remove(file(), error);
            if (error) {
                base::log::error("The emptied notebook page of " + _tag +
                                 " could not be taken away: " + error.message());
                return false;
            }
            _readWhole = false;
        }
        return true;
    }
    PageRecord record;
    if (_photo) {
        record.photo = PagePhoto{.width = _photo->width(), .height = _photo->height(), .pixels = _photo->pixels()};
    }
    record.drawing = _draw;
    record.recording = _recording;
    // Refused, the page waits in the saver and reads as saved: a later emptying takes it away.
    const bool saved =
        kidora::WorkSaver::saveWork(file(), NotebookPageFile::encode(record), "NotebookPageFile.write()");
    // True when stored, or when refused but kept by the saver; refused and not kept gives false.
    _readWhole = saved || kidora::WorkSaver::keptWork(file()) != nullptr;
    return saved;
}

void SensePage::setPhoto(base::Ref<velbric::display::BitmapData> photo)
{
    _photo = std::move(photo);
}

void SensePage::dispose()
{
    _photo = nullptr;
    _draw.clear();
    _recording.clear();
}

}  // namespace units::shared::notebook
