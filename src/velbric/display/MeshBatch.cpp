#include "velbric/display/MeshBatch.h"

namespace velbric::display {

void MeshBatch::onDispose()
{
    DisplayObject::onDispose();
    forget();
}

}  // namespace velbric::display
