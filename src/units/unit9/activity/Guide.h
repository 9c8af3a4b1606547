#pragma once

#include "base/Ref.h"
#include "units/unit9/common/Kit.h"

namespace units::unit9::activity {

class Activity;

/// The workshop's spoken guidance with the pointing hand: the tour of the first hub of a run, the
/// two idle hints and the help, each a `Script` on the hub's overlay. One plays at a time; a
/// touch on the hub stops it. Owned by the hub.
class Guide {
public:
    /// Where the hand comes in and where it drags, design units.
    static constexpr int kHandStartX = 900;
    static constexpr int kHandStartY = 700;
    static constexpr int kDragFromX = 572;
    static constexpr int kDragToX = 20;
    static constexpr int kDragToLastX = 1004;
    static constexpr int kDragY = 464;
    /// How far the tour and the help pull the strip, design units.
    static constexpr int kPull = 552;
    static constexpr int kPullLast = 432;
    /// The hand's point below a button's top: the alien's is lower.
    static constexpr int kButtonDrop = 80;
    static constexpr int kAlienDrop = 70;  // our alien is drawn smaller than its picture

    explicit Guide(Activity& hub);

    /// The tour: how to swipe, then a tap on the cube.
    void tour();
    /// Idle hint `rung` (0 or 1); returns whether another follows.
    bool hint(int rung);
    /// The help button: what there is to tap on this screen.
    void help();
    [[nodiscard]] bool playing() const;
    /// A touch: the guidance stops where it stands and help takes touches again.
    void interrupt();
    [[nodiscard]] const base::Ref<common::Script>& script() const { return _script; }

private:
    common::Script& fresh();
    /// The buttons shown beside the current screen's shape: the book, the sticker, the alien.
    void pointAtButtons(common::Script& s, bool help);
    [[nodiscard]] base::Ref<velbric::core::Node> fallbackBlueprint() const;
    void helpTouchable(common::Script& s, bool touchable);

    Activity& _hub;
    base::Ref<common::Script> _script;
};

}  // namespace units::unit9::activity
