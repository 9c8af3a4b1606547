/*
 * Plays the mixer's output through SDL, whose audio thread calls `pull` for each buffer. Without a
 * device, `pump` advances the mixer by the clock instead; either way `pump` delivers the
 * completions on its caller's thread.
 */
#include "platform/sdl/SdlSound.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "base/Log.h"
#include "platform/Mixer.h"

namespace platform::sdl {
namespace {

void pull(void* user, std::uint8_t* stream, int bytes)
{
    // A stereo frame is two floats, 8 bytes, so 4096 bytes ask for 512 frames.
    static_cast<Mixer*>(user)->mix(reinterpret_cast<float*>(stream),
                                   static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
}

/// Everything still plays, in silence: sounds take their time and end.
void saySilent(const char* why)
{
    base::log::info(std::string("No sound device, so Kidora plays without sound (") + why + ")");
}

}  // namespace

SdlSound::SdlSound(const Clock& clock) : Sound(std::make_shared<Mixer>()), _clock(clock), _origin(clock.now())
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        saySilent(SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // About 12 ms: a line starts within a frame of its call.
    want.callback = pull;
    want.userdata = mixer().get();
    SDL_AudioSpec got{};
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (_device == 0) {
        saySilent(SDL_GetError());
        return;
    }
    SDL_PauseAudioDevice(_device, 0);
}

SdlSound::~SdlSound()
{
    if (_device != 0) {
        // Closing ends the callbacks before the base class lets go of the mixer they use.
        SDL_CloseAudioDevice(_device);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSound::pump()
{
    if (_device == 0) {
        // The target counts from `_origin`, not from the last pump, so late pumps catch up and
        // rounding does not add up.
        const auto target = static_cast<std::uint64_t>(std::llround((_clock.now() - _origin) * kSampleRate));
        mixer()->mixUntil(target, nullptr);
    }
    deliverCompletions();
}

}  // namespace platform::sdl
