/*
 * Picks which of a topic's two languages comes first, asking the game's locale at each read, so a
 * language change shows at the next call.
 */
#include "units/shared/notebook/Sense.h"

#include <utility>

#include "velbric/core/Game.h"

namespace units::shared::notebook {

// `_page` is given the member `_tag` because the parameter is already moved from; `_tag` must stay
// declared before `_page`.
Sense::Sense(std::string tag, std::string textEn, std::string textEs, Audio voEn, Audio voEs, std::string folder)
    : _tag(std::move(tag)),
      _textEn(std::move(textEn)),
      _textEs(std::move(textEs)),
      _voEn(std::move(voEn)),
      _voEs(std::move(voEs)),
      _page(std::move(folder), _tag)
{
}

bool Sense::spanish()
{
    const auto* game = velbric::core::Game::instance();
    return game != nullptr && game->locale() == "es";
}

const std::string& Sense::text1() const
{
    return spanish() ? _textEs : _textEn;
}

const std::string& Sense::text2() const
{
    return spanish() ? _textEn : _textEs;
}

const Sense::Audio& Sense::vo1() const
{
    return spanish() ? _voEs : _voEn;
}

const Sense::Audio& Sense::vo2() const
{
    return spanish() ? _voEn : _voEs;
}

}  // namespace units::shared::notebook
