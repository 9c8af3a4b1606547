/*
 * Answers root() from the stored root when there is one, and from the render batch's own lookup
 * otherwise.
 */
#include "velbric/display/MeshBatch.h"

namespace velbric::display {

render::DisplayObject* MeshBatch::root() const
{
    render::DisplayObject* stored = base();
    return stored != nullptr ? stored : render::MeshBatch::root();
}

void MeshBatch::onDispose()
{
    render::MeshBatch::onDispose();
    forget();
}

}  // namespace velbric::display
