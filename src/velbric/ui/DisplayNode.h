#pragma once

#include "base/Ref.h"
#include "velbric/core/Node.h"
#include "velbric/display/Sprite.h"

namespace velbric::ui {

/// Hosts a sprite of the runtime's own display list inside a node (a drawn rope, packaged vector
/// animations). Native path only: on the GPU path it shows nothing. A copy hosts the same sprite.
class DisplayNode : public core::Node {
    VELBRIC_NODE(DisplayNode, "velbric.ui::DisplayNode")
public:
    explicit DisplayNode(base::Ref<display::Sprite> sprite = nullptr) : _display(std::move(sprite)) {}
    [[nodiscard]] display::Sprite* display() const noexcept { return _display.get(); }
    /// Shows only when the native container is built again.
    void setDisplay(base::Ref<display::Sprite> sprite);

protected:
    void duplicateProperties(Node& copy) const override;
    void render() override {}
    void createGpu() override {}
    void disposeGpu() override {}
    void createNative() override;
    void disposeNative() override;

private:
    base::Ref<display::Sprite> _display;
};

}  // namespace velbric::ui
