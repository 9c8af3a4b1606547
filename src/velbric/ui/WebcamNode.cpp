/*
 * Runs a camera feed and shows it as a texture scaled to the requested size. start picks a camera,
 * opens its feed and sets a timer that calls refresh, which uploads new pictures; render only
 * attaches and scales the texture. release undoes all of this, and both start and disposal go
 * through it.
 */
#include "velbric/ui/WebcamNode.h"

#include <algorithm>

#include "base/Log.h"
#include "platform/Device.h"
#include "platform/Media.h"
#include "velbric/core/Capabilities.h"
#include "velbric/display/Sprite.h"
#include "velbric/extensions/fullscreen/HostAndroidUtils.h"
#include "velbric/extensions/fullscreen/data/HostAndroidUtilsUIFlags.h"
#include "velbric/tools/Alerts.h"
#include "velbric/tools/EngineTexts.h"

namespace velbric::ui {
namespace {

constexpr int kFps = 20;
constexpr int kNoFrontCameraAlert = 400;

}  // namespace

std::optional<std::size_t> WebcamNode::choose(const std::string& position, bool& warn)
{
    // A desktop's camera is permitted once it opens; phones ask their permission service at
    // start-up, and the simulated ones grant it.
    if (!platform::hasMedia()) {
        return std::nullopt;
    }
    const std::vector<platform::CameraInfo> cameras = platform::media().cameras().list();
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        if (cameras[i].position == "front") {
            warn = false;
        }
        // List order decides: the first camera that matches or has an unknown position wins, even
        // if an exact match follows.
        if (cameras[i].position == position || cameras[i].position == "unknown") {
            return i;
        }
    }
    return std::nullopt;
}

void WebcamNode::prepareCamera(const std::string& position)
{
    bool warn = false;
    _camera = choose(position, warn);
}

void WebcamNode::start(const std::string& position, int width, int height)
{
    bool warn = position == "front";
    // Releasing comes before choosing because it also resets _camera and _shown, and the old feed
    // must be closed before another is opened.
    release();
    _position = position;
    _width = width;
    _height = height;
    _camera = choose(position, warn);
    if (_camera) {
        // If open throws, the error is only logged and _feed stays null, which refresh and
        // snapshot both check.
        try {
            _feed = platform::media().cameras().open(*_camera, width, height, kFps);
            if (platform::hasDevice()) {
                _timer = platform::device().timers().every(1.0 / kFps, base::Task(this, [this] { refresh(); }));
            }
        } catch (const platform::MediaError& e) {
            base::log::warning(e.what());
        }
    }
    if (warn) {
        tools::Alerts::show({kNoFrontCameraAlert, "Warning!", tools::EngineTexts::noFrontalCamera(), "OK"},
                            base::Task(nullptr, [] {
                                if (core::Capabilities::aNDROID() &&
                                    extensions::fullscreen::HostAndroidUtils::isImmersiveFullScreenSupported()) {
                                    extensions::fullscreen::HostAndroidUtils::setUIVisibility(
                                        extensions::fullscreen::data::HostAndroidUtilsUIFlags::IMMERSIVE);
                                }
                            }));
        return;
    }
    repaint();
}

void WebcamNode::swap()
{
    start(_position == "front" ? "back" : "front", _width, _height);
}

void WebcamNode::refresh()
{
    const platform::Pixels* picture = _feed ? _feed->latest() : nullptr;
    // The serial tells pictures apart, so one that is already uploaded is not uploaded again when
    // refresh runs faster than the camera.
    if (picture == nullptr || _feed->serial() == _shown) {
        return;
    }
    _shown = _feed->serial();
    // A new texture is needed only for the first picture or a changed size. Only then is a repaint
    // requested, as render must hand the new texture to the image; later uploads go into the same
    // one.
    if (!_texture || _texture->base().nativeWidth() != picture->width ||
        _texture->base().nativeHeight() != picture->height) {
        _texture = render::Texture::empty(picture->width, picture->height);
        repaint();
    }
    _texture->base().upload(picture->rgba);
}

base::Ref<display::BitmapData> WebcamNode::snapshot()
{
    // At least one pixel each way keeps the divisions below from dividing by zero before start has
    // set a size.
    auto shot = base::make<display::BitmapData>(std::max(_width, 1), std::max(_height, 1), 0);
    const platform::Pixels* picture = _feed ? _feed->latest() : nullptr;
    if (picture == nullptr || picture->width <= 0 || picture->height <= 0) {
        return shot;
    }
    const bool mirror = _position == "front";
    std::vector<std::uint32_t>& out = shot->pixels();
    for (int y = 0; y < shot->height(); ++y) {
        const int sy = std::min(picture->height - 1, y * picture->height / shot->height());
        for (int x = 0; x < shot->width(); ++x) {
            // Nearest-pixel sampling, with the column flipped first for the front camera. For a
            // 640-wide picture and a 320-wide shot, x = 10 reads column 20, or, mirrored, dx = 309
            // and column 618.
            const int dx = mirror ? shot->width() - 1 - x : x;
            const int sx = std::min(picture->width - 1, dx * picture->width / shot->width());
            const std::uint8_t* p = picture->rgba.data() + (static_cast<std::size_t>(sy) * picture->width + sx) * 4;
            // RGBA bytes become one ARGB number: 11 22 33 FF in hex gives 0xFF112233.
            out[static_cast<std::size_t>(y) * shot->width() + x] =
                (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
        }
    }
    return shot;
}

void WebcamNode::createGpu()
{
    _image = base::make<display::Image>();
    getGpu()->addChild(_image);
}

void WebcamNode::disposeGpu()
{
    _image = nullptr;
}

void WebcamNode::render()
{
    if (!_image) {
        return;
    }
    _image->setTexture(_texture);
    // The size check guards the divisions. A 640-wide texture shown at width 320 gets scale 0.5.
    if (_texture && _texture->width() > 0 && _texture->height() > 0) {
        _image->setScaleX(static_cast<float>(_width) / _texture->width());
        _image->setScaleY(static_cast<float>(_height) / _texture->height());
    }
}

void WebcamNode::release()
{
    if (_timer != 0 && platform::hasDevice()) {
        platform::device().timers().cancel(_timer);
    }
    _timer = 0;
    if (_feed) {
        _feed->close();
        _feed = nullptr;
    }
    if (_texture) {
        _texture->dispose();
        _texture = nullptr;
    }
    // Zero means that no picture has been taken yet, so hasPicture is false until the next feed
    // delivers.
    _shown = 0;
    _camera.reset();
}

void WebcamNode::onDispose()
{
    release();
    Node::onDispose();
}

}  // namespace velbric::ui
