// Entry points whose renderers are still being written: they refuse plainly rather than make a wrong file.

#include "Media.h"

namespace content::media {

namespace {
[[noreturn]] void pending(const char* what)
{
    throw MediaError(std::string(what) + " - not rendered yet");
}
}  // namespace

std::vector<std::string> backdrops()
{
    pending("Backdrops");
}
RenderedVideo renderVideo(const Video&, const RenderOptions&)
{
    pending("Video");
}
RenderedFile renderGuide(const Guide&, const RenderOptions&)
{
    pending("Guide");
}

}  // namespace content::media
