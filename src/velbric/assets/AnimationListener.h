#pragma once

#include "velbric/assets/AnimationEvent.h"

namespace velbric::assets {

/// Receives the events of the frame animations it listens to. Held weakly by them.
class AnimationListener {
public:
    virtual void onAnimationEvent(const AnimationEvent& event) = 0;

protected:
    AnimationListener() = default;
    AnimationListener(const AnimationListener&) = default;
    AnimationListener& operator=(const AnimationListener&) = default;
    ~AnimationListener() = default;
};

}  // namespace velbric::assets
