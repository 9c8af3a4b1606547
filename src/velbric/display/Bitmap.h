#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/Ref.h"
#include "render/Mesh.h"
#include "velbric/display/BitmapData.h"
#include "velbric/display/DisplayObjectBase.h"

namespace velbric::display {

/// The native-path bitmap render object: shows a `BitmapData` tinted by a colour, and only while
/// it has one. Also the reader of the engine's raw image files. Owned by the node (or the label's
/// sprite) that shows it; the pixel data it shows is shared.
class Bitmap : public render::Image, public DisplayObjectBase {
public:
    /// Raw images larger than this on either side are refused.
    static constexpr int kMaxSide = 4096;

    explicit Bitmap(base::Ref<BitmapData> data = nullptr, bool smoothing = true);

    /// Reads a raw image file into a new bitmap showing it.
    static base::Ref<Bitmap> load(const std::string& file);
    /// Reads a raw image file's pixels.
    static base::Ref<BitmapData> readRawImage(const std::string& file);

    [[nodiscard]] const base::Ref<BitmapData>& bitmapData() const noexcept { return _data; }
    /// Also shows the bitmap exactly when `data` is set.
    void setBitmapData(base::Ref<BitmapData> data);

    /// The tint, 24 bits; white shows the pixels as they are.
    [[nodiscard]] std::uint32_t color() const noexcept { return _color; }
    void setColor(std::uint32_t color);
    /// The red, green and blue multipliers of the colour transform.
    [[nodiscard]] const std::array<float, 3>& colorMultipliers() const noexcept { return _multipliers; }

    [[nodiscard]] bool smoothing() const noexcept { return _smoothing; }
    void setSmoothing(bool smoothing);
    /// Shows the pixels stretched to a size (the data's own size until then).
    void setSize(float width, float height);

    [[nodiscard]] render::DisplayObject* root() const override;

protected:
    void onDispose() override;

private:
    base::Ref<BitmapData> _data;
    std::uint32_t _color = 0xFFFFFF;
    std::array<float, 3> _multipliers{1, 1, 1};
    bool _smoothing;
};

}  // namespace velbric::display
