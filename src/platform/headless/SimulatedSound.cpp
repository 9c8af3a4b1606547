/*
 * Mixes sound up to the virtual clock's present whenever it is pumped, then reports the sounds
 * that ended.
 */
#include "platform/headless/SimulatedSound.h"

#include <cmath>

#include "platform/Mixer.h"

namespace platform::headless {

SimulatedSound::SimulatedSound(const Clock& clock)
    : Sound(std::make_shared<Mixer>()), _clock(clock), _origin(clock.now())
{
}

void SimulatedSound::pump()
{
    // Counted from the origin each time, so rounding does not add up over many steps.
    const auto target = static_cast<std::uint64_t>(std::llround((_clock.now() - _origin) * kSampleRate));
    mixer()->mixUntil(target, _capture ? &_output : nullptr);
    deliverCompletions();
}

void SimulatedSound::setCapture(bool capture)
{
    _capture = capture;
    if (!capture) {
        _output.clear();
    }
}

std::vector<float> SimulatedSound::takeOutput()
{
    return std::exchange(_output, {});
}

}  // namespace platform::headless
