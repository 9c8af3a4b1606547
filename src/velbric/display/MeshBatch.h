#pragma once

#include "render/Mesh.h"
#include "velbric/display/DisplayObjectBase.h"

namespace velbric::display {

/// A batch of meshes drawn in one call (a label's glyphs). Its container owns it.
class MeshBatch : public render::MeshBatch, public DisplayObjectBase {
public:
    MeshBatch() = default;
    render::DisplayObject* root() const override;

protected:
    void onDispose() override;
};

}  // namespace velbric::display
