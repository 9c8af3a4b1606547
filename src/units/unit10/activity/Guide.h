#pragma once

#include "base/Ref.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/IdleLadder.h"
#include "units/unit10/common/Kit.h"

namespace units::unit10::activity {

class Activity;

/// What the painting says and shows to help: the tutorial of the first visit in a run (the
/// rollers, the tools, the canvases, the camera, then the hand's walk to help), the hand's walk
/// alone on a skip, and the idle prompt, whose three lines come 10 s after the last touch and
/// again 10 s after each time they have been said. Owned by the painting scene; its timelines
/// and waits are the scene's, dropped with it.
class Guide {
public:
    /// Seconds without a touch before the idle lines, and again after they have been said.
    static constexpr double kIdle = 10;
    /// The pause between lines, in the tutorial and in the idle prompt.
    static constexpr double kGap = 0.5;
    /// Where the hand sets out for the help button, and its glide.
    static constexpr int kHelpFromX = 985;
    static constexpr int kHelpFromY = 496;
    static constexpr double kHelpGlide = 1;
    /// The hand rests on help this long after its tap before the painting answers again.
    static constexpr double kHelpRest = 2.5;

    explicit Guide(Activity& activity);

    /// The painting shows: the tutorial (`tutorial`) or at once the buttons and the idle prompt.
    void start(bool tutorial);
    /// The skip button during the tutorial.
    void skip();
    /// A touch on the painting came down (the prompt stops) or lifted (it waits afresh).
    void touched(bool down);
    /// The help button: the prompt waits afresh, and the help line plays.
    void help();
    /// The scene leaves: nothing more is said or shown.
    void stop();

    [[nodiscard]] bool tutorialPlaying() const;
    [[nodiscard]] bool handWalking() const;
    [[nodiscard]] const shared::game::IdleLadder& idle() const { return _idle; }

private:
    void buildTutorial();
    void afterTutorial(bool skipped);
    void walkToHelp();
    void sayIdleLines();

    Activity& _activity;
    shared::game::Delays& _delays;
    shared::game::IdleLadder _idle;
    base::Ref<common::Script> _tutorial;
    base::Ref<common::Script> _helpHand;
    base::Ref<common::Script> _idleLines;
};

}  // namespace units::unit10::activity
