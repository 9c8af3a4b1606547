#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Object.h"
#include "base/Ref.h"
#include "units/shared/storymaker/data/Sticker.h"

namespace units::shared::storymaker::data {

/// One place of the story maker: a scene that the child drops onto the page, made of fixed pieces
/// in stacking order (the first at the back), with two sounds that play when it is dropped (an
/// effect and its spoken name, or the erase effect for the blank place). A place that a story
/// starter yields has no id and no sounds. Edition A calls it a background. Owned by its catalogue,
/// or by the story that was begun from a starter; the pieces are the catalogue's records.
class Place : public base::Object {
public:
    /// A place of the catalogue: two decimal digits ("00" is the blank place) and its two sounds.
    Place(std::optional<std::string> id, base::Ref<velbric::assets::Audio> first,
          base::Ref<velbric::assets::Audio> second, std::vector<base::Ref<Sticker>> pieces = {});
    /// A nameless place with these pieces, as a story starter gives it.
    explicit Place(std::vector<base::Ref<Sticker>> pieces);

    [[nodiscard]] const std::optional<std::string>& id() const noexcept { return _id; }
    [[nodiscard]] const base::Ref<velbric::assets::Audio>& first() const noexcept { return _first; }
    [[nodiscard]] const base::Ref<velbric::assets::Audio>& second() const noexcept { return _second; }
    void setAudio(base::Ref<velbric::assets::Audio> first, base::Ref<velbric::assets::Audio> second);
    /// Plays both sounds together: what the child hears on dropping the place.
    void playAudio() const;

    /// The pieces from back to front.
    [[nodiscard]] const std::vector<base::Ref<Sticker>>& pieces() const noexcept { return _stickers; }
    void addSticker(base::Ref<Sticker> piece);
    /// The piece of that picture id; fails naming the id when the place has none.
    [[nodiscard]] const base::Ref<Sticker>& getSticker(std::string_view id) const;
    /// Moves the piece to the front (drawn over the others) or to the back (behind them).
    void toFront(std::string_view id);
    void toBack(std::string_view id);

private:
    [[nodiscard]] std::size_t indexOf(std::string_view id, std::string_view operation) const;

    std::optional<std::string> _id;
    base::Ref<velbric::assets::Audio> _first;
    base::Ref<velbric::assets::Audio> _second;
    std::vector<base::Ref<Sticker>> _stickers;
};

/// Edition A's name for a place.
using Background = Place;

}  // namespace units::shared::storymaker::data
