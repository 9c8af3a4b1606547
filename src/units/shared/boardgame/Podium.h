#pragma once

#include <array>
#include <span>

namespace units::shared::boardgame {

/// The seven podiums: by the number of players and by who is tied.
enum class Podium { One, TwoNoTie, TwoTie, ThreeNoTie, ThreeAllTied, ThreeTiedFirst, ThreeTiedSecond };

/// How an alien celebrates on its place.
enum class Mood { Stop, Normal, Happy, SuperHappy };

/// Whom the narrator names after "The winner is...".
enum class Winner { You, Everybody, Player1, Player2, Player3, Players12, Players13, Players23 };

/// One place of a podium: which entry of the ranking stands there, how it celebrates, and after
/// how many seconds it turns from standing still to celebrating.
struct Place {
    int entry = 0;
    Mood mood = Mood::Stop;
    double delay = 0;
    bool operator==(const Place&) const = default;
};

/// The podium of a finished game: the arrangement, its places (pos1 first) and the name line.
struct PodiumChoice {
    Podium podium = Podium::One;
    std::array<Place, 3> places{};
    int placeCount = 1;
    Winner winner = Winner::You;
};

/// A player as the podium sees it: the number (1 to 3) and the trophies.
struct Ranked {
    int index = 1;
    int trophies = 0;
};

/// Chooses the podium for one to three players ranked by trophies, most first; equal counts are
/// a tie (no trophies at all included). Throws for an empty or longer ranking.
[[nodiscard]] PodiumChoice choosePodium(std::span<const Ranked> ranking);

}  // namespace units::shared::boardgame
