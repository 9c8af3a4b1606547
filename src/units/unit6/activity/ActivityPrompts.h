#pragma once

#include <string>
#include <vector>

#include "base/Ref.h"
#include "units/unit6/common/Kit.h"

namespace units::unit6::activity {

class Activity;

/// The hand and voice prompts of the five-senses activity: on the index a ladder that ends, if the
/// child does nothing, by opening a sense, and its shorter help; on the dock of seeing or tasting a
/// ladder that ends by starting a pair, and the dock help. Any button of the activity stops them.
/// Owned by the activity.
class ActivityPrompts {
public:
    explicit ActivityPrompts(Activity& activity) : _activity(activity) {}

    /// The index ladder: opens with the first line of a visit, or a welcome-back line.
    void startIdleIndex(bool fromStart);
    /// The index help: the hand shows the pictures, then opens a sense.
    void startHelpIndex();
    /// The dock ladder: the hand shows the pairs and the way back, then starts a pair.
    void useIdleDock();
    /// The dock help; with `hideMippo` false the presenter stays and a new dock ladder follows.
    void showHelpDock(bool hideMippo);
    /// Stops every prompt that plays (the hand hides and the voice is cut).
    void stop();
    /// Whether a dock prompt plays.
    [[nodiscard]] bool dockRunning() const;

    /// The sense the index prompts open: one not explained yet in this run (or any, when all are).
    [[nodiscard]] static std::string chooseSense();
    /// The next value of a rotation of `n` values kept in `list`: they run in a cycle from a
    /// random start, so none comes twice running.
    static unsigned returnCycleAudio(std::vector<unsigned>& list, unsigned n);

private:
    [[nodiscard]] base::Ref<common::Script> script();
    /// The index's timeline: the hand shows the pictures from `first` s with `opening` and fades
    /// at `hidden` s (a second showing 11 s after the first when there is room), then from
    /// `helping` s taps a sense and opens it.
    [[nodiscard]] base::Ref<common::Script> indexScript(const base::Ref<velbric::assets::Audio>& opening, double first,
                                                        double hidden, double helping);

    Activity& _activity;
    base::Ref<common::Script> _index;
    base::Ref<common::Script> _dock;
    base::Ref<common::Script> _dockHelp;  // Its tail still runs beside the ladder it starts.
    std::vector<unsigned> _welcomeBack;
};

}  // namespace units::unit6::activity
