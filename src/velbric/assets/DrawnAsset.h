#pragma once

#include <cstdint>
#include <string>

#include "base/Ref.h"
#include "velbric/assets/Asset.h"

namespace velbric::core {
class Node;
}
namespace velbric::display {
class Bitmap;
class Image;
}  // namespace velbric::display

namespace velbric::assets {

/// What frame animations and sequences share: an asset that a node shows by drawing into the
/// node's picture (the GPU path) and bitmap (the native path). It keeps the node it belongs to and
/// the two targets weakly, with how it draws into them: by pivot or alignment, tinted, smoothed.
/// Owned as its subclasses are.
class DrawnAsset : public Asset {
public:
    [[nodiscard]] core::Node* node() const noexcept;
    void setNode(core::Node* node);
    [[nodiscard]] display::Image* picture() const noexcept;
    [[nodiscard]] display::Bitmap* bitmap() const noexcept;
    [[nodiscard]] std::int32_t align() const noexcept { return _align; }
    [[nodiscard]] std::uint32_t color() const noexcept { return _color; }
    [[nodiscard]] bool smoothing() const noexcept { return _smoothing; }

protected:
    DrawnAsset(std::string id, std::string tag) : Asset(std::move(id), std::move(tag)) {}
    /// Keeps the targets (either may be none) and how to draw into them.
    void storeTargets(display::Image* picture, display::Bitmap* bitmap, std::int32_t align, std::uint32_t color,
                      bool smoothing);
    /// Drops the node and the targets.
    void onDispose() override;

private:
    base::Weak<base::Object> _node;
    base::Weak<base::Object> _picture;
    base::Weak<base::Object> _bitmap;
    display::Image* _pictureP = nullptr;
    display::Bitmap* _bitmapP = nullptr;
    std::int32_t _align = 0;
    std::uint32_t _color = 0xFFFFFF;
    bool _smoothing = true;
};

}  // namespace velbric::assets
