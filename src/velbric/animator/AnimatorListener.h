#pragma once

#include "velbric/animator/AnimatorEvent.h"

namespace velbric::animator {

/// Receives the events of the animators that it listens to. Held weakly by them.
class AnimatorListener {
public:
    virtual void onAnimatorEvent(const AnimatorEvent& event) = 0;

protected:
    AnimatorListener() = default;
    AnimatorListener(const AnimatorListener&) = default;
    AnimatorListener& operator=(const AnimatorListener&) = default;
    ~AnimatorListener() = default;
};

}  // namespace velbric::animator
