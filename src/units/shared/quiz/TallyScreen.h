#pragma once

namespace units::shared::quiz {

class Quiz;

/// The end of a level: the grid goes, the pictures found build a wall beside Mippo, their number
/// shows and is spoken, and 10 s later the level selection comes back. Made with each level.
class TallyScreen {
public:
    static constexpr double kShowSeconds = 10;

    explicit TallyScreen(Quiz& quiz);
    void show();
    [[nodiscard]] bool shown() const { return _shown; }

private:
    Quiz& _quiz;
    bool _shown = false;
};

}  // namespace units::shared::quiz
