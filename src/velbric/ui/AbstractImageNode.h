#pragma once

#include <cstdint>

#include "base/Ref.h"
#include "velbric/core/Node.h"
#include "velbric/display/Bitmap.h"
#include "velbric/display/Geometry.h"
#include "velbric/display/Image.h"

namespace velbric::ui {

/// The base of every node that shows one picture. While on stage it owns one GPU image in its GPU
/// container and, on the native path, one `Bitmap` in its native container; it keeps the
/// alignment, tint and smoothing and gives its subclasses drawing operations and a hit-test hook.
/// Owned by its group, like any node.
class AbstractImageNode : public core::Node {
public:
    /// An alignment of the engine's flags, or 0 for none (the picture's own offsets place it).
    [[nodiscard]] int align() const noexcept { return _align; }
    void setAlign(int align);
    [[nodiscard]] std::uint32_t color() const noexcept { return _color; }
    void setColor(std::uint32_t color);
    [[nodiscard]] bool smoothing() const noexcept { return _smoothing; }
    void setSmoothing(bool smoothing);

protected:
    AbstractImageNode() = default;

    /// Whether a touch at `point` (in the image's space, within `bounds`) hits; the base says yes.
    virtual bool customHitTest(const display::Rectangle& bounds, const display::Point& point, int touchMargin);

    // Drawing, on whichever of the two render objects exists.
    void setImageData(base::Ref<render::Texture> texture, base::Ref<display::BitmapData> bitmapData);
    void setImageColor(std::uint32_t color);
    void setImageSmoothing(bool smoothing);
    void setImageSize(float width, float height);
    void setImagePivot(float pivotX, float pivotY);
    void setImageAlign(float width, float height, int align);
    void setImageValues(base::Ref<render::Texture> texture, base::Ref<display::BitmapData> bitmapData,
                        std::uint32_t color, bool smoothing);

    [[nodiscard]] display::Image* gpuImage() const noexcept { return _image.get(); }
    [[nodiscard]] display::Bitmap* nativeBitmap() const noexcept { return _bitmap.get(); }

    void duplicateProperties(core::Node& copy) const override;
    void createGpu() override;
    void disposeGpu() override;
    void createNative() override;
    void disposeNative() override;
    /// The image fields of a record: uint8 alignment (not validated), uint32 colour, bool smoothing.
    void read(core::SceneData& data, io::DataInput& bytes) override;

private:
    base::Ref<display::Image> _image;
    base::Ref<display::Bitmap> _bitmap;
    int _align = 0;
    std::uint32_t _color = 0xFFFFFF;
    bool _smoothing = true;
};

}  // namespace velbric::ui
