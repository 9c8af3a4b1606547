#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "units/shared/Drag.h"
#include "units/shared/boardgame/ChallengeClock.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/GameClock.h"
#include "units/shared/game/GameFlow.h"
#include "units/shared/game/IdleLadder.h"
#include "units/unit12/KidoraScene.h"
#include "units/unit12/common/Kit.h"
#include "units/unit12/rides/waterslide/Boat.h"
#include "units/unit12/rides/waterslide/Ladder.h"
#include "units/unit12/rides/waterslide/Letter.h"
#include "units/unit12/rides/waterslide/WaterSlideData.h"
#include "units/unit12/rides/waterslide/WaterSlideDataLayouts.h"
#include "velbric/animator/Animator.h"
#include "velbric/assets/AnimationListener.h"
#include "velbric/ui/ActionListener.h"

namespace units::unit12::rides::waterslide {

using SlideLayout = waterslidedata_layouts::layout_S_waterslide;

/// One question of the slide: the martians waiting, the three card totals offered (one of them
/// right) and the split options the cards draw their splits from.
struct SlideQuestion {
    int martians;
    std::array<int, 3> cards;
    std::vector<int> splits;
};

/// One level: its three questions and the board clock of a first and a second visit, seconds.
struct SlideLevel {
    std::array<SlideQuestion, 3> rows;
    double firstVisit;
    double secondVisit;
};

/// Unit 12's water slide, where martians split into two rafts. N martians (3 to 8) wait on the
/// ladder; the child drags up the answer card whose two rafts together hold N and taps the
/// traffic light. Right, the rafts ride down and Okki cheers; wrong, the martians tumble into the
/// pool, Okki is sad and now and then a funny photo drops in. A first miss gives another try; a
/// second shows the answer (on the board it moves on).
///
/// As an activity (made with no board, by the ride hub and by the practice) it opens on its
/// level selection: the practice and levels 1 to 3, five questions a pick, one level easier
/// after a question whose answer had to be shown, and an end screen. As a challenge of unit 12's
/// board (`SlideChallenge`) it takes the board's level, asks one question on the first visit and
/// three on the second under one clock, and ends in 0 to 2 trophies. The first pick of each level
/// in a run, and the first three board challenges, play a tutorial; idle prompts, help and the
/// traffic light's demonstration nudge the child. The game owns it while it is current; it owns
class GameWaterSlide : public unit12::KidoraScene,
                       public velbric::ui::ActionListener,
                       public velbric::assets::AnimationListener {
public:
    static constexpr std::string_view kClassName = "units.unit12.rides.waterslide::GameWaterSlide";
    [[nodiscard]] std::string_view className() const override { return kClassName; }

    static const std::array<SlideLevel, 3> kLevels;
    /// Questions of a level pick: three, then two more.
    static constexpr std::uint32_t kFirstCycle = 3;
    static constexpr std::uint32_t kAfterCycle = 2;
    /// Idle seconds before a prompt: on a question (activity, board), on the level selection.
    static constexpr double kActivityIdle = 10;
    static constexpr double kBoardIdle = 7;
    static constexpr double kLevelsIdle = 7;
    /// Chance, in percent, that a wrong slide brings a funny photo.
    static constexpr int kPhotoPercent = 60;
    /// From the end screen to the level selection, seconds.
    static constexpr double kEndScreenSeconds = 7;
    /// Tutorials of the board's slide played in a run before it plays none.
    static constexpr std::uint32_t kBoardTutorials = 3;

    /// The activity, on its own bindings, opening on the level selection.
    explicit GameWaterSlide(std::nullptr_t board);
    ~GameWaterSlide() override;

    /// Whether the tutorial of `level` (1 to 3) has been played or skipped in this run.
    [[nodiscard]] static bool toured(std::uint32_t level);
    /// Board tutorials played (and board helps finished), from 1.
    [[nodiscard]] static std::uint32_t boardTutorials();

    // What the pieces call.

    void testObjects(velbric::core::Node& node, Letter& letter);
    void testObjectsLetters(velbric::core::Node& area, Boat& boat);
    void testObjectsBoat(velbric::core::Node& alien, Ladder& ladder);
    void changeBoatPosition(bool front);
    void endAliens();
    void nextRound();
    void endMoveTutorial();
    void resetTime(bool idle = true, bool keepClock = false);
    void stopTutorials();
    [[nodiscard]] const std::vector<int>& getProperties() const;

    // What a test reads.

    [[nodiscard]] std::uint32_t level() const { return _level; }
    [[nodiscard]] std::uint32_t pickedLevel() const { return _initLevel; }
    /// From the level selection's showing until it has faded out.
    [[nodiscard]] bool inLevels() const { return _flow && _flow->selector() != nullptr; }
    [[nodiscard]] WaterSlideData& data() const { return *_data; }
    [[nodiscard]] base::Ref<SlideLayout> nodeGame() const;
    /// The level selection's layout while it shows.
    [[nodiscard]] base::Ref<velbric::core::NodeGroup> levelSelection() const;
    /// The common buttons of the slide screen, or of the level selection while it shows.
    [[nodiscard]] base::Ref<common::CommonLayout> commonLayout() const;
    [[nodiscard]] base::Ref<common::Script> script() const;
    [[nodiscard]] base::Ref<shared::boardgame::ChallengeClock> clock() const;
    [[nodiscard]] Letter& letter(int k) const;
    [[nodiscard]] Ladder& ladder() const;
    [[nodiscard]] Boat& boat() const;
    /// N of the question in play.
    [[nodiscard]] int martians() const;
    /// The total of the card put at the top (0: none).
    [[nodiscard]] int answer() const;
    [[nodiscard]] std::uint32_t questionsPassed() const;
    [[nodiscard]] std::uint32_t cycle() const;
    [[nodiscard]] std::uint32_t trophies() const;
    /// The board clock: seconds left, seconds in all, and whether it runs.
    [[nodiscard]] double secondsLeft() const;
    [[nodiscard]] double seconds() const;
    [[nodiscard]] bool clockRuns() const;
    [[nodiscard]] bool idleRuns() const { return _idle.running(); }
    [[nodiscard]] bool showingAnswer() const;
    [[nodiscard]] bool endScreen() const;

    void update(double elapsed) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onAnimationEvent(const velbric::assets::AnimationEvent& event) override;
    void onLoadComplete() override;

protected:
    /// The board's challenge: no bindings of the scene's own; the challenge attaches its own.
    GameWaterSlide();
    void attach(WaterSlideData& data) { _data = &data; }
    [[nodiscard]] base::Ref<velbric::core::Node> makeEmpty() const override;

    // The board's side, which the challenge fills in.

    [[nodiscard]] virtual bool onBoard() const { return false; }
    [[nodiscard]] virtual std::uint32_t boardLevel() const { return 1; }
    [[nodiscard]] virtual bool firstVisit() const { return true; }
    [[nodiscard]] virtual base::Ref<shared::boardgame::ChallengeClock> createTimer() { return nullptr; }
    /// Ends the challenge with `count` trophies (0 to 2).
    virtual void finishChallenge(int count) { (void)count; }

    void onAddedToStage() override;
    void beforeLeaving() override;
    void onDispose() override;

private:
    struct Round;

    // The level selection and the flow.
    [[nodiscard]] shared::game::GameFlow::Setup flowSetup() const;
    [[nodiscard]] shared::game::GameFlow::Selector makeSelector();
    std::unique_ptr<shared::game::Level> play(int level);
    [[nodiscard]] shared::game::IdleLadder::Setup idleSetup();

    // The questions.
    void buildSlide();
    void properties(bool start = true);
    void configureGame();
    void audioTxt(int martians, bool leadIn = true);
    void test();
    void moveAliens(bool right);
    void celebrate();
    void fail();
    void resetGame();
    void newQuestion(bool next);
    void passQuestion();
    void soundsResets();
    void showAnswer();
    void changeLevel();
    void showEndScreen();
    void leaveRound();
    void endBoard();
    void timeOut();
    void gotrophies();

    // The tutorials and prompts.
    void tutorialActivity();
    void tutorialGame();
    void endTutorialGame(bool start);
    void showIddleGame();
    void idleGame();
    void idleActivity();
    void helpTutorial();
    void helpTutorialGame();
    void tutorialSemaphore();

    /// The slide screen in play; throws when none is.
    [[nodiscard]] Round& round() const;
    [[nodiscard]] common::Script& fresh();
    [[nodiscard]] bool blocked() const;
    void setLights(bool green);
    void playLine(const base::Ref<velbric::assets::Audio>& line);
    void dropCarried();
    /// Stops the slide's animators and drops the question's waits with them.
    void stopWaits();

    WaterSlideData* _data = nullptr;
    shared::game::Delays _delays{*this};
    /// The activity's level selection, play and end; none on the board.
    std::unique_ptr<shared::game::GameFlow> _flow;
    /// The board's one visit; in the activity the flow holds the level in play.
    std::unique_ptr<Round> _visit;
    Round* _round = nullptr;  // The level in play, set and cleared by the level itself.
    base::Ref<common::CommonLayout> _selectionButtons;
    /// The question idle prompts: a wait from each end of a spoken question, prompt or
    /// demonstration, standing still while the script plays; one prompt a visit on the board.
    shared::game::IdleLadder _idle;

    std::uint32_t _level = 1;
    std::uint32_t _initLevel = 1;
    std::uint32_t _numIddleActivity = 1;
    double _timeDelay = 0;
    bool _started = false;
};

}  // namespace units::unit12::rides::waterslide
