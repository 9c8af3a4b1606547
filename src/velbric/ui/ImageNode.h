#pragma once

#include "base/Ref.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/ui/AbstractImageNode.h"

namespace velbric::ui {

/// Shows a GPU texture on the GPU path and a native bitmap on the native path, top-left corner at
/// the origin. Owns both (never the shared white pixels); a copy shares them, and the picture is
/// released by whichever of the two is disposed last.
class ImageNode : public AbstractImageNode {
    VELBRIC_NODE(ImageNode, "velbric.ui::ImageNode")
public:
    explicit ImageNode(base::Ref<render::Texture> texture = nullptr,
                       base::Ref<display::BitmapData> bitmapData = nullptr);

    [[nodiscard]] const base::Ref<render::Texture>& texture() const noexcept { return _texture; }
    void setTexture(base::Ref<render::Texture> texture);
    [[nodiscard]] const base::Ref<display::BitmapData>& bitmapData() const noexcept { return _bitmapData; }
    void setBitmapData(base::Ref<display::BitmapData> bitmapData);

protected:
    void duplicateProperties(core::Node& copy) const override;
    void render() override;
    void onDispose() override;

private:
    base::Ref<render::Texture> _texture;
    base::Ref<display::BitmapData> _bitmapData;
};

/// Shows a GPU texture; it cannot live on the native path. Owns the texture (never the shared
/// white pixel), released by the last of the node and its copies. It can be a video texture's
/// container, which hands it each new picture.
class TextureNode : public AbstractImageNode, public assets::TextureHolder {
    VELBRIC_NODE(TextureNode, "velbric.ui::TextureNode")
public:
    explicit TextureNode(base::Ref<render::Texture> texture = nullptr);

    [[nodiscard]] const base::Ref<render::Texture>& texture() const noexcept { return _texture; }
    void setTexture(base::Ref<render::Texture> texture) override;

protected:
    void duplicateProperties(core::Node& copy) const override;
    void render() override;
    void onDispose() override;
    void createNative() override;
    void disposeNative() override;

private:
    base::Ref<render::Texture> _texture;
};

/// Shows a native bitmap only: nothing on the GPU path, so it never takes a touch. Owns the
/// bitmap data (never the shared white pixel), released by the last of the node and its copies.
class BitmapDataNode : public AbstractImageNode {
    VELBRIC_NODE(BitmapDataNode, "velbric.ui::BitmapDataNode")
public:
    explicit BitmapDataNode(base::Ref<display::BitmapData> bitmapData = nullptr);

    [[nodiscard]] const base::Ref<display::BitmapData>& bitmapData() const noexcept { return _bitmapData; }
    void setBitmapData(base::Ref<display::BitmapData> bitmapData);

protected:
    void duplicateProperties(core::Node& copy) const override;
    void render() override;
    void onDispose() override;
    void createGpu() override {}
    void disposeGpu() override {}

private:
    base::Ref<display::BitmapData> _bitmapData;
};

}  // namespace velbric::ui
