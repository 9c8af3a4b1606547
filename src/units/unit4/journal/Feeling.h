#pragma once

#include <string>

#include "base/Ref.h"
#include "units/unit4/journal/FeelingPage.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioSequence.h"

namespace units::unit4::journal {

/// What every journal screen knows of one feeling: its tag, its name in both languages as they
/// stood when the journal was opened, its name said by the narrator (`vo`), by Mippo (`mvo`) and
/// by a friend (`cvo`), each alone and as a pair in both orders, the line that presents it on a
/// page, and its stored page. The reads ending in 1 give the game's current language, in 2 the
/// other one, in 12 the pair with the current language first. Owned by the journal's data.
class Feeling {
public:
    using Audio = base::Ref<velbric::assets::Audio>;
    using Pair = base::Ref<velbric::assets::AudioSequence>;

    struct Lines {
        Audio voEn, voEs, mvoEn, mvoEs, cvoEn, cvoEs, fc1;
    };

    /// `folder` is the journal folder that holds the page.
    Feeling(std::string tag, std::string textEn, std::string textEs, const Lines& lines, std::string folder);

    [[nodiscard]] const std::string& tag() const noexcept { return _tag; }
    [[nodiscard]] const std::string& text1() const;
    [[nodiscard]] const std::string& text2() const;
    [[nodiscard]] const Audio& vo1() const;
    [[nodiscard]] const Audio& vo2() const;
    [[nodiscard]] const Pair& vo12() const;
    [[nodiscard]] const Audio& mvo1() const;
    [[nodiscard]] const Audio& mvo2() const;
    [[nodiscard]] const Pair& mvo12() const;
    [[nodiscard]] const Audio& cvo1() const;
    [[nodiscard]] const Audio& cvo2() const;
    [[nodiscard]] const Pair& cvo12() const;
    [[nodiscard]] const Audio& fc1() const noexcept { return _lines.fc1; }
    [[nodiscard]] FeelingPage& page() noexcept { return _page; }
    [[nodiscard]] const FeelingPage& page() const noexcept { return _page; }

    /// Stops every pair of the feeling.
    void stopPairs() const;

private:
    /// Whether the game speaks Spanish now.
    [[nodiscard]] static bool spanish();
    /// A pair of its own copies of two clips, so that it plays and stops apart from the clips.
    static Pair pair(const Audio& first, const Audio& second, double silence);

    std::string _tag;
    std::string _textEn;
    std::string _textEs;
    Lines _lines;
    Pair _voEnEs, _voEsEn, _mvoEnEs, _mvoEsEn, _cvoEnEs, _cvoEsEn;
    FeelingPage _page;
};

}  // namespace units::unit4::journal
