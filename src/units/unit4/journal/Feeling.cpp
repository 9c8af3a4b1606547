/*
 * Keeps one feeling's names, clips and page, and gives them in the order of the game's current
 * language. Names and clips are stored by fixed language and the pairs are built in both orders at
 * construction; the numbered reads only pick between them, asking the language anew on each call.
 * A language switch therefore needs no rebuilding here, but a reference taken before it still
 * points at the old language's member.
 */
#include "units/unit4/journal/Feeling.h"

#include <utility>

#include "velbric/core/Game.h"

namespace units::unit4::journal {

namespace {

constexpr double kNarratorSilence = 0;
constexpr double kVoiceSilence = 0.5;  // between Mippo's or a friend's two names

}  // namespace

// The page is built from _tag, because tag has been moved from by then; this relies on _tag being
// declared before _page.
Feeling::Feeling(std::string tag, std::string textEn, std::string textEs, const Lines& lines, std::string folder)
    : _tag(std::move(tag)),
      _textEn(std::move(textEn)),
      _textEs(std::move(textEs)),
      _lines(lines),
      _voEnEs(pair(lines.voEn, lines.voEs, kNarratorSilence)),
      _voEsEn(pair(lines.voEs, lines.voEn, kNarratorSilence)),
      _mvoEnEs(pair(lines.mvoEn, lines.mvoEs, kVoiceSilence)),
      _mvoEsEn(pair(lines.mvoEs, lines.mvoEn, kVoiceSilence)),
      _cvoEnEs(pair(lines.cvoEn, lines.cvoEs, kVoiceSilence)),
      _cvoEsEn(pair(lines.cvoEs, lines.cvoEn, kVoiceSilence)),
      _page(std::move(folder), _tag)
{
}

Feeling::Pair Feeling::pair(const Audio& first, const Audio& second, double silence)
{
    auto a = base::cast<velbric::assets::Audio>(first->duplicate());
    auto b = base::cast<velbric::assets::Audio>(second->duplicate());
    return base::make<velbric::assets::AudioSequence>(std::vector{a, b}, silence);
}

bool Feeling::spanish()
{
    // With no game instance, or with a locale other than "es", the English order applies.
    const auto* game = velbric::core::Game::instance();
    return game != nullptr && game->locale() == "es";
}

const std::string& Feeling::text1() const
{
    return spanish() ? _textEs : _textEn;
}
const std::string& Feeling::text2() const
{
    return spanish() ? _textEn : _textEs;
}
const Feeling::Audio& Feeling::vo1() const
{
    return spanish() ? _lines.voEs : _lines.voEn;
}
const Feeling::Audio& Feeling::vo2() const
{
    return spanish() ? _lines.voEn : _lines.voEs;
}
const Feeling::Pair& Feeling::vo12() const
{
    return spanish() ? _voEsEn : _voEnEs;
}
const Feeling::Audio& Feeling::mvo1() const
{
    return spanish() ? _lines.mvoEs : _lines.mvoEn;
}
const Feeling::Audio& Feeling::mvo2() const
{
    return spanish() ? _lines.mvoEn : _lines.mvoEs;
}
const Feeling::Pair& Feeling::mvo12() const
{
    return spanish() ? _mvoEsEn : _mvoEnEs;
}
const Feeling::Audio& Feeling::cvo1() const
{
    return spanish() ? _lines.cvoEs : _lines.cvoEn;
}
const Feeling::Audio& Feeling::cvo2() const
{
    return spanish() ? _lines.cvoEn : _lines.cvoEs;
}
const Feeling::Pair& Feeling::cvo12() const
{
    return spanish() ? _cvoEsEn : _cvoEnEs;
}

void Feeling::stopPairs() const
{
    // Both orders are stopped, since a pair started before a language switch is no longer the one
    // that vo12, mvo12 or cvo12 returns.
    for (const Pair* p : {&_voEnEs, &_voEsEn, &_mvoEnEs, &_mvoEsEn, &_cvoEnEs, &_cvoEsEn}) {
        (*p)->stop();
    }
}

}  // namespace units::unit4::journal
