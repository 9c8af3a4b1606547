/*
 * Keeps a counted hold on a set of atlases and brings them to the GPU in two stages. The
 * constructor takes the holds, starts the reads and sets a repeating timer that uploads whatever
 * has been read; `load` ends the timer and loads the remainder at once. `release` gives the holds
 * back and unloads what nobody else holds.
 */
#include "units/unit4/journal/ScreenPictures.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/Device.h"
#include "units/unit4/journal/JournalExtendedData.h"

namespace units::unit4::journal {

ScreenPictures::ScreenPictures(JournalExtendedData& data, const std::vector<std::string>& atlases)
    : _data(base::ref(&data))
{
    _atlases.reserve(atlases.size());
    std::vector<base::Ref<velbric::assets::TextureAtlas>> reading;
    for (const std::string& id : atlases) {
        auto atlas = data.getAtlasById(id);
        // Held even if already loaded, so the leaving screen's release does not unload an atlas
        // shared with this one.
        data.holdPicture(*atlas);
        if (!atlas->loaded()) {
            atlas->prefetch();
            reading.push_back(atlas);
        }
        _atlases.push_back(std::move(atlas));
    }
    if (reading.empty()) {
        return;
    }
    // Each atlas read goes to the GPU beside the frames of the screen still shown, which draws
    // none of them, so the first frame of this one waits for no upload.
    auto& timers = platform::device().timers();
    // The timer's id exists only after `every` returns, so the task reads it through this shared
    // box. It captures no `this`, because the object may be moved while the timer runs.
    const auto self = std::make_shared<std::uint64_t>(0);
    _watch = timers.every(kWatch, base::Task(&data, [reading = std::move(reading), self, &timers]() mutable {
                              // The predicate also does the work: an atlas that has been read is
                              // uploaded and dropped from the list, the others wait for the next
                              // tick.
                              std::erase_if(reading, [](const auto& atlas) {
                                  if (!atlas->loaded() && !atlas->read()) {
                                      return false;
                                  }
                                  atlas->loadResourcesAside();
                                  return true;
                              });
                              if (reading.empty()) {
                                  timers.cancel(*self);
                              }
                          }));
    *self = _watch;
}

// Zeroing the source's timer id keeps its destructor from cancelling the timer taken over here.
ScreenPictures::ScreenPictures(ScreenPictures&& other) noexcept
    : _data(std::move(other._data)), _atlases(std::move(other._atlases)), _watch(std::exchange(other._watch, 0))
{
    other._atlases.clear();
}

ScreenPictures& ScreenPictures::operator=(ScreenPictures&& other) noexcept
{
    if (this != &other) {
        // Gives back the holds and timer this object had before they are overwritten.
        release();
        _data = std::move(other._data);
        _atlases = std::move(other._atlases);
        _watch = std::exchange(other._watch, 0);
        other._atlases.clear();
    }
    return *this;
}

void ScreenPictures::stopWatching()
{
    if (_watch != 0) {
        platform::device().timers().cancel(_watch);
        _watch = 0;
    }
}

void ScreenPictures::load()
{
    // Stopped first, so the timer does not send the same atlases again.
    stopWatching();
    for (const auto& atlas : _atlases) {
        if (!atlas->loaded()) {
            atlas->loadResourcesAside();
        }
    }
}

void ScreenPictures::release()
{
    stopWatching();
    // Emptying the members first makes a second call, such as the destructor's, return below
    // without giving a hold back twice.
    const auto data = std::exchange(_data, nullptr);
    const auto atlases = std::exchange(_atlases, {});
    if (!data || data->disposed()) {
        return;  // Gone home: the content released everything with itself.
    }
    for (const auto& atlas : atlases) {
        if (data->releasePicture(*atlas)) {
            atlas->unloadResources();
        }
    }
}

}  // namespace units::unit4::journal
