#pragma once

#include "units/shared/game/GameFlow.h"
#include "units/shared/game/TallyBoard.h"

namespace units::shared::quiz {

class Quiz;

/// The end of a level: the grid goes, the pictures found build a wall beside Mippo, their number
/// shows and is spoken, and 10 s later the level selection comes back. The board is the kit's;
/// the quiz gathers the finds' pictures and speaks. Made with each level.
class TallyScreen : public game::EndScreen {
public:
    static constexpr double kShowSeconds = 10;
    /// The screen's fade-in, and every picture's at once where they do not come in turn.
    static constexpr double kFadeIn = 0.4;
    /// Where the pictures come in turn: each fades in over 0.2 s, 0.05 s after the one before.
    static constexpr double kPictureFade = 0.2;
    static constexpr double kPictureTurn = 0.05;
    /// Seconds from the end of the jingle to the music, which plays once.
    static constexpr double kMusicAfter = 4;
    /// The tally of the run in round 1 that invites the child to level 2.
    static constexpr unsigned kInviteAt = 3;

    explicit TallyScreen(Quiz& quiz);
    void show() override;
    [[nodiscard]] double seconds() const override { return kShowSeconds; }
    [[nodiscard]] bool shown() const { return _shown; }

private:
    /// The jingle, the tally line and the count line, and the music or the invitation after them.
    void speak(int count);

    Quiz& _quiz;
    bool _shown = false;
};

}  // namespace units::shared::quiz
