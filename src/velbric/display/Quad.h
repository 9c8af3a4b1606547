#pragma once

#include "render/Mesh.h"
#include "velbric/display/DisplayObjectBase.h"

namespace velbric::display {

/// A coloured rectangle render object (the letterbox bands, plain backdrops). Its container owns it.
class Quad : public render::Quad, public DisplayObjectBase {
public:
    explicit Quad(float width = 1, float height = 1, render::Color color = 0xFFFFFF);
    render::DisplayObject* root() const override;

protected:
    void onDispose() override;
};

}  // namespace velbric::display
