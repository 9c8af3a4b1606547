#pragma once

#include <memory>

#include "platform/Media.h"

namespace platform::sdl {

/// The real device's media: SDL2 sound and microphone, V4L2 cameras, videos decoded on workers.
std::unique_ptr<Media> makeMedia(const Clock& clock);

}  // namespace platform::sdl
