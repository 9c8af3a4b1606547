// Entry points whose renderers are still being written: they refuse plainly rather than make a wrong file.

#include "Media.h"

namespace content::media {

RenderedFile renderGuide(const Guide&, const RenderOptions&)
{
    throw MediaError("Guide - not rendered yet");
}

}  // namespace content::media
