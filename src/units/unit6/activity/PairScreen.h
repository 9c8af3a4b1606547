#pragma once

#include <string_view>

#include "base/Object.h"
#include "base/Ref.h"
#include "units/shared/game/Delays.h"
#include "velbric/ui/Button.h"

namespace units::unit6::activity {

class Activity;

/// One pair screen of the five-senses activity: made by the activity with itself when the pair's
/// start screen is over, it adds its layout to the activity's container and calls back into the
/// activity until it ends by showing the index. The activity owns it and disposes it when the next
/// pair screen is made or the index comes back: the screen is the owner of its timers, timelines,
/// tween ends and listeners, so all of them end with it.
class PairScreen : public base::Object {
public:
    /// The films' and pictures' top, under the dock's band.
    static constexpr float OFFSET_Y = 93;
    /// Untouched this long in play, the screen gives a hint.
    static constexpr double kPlayIdle = 8;
    /// Untouched this long once solved, the screen finishes.
    static constexpr double kFinishedIdle = 20;

    /// The child tapped the sense button: stop the running hint, count the idle time afresh and
    /// take touches again.
    virtual void resetIdleTimer() = 0;
    /// Moves the screen's timers on by a frame's `seconds`.
    void advance(double seconds) { _delays.advance(seconds); }

    /// The screen of the pair `tag` ("loud_quiet", "sweet_bitter" ...), or none while that pair
    /// has no screen.
    [[nodiscard]] static base::Ref<PairScreen> make(std::string_view tag, Activity& activity);

protected:
    /// The ending of a solved pair left alone: the finish line, the back button blinking for
    /// 3.3 s, then the index. The blink is the screen's: a screen dropped meanwhile (another pair
    /// picked in the dock) takes it along and leaves the back button whole.
    void finish(Activity& activity);
    void onDispose() override;

    shared::game::Delays _delays{*this};

private:
    base::Ref<velbric::ui::Button> _blinking;
};

}  // namespace units::unit6::activity
