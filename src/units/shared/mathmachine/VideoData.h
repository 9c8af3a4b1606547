#pragma once

#include <cstdint>
#include <string_view>

#include "base/Ref.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/VideoTexture.h"

namespace units::shared::mathmachine {

/// One concept picture of a math machine's blackboard: its place in the catalogue, its icon, its
/// concept video (and the Spanish version, where the unit has one) and its spoken word. The icon
/// is the record's own copy; the videos and the word are the bindings' shared objects, which the
/// bindings release with themselves. Owned by the unit's `MathMachineExtendedData`.
class VideoData {
public:
    VideoData(std::int32_t index, base::Ref<velbric::assets::Animation> icon,
              base::Ref<velbric::assets::VideoTexture> video, base::Ref<velbric::assets::VideoTexture> videoEs,
              base::Ref<velbric::assets::Audio> audio);

    [[nodiscard]] std::int32_t index() const { return _index; }
    [[nodiscard]] const base::Ref<velbric::assets::Animation>& icon() const { return _icon; }
    [[nodiscard]] const base::Ref<velbric::assets::Audio>& audio() const { return _audio; }
    /// The Spanish video for exactly "es" where there is one, else the concept video; never none.
    [[nodiscard]] const base::Ref<velbric::assets::VideoTexture>& video(std::string_view language) const;
    [[nodiscard]] bool hasSpanishVideo() const { return _videoEs != nullptr; }
    /// Says the word once; a word that is still sounding goes on undisturbed.
    void playAudio() const;
    /// Cuts the word at once.
    void stopAudio() const;

private:
    std::int32_t _index;
    base::Ref<velbric::assets::Animation> _icon;
    base::Ref<velbric::assets::VideoTexture> _video;
    base::Ref<velbric::assets::VideoTexture> _videoEs;
    base::Ref<velbric::assets::Audio> _audio;
};

}  // namespace units::shared::mathmachine
