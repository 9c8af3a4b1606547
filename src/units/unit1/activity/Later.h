#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "base/Object.h"
#include "tween/Juggler.h"
#include "tween/Tween.h"

namespace units::unit1::activity {

/// The movement scenes' one-shot waits. Each scene drops all of them at its turning points (a
/// round, the popup, a button), together with every animator of the engine, so that what was
/// still waiting (a step of the motion, a voice line not yet started) goes. Owned by its scene;
/// a wait's call is dropped with the scene.
class Later {
public:
    explicit Later(const base::Object* owner) : _owner(owner) {}

    template <class F>
    void after(double seconds, F&& fn)
    {
        std::erase_if(_waits, [](const tween::Tween& w) { return !w.active(); });
        _waits.push_back(tween::delayedCall(seconds, _owner, std::forward<F>(fn)));
    }
    void cancel()
    {
        for (auto& w : _waits) {
            w.kill();
        }
        _waits.clear();
    }

private:
    const base::Object* _owner;
    std::vector<tween::Tween> _waits;
};

}  // namespace units::unit1::activity
