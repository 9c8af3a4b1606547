#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>

#include "base/Ref.h"
#include "velbric/assets/Audio.h"

namespace units::shared::boardgame {

/// The colours a player can choose on the colour screen, as 24-bit RGB. `kColorNone` is the light
/// grey of a piece whose player has not chosen yet.
inline constexpr std::uint32_t kColorNone = 0xF2F2F2;
inline constexpr std::uint32_t kColorBlue = 0x00C5E4;
inline constexpr std::uint32_t kColorGreen = 0x658D02;
inline constexpr std::uint32_t kColorOrange = 0xF48D3C;
inline constexpr std::uint32_t kColorPink = 0xCB59D2;
inline constexpr std::uint32_t kColorYellow = 0xF7DA0F;

/// The five colours in bucket order, which is also the order of the score alien's states.
inline constexpr std::array<std::uint32_t, 5> kColors{kColorBlue, kColorGreen, kColorOrange, kColorPink, kColorYellow};

/// The position of `color` in `kColors` (the score alien's state), -1 for none or any other value.
[[nodiscard]] int colorIndex(std::uint32_t color);

struct Offset {
    float x = 0;
    float y = 0;
    bool operator==(const Offset&) const = default;
};

/// Where a player's piece stands beside its tile's point, so that pieces on one tile never cover
/// each other: two players 45 units left and right, three in a triangle.
[[nodiscard]] Offset pieceOffset(int players, int index);

/// One player of a board game: the colour chosen and its sound, the tile the piece stands on
/// (0 the start, 1 to 6 the challenges, 7 the finish) and the trophies won.
struct Player {
    int index = 1;
    std::uint32_t color = kColorNone;
    base::Ref<velbric::assets::Audio> audio;
    int tile = 0;
    int trophies = 0;
    Offset offset;

    [[nodiscard]] bool hasColor() const { return color != kColorNone; }
};

/// The settings of one board game: the level, how many play, whose turn it is (0 before the first
/// turn, then 1 to `players`), the three players (all exist, the first `players` take part) and,
/// for unit 1's identify challenge, the question group (1 or 2). A new one for every game, so
/// nothing of the last game carries over. Owned by the board scene.
struct Config {
    Config() : player{Player{.index = 1}, Player{.index = 2}, Player{.index = 3}} {}

    int level = 1;
    int players = 1;
    int turn = 0;
    unsigned group = 1;
    std::array<Player, 3> player;
    /// What a challenge has shown once to a player in this game (a tutorial each player sees the
    /// first time), by keys of the challenge's own.
    std::set<std::string> shown;

    /// Player `index`, 1 to 3; throws outside.
    [[nodiscard]] Player& at(int index);
    [[nodiscard]] const Player& at(int index) const;
    /// The player whose turn it is; throws before the first turn.
    [[nodiscard]] Player& current() { return at(turn); }
    /// Whether every player who takes part has a colour.
    [[nodiscard]] bool colorsChosen() const;
};

}  // namespace units::shared::boardgame
