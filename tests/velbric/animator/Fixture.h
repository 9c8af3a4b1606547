/*
 * Shared base for the animator tests: a box to animate, an owner for scripts, a list for scripts
 * to write to, and a listener that turns events into short strings. Tests move time only through
 * update on the manager, which outlives each test, so teardown has to clear it.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "support/AnimatedBox.h"
#include "support/Testing.h"
#include "tween/Attribute.h"
#include "velbric/animator/AnimatorListener.h"
#include "velbric/animator/AnimatorManager.h"

namespace animator_test {

using Box = testing_support::AnimatedBox;

// Records the events it hears as "PLAY", "PROGRESS 0.5", ...
class Recorder : public base::Object, public velbric::animator::AnimatorListener {
public:
    void onAnimatorEvent(const velbric::animator::AnimatorEvent& event) override
    {
        // Indexed by the event type's number, so the order must match the enumerators.
        static const char* const kNames[] = {"PLAY", "STOP", "FINISH", "PROGRESS"};
        std::string line = kNames[event.type()];
        if (event.type() == velbric::animator::AnimatorEvent::PROGRESS) {
            // Cut, not rounded: 0.5 prints as "0.500000" and becomes "0.50".
            line += " " + std::to_string(event.progress()).substr(0, 4);
        }
        events.push_back(line);
        if (onEvent) {
            onEvent(event);
        }
    }
    std::vector<std::string> events;
    std::function<void(const velbric::animator::AnimatorEvent&)> onEvent;
};

class AnimatorFixture : public testing_support::EngineTest {
protected:
    void TearDown() override
    {
        // Comes first, so no running animator is left in the manager when the box and owner are
        // let go.
        velbric::animator::AnimatorManager::stop();
        box = nullptr;
        owner = nullptr;
        EngineTest::TearDown();
    }
    // Frame steps of `step` seconds, `count` times.
    static void frames(int count, double step)
    {
        for (int i = 0; i < count; ++i) {
            velbric::animator::AnimatorManager::update(step);
        }
    }

    base::Ref<Box> box = base::make<Box>();
    base::Ref<base::Object> owner = base::make<base::Object>();
    std::vector<std::string> calls;
};

}  // namespace animator_test
