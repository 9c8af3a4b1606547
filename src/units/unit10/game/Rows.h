#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace units::unit10::game {

/// The kinds of box, in the order of the crates' frames: Drakko's, Mippo's and Bommi's.
enum class Kind : std::int8_t { None = -1, A = 0, B = 1, C = 2 };

/// One boat of levels 1 and 3: the row as it comes (`None` for an empty slot) and the complete
/// row that the check expects, slot by slot from the first.
struct Row {
    std::string_view comes;
    std::string_view complete;

    [[nodiscard]] int slots() const { return static_cast<int>(complete.size()); }
    [[nodiscard]] Kind given(int slot) const;
    [[nodiscard]] Kind wanted(int slot) const;
    [[nodiscard]] bool wants(Kind kind) const;
};

/// How a level of rows plays: its nine boats and where it differs from level 1.
struct RowDesign {
    int level = 1;
    std::array<Row, 9> rounds;
    /// Bommi's platform stays out of the rounds whose complete row holds no Bommi box.
    bool hideUnusedPlatform = true;
    /// The slots take no taps while the crane carries a box.
    bool slotsRestDuringMoves = true;
    /// The idle countdown runs from the landing that fills the row (else from the check button).
    bool idleFromFullLanding = true;
    /// A push stops the countdown and starts it afresh (else it holds and goes on after it).
    bool pushResetsIdle = true;
};

/// Letters stand for the kinds (A, B, C) and a dot for an empty slot.
extern const RowDesign kLevel1;
extern const RowDesign kLevel3;
/// The boat of the tutorial of levels 1 and 3.
extern const Row kTutorialRow;

/// One boat of level 2: its containers make stairs, container k taking a stack of k boxes.
struct StackRound {
    int containers = 4;              ///< in use: 4 or 5
    std::array<bool, 5> filled{};    ///< which arrive with their stack
    std::array<int, 3> platforms{};  ///< the stack heights of platforms 1, 2 and 3
    Kind crate = Kind::A;            ///< the picture on every box of the boat
    int captain = 0;                 ///< 0 Drakko, 1 Okki, 2 Bommi
};
extern const std::array<StackRound, 9> kStackRounds;
/// The boat of level 2's tutorial.
extern const StackRound kStackTutorial;

/// The slots of `placed` (the row as it stands) whose box differs from `wanted`.
[[nodiscard]] std::vector<int> wrongSlots(std::span<const Kind> placed, std::span<const Kind> wanted);

}  // namespace units::unit10::game
