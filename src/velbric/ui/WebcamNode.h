#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/Ref.h"
#include "platform/Camera.h"
#include "render/Texture.h"
#include "velbric/core/Node.h"
#include "velbric/display/BitmapData.h"
#include "velbric/display/Image.h"

namespace velbric::ui {

/// Shows the live picture of a device camera, stretched to its size, and takes still pictures
/// from it. Made in code; the photo booth, the quick photos and the copy-me movements put one on
/// stage right after `start` and dispose it when they move on. When the front camera is asked
/// for and none is found, it says so in a "Warning!" alert.
class WebcamNode : public core::Node {
    VELBRIC_NODE(WebcamNode, "velbric.ui::WebcamNode")
public:
    WebcamNode() = default;

    /// Chooses the camera at `position` ("front" or "back", or the first of unknown position)
    /// and starts its picture at `width` x `height`.
    void start(const std::string& position, int width, int height);
    /// Chooses a camera the same way, without starting it or warning.
    void prepareCamera(const std::string& position);
    /// Starts again with the other position and the same size.
    void swap();
    /// Leaves the camera running: it stays until the node is disposed.
    void stop() {}
    /// The camera's present picture at width x height, mirrored for the front camera; transparent
    /// black where there is no picture. The caller owns it.
    [[nodiscard]] base::Ref<display::BitmapData> snapshot();

    [[nodiscard]] bool hasCamera() const noexcept { return _camera.has_value(); }
    /// Whether the camera has delivered a picture since `start`.
    [[nodiscard]] bool hasPicture() const noexcept { return _shown != 0; }
    [[nodiscard]] const std::string& position() const noexcept { return _position; }
    [[nodiscard]] int width() const noexcept { return _width; }
    [[nodiscard]] int height() const noexcept { return _height; }
    /// Takes the camera's new picture; the frame loop's owner calls it once a frame.
    void refresh();

protected:
    void render() override;
    void createGpu() override;
    void disposeGpu() override;
    void createNative() override {}
    void disposeNative() override {}
    void onDispose() override;

private:
    /// The index of the camera to use, or none; sets `warn` as the scan finds a front camera.
    std::optional<std::size_t> choose(const std::string& position, bool& warn);
    void release();

    std::string _position = "front";
    int _width = 0;
    int _height = 0;
    std::optional<std::size_t> _camera;
    base::Ref<platform::CameraFeed> _feed;
    base::Ref<render::Texture> _texture;
    base::Ref<display::Image> _image;
    std::uint64_t _shown = 0;
    platform::Timers::Id _timer = 0;  // Takes the camera's pictures while it runs.
};

}  // namespace velbric::ui
