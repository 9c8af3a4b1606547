#pragma once

#include <cstdint>

#include "base/Ref.h"
#include "platform/VideoStream.h"
#include "velbric/core/Viewport.h"

namespace render {
class Image;
class Painter;
class Stage;
class YuvTexture;
}  // namespace render

namespace velbric::core {

/// The stage's video surface: a plane under the 3D view and the GPU layer that shows the pictures
/// of one video stream over its view port (the whole screen for a full-screen background video).
/// Wherever the GPU layer draws it covers the video; where the scene leaves the screen empty the
/// video shows through. The picture keeps its proportions, as large as the view port allows and
/// centred in it, so a video of the design stage's shape lies exactly under the letterboxed scene.
///
/// Owned by the game, which takes the stream's new picture every frame and draws the surface
/// first. A video that plays outside software mode attaches its stream while it is open.
class StageVideo {
public:
    StageVideo();
    ~StageVideo();
    StageVideo(const StageVideo&) = delete;
    StageVideo& operator=(const StageVideo&) = delete;

    /// Where the picture goes, in screen pixels.
    [[nodiscard]] const Viewport::Rect& viewPort() const noexcept { return _viewPort; }
    void setViewPort(const Viewport::Rect& viewPort);
    /// The size of the screen drawn into, in pixels (the GPU stage's).
    void setScreenSize(int width, int height);

    /// The stream shown, or none.
    [[nodiscard]] platform::VideoStream* stream() const noexcept { return _stream.get(); }
    /// Shows the pictures of `stream` from its first picture on; none empties the surface and
    /// releases its texture.
    void attachNetStream(base::Ref<platform::VideoStream> stream);

    /// Takes the stream's picture for the present time, when it is a new one. Until the first
    /// picture of a stream arrives, the surface shows nothing.
    void refresh();
    /// Whether a picture is shown.
    [[nodiscard]] bool showing() const noexcept;
    /// Draws the picture into the back buffer without clearing it; nothing when none is shown.
    void draw(render::Painter& painter);
    /// The stage that `draw` draws, when a picture is shown; none otherwise.
    [[nodiscard]] render::Stage* drawnStage() const noexcept;

private:
    void upload();
    void place();

    Viewport::Rect _viewPort;
    base::Ref<platform::VideoStream> _stream;
    base::Ref<render::Stage> _screen;  // Holds the one image, one unit a pixel.
    base::Ref<render::Image> _image;
    base::Ref<render::YuvTexture> _texture;
    std::uint64_t _shown = 0;  // Serial of the stream's picture on the texture.
};

}  // namespace velbric::core
