/*
 * Moves one journal page between memory and storage. Loading empties the page and fills it from
 * the work saver's kept copy or else from the page file; the setters change only memory until save
 * encodes everything into one record. The stamps given by nextStamp order the saves across pages,
 * so a caller takes one first and passes it to save.
 */
#include "units/unit4/journal/FeelingPage.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "base/Error.h"
#include "base/Log.h"
#include "kidora/WorkSaver.h"
#include "units/unit4/journal/PageFile.h"
#include "velbric/display/BitmapData.h"

namespace fs = std::filesystem;

namespace units::unit4::journal {

FeelingPage::FeelingPage(std::string folder, std::string tag) : _folder(std::move(folder)), _tag(std::move(tag)) {}

// These are defaulted here because the header only forward-declares BitmapData, while its full
// type is included in this file.
FeelingPage::~FeelingPage() = default;
FeelingPage::FeelingPage(FeelingPage&&) noexcept = default;
FeelingPage& FeelingPage::operator=(FeelingPage&&) noexcept = default;

std::string FeelingPage::file() const
{
    return (fs::path(_folder) / (_tag + ".page")).string();
}

std::string FeelingPage::audioFile() const
{
    return (fs::path(_folder) / (_tag + ".audio")).string();
}

void FeelingPage::load()
{
    // Everything is emptied before reading, so a missing file or a failed decode leaves an empty
    // page with stamp 0 and not the previous content.
    dispose();
    _exists = false;
    _time = 0;
    std::optional<PageRecord> record;
    try {
        // A page that storage has not taken yet reads as saved: it was saved in this run.
        const std::vector<std::uint8_t>* kept = kidora::WorkSaver::keptWork(file());
        record = kept != nullptr ? std::optional(PageFile::decode(*kept)) : PageFile::read(file());
    } catch (const std::exception& e) {
        base::log::warning("The journal page of " + _tag + " shows empty: " + e.what());
        return;
    }
    if (!record) {
        return;
    }
    _exists = true;
    _time = record->stamp;
    if (record->photo) {
        _photo = base::make<velbric::display::BitmapData>(record->photo->width, record->photo->height);
        _photo->pixels() = std::move(record->photo->pixels);
    }
    _stickers = std::move(record->stickers);
    _draw = std::move(record->strokes);
}

void FeelingPage::setPhoto(base::Ref<velbric::display::BitmapData> photo)
{
    _photo = std::move(photo);
}

const std::optional<std::string>& FeelingPage::sticker(std::size_t index) const
{
    return base::at(_stickers, index, "FeelingPage.sticker()");
}

void FeelingPage::setSticker(std::size_t index, std::optional<std::string> sticker)
{
    base::at(_stickers, index, "FeelingPage.setSticker()") = std::move(sticker);
}

void FeelingPage::clearDecoration()
{
    _stickers = {};
    _draw.clear();
}

bool FeelingPage::save(std::uint64_t stamp)
{
    PageRecord record;
    record.stamp = stamp;
    if (_photo) {
        // The pixels are copied, so the page still has its snapshot after the save.
        record.photo = PhotoRecord{.width = _photo->width(), .height = _photo->height(), .pixels = _photo->pixels()};
    }
    record.stickers = _stickers;
    record.strokes = _draw;
    const bool saved = kidora::WorkSaver::saveWork(file(), PageFile::encode(record), "FeelingPage.save()");
    // A page that the saver merely keeps in memory also counts as existing, although false is
    // returned; load looks there first and finds it.
    if (saved || kidora::WorkSaver::keptWork(file()) != nullptr) {
        _exists = true;
        _time = stamp;
    }
    return saved;
}

void FeelingPage::dispose()
{
    // _exists and _time stay as they are, so an emptied page still counts as stored and still
    // takes part in nextStamp.
    _photo = nullptr;
    _stickers = {};
    _draw.clear();
}

std::uint64_t FeelingPage::nextStamp(std::span<const FeelingPage* const> pages)
{
    // Stored pages stamped 3 and 7 give 8. With no stored page the result is 1, which leaves 0 to
    // mean never stored.
    std::uint64_t newest = 0;
    for (const FeelingPage* page : pages) {
        if (page != nullptr && page->exists()) {
            newest = std::max(newest, page->time());
        }
    }
    return newest + 1;
}

}  // namespace units::unit4::journal
