/*
 * Holds the boats of the levels as data and answers what a slot has or wants. Rows are written as
 * letters and turned into kinds on each query, so a round can be read and edited as text.
 * wrongSlots compares a row as it stands with the wanted one.
 */
#include "units/unit10/game/Rows.h"

namespace units::unit10::game {

namespace {

// Whatever is not A, B or C counts as an empty slot, the dot included.
Kind kindOf(char letter)
{
    switch (letter) {
        case 'A':
            return Kind::A;
        case 'B':
            return Kind::B;
        case 'C':
            return Kind::C;
        default:
            return Kind::None;
    }
}

}  // namespace

// A slot outside the row gives None, so callers may ask past either end. In "ABAB." slot 1 gives B
// and slot 4 gives None.
Kind Row::given(int slot) const
{
    return slot >= 0 && slot < static_cast<int>(comes.size()) ? kindOf(comes[static_cast<std::size_t>(slot)])
                                                              : Kind::None;
}

// The bound here is the complete row, which also sets the number of slots.
Kind Row::wanted(int slot) const
{
    return slot >= 0 && slot < slots() ? kindOf(complete[static_cast<std::size_t>(slot)]) : Kind::None;
}

// Tells whether a platform's kind is needed at all: "ABABA" wants A and B but not C.
bool Row::wants(Kind kind) const
{
    for (int s = 0; s < slots(); ++s) {
        if (wanted(s) == kind) {
            return true;
        }
    }
    return false;
}

// The rule flags keep their defaults here. In each row the letters of the first string must match
// the second at the same slot, or a given box would count as wrong.
const RowDesign kLevel1{
    .level = 1,
    .rounds = {Row{"ABAB.", "ABABA"}, Row{"ABBAB.", "ABBABB"}, Row{"BBABB.", "BBABBA"}, Row{"ABCAB.", "ABCABC"},
               Row{"ABAB..", "ABABAB"}, Row{"BBABBA...", "BBABBABBA"}, Row{"ABCABC...", "ABCABCABC"},
               Row{"AA.AAB", "AABAAB"}, Row{"AAB.AB", "AABAAB"}},
};

const RowDesign kLevel3{
    .level = 3,
    .rounds = {Row{"ACBA..", "ACBACB"}, Row{"AB..AB", "ABABAB"}, Row{"ABC...ABC", "ABCABCABC"}, Row{"ABC..C", "ABCABC"},
               Row{"ABCA.CA.C", "ABCABCABC"}, Row{"BBC...BBC", "BBCBBCBBC"}, Row{"A.ABAB", "ABABAB"},
               Row{"C.BCAB", "CABCAB"}, Row{"CCAC..C..", "CCACCACCA"}},
    .hideUnusedPlatform = false,
    .slotsRestDuringMoves = false,
    .idleFromFullLanding = false,
    .pushResetsIdle = false,
};

// Bommi's crates are C, Mippo's B, Drakko's A; captains 0 Drakko, 1 Okki, 2 Bommi.
const std::array<StackRound, 9> kStackRounds{
    StackRound{.containers = 4, .filled = {true, true, true}, .platforms = {3, 4, 2}, .crate = Kind::C, .captain = 0},
    StackRound{
        .containers = 4, .filled = {false, true, true, true}, .platforms = {1, 3, 2}, .crate = Kind::B, .captain = 1},
    StackRound{.containers = 5, .filled = {true, true, true}, .platforms = {4, 5, 3}, .crate = Kind::C, .captain = 0},
    StackRound{.containers = 5,
               .filled = {true, false, true, true, true},
               .platforms = {4, 3, 2},
               .crate = Kind::A,
               .captain = 2},
    StackRound{.containers = 5,
               .filled = {true, true, true, false, true},
               .platforms = {5, 4, 3},
               .crate = Kind::B,
               .captain = 1},
    StackRound{.containers = 4, .filled = {true, false, true}, .platforms = {4, 3, 2}, .crate = Kind::A, .captain = 2},
    StackRound{
        .containers = 4, .filled = {true, false, false, true}, .platforms = {5, 3, 2}, .crate = Kind::C, .captain = 0},
    StackRound{.containers = 5,
               .filled = {true, true, false, false, true},
               .platforms = {3, 4, 2},
               .crate = Kind::C,
               .captain = 0},
    StackRound{.containers = 5,
               .filled = {true, false, false, false, true},
               .platforms = {3, 4, 2},
               .crate = Kind::A,
               .captain = 2},
};

// Containers 1 to 3 arrive filled, so the one stack missing is four boxes high, and platform 2
// holds it.
const StackRound kStackTutorial{
    .containers = 4, .filled = {true, true, true}, .platforms = {2, 4, 3}, .crate = Kind::B, .captain = 1};

// Slots 4 and 5 are left open and want A, then B.
const Row kTutorialRow{"ABAB..", "ABABAB"};

// An empty slot is None and differs from a wanted box, so it counts as wrong too. Placed A, B,
// None against wanted A, B, A gives {2}. Slots beyond the shorter row are not compared.
std::vector<int> wrongSlots(std::span<const Kind> placed, std::span<const Kind> wanted)
{
    std::vector<int> wrong;
    for (std::size_t s = 0; s < placed.size() && s < wanted.size(); ++s) {
        if (placed[s] != wanted[s]) {
            wrong.push_back(static_cast<int>(s));
        }
    }
    return wrong;
}

}  // namespace units::unit10::game
