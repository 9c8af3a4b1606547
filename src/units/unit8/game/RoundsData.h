#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/Ref.h"
#include "units/unit8/game/GameDataLayouts.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit8::game {

using gamedata_layouts::layout_S_game;
using velbric::ui::AnimationNode;
using velbric::ui::SequenceNode;

/// Which three reference shapes each floor of each level of the building shows, in which tint
/// and turned how far. Plain data; the game asks it for a floor before it deals one.
class RoundsData {
public:
    static constexpr std::uint32_t RED = 0xFB001D;
    static constexpr std::uint32_t BLUE = 0x009DEB;
    static constexpr std::uint32_t YELLOW = 0xFFF300;
    static constexpr std::uint32_t GREEN = 0x76FF25;
    static constexpr std::uint32_t PURPLE = 0x7D0F7D;
    static constexpr std::uint32_t ORANGE = 0xFA4B00;
    static constexpr std::uint32_t PINK = 0xFB3EA6;
    static constexpr int kLevels = 3;
    static constexpr int kRounds = 6;

    /// The seven shape templates, in the order of the layout's `shapes` group.
    enum class Kind : std::uint8_t { Triangle, Square, Circle, Pentagon, Hexagon, Rectangle, Octogon };

    struct Row {
        Kind kind;
        std::uint32_t color;
        double rotation;  ///< degrees
    };

    /// One reference shape of a floor: the template itself (not a copy), its tint and its turn.
    struct Entry {
        base::Ref<AnimationNode> shape;
        std::uint32_t color = 0;
        double rotation = 0;
    };

    /// The three rows of a floor, or none outside levels 1 to 3 and rounds 1 to 6.
    [[nodiscard]] static const std::array<Row, 3>* rows(unsigned level, unsigned round);
    /// Appends the three entries of (level, round) to `dataRound`, in the table's order; nothing
    /// for a pair outside the table. Reads only the templates of the layout's `shapes` group.
    static void fillData(unsigned level, unsigned round, std::vector<Entry>& dataRound, const layout_S_game& nodeGame);
    [[nodiscard]] static base::Ref<AnimationNode> templateOf(Kind kind, const layout_S_game& nodeGame);
};

}  // namespace units::unit8::game
