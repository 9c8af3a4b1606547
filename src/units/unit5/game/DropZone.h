#pragma once

#include <string_view>

namespace units::unit5::game {

class Game;

/// The basket under the clouds and its four looks: white while it waits for a cloud, blue while
/// one is held, green for the right one and red for a wrong one. Made by the game at each game
/// start; the looks are the children of the game layout's "drop_foreground" and
/// "drop_background", in that order.
class DropZone {
public:
    explicit DropZone(Game& game) : _game(game) {}

    /// Fades the look named in (white at 0.6, the others whole) and the other three out, over
    /// 0.3 s; a name outside the four shows white, whole.
    void showZone(std::string_view colour) const;
    /// Fades all four out over 0.3 s.
    void hideZones() const;

private:
    Game& _game;
};

}  // namespace units::unit5::game
