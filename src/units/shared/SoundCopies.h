#pragma once

#include <cstddef>
#include <vector>

#include "base/Ref.h"

namespace velbric::assets {
class Audio;
}

namespace units::shared {

/// The copies of a screen's shared sounds that it plays so that quick repeats sound together
/// instead of cutting each other off (a key pressed twice, a row of pops). Each copy shares the
/// sound its original has loaded, so nothing is read; it plays once and is kept until it has
/// ended, then disposed. Owned by the screen, which calls `update` once a frame; dropping the
/// holder stops and disposes every copy still playing.
class SoundCopies {
public:
    SoundCopies() = default;
    SoundCopies(const SoundCopies&) = delete;
    SoundCopies& operator=(const SoundCopies&) = delete;
    ~SoundCopies();

    /// Plays a new copy of `sound` once and keeps it until it ends; returns the copy.
    base::Ref<velbric::assets::Audio> play(const velbric::assets::Audio& sound);
    /// Disposes the copies that have ended.
    void update();
    /// Stops and disposes every copy.
    void clear();
    /// The copies kept: those playing, and those ended since the last `update`.
    [[nodiscard]] std::size_t size() const { return _copies.size(); }

private:
    std::vector<base::Ref<velbric::assets::Audio>> _copies;
};

}  // namespace units::shared
