/*
 * Shows the pictures of one video stream through a single image on a private stage, scaled to fit
 * the view port. refresh() is the per-frame step: it lets upload() copy a picture with a new
 * serial into the texture, and makes the image visible once the texture has something to show. The
 * image's visibility is the shared state: attachNetStream() clears it, and drawnStage() and draw()
 * yield nothing while it is off.
 */
#include "velbric/core/StageVideo.h"

#include <algorithm>

#include "render/Mesh.h"
#include "render/Painter.h"
#include "render/Stage.h"
#include "render/YuvTexture.h"
#include "velbric/assets/Video.h"

namespace velbric::core {

StageVideo::StageVideo() : _screen(base::make<render::Stage>(1, 1)), _image(base::make<render::Image>())
{
    _image->setVisible(false);
    _image->setTouchable(false);
    _screen->addChild(base::Ref<render::DisplayObject>(_image));
}

StageVideo::~StageVideo()
{
    // Detaching disposes the texture while the image that uses it still exists. With no stream
    // attached the call returns at once, and no texture is left then either.
    attachNetStream(nullptr);
    _screen->dispose();
}

void StageVideo::setViewPort(const Viewport::Rect& viewPort)
{
    if (viewPort == _viewPort) {
        return;
    }
    _viewPort = viewPort;
    place();
}

void StageVideo::setScreenSize(int width, int height)
{
    _screen->setSize(width, height);
}

void StageVideo::attachNetStream(base::Ref<platform::VideoStream> stream)
{
    if (stream.get() == _stream.get()) {
        return;
    }
    _stream = std::move(stream);
    // Zero stands for no picture taken yet, so the first picture of the new stream is never
    // treated as following the old stream's last one.
    _shown = 0;
    if (_stream) {
        _stream->setPictureFormat(render::YuvTexture::pictureFormat());
    }
    // No picture of another stream stays on the surface while the new one starts.
    _image->setVisible(false);
    // A switch from one stream to another keeps the texture, which upload() reuses if the picture
    // size matches.
    if (!_stream && _texture) {
        _image->setTexture(nullptr);
        _texture->dispose();  // An empty surface holds no GPU memory.
        _texture = nullptr;
    }
    render::Painter::markChanged();
}

void StageVideo::refresh()
{
    if (_texture) {
        _texture->settle();
    }
    upload();
    // A picture sent on the upload worker shows from a later frame: until then, nothing does.
    if (!_image->visible() && _texture && _texture->showsPicture()) {
        _image->setVisible(true);
        // A view port set before the first texture existed could not be applied, because the scale
        // needs the picture's size.
        place();
    }
}

void StageVideo::upload()
{
    platform::VideoPicture* picture = _stream ? _stream->picture() : nullptr;
    if (picture == nullptr || picture->empty() || picture->width <= 0 || picture->height <= 0 ||
        _stream->pictureSerial() == _shown) {
        return;
    }
    // True only for the direct successor of the picture on the texture: after serial 7, 8 follows
    // but 9 does not, as one was skipped.
    bool follows = _shown != 0 && _stream->pictureSerial() == _shown + 1;
    _shown = _stream->pictureSerial();
    if (!_texture || _texture->nativeWidth() != picture->width || _texture->nativeHeight() != picture->height) {
        if (_texture) {
            _texture->dispose();
        }
        _texture = base::make<render::YuvTexture>(picture->width, picture->height);
        _image->setTexture(_texture);
        // A new texture holds no earlier picture to follow on from.
        follows = false;
    }
    assets::uploadPicture(*_texture, *picture, follows);  // Marks the frame as changed where it did.
}

bool StageVideo::showing() const noexcept
{
    return _image->visible();
}

void StageVideo::place()
{
    if (_texture) {
        const float pictureWidth = static_cast<float>(_texture->nativeWidth());
        const float pictureHeight = static_cast<float>(_texture->nativeHeight());
        // The smaller ratio fits both sides. A 640 x 480 picture in a 1920 x 1080 view port at 0,
        // 0 gets min(3, 2.25) = 2.25, so it is 1440 wide and starts at x = (1920 - 1440) / 2 =
        // 240, y = 0.
        const float scale = std::min(static_cast<float>(_viewPort.width) / pictureWidth,
                                     static_cast<float>(_viewPort.height) / pictureHeight);
        _image->setScaleX(scale);
        _image->setScaleY(scale);
        _image->setX(static_cast<float>(_viewPort.x) +
                     (static_cast<float>(_viewPort.width) - pictureWidth * scale) / 2);
        _image->setY(static_cast<float>(_viewPort.y) +
                     (static_cast<float>(_viewPort.height) - pictureHeight * scale) / 2);
    }
    render::Painter::markChanged();
}

render::Stage* StageVideo::drawnStage() const noexcept
{
    return showing() ? _screen.get() : nullptr;
}

void StageVideo::draw(render::Painter& painter)
{
    if (showing()) {
        painter.renderStage(*_screen, false);
    }
}

}  // namespace velbric::core
