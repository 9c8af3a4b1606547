/*
 * Records mono float samples and passes them between two threads. SDL's capture thread runs
 * `capture`, which appends blocks to `_queue` under `_lock`; `pump` takes them out and calls the
 * delivery on its caller's thread. `_device` is nonzero exactly while a device is open.
 */
#include "platform/sdl/SdlMicrophone.h"

#include <SDL.h>

#include <string>

#include "base/Log.h"

namespace platform::sdl {

SdlMicrophone::SdlMicrophone()
{
    _available = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && SDL_GetNumAudioDevices(1) > 0;
    if (!_available) {
        // Said once, at start: what would record (a story's voice) shows its button dimmed.
        base::log::info("No microphone, so nothing can be recorded");
    }
}

SdlMicrophone::~SdlMicrophone()
{
    stop();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMicrophone::capture(void* user, std::uint8_t* stream, int bytes)
{
    auto* self = static_cast<SdlMicrophone*>(user);
    const auto* samples = reinterpret_cast<const float*>(stream);
    std::vector<float> block(samples, samples + static_cast<std::size_t>(bytes) / sizeof(float));
    std::lock_guard guard(self->_lock);
    if (!self->_away) {
        self->_queue.push_back(std::move(block));
    }
}

void SdlMicrophone::setActive(bool active)
{
    if (!active) {
        // Pumped before `_lock` is taken, because `pump` locks the same mutex, which is not
        // recursive.
        pump();  // What was heard until now is the recording's.
    }
    std::lock_guard guard(_lock);
    _away = !active;
}

void SdlMicrophone::start(Delivery delivery)
{
    if (!_available) {
        return;
    }
    _delivery = std::move(delivery);
    // A second `start` while recording only replaces the delivery.
    if (_device != 0) {
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 2048;
    want.callback = capture;
    want.userdata = this;
    SDL_AudioSpec got{};
    _device = SDL_OpenAudioDevice(nullptr, 1, &want, &got, 0);
    if (_device == 0) {
        base::log::info(std::string("no microphone: ") + SDL_GetError());
        _available = false;
        return;
    }
    SDL_PauseAudioDevice(_device, 0);
}

void SdlMicrophone::stop()
{
    if (_device != 0) {
        SDL_CloseAudioDevice(_device);  // Waits for the capture thread.
        _device = 0;
    }
    _delivery.reset();
    _activity = 0;
    std::lock_guard guard(_lock);
    _queue.clear();
}

void SdlMicrophone::pump()
{
    std::vector<std::vector<float>> blocks;
    {
        std::lock_guard guard(_lock);
        // Swapping keeps the lock short and leaves it free during deliveries, which may call
        // `stop`.
        blocks.swap(_queue);
    }
    for (const auto& block : blocks) {
        // A delivery that stopped the recording ends the loop here, dropping the remaining blocks.
        if (_device == 0) {
            break;
        }
        _activity = levelOf(block);
        // A copy, since `stop` called from inside the delivery resets `_delivery` while it runs.
        const Delivery delivery = _delivery;
        delivery(block);
    }
}

}  // namespace platform::sdl
