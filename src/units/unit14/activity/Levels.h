#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "units/shared/boardgame/ChallengeClock.h"
#include "units/shared/common/GlowStrength.h"
#include "units/shared/game/GameClock.h"
#include "units/shared/game/IdleLadder.h"
#include "units/shared/game/LineEnds.h"
#include "units/shared/game/ShuffleBag.h"
#include "units/shared/game/StarRow.h"
#include "units/unit14/activity/ActivityData.h"
#include "units/unit14/activity/Balloons.h"
#include "units/unit14/activity/Clouds.h"
#include "units/unit14/common/Kit.h"

namespace velbric::core {
class Node;
}

namespace units::unit14::activity {

class Activity;
class FinishGame;
class PropertiesGame;

/// A balloon's place: its offset from the present's middle.
struct Offset {
    float x;
    float y;
};

/// What one level plays: the balloon counts in the order written (a round draws them shuffled,
/// each once before any comes again), and the kinds of balloon it draws from.
struct BalloonLevel {
    std::span<const int> counts;
    std::span<const std::string_view> kinds;
    float sixthY;  ///< the sixth balloon's height, where a level has six
};

/// The balloon game's rounds on one play screen: the tutorial with the hand (the first two
/// games of a run), the help pointer, the 3-2-1, then rounds in which a present rises under one
/// to six balloons and the child taps the numeral that says how many. A right numeral pops them
/// and lights a star, a wrong one gets a swish and a kind word while the present flies on. Five
/// stars, or the end of the 40 s clock, end the game and bring the finish screen. Idle lines come
/// 7 s after the last line or answer; help says the next one.
///
/// Owned by the scene's level (one for each game), over that game's copy of the game layout; it
/// hears the numerals' touches, the help button and the back button from the scene.
class Levels {
public:
    /// The stars of the row, the most a game can light.
    static constexpr int kStars = 5;
    static constexpr double kIdle = 7;

    static constexpr std::array<int, 5> kLevel1{1, 2, 3, 4, 5};
    static constexpr std::array<int, 4> kLevel2{3, 4, 5, 6};
    static constexpr std::array<int, 5> kLevel3{2, 3, 4, 5, 6};
    static constexpr std::array<std::string_view, 1> kKinds1{Balloons::kBlueBig};
    static constexpr std::array<std::string_view, 2> kKinds2{Balloons::kBlueSmall, Balloons::kBlueBig};
    static constexpr std::array<std::string_view, 4> kKinds3{Balloons::kStarYellow, Balloons::kBlueSmall,
                                                             Balloons::kBlueBig, Balloons::kPurpleBig};
    static constexpr std::array kLevels{
        BalloonLevel{.counts = kLevel1, .kinds = kKinds1, .sixthY = -346},
        BalloonLevel{.counts = kLevel2, .kinds = kKinds2, .sixthY = -346},
        BalloonLevel{.counts = kLevel3, .kinds = kKinds3, .sixthY = -440},
    };
    /// The numerals' heights in their column, 1 first, where the tutorial's hand points (the
    /// layout's): the 1 stands clear below the help button.
    static constexpr std::array<float, 6> kNumeralY{165, 269, 373, 477, 581, 685};

    /// The places of `count` balloons (1 to 6) on a level whose sixth balloon flies at `sixthY`.
    [[nodiscard]] static std::vector<Offset> offsets(int count, float sixthY);
    /// The table of level `level` (1 to 3).
    [[nodiscard]] static const BalloonLevel& table(int level);

    /// Where the game stands.
    enum class Phase : std::uint8_t {
        Prepared,     ///< made, before `showTutorial`
        Tutorial,     ///< the hand shows how
        HelpPointer,  ///< the hand shows the help button
        Countdown,    ///< the 3-2-1
        Playing,      ///< rounds against the clock
        Ending,       ///< the 2.5 s after the last star or the clock
        Finish,       ///< the finish screen
    };
    /// How the current round stands.
    enum class Answer : std::uint8_t { None, Right, Wrong };

    /// A game of `level` on `layout`, timed and counted by `tunables`.
    Levels(Activity& activity, base::Ref<activitydata_layouts::layout_S_game> layout, int level,
           base::Ref<common::CommonLayout> commonLayout, const PropertiesGame& tunables);
    ~Levels();
    Levels(const Levels&) = delete;
    Levels& operator=(const Levels&) = delete;

    /// Runs the tutorial (the first two games of a run) or goes straight to the 3-2-1.
    void showTutorial();
    /// The frame's time: the clock and the idle wait.
    void update(double seconds);
    /// Back pressed: the tutorial stops where it is, and the clock and the idle lines stop.
    void goBack();
    /// The skip button while the tutorial plays.
    void stopTutorial();
    /// The clock and the idle lines stop.
    void stopTimer();
    /// The help button.
    void pushHelp();
    /// A touch that reached a numeral, a friend or a toy; whether it was theirs.
    bool touch(velbric::core::Node& node, bool began, bool ended);

    // What the finish screen and the toys ask for.
    /// Idle line 3 (presents to open) from now on, 7 s after each.
    void startIddleFinish();
    /// Idle line 4 (toys to play with, or back) from now on.
    void changeIdleNum();
    void resetTimeIdle();
    void stopIddleFinish();
    void statusHelp(bool enabled);
    /// The back button's hint: its line while the back button blinks; help answers again 2.8 s in.
    void soundPushBack();
    /// Plays the sound of the toy tagged `tag`.
    void soundObjects(std::string_view tag);
    /// Leaves for the level selection.
    void backlevels();

    // What the scene and the tests read.
    [[nodiscard]] Phase phase() const { return _phase; }
    [[nodiscard]] int level() const { return _level; }
    [[nodiscard]] int round() const { return _round; }
    [[nodiscard]] int rounds() const { return _rounds; }
    [[nodiscard]] Answer answer() const { return _answer; }
    [[nodiscard]] int starsLit() const { return _stars ? _stars->lit() : 0; }
    [[nodiscard]] bool ended() const { return _ended; }
    [[nodiscard]] bool helpBlocked() const { return _blockHelp; }
    [[nodiscard]] int nextIdleLine() const { return _idleLine; }
    [[nodiscard]] const shared::game::GameClock& clock() const { return _clock; }
    /// Seconds of a present's flight.
    [[nodiscard]] double flight() const { return _flight; }
    [[nodiscard]] shared::boardgame::ChallengeClock* clockFace() const { return _face.get(); }
    [[nodiscard]] activitydata_layouts::layout_S_game& layout() const { return *_layout; }
    [[nodiscard]] velbric::ui::Button& numeral(int n) const;
    [[nodiscard]] FinishGame* finish() const { return _finish.get(); }
    [[nodiscard]] ActivityData& data() const;
    /// Whether the numerals take taps now.
    [[nodiscard]] bool answering() const;

private:
    /// Lights the numeral: its glow swings on and off seven times, ending lit, and then goes.
    void glow(int numeral);
    void endGlow();
    void dropPresent();
    void helpPointer(bool fadePresent);
    void startCountdown();
    void countdownDone();
    void hideBalloons();
    void showBalloons();
    void slideNumerals(double stagger);
    void answered(int numeral);
    void lockNumerals();
    void right();
    void wrong();
    void endTime();
    void timeUp();
    void transitionEnd();
    void finishGamePlay();
    bool idleLine();
    void lineEnded();

    Activity& _activity;
    base::Ref<activitydata_layouts::layout_S_game> _layout;
    int _level;
    const BalloonLevel& _table;
    base::Ref<common::CommonLayout> _common;
    base::Ref<common::Script> _script;
    base::Ref<shared::common::GlowStrength> _glow;  // the tutorial's glow round a numeral, while it swings
    base::Ref<shared::game::LineEnds> _ends;
    std::vector<Balloons> _holders;
    Clouds _clouds;
    shared::game::ShuffleBag _deck;
    int _starsToWin;
    double _flight;  // seconds of a flight
    shared::game::GameClock _clock;
    base::Ref<shared::boardgame::ChallengeClock> _face;
    std::unique_ptr<shared::game::StarRow> _stars;
    shared::game::IdleLadder _idle;
    std::unique_ptr<FinishGame> _finish;
    Phase _phase = Phase::Prepared;
    Answer _answer = Answer::None;
    int _count = 0;     // balloons of the round
    int _round = 0;     // rounds begun
    int _rounds = 0;    // rounds begun in play (the tutorial's not counted)
    float _startY = 0;  // where the round's flight began
    int _glowNext = 1;  // the numeral that the tutorial lights next
    int _idleLine = 1;  // 1 and 2 in play, 3 or 4 on the finish screen
    int _badLine = 0;   // the next wrong answer's line, 0 to 2
    bool _ended = false;
    bool _blockHelp = false;
    bool _idleCounts = false;
};

}  // namespace units::unit14::activity
