#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace units::unit2::weathersequence {

/// The characters who cross the bridge, in the order of the play field's group of characters.
enum class Character : std::uint8_t { Mippo, Drakko, Bommi, Okki };

/// The hedges that rise as the clock, in the order of the play field's group of hedges.
enum class Hedge : std::uint8_t { Flowers, Leaves, Snow };

/// One bridge of a round: its slots, the slots that start with their right picture (1-based) and
/// the wrong pictures that come with each batch of right ones.
struct SubRound {
    int slots = 2;
    std::array<int, 2> locked{};
    int lockedCount = 0;
    int distractors = 0;

    [[nodiscard]] constexpr std::span<const int> lockedSlots() const
    {
        return {locked.data(), static_cast<std::size_t>(lockedCount)};
    }
    [[nodiscard]] constexpr bool isLocked(int slot) const
    {
        for (int s : lockedSlots()) {
            if (s == slot) {
                return true;
            }
        }
        return false;
    }
};

/// A round of the game: who crosses, which hedge rises, its two bridges, and whether a story's
/// pictures hang together from one balloon as a single row (round 1).
struct Round {
    Character character = Character::Mippo;
    Hedge hedge = Hedge::Flowers;
    std::array<SubRound, 2> subRounds{};
    bool together = false;
};

constexpr int kFirstRound = 1;
constexpr int kLastRound = 4;
constexpr int kLevels = 3;

constexpr std::array<Round, kLastRound> kRounds{{
    {.character = Character::Mippo,
     .hedge = Hedge::Flowers,
     .subRounds = {{{.slots = 2}, {.slots = 3}}},
     .together = true},
    {.character = Character::Drakko,
     .hedge = Hedge::Flowers,
     .subRounds = {{{.slots = 2, .locked = {1}, .lockedCount = 1, .distractors = 1},
                    {.slots = 3, .locked = {1}, .lockedCount = 1}}}},
    {.character = Character::Bommi,
     .hedge = Hedge::Leaves,
     .subRounds = {{{.slots = 3, .locked = {2}, .lockedCount = 1}, {.slots = 4, .locked = {2, 4}, .lockedCount = 2}}}},
    {.character = Character::Okki,
     .hedge = Hedge::Snow,
     .subRounds = {{{.slots = 3, .locked = {2}, .lockedCount = 1, .distractors = 1},
                    {.slots = 4, .locked = {2, 4}, .lockedCount = 2, .distractors = 1}}}},
}};

/// Round `n`, from 1.
[[nodiscard]] const Round& round(int n);

/// Seconds a block hovers over the bridge before it leaves, by level and round (from 1); a batch
/// of blocks is due every hover + 6 ticks of the game's one-second clock (arrival 5 s, leaving 1 s).
constexpr std::array<std::array<int, kLastRound>, kLevels> kHoverSeconds{{{2, 9, 9, 9}, {6, 6, 6, 6}, {4, 4, 4, 4}}};
[[nodiscard]] int hoverSeconds(int level, int round);
[[nodiscard]] inline int batchTicks(int level, int round)
{
    return hoverSeconds(level, round) + 6;
}

/// Where the entering character stops, by slots (2 to 4) and character.
constexpr std::array<std::array<int, 4>, 3> kStopX{{{230, 160, 170, 160}, {100, 90, 120, 80}, {50, 30, 50, 50}}};
[[nodiscard]] int stopX(int slots, Character character);

/// The bridge for 2 to 4 slots: how far the platforms stand from the middle, where the lantern
/// hangs, and where the slots lie (design units).
constexpr std::array<int, 3> kPlatformOffset{25, 135, 240};
constexpr std::array<int, 3> kLanternX{-190, -70, 0};
constexpr std::array<int, 3> kFirstSlotX{417, 310, 200};
constexpr int kSlotSpacing = 214;
constexpr int kSlotY = 540;
/// The platforms' places before a game's first bridge.
constexpr int kLeftPlatformAway = -345;
constexpr int kRightPlatformAway = 320;
[[nodiscard]] int platformOffset(int slots);
[[nodiscard]] int lanternX(int slots);
/// Slot `slot` (from 1) of a bridge of `slots`.
[[nodiscard]] int slotX(int slots, int slot);

}  // namespace units::unit2::weathersequence
