/*
 * Plays each request on its own duplicate and holds it in one list until an update finds it ended
 * or disposed, or a clear disposes them all.
 */
#include "units/shared/SoundCopies.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "velbric/assets/Audio.h"

namespace units::shared {

SoundCopies::~SoundCopies()
{
    clear();
}

base::Ref<velbric::assets::Audio> SoundCopies::play(const velbric::assets::Audio& sound)
{
    auto copy = base::cast<velbric::assets::Audio>(sound.duplicate());
    _copies.push_back(copy);
    copy->play();
    return copy;
}

void SoundCopies::update()
{
    // Taken out first: disposing a copy may run listeners that play another.
    std::vector<base::Ref<velbric::assets::Audio>> ended;
    // Stable, so the copies that go on playing keep the order they were started in.
    const auto done = std::stable_partition(_copies.begin(), _copies.end(),
                                            [](const auto& copy) { return copy->playing() && !copy->disposed(); });
    std::move(done, _copies.end(), std::back_inserter(ended));
    _copies.erase(done, _copies.end());
    for (const auto& copy : ended) {
        copy->dispose();
    }
}

void SoundCopies::clear()
{
    // The list is emptied before the loop, so a listener that plays another copy adds to the fresh
    // list, not the one being walked.
    auto all = std::exchange(_copies, {});
    for (const auto& copy : all) {
        copy->dispose();
    }
}

}  // namespace units::shared
