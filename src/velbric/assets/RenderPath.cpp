#include "velbric/assets/RenderPath.h"

namespace velbric::assets {
namespace {
bool (*gSource)() = nullptr;
}

bool nativeRenderInForce()
{
    return gSource != nullptr && gSource();
}

void setNativeRenderSource(bool (*source)())
{
    gSource = source;
}

}  // namespace velbric::assets
