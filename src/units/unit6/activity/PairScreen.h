#pragma once

#include <memory>
#include <string_view>

namespace units::unit6::activity {

class Activity;

/// One pair screen of the five-senses activity: made by the activity with itself when the pair's
/// start screen is over, it adds its layout to the activity's container and calls back into the
/// activity until it ends by showing the index. The activity owns it and drops it when the next
/// pair screen is made or the index comes back, which ends everything the screen started.
class PairScreen {
public:
    PairScreen() = default;
    PairScreen(const PairScreen&) = delete;
    PairScreen& operator=(const PairScreen&) = delete;
    virtual ~PairScreen() = default;

    /// The child tapped the sense button: stop the running hint, count the idle time afresh and
    /// take touches again.
    virtual void resetIdleTimer() = 0;

    /// The screen of the pair `tag` ("loud_quiet", "sweet_bitter" ...), or none while that pair
    /// has no screen.
    [[nodiscard]] static std::unique_ptr<PairScreen> make(std::string_view tag, Activity& activity);
};

}  // namespace units::unit6::activity
