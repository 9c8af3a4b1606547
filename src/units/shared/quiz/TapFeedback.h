#pragma once

#include "units/shared/game/VoiceRotation.h"

namespace velbric::core {
class Node;
}

namespace units::shared::quiz {

class Quiz;

/// What a tap on a tile brings. A hit turns the tile into a star, says the picture's word once
/// per question half and drops the tiles above; a miss climbs the unit's ladder of sounds, the
/// question again, hints and wiggles, or during a tutorial points at the squares still to find.
/// Owned by the quiz for its whole life; the quiz decides whether a tap counts at all.
class TapFeedback {
public:
    explicit TapFeedback(Quiz& quiz);

    void hit(velbric::core::Node& tile);
    void miss(velbric::core::Node& tile);
    /// "There are more to find" or "one more", in turn, reporting its end to the quiz.
    void hint();

private:
    void missLadder();
    void tutorialMiss();

    Quiz& _quiz;
    game::VoiceRotation _hintsMany, _hintsOne;
};

}  // namespace units::shared::quiz
