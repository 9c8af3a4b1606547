#pragma once

// How a rendered picture or media result is kept in the media cache, and read back: a picture as
// its size and RGBA bytes, a media result as its measures (JSON) and its file. The build's renders
// go through it on their way into and out of the cache.

#include "Bytes.h"
#include "Image.h"
#include "MediaRegistry.h"

namespace content {

class CachedRender {
public:
    static Bytes imageBytes(const Image& image);
    static Image bytesImage(const Bytes& b);
    static Bytes mediaBytes(const MediaResult& r);
    static MediaResult bytesMedia(const Bytes& b);
};

}  // namespace content
