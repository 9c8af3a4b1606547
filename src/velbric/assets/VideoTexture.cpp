#include "velbric/assets/VideoTexture.h"

#include <algorithm>
#include <utility>

#include "platform/Device.h"
#include "render/YuvTexture.h"
#include "velbric/core/Capabilities.h"
#include "velbric/core/Node.h"

namespace velbric::assets {
namespace {

constexpr double kSettle = 0.2;
constexpr double kRestartAfter = 0.5;  // A phone's picture that has not come by then restarts the video.
constexpr double kAndroidReady = 0.1;  // Android shows the container this long after the first picture.
constexpr double kReshowAfter = 0.5;   // After activation, the stale picture stays hidden this long.

}  // namespace

VideoTexture::VideoTexture(std::string id, std::string tag, VideoLocales locales, std::string locale)
    : Video(std::move(id), std::move(tag), std::move(locales), std::move(locale))
{
    if (core::Capabilities::dESkTOP()) {
        setSoftware(true);
    }
}

void VideoTexture::playSection(std::optional<std::string> section, std::int32_t loops)
{
    if (core::Capabilities::dESkTOP()) {
        makeTextures();
    } else {
        _lastSection = section;
        _lastLoops = static_cast<std::uint32_t>(loops);
    }
    Video::playSection(std::move(section), loops);
}

void VideoTexture::makeTextures()
{
    if (_texture) {
        return;
    }
    const int w = std::max(width(), 1);
    const int h = std::max(height(), 1);
    // Of the scene file's size, not rounded up to powers of two: a 1024 x 768 film's two textures
    // (drawn and filled) held 8 MiB where the picture needs 6.
    _texture = base::make<render::YuvTexture>(w, h);
    _subtexture = render::Texture::fromTexture(_texture, {0, 0, static_cast<float>(w), static_cast<float>(h)});
    _textureReady = true;
}

void VideoTexture::_attachNetStream(platform::VideoStream& stream)
{
    stream.setPictureFormat(render::YuvTexture::pictureFormat());
    if (core::Capabilities::dESkTOP()) {
        Video::_attachNetStream(stream);
    }
    // On phones and tablets the stream feeds the texture directly: no surface, no native object.
}

void VideoTexture::_deattachNetStream()
{
    if (core::Capabilities::dESkTOP()) {
        Video::_deattachNetStream();
        return;
    }
    disposeTextures();
}

void VideoTexture::assignContainer(core::Node* node, TextureHolder* holder)
{
    _container = node;
    _holder = holder;
    if (node != nullptr) {
        node->setVisible(false);
        if (core::Capabilities::dESkTOP()) {
            onTextureReady();
        }
    }
}

void VideoTexture::onTextureReady()
{
    if (core::Capabilities::aNDROID() && !_textureReady && platform::hasDevice()) {
        _textureReady = true;  // The playback counts it ready; the container shows a moment later.
        platform::device().timers().after(kAndroidReady, base::Task(this, [this] { showContainer(); }));
        return;
    }
    showContainer();
    _textureReady = true;
}

bool VideoTexture::pictureReady() const
{
    return _texture && static_cast<render::YuvTexture&>(_texture->base()).showsPicture();
}

void VideoTexture::showContainer()
{
    core::Node* node = _container.peek();
    if (node != nullptr && !node->visible() && _texture) {
        // Until its first picture stands in the texture (it may be on the upload worker), the
        // texture has nothing to show.
        _showOnPicture = !pictureReady();
        if (_showOnPicture) {
            return;
        }
        if (_holder != nullptr) {
            _holder->setTexture(nullptr);  // So that the node draws the new texture.
            _holder->setTexture(core::Capabilities::dESkTOP() ? _subtexture : _texture);
        }
        node->setVisible(true);
    }
}

void VideoTexture::upload()
{
    platform::VideoStream* s = stream();
    platform::VideoPicture* picture = s != nullptr ? s->picture() : nullptr;
    if (picture == nullptr || picture->empty() || s->pictureSerial() == _uploaded) {
        return;
    }
    const render::Texture* before = _texture.get();
    if (std::exchange(_switched, false) && _texture) {
        fitTextures(*picture);
    }
    const bool first = !_texture;
    const bool follows = !first && _uploaded != 0 && s->pictureSerial() == _uploaded + 1;
    _uploaded = s->pictureSerial();
    if (first) {
        _texture = base::make<render::YuvTexture>(picture->width, picture->height);
    }
    // On a desktop the picture goes into the top-left corner of the texture of the scene file's size.
    uploadPicture(static_cast<render::YuvTexture&>(_texture->base()), *picture, follows);
    if (!first && _texture.get() != before) {
        // A texture of another size replaced the one on screen: it shows this picture at once
        // (a rare wait for the upload worker, when a film changes its language).
        static_cast<render::YuvTexture&>(_texture->base()).settleAll();
    }
    if (first) {
        onTextureReady();
    }
    if (_showOnPicture && pictureReady()) {
        showContainer();
    }
}

void VideoTexture::onFileSwitched()
{
    // The texture keeps the last picture of the file before, on screen, until the first of this
    // one replaces it whole.
    _uploaded = 0;
    _switched = true;
}

void VideoTexture::fitTextures(const platform::VideoPicture& picture)
{
    // On a desktop the picture goes into a corner of the size the scene file gives; on phones
    // and tablets the texture is the picture's own size.
    const bool desktop = core::Capabilities::dESkTOP();
    const render::Texture& shown = desktop ? *_subtexture : *_texture;
    const int w = desktop ? std::max(width(), 1) : picture.width;
    const int h = desktop ? std::max(height(), 1) : picture.height;
    if (static_cast<int>(shown.width()) == w && static_cast<int>(shown.height()) == h) {
        return;
    }
    const base::Ref<render::Texture> texture = std::exchange(_texture, nullptr);
    const base::Ref<render::Texture> subtexture = std::exchange(_subtexture, nullptr);
    if (desktop) {
        makeTextures();
    } else {
        _texture = base::make<render::YuvTexture>(w, h);
    }
    if (_holder != nullptr && _container.peek() != nullptr) {
        _holder->setTexture(desktop ? _subtexture : _texture);
    }
    if (subtexture) {
        subtexture->dispose();
    }
    texture->dispose();
}

void VideoTexture::update(double elapsed)
{
    if (_texture) {
        static_cast<render::YuvTexture&>(_texture->base()).settle();
        if (_showOnPicture && pictureReady()) {
            showContainer();
        }
    }
    if (core::Capabilities::dESkTOP() || blind()) {
        Video::update(elapsed);
        if (_texture && playing()) {
            upload();
        }
        return;
    }
    _seekingTime += elapsed;
    upload();
    if (!_playing || _paused || _seeking || _seekingTime < kSettle - 1e-9) {
        return;
    }
    if (_textureReady) {
        checkProgress();
    } else if (_seekingTime > kRestartAfter) {
        const std::optional<std::string> section = _lastSection;
        const auto loops = static_cast<std::int32_t>(_lastLoops);
        stop(true);
        playSection(section, loops);
    }
}

void VideoTexture::_stop(bool finish, bool deattach)
{
    Video::_stop(finish, deattach);
    if (deattach && _texture) {
        disposeTextures();
    }
}

void VideoTexture::disposeTextures()
{
    if (_subtexture) {
        _subtexture->dispose();
        _subtexture = nullptr;
    }
    if (_texture) {
        _texture->dispose();
        _texture = nullptr;
    }
    _textureReady = false;
    _showOnPicture = false;
    _uploaded = 0;
}

void VideoTexture::onResumedFromActivation()
{
    core::Node* node = _container.peek();
    if (node == nullptr) {
        return;
    }
    node->setVisible(false);
    if (_reshow) {
        _reshow->stop(true);
    }
    auto reshow = base::make<animator::Animator>();
    reshow->addScript(kReshowAfter, this, [this] {
        if (core::Node* n = _container.peek()) {
            n->setVisible(true);
        }
    });
    reshow->play();
    _reshow = reshow;
}

}  // namespace velbric::assets
