#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace units::unit10::game2 {

/// The lighthouse's colours, in the order the button template's colour groups stand.
enum class Colour : std::uint8_t { Yellow, Blue, Pink, Green };

/// The tag of a colour's lamp group, of its group inside a button and of the button built for it.
[[nodiscard]] std::string_view tagOf(Colour colour);

/// One round's colours: the button row, left to right, and the sequence the lamps show and the
/// child repeats.
struct RoundColours {
    std::vector<Colour> buttons;
    std::vector<Colour> sequence;
};

/// The sequences of every level and round, and the tutorial's.
class RoundsData {
public:
    static constexpr unsigned kLevels = 3;
    static constexpr unsigned kRounds = 9;

    /// Buttons yellow, blue, pink; the sequence blue, yellow, blue.
    static void fillTutorialData(RoundColours& round);
    /// The buttons of `level` (three on level 1, four after) and the sequence of its `round`;
    /// a level or round outside the table leaves `round` as it was.
    static void fillData(unsigned level, unsigned round, RoundColours& colours);
};

}  // namespace units::unit10::game2
