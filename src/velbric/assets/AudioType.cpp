/*
 * Rejects bad audio types by throwing: 0 fails in both modes, while 3 passes only where a mask is
 * allowed.
 */
#include "velbric/assets/AudioType.h"

#include <string>

#include "base/Error.h"

namespace velbric::assets {

void AudioType::check(std::int32_t type, bool canBeMask)
{
    const bool ok = canBeMask ? (type >= 1 && type <= ALL) : (type == FX || type == MUSIC || type == VOICE);
    if (!ok) {
        throw base::ArgumentError("Invalid AudioType: " + std::to_string(type));
    }
}

}  // namespace velbric::assets
