#pragma once

#include <array>
#include <string>
#include <vector>

namespace units::unit4::feelingsgame {

/// The feeling Mippo acts in each question: each round's three feelings once each, in a random
/// order; the tutorial's question is always "excited". One per level start.
class Mippo {
public:
    static constexpr const char* kTutorialEmotion = "excited";

    /// Draws the emotion of the next question of `round` (1 to 5).
    void chooseEmotion(unsigned round, bool isTutorial = false);
    [[nodiscard]] const std::string& emotion() const { return _emotion; }

    /// The three emotions of `round`, in table order.
    [[nodiscard]] static const std::array<const char*, 3>& emotionsOf(unsigned round);

private:
    std::vector<std::string> _emotionsTemp;
    std::string _emotion;
};

}  // namespace units::unit4::feelingsgame
