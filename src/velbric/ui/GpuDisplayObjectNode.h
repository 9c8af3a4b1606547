#pragma once

#include "base/Ref.h"
#include "render/DisplayObject.h"
#include "velbric/core/Node.h"

namespace velbric::ui {

/// Hosts a display object of the GPU framework inside a node (text fields, 3D card faces,
/// particle emitters, the page-flip mesh). GPU path only: on the native path it fails. The node
/// owns the object and destroys it when disposed; a copy hosts nothing.
class GpuDisplayObjectNode : public core::Node {
    VELBRIC_NODE(GpuDisplayObjectNode, "velbric.ui::GpuDisplayObjectNode")
public:
    explicit GpuDisplayObjectNode(base::Ref<render::DisplayObject> object = nullptr) : _displayObject(std::move(object))
    {
    }
    [[nodiscard]] render::DisplayObject* displayObject() const noexcept { return _displayObject.get(); }
    /// Repaints: on stage, the new object takes the old one's place (the old one is not destroyed).
    void setDisplayObject(base::Ref<render::DisplayObject> object);

protected:
    void render() override;
    void createGpu() override {}
    void disposeGpu() override {}
    void createNative() override;
    void disposeNative() override;
    void onDispose() override;

private:
    base::Ref<render::DisplayObject> _displayObject;
};

}  // namespace velbric::ui
