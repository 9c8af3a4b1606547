/*
 * Takes a still from the camera into the current Sense's page and shows that page's photo in a
 * frame. A press runs through the spoken line, countDown() and the camera's callback, with _busy
 * set from start to end so that a second press is ignored. showPhoto() rebuilds the frame from the
 * page each time, which makes it the common way back after a shot, a cancelled shot or a change of
 * page. setup() has to run before the section is used, because it makes _lines and _camera.
 */
#include "units/shared/notebook/TakePhoto.h"

#include <algorithm>

#include "render/Texture.h"
#include "units/shared/UnitScene.h"
#include "units/shared/VideoScreen.h"
#include "units/shared/notebook/Sense.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioType.h"
#include "velbric/core/Capabilities.h"
#include "velbric/display/BitmapData.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/ImageNode.h"
#include "velbric/ui/WebcamNode.h"

namespace units::shared::notebook {

namespace {

/// The camera's picture, pixels; shown (and kept) at the frame's size.
constexpr int kCameraWidth = 480;
constexpr int kCameraHeight = 360;

}  // namespace

void TakePhoto::setup(SectionHost& host, Setup setup)
{
    _host = &host;
    _setup = std::move(setup);
    auto camera = byId<NodeGroup>("camera");
    _container = camera ? camera->byId<NodeGroup>("container_camera") : nullptr;
    // The first child is taken as the empty picture, here at setup, before showPhoto() adds photos
    // to the same container.
    _empty = _container && _container->nodeCount() > 0 ? base::ref(&_container->getNodeAt(0)) : nullptr;
    _button = byId<velbric::ui::Button>("btn_camera", true);
    if (_button) {
        _button->setActionListener(this);
    }
    _lines = base::make<game::LineEnds>();
    _camera = std::make_unique<CameraCountdown>(this);
}

void TakePhoto::setSense(Sense* sense)
{
    // cancel() can put the photo back through showPhoto(), so the photo is removed after it, and
    // _sense is cleared last because showPhoto() reads the page.
    if (sense == nullptr) {
        cancel();
        if (_photo) {
            _photo->removeFromParent(true);
            _photo = nullptr;
        }
    }
    _sense = sense;
}

void TakePhoto::iniciaSeccion()
{
    _used = false;
    showPhoto();
}

bool TakePhoto::getComplete() const
{
    return _sense != nullptr && _sense->page().photo() != nullptr;
}

void TakePhoto::showPhoto()
{
    if (_photo) {
        _photo->removeFromParent(true);
        _photo = nullptr;
    }
    const bool has = getComplete();
    if (_empty) {
        _empty->setVisible(!has);
    }
    if (!has || !_container) {
        return;
    }
    const auto& still = _sense->page().photo();
    _photo = base::make<velbric::ui::ImageNode>(stillTexture(*still));
    // The smaller ratio fits the whole still inside the frame. With a 280 by 210 frame, a 480 by
    // 480 still gets min(0.583, 0.4375) = 0.4375, becomes 210 by 210 and is placed at -105, -105,
    // centred on the origin.
    const float scale = std::min(_setup.width / static_cast<float>(still->width()),
                                 _setup.height / static_cast<float>(still->height()));
    _photo->setScale(scale);
    _photo->setPosition(-static_cast<float>(still->width()) * scale / 2,
                        -static_cast<float>(still->height()) * scale / 2);
    _container->addNode(_photo);
}

void TakePhoto::onActionEvent(const velbric::ui::ActionEvent& event)
{
    if (_button && event.button() == _button.get()) {
        press();
    }
}

void TakePhoto::press()
{
    if (_host == nullptr || _sense == nullptr || _busy) {
        return;
    }
    _host->sectionPressed(Section::Photo);
    shared::stopMedia(shared::media::kVoices);
    if (_host->helpShown()) {
        _helpPlaying = true;
        _lines->play(_setup.help, [this] {
            _helpPlaying = false;
            _host->sectionHelpEnded(Section::Photo);
        });
        return;
    }
    setBusy(true);
    // The live picture takes the frame while the child gets ready. A device without a camera
    // gets the friendly blank still, without the engine's warning over the book.
    if (_container && velbric::core::Capabilities::camera()) {
        // Only the width sets the scale; it also fits the height while the frame is 4:3 like the
        // camera: 280 / 480 = 0.583, and 360 * 0.583 = 210.
        const float scale = _setup.width / static_cast<float>(kCameraWidth);
        _camera->showPreview(*_container, _container->nodeCount(),
                             {.x = -_setup.width / 2,
                              .y = -_setup.height / 2,
                              .width = kCameraWidth,
                              .height = kCameraHeight,
                              .scale = scale});
    }
    if (_photo) {
        _photo->setVisible(false);
    }
    if (_empty) {
        _empty->setVisible(false);
    }
    _lines->play(_setup.getReady, [this] { countDown(); });
}

void TakePhoto::countDown()
{
    // A shot cancelled during the spoken line has cleared _busy, so no countdown starts for it.
    if (!_busy) {
        return;
    }
    if (!_setup.numbers) {
        return;
    }
    _setup.numbers->setVisible(true);
    if (_setup.countdown) {
        _setup.countdown->play();
    }
    _camera->start(*_setup.numbers, [this](base::Ref<velbric::display::BitmapData> still) {
        if (_setup.shutter) {
            _setup.shutter->play();
        }
        // The live picture leaves the frame before showPhoto() fills it again.
        if (auto* preview = _camera->preview()) {
            preview->removeFromParent(true);
        }
        // Without a still the page keeps its earlier photo, which showPhoto() then brings back,
        // and _used stays as it was.
        if (_sense != nullptr && still) {
            _sense->page().setPhoto(std::move(still));
            _used = true;
        }
        showPhoto();
        setBusy(false);
        shared::skipNextFrame();
    });
}

void TakePhoto::cancel()
{
    // _camera is made last in setup(), so when it exists _lines does too; after onDispose() both
    // are gone and this returns early.
    if (!_camera) {
        return;
    }
    // The pending line is forgotten first, so that its end cannot call countDown() for the
    // cancelled shot.
    _lines->forgetAll();
    _camera->cancel();
    if (auto* preview = _camera->preview()) {
        preview->removeFromParent(true);
    }
    if (_setup.numbers) {
        _setup.numbers->setVisible(false);
    }
    // The frame is restored only when a shot was under way, since press() had hidden the photo and
    // the empty picture.
    if (_busy) {
        showPhoto();
        setBusy(false);
    }
}

// Unlike the recording section's setBusy(), this reports to the host on each call, even if the
// value stays the same.
void TakePhoto::setBusy(bool busy)
{
    _busy = busy;
    if (_host != nullptr) {
        _host->sectionBusy(Section::Photo, busy);
    }
}

void TakePhoto::onDispose()
{
    if (_camera) {
        _camera->cancel();
        _camera.reset();
    }
    if (_lines) {
        _lines->dispose();
        _lines = nullptr;
    }
    _host = nullptr;
    NodeGroup::onDispose();
}

}  // namespace units::shared::notebook
