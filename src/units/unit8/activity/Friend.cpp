/*
 * Runs a corner shared by two nodes, a sequence for the whole friend and a strip for its eyes
 * alone. `next` rotates the queue and loads the sequence node; `prepareEyes` reads that node to
 * fill the strip and `_angles`, so it has to follow `next` for the eyes to match the friend. After
 * that `look` turns a point into a direction, the direction into a frame through `_angles`, and
 * seeks the strip there.
 */
#include "units/unit8/activity/Friend.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "units/unit8/activity/Shape.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Sequence.h"
#include "velbric/assets/SequenceState.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit8::activity {

Friend::Friend(velbric::ui::SequenceNode& seq, velbric::ui::AnimationNode& follow,
               std::deque<base::Ref<velbric::assets::Sequence>> queue)
    : _seq(seq), _follow(follow), _queue(std::move(queue))
{
}

void Friend::next()
{
    if (_queue.empty()) {
        return;
    }
    _current = _queue.front();
    _queue.pop_front();
    _seq.setSequence(_current);
    _seq.setState(Waiting, -1);
    _queue.push_back(_current);
}

void Friend::prepareEyes()
{
    // The sequence node enters this state just long enough for its first animation to be copied,
    // then goes back to waiting below.
    _seq.setState(EyesFollowing);
    auto* state = _seq.state();
    if (state != nullptr && !state->animations().empty()) {
        _follow.setAnimation(base::cast<velbric::assets::Animation>(state->animations().front()->duplicate()));
    }
    _follow.setVisible(false);
    _seq.setState(Waiting, -1);
    // When the state gave no animation, the node keeps the strip it had, and the table is sized
    // for that one; with no strip it is all zeros.
    const auto* eyes = _follow.animation();
    fillAngles(_angles, eyes != nullptr ? eyes->frameCount() : 0);
}

void Friend::showEyes(bool eyes)
{
    _seq.setVisible(!eyes);
    _follow.setVisible(eyes);
}

void Friend::setState(State state, std::int32_t loops)
{
    _seq.setState(state, loops);
}

void Friend::look(float x, float y)
{
    if (_follow.animation() == nullptr) {
        return;
    }
    // The table can name frames past the strip's end when 360 is not a multiple of the frame
    // count: 50 frames give a step of 7, and 359 / 7 is 51. The eyes then stay where they are.
    const int frame = frameFor(direction(Shape::CENTER_X, Shape::CENTER_Y, x, y));
    if (frame < _follow.animation()->frameCount()) {
        _follow.seekAndStop(frame);
    }
}

int Friend::frameFor(int degrees) const
{
    // The double remainder brings negative degrees into range: -90 becomes 270.
    return _angles.at(static_cast<std::size_t>(((degrees % 360) + 360) % 360));
}

int Friend::direction(float cx, float cy, float x, float y)
{
    // atan2 of (dx, -dy) measures clockwise from up on a screen whose y grows downward.
    const double radians = std::atan2(static_cast<double>(x - cx), static_cast<double>(cy - y));
    auto degrees = static_cast<int>(radians * 180 / std::numbers::pi);
    if (degrees < 0) {
        degrees += 360;
    }
    return degrees % 360;
}

void Friend::fillAngles(std::array<int, 360>& angles, int frames)
{
    angles.fill(0);
    if (frames <= 0) {
        return;
    }
    const int step = std::max(1, 360 / frames);
    for (int a = 0; a < 360; ++a) {
        // Shifting back by half a step centres each frame on its direction. With 36 frames the
        // step is 10, so frame 0 covers 355 to 359 and 0 to 4, and frame 1 starts at 5.
        const int entry = (((a - step / 2) % 360) + 360) % 360;
        angles.at(static_cast<std::size_t>(entry)) = a / step;
    }
}

}  // namespace units::unit8::activity
