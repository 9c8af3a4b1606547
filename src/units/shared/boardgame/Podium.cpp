/*
 * Maps a ranking of one to three players to a podium, a mood and a delay for each place, and the
 * name to announce. Ties are found by comparing neighbours only, so the ranking must already be
 * sorted by trophies.
 */
#include "units/shared/boardgame/Podium.h"

#include <string>

#include "base/Error.h"

namespace units::shared::boardgame {

namespace {

Winner single(int players, int index)
{
    if (index == 1) {
        return Winner::Player1;
    }
    // With two players, a number other than 1 means Player2; with three, what is neither 1 nor 2
    // means Player3.
    return players == 2 || index == 2 ? Winner::Player2 : Winner::Player3;
}

Winner pair(int a, int b)
{
    auto in = [](int v, int x, int y) { return v == x || v == y; };
    // The order of the two does not matter: 1, 2 and 2, 1 both give Players12. What matches
    // neither test is taken as 2 and 3.
    if (in(a, 1, 2) && in(b, 1, 2)) {
        return Winner::Players12;
    }
    if (in(a, 1, 3) && in(b, 1, 3)) {
        return Winner::Players13;
    }
    return Winner::Players23;
}

}  // namespace

PodiumChoice choosePodium(std::span<const Ranked> ranking)
{
    const auto n = static_cast<int>(ranking.size());
    if (n < 1 || n > 3) {
        throw base::RangeError("choosePodium()", "One to three players", std::to_string(n));
    }
    using M = Mood;
    PodiumChoice c;
    c.placeCount = n;
    // The first place is the same on every podium: the top entry, celebrating at once.
    c.places[0] = {0, M::SuperHappy, 0};
    if (n == 1) {
        c.podium = Podium::One;
        c.winner = Winner::You;
        return c;
    }
    const int t0 = ranking[0].trophies;
    const int t1 = ranking[1].trophies;
    if (n == 2) {
        const bool tie = t0 == t1;
        c.podium = tie ? Podium::TwoTie : Podium::TwoNoTie;
        c.places[1] = {1, tie ? M::SuperHappy : M::Happy, 0.4};
        c.winner = tie ? Winner::Everybody : single(2, ranking[0].index);
        return c;
    }
    const int t2 = ranking[2].trophies;
    // Three different counts, such as 5, 3, 1.
    if (t0 != t1 && t1 != t2) {
        c.podium = Podium::ThreeNoTie;
        c.places[1] = {1, M::Happy, 0.4};
        c.places[2] = {2, M::Normal, 0.2};
        c.winner = single(3, ranking[0].index);
    } else if (t0 == t1 && t1 == t2) {
        c.podium = Podium::ThreeAllTied;
        c.places[1] = {1, M::SuperHappy, 0.4};
        c.places[2] = {2, M::SuperHappy, 0.2};
        c.winner = Winner::Everybody;
    } else if (t0 == t1) {
        // Such as 5, 5, 3: both leaders are named and celebrate alike.
        c.podium = Podium::ThreeTiedFirst;
        c.places[1] = {1, M::SuperHappy, 0.4};
        c.places[2] = {2, M::Happy, 0.2};
        c.winner = pair(ranking[0].index, ranking[1].index);
    } else {
        // What remains is a tie for second, such as 5, 3, 3: one winner, and two equal moods
        // behind.
        c.podium = Podium::ThreeTiedSecond;
        c.places[1] = {1, M::Happy, 0.25};
        c.places[2] = {2, M::Happy, 0.15};
        c.winner = single(3, ranking[0].index);
    }
    return c;
}

}  // namespace units::shared::boardgame
