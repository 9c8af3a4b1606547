/*
 * Keeps a place's pieces in one vector whose order is the drawing order, so that restacking a
 * piece means rotating part of that vector, and looks pieces up by their picture id.
 */
#include "units/shared/storymaker/data/Place.h"

#include <algorithm>
#include <utility>

#include "base/Error.h"
#include "velbric/assets/Audio.h"

namespace units::shared::storymaker::data {

Place::Place(std::optional<std::string> id, base::Ref<velbric::assets::Audio> first,
             base::Ref<velbric::assets::Audio> second, std::vector<base::Ref<Sticker>> pieces)
    : _id(std::move(id)), _first(std::move(first)), _second(std::move(second)), _stickers(std::move(pieces))
{
}

Place::Place(std::vector<base::Ref<Sticker>> pieces) : Place(std::nullopt, nullptr, nullptr, std::move(pieces)) {}

void Place::setAudio(base::Ref<velbric::assets::Audio> first, base::Ref<velbric::assets::Audio> second)
{
    _first = std::move(first);
    _second = std::move(second);
}

void Place::playAudio() const
{
    if (_first) {
        _first->play();
    }
    if (_second) {
        _second->play();
    }
}

void Place::addSticker(base::Ref<Sticker> piece)
{
    _stickers.push_back(std::move(piece));
}

// Returns the first match. A missing id throws, so the callers use the index unchecked;
// `operation` only names the caller in the message.
std::size_t Place::indexOf(std::string_view id, std::string_view operation) const
{
    auto it = std::find_if(_stickers.begin(), _stickers.end(), [&](const auto& s) { return s->id() == id; });
    if (it == _stickers.end()) {
        throw base::Error("Place." + std::string(operation) + "()", "piece not found",
                          std::string(id) + " in " + _id.value_or("a starter's place"));
    }
    return static_cast<std::size_t>(it - _stickers.begin());
}

const base::Ref<Sticker>& Place::getSticker(std::string_view id) const
{
    // The reference points into the vector: adding or restacking pieces can invalidate it or leave
    // it naming another piece.
    return _stickers[indexOf(id, "getSticker")];
}

void Place::toFront(std::string_view id)
{
    auto at = _stickers.begin() + static_cast<std::ptrdiff_t>(indexOf(id, "toFront"));
    // Pieces behind the moved one keep their places and those in front step back by one: with a,
    // b, c, d, moving b gives a, c, d, b.
    std::rotate(at, at + 1, _stickers.end());
}

void Place::toBack(std::string_view id)
{
    auto at = _stickers.begin() + static_cast<std::ptrdiff_t>(indexOf(id, "toBack"));
    // The mirror case: with a, b, c, d, moving c gives c, a, b, d.
    std::rotate(_stickers.begin(), at, at + 1);
}

}  // namespace units::shared::storymaker::data
