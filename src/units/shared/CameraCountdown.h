#pragma once

#include <functional>
#include <string>

#include "base/Ref.h"

namespace base {
class Object;
}
namespace velbric::core {
class NodeGroup;
}
namespace render {
class Texture;
}
namespace velbric::display {
class BitmapData;
}
namespace velbric::ui {
class AnimationNode;
class WebcamNode;
}  // namespace velbric::ui

namespace units::shared {

/// The child's picture taken with a 3-2-1: the live picture of a camera (the front camera shown
/// mirrored, as a mirror is), the countdown's numbers over it, then a still, mirrored as the
/// preview is. On a device without a camera (or before its first picture) the still is a blank
/// picture in a friendly frame, so the game goes on with it. Used by the games that put the
/// child's face on a page or a film strip; owned by their scene, which owns the nodes too.
class CameraCountdown {
public:
    /// Where the live picture stands: its top-left corner in its parent, the camera's picture
    /// size in pixels (also the still's) and the scale it is shown at.
    struct Place {
        float x = 0;
        float y = 0;
        int width = 480;
        int height = 360;
        float scale = 1;
    };

    explicit CameraCountdown(const base::Object* owner);
    ~CameraCountdown();
    CameraCountdown(const CameraCountdown&) = delete;
    CameraCountdown& operator=(const CameraCountdown&) = delete;

    /// Starts the camera at `position` ("front" or "back") and puts its picture into `parent`
    /// at child position `at`; the front camera's is mirrored.
    velbric::ui::WebcamNode& showPreview(velbric::core::NodeGroup& parent, int at, Place place,
                                         const std::string& position = "front");
    /// Turns to the other camera, mirrored or not as it needs.
    void swap();
    [[nodiscard]] velbric::ui::WebcamNode* preview() const noexcept { return _preview.get(); }
    /// Whether the still will come from a camera.
    [[nodiscard]] bool hasCamera() const;

    /// Counts down on `numbers` (frames 2, 1, 0, one a second), then takes the still and hands
    /// it to `shot`. A countdown under way starts again.
    void start(velbric::ui::AnimationNode& numbers, std::function<void(base::Ref<velbric::display::BitmapData>)> shot);
    /// Ends a countdown under way without a still.
    void cancel();
    [[nodiscard]] bool running() const;
    /// The still now: the camera's picture, or the blank one.
    [[nodiscard]] base::Ref<velbric::display::BitmapData> still() const;

    /// The picture without a camera: a cream page in a coral frame with a smiling face.
    [[nodiscard]] static base::Ref<velbric::display::BitmapData> blank(int width, int height);

private:
    void place();

    const base::Object* _owner;
    Place _place;
    base::Ref<velbric::ui::WebcamNode> _preview;
    base::Ref<velbric::ui::AnimationNode> _numbers;
};

/// A new texture of a still (or any picture of the native path), owned by the node that shows it.
[[nodiscard]] base::Ref<render::Texture> stillTexture(const velbric::display::BitmapData& still);

}  // namespace units::shared
