#include "units/shared/notebook/SensePage.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "base/Log.h"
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
    std::error_code error;
    return fs::is_regular_file(file(), error);
}

bool SensePage::empty() const noexcept
{
    return !_photo && _draw.empty() && _recording.empty();
}

void SensePage::load()
{
    dispose();
    _readWhole = false;
    std::optional<PageRecord> record;
    try {
        record = NotebookPageFile::read(file());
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
        if (_readWhole) {
            std::error_code error;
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
    try {
        NotebookPageFile::write(file(), record);
    } catch (const std::exception& e) {
        base::log::error("The notebook page of " + _tag + " could not be kept: " + e.what());
        return false;
    }
    _readWhole = true;
    return true;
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
