#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include "base/Ref.h"

namespace velbric::assets {
class Sequence;
}
namespace velbric::ui {
class AnimationNode;
class SequenceNode;
}  // namespace velbric::ui

namespace units::unit8::activity {

/// The friend in the corner: Mippo, Drakko, Rufa and Okki in turn, each finished shape bringing
/// the next. It waits, falls asleep, celebrates, or shows only its eyes, which look at the finger
/// or the pencil. Owned by the activity; the nodes belong to the scene's layout.
class Friend {
public:
    /// The states every friend's sequence has, by their index.
    enum State : std::int32_t {
        Waiting = 0,
        WaitingToSleeping = 1,
        Sleeping = 2,
        SleepingToWaiting = 3,
        EyesFollowing = 4,
        Celebrating = 5,
    };

    /// `queue`: fresh copies of the friends' sequences, in their turn.
    Friend(velbric::ui::SequenceNode& seq, velbric::ui::AnimationNode& follow,
           std::deque<base::Ref<velbric::assets::Sequence>> queue);

    /// The friend at the front of the queue takes the corner, waiting, and goes to its back.
    void next();
    /// Puts the current friend's eyes' strip into the eyes' node, hidden, and makes the table of
    /// which frame looks which way; the friend waits.
    void prepareEyes();
    /// Shows the whole friend, or only its eyes.
    void showEyes(bool eyes);
    void setState(State state, std::int32_t loops = -1);
    /// The eyes look at (x, y), design units, from the middle of the shapes.
    void look(float x, float y);

    /// The frame of the eyes' strip for a direction, whole degrees clockwise from up (0 to 359).
    [[nodiscard]] int frameFor(int degrees) const;
    /// The direction of (x, y) from (cx, cy), whole degrees clockwise from up, 0 to 359.
    [[nodiscard]] static int direction(float cx, float cy, float x, float y);
    /// Fills `angles` for a strip of `frames` frames: frame 0 centred on up, the others clockwise
    /// in equal whole-degree steps.
    static void fillAngles(std::array<int, 360>& angles, int frames);
    /// The sequence in the corner now.
    [[nodiscard]] const base::Ref<velbric::assets::Sequence>& current() const { return _current; }

private:
    velbric::ui::SequenceNode& _seq;
    velbric::ui::AnimationNode& _follow;
    std::deque<base::Ref<velbric::assets::Sequence>> _queue;
    base::Ref<velbric::assets::Sequence> _current;
    std::array<int, 360> _angles{};
};

}  // namespace units::unit8::activity
