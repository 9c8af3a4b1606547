#pragma once

#include <string_view>

#include "base/Ref.h"
#include "units/unit14/activity/ActivityDataLayouts.h"

namespace units::unit14::activity {

/// One of the six balloon holders of the present: a balloon of one of four kinds at an offset
/// from the present's middle, on a string that runs down to the box, and the puff of its burst.
/// The rounds controller shows and hides the holders itself; this class only dresses one. Owned
/// by the controller, over a holder of its game layout.
class Balloons {
public:
    /// The kinds, as the levels name them.
    static constexpr std::string_view kBlueBig = "blue_balloon_big";
    static constexpr std::string_view kBlueSmall = "blue_balloon_small";
    static constexpr std::string_view kPurpleBig = "purple_balloon_big";
    static constexpr std::string_view kStarYellow = "star_yellow";
    /// Where the strings meet, behind the present's box, from the present's middle.
    static constexpr float kKnotY = -20;

    explicit Balloons(base::Ref<activitydata_layouts::reference_S_balloons> holder);

    /// A whole balloon of `kind` at (x, y) from the present's middle, its string to the box.
    void init(std::string_view kind, float x, float y);
    /// Bursts the balloon (`true`): it goes, and its puff plays once; or (`false`) takes the
    /// puff away, so the holder is whole for its next balloon.
    void resetBallons(bool burst);

    [[nodiscard]] activitydata_layouts::reference_S_balloons& node() const { return *_holder; }
    /// The kind shown, empty before `init`.
    [[nodiscard]] std::string_view kind() const { return _kind; }
    [[nodiscard]] bool burst() const { return _burst; }

private:
    base::Ref<activitydata_layouts::reference_S_balloons> _holder;
    std::string_view _kind;
    bool _burst = false;
};

}  // namespace units::unit14::activity
