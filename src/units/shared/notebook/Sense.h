#pragma once

#include <string>

#include "base/Ref.h"
#include "units/shared/notebook/SensePage.h"
#include "velbric/assets/Audio.h"

namespace units::shared::notebook {

/// One topic of a picture notebook: its tag (that of its index button), its caption in English
/// and in Spanish as they stood when the notebook opened, the lines that say its word in each
/// language (the notebook's own shared sounds, not copies) and its stored page. The reads ending
/// in 1 give the game's current language, in 2 the other one; only "es" puts Spanish first.
/// Owned by the notebook's catalogue.
class Sense {
public:
    using Audio = base::Ref<velbric::assets::Audio>;

    /// `folder` is the notebook's folder, which holds the page.
    Sense(std::string tag, std::string textEn, std::string textEs, Audio voEn, Audio voEs, std::string folder);

    [[nodiscard]] const std::string& tag() const noexcept { return _tag; }
    [[nodiscard]] const std::string& text1() const;
    [[nodiscard]] const std::string& text2() const;
    [[nodiscard]] const Audio& vo1() const;
    [[nodiscard]] const Audio& vo2() const;
    [[nodiscard]] SensePage& page() noexcept { return _page; }
    [[nodiscard]] const SensePage& page() const noexcept { return _page; }
    /// The topic has a stored page.
    [[nodiscard]] bool pageUrl() const { return _page.exists(); }

private:
    [[nodiscard]] static bool spanish();

    std::string _tag;
    std::string _textEn;
    std::string _textEs;
    Audio _voEn;
    Audio _voEs;
    SensePage _page;
};

}  // namespace units::shared::notebook
