#pragma once

namespace units::unit2::weathersequence {

/// The pressure of the weather game: a hedge that rises under the bridge, with time at levels 2
/// and 3 (bottom to top in 80 or 60 s of solving) and with the child's wrong bridges at level 1
/// (ten to the top). Near the top it warns every 20 ticks; at the top the game is over. It also
/// says when the next batch of blocks is due and counts level 1's lanterns to their maximum.
///
/// Made at each level choice and kept through the game starts of that level (tutorial, help,
/// skip); the scene's one-second timer calls `tick` while the clock runs. Positions are the
/// hedge group's y: 195 at the bottom, 0 or less at the top, lower is higher on screen.
class HedgeClock {
public:
    static constexpr float kBottom = 195;
    static constexpr float kWarningHeight = 70;
    static constexpr int kErrorsToTop = 10;
    static constexpr int kWarnFromErrors = 8;
    static constexpr int kWarnEvery = 20;  ///< Ticks between warnings.
    static constexpr int kMaxPoints = 10;
    static constexpr float kOverflow = -130;  ///< Where the hedge goes once it tops out.

    /// What one tick brings.
    struct Tick {
        bool warn = false;      ///< The character takes fright, the hedge blinks, a warning line.
        bool over = false;      ///< The hedge is at the top: the game is over.
        bool batchDue = false;  ///< New blocks, if none is left free.
    };
    /// What an error brings: the hedge's new height, and whether a tick follows 1 s later (a
    /// warning from the 8th error, the game over at the 10th).
    struct Error {
        float position = kBottom;
        bool tickSoon = false;
    };

    /// `level` 1 to 3.
    explicit HedgeClock(int level);

    /// A game start: the warning rhythm begins again.
    void newGame();
    /// A new story on the bridge: its first tick brings its first batch.
    void newStory() { _storyTicks = 0; }

    void start() { _running = true; }
    void stop() { _running = false; }
    [[nodiscard]] bool running() const { return _running; }
    /// The application goes to the background: a running clock stops, and only that one is
    /// started again by `resume`.
    void pause();
    void resume();

    /// One second of solving; `batchTicks` is the level's and round's pace of batches.
    Tick tick(int batchTicks);
    /// Raises the hedge by `steps` errors.
    Error addErrors(int steps);
    /// A tutorial or help begins: the hedge and the errors are kept aside and it starts at the
    /// bottom with none; what happens there is forgotten by `bringBack`.
    void setAside();
    void bringBack();
    /// A lantern won in play at level 1; true at the tenth, which ends the game.
    bool point();

    [[nodiscard]] float position() const { return _position; }
    [[nodiscard]] bool over() const { return _position < 0; }
    [[nodiscard]] int errors() const { return _errors; }
    [[nodiscard]] int ticks() const { return _ticks; }
    /// Seconds from bottom to top with time; 0 when only errors lift it.
    [[nodiscard]] int climbSeconds() const;

private:
    int _level;
    float _position = kBottom;
    int _errors = 0;
    int _points = 0;
    int _ticks = 0;        ///< Never reset.
    int _storyTicks = 0;   ///< Since the story began.
    int _warningFrom = 0;  ///< The tick at which the hedge first stood high, since the game start.
    bool _showWarning = false;
    bool _running = false;
    bool _paused = false;
    bool _aside = false;
    float _positionAside = kBottom;
    int _errorsAside = 0;
};

}  // namespace units::unit2::weathersequence
