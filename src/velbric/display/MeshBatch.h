#pragma once

#include "velbric/display/DisplayObject.h"
#include "velbric/display/DisplayObjectBase.h"

namespace velbric::display {

/// A batch of meshes drawn in one call (a label's glyphs). Its container owns it.
class MeshBatch : public DisplayObject, public DisplayObjectBase {
public:
    MeshBatch() = default;
    DisplayObject* root() const override { return base(); }

protected:
    void onDispose() override;
};

}  // namespace velbric::display
