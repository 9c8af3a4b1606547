/*
 * Turns elapsed virtual time into whole blocks of a computed tone. Time in the background is cut
 * out by moving the opening time forward, so the sample count stays continuous.
 */
#include "platform/headless/SimulatedMicrophone.h"

#include <cmath>
#include <numbers>

namespace platform::headless {

float SimulatedMicrophone::sample(std::uint64_t n)
{
    return kLevel * static_cast<float>(std::sin(2 * std::numbers::pi * kFrequency * static_cast<double>(n) / kRate));
}

void SimulatedMicrophone::start(Delivery delivery)
{
    if (!_present) {
        return;
    }
    _delivery = std::move(delivery);
    if (!_open) {
        _open = true;
        // Opened while away, the recording starts from the moment of leaving, because `setActive`
        // later adds the whole absence: away at 10 s, back at 15 s, opened becomes 15.
        _opened = _away ? _awaySince : _clock.now();
        _delivered = 0;
    }
}

void SimulatedMicrophone::stop()
{
    _open = false;
    _delivery.reset();
    _activity = 0;
}

void SimulatedMicrophone::setActive(bool active)
{
    if (active == !_away) {
        return;
    }
    if (!active) {
        pump();  // What was heard until now is the recording's.
        _away = true;
        _awaySince = _clock.now();
        return;
    }
    _away = false;
    _opened += _clock.now() - _awaySince;
}

void SimulatedMicrophone::pump()
{
    if (!_open || _away) {
        return;
    }
    const auto heard = static_cast<std::uint64_t>(std::floor((_clock.now() - _opened) * kRate));
    std::vector<float> block(kBlock);
    // After 0.1 s, 4410 samples are heard: two blocks go out and 314 samples wait.
    while (_open && _delivered + kBlock <= heard) {
        for (std::size_t i = 0; i < kBlock; ++i) {
            block[i] = sample(_delivered + i);
        }
        _delivered += kBlock;
        _activity = levelOf(block);
        const Delivery delivery = _delivery;  // The receiver may stop the microphone.
        delivery(block);
    }
}

}  // namespace platform::headless
