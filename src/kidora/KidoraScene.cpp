#include "kidora/KidoraScene.h"

#include <cmath>
#include <string>

#include "base/Log.h"
#include "kidora/Kidora.h"
#include "kidora/LoadingScreen.h"
#include "velbric/Debug.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/SceneData.h"
#include "velbric/display/BitmapData.h"
#include "velbric/display/Image.h"
#include "velbric/display/Sprite.h"
#include "velbric/ui/ImageNode.h"

namespace kidora {

KidoraScene::KidoraScene(base::Ref<velbric::core::SceneData> sceneData, bool nativeRender, int onRemoveAction)
    : Scene(base::Ref<base::Object>(std::move(sceneData)), nativeRender, onRemoveAction)
{
    setTouchable(false);
}

bool KidoraScene::isLocaleEnglish() const
{
    const velbric::core::Game* g = game();
    return g != nullptr && g->locale() == "en";
}

bool KidoraScene::isLocaleSpanish() const
{
    const velbric::core::Game* g = game();
    return g != nullptr && g->locale() == "es";
}

velbric::ui::ImageNode& KidoraScene::addFadeImage()
{
    if (!_fadeImage) {
        const velbric::core::Game* g = game();
        if (g != nullptr && g->nativeRender()) {
            // The native path draws its own bands: the design stage is enough there.
            auto white = base::make<velbric::display::BitmapData>(1024, 768, 0xFFFFFFFFu);
            _fadeImage = base::make<velbric::ui::ImageNode>(nullptr, std::move(white));
        } else {
            _fadeImage = base::make<velbric::ui::ImageNode>(base::ref(&velbric::display::Image::pixelTexture()));
        }
        _fadeImage->setTouchable(false);
        placeFadeImage();
        addNode(_fadeImage);
    }
    return *_fadeImage;
}

void KidoraScene::placeFadeImage()
{
    const velbric::core::Game* g = game();
    if (!_fadeImage || g == nullptr || _fadeImage->bitmapData()) {
        return;
    }
    // The scene lies in a layer scaled to design units and moved to where the game placed it
    // (letterboxed, or from the screen's left edge): the cover is given in that space, from the
    // screen's corner to its opposite one, so no pixel of the screen stays uncovered.
    const auto& viewport = g->viewport();
    const double scale = viewport.scale();
    const bool current = g->scene() == this;
    const double left = current ? static_cast<double>(g->sceneLayerGpu().x()) : viewport.getBoundsCenter().x;
    const double top = current ? static_cast<double>(g->sceneLayerGpu().y()) : viewport.getBoundsCenter().y;
    // One design unit of margin on every side absorbs the rounding of the layer's offset.
    _fadeImage->setPosition(static_cast<float>(-left / scale - 1), static_cast<float>(-top / scale - 1));
    _fadeImage->setScaleX(static_cast<float>(std::ceil(viewport.width() / scale) + 2));
    _fadeImage->setScaleY(static_cast<float>(std::ceil(viewport.height() / scale) + 2));
}

void KidoraScene::removeFadeImage()
{
    if (base::Ref<velbric::ui::ImageNode> image = std::move(_fadeImage)) {
        image->removeFromParent(true);
    }
}

void KidoraScene::onAddedToStage()
{
    if (_handingOver) {
        // An arrival now would put its fade in place of the leaving one and drop the switch with
        // it: the scene would stay, marked as leaving, for good.
        return;
    }
    velbric::ui::ImageNode& image = addFadeImage();
    placeFadeImage();
    image.toFront();
    auto& fade = image.animator();
    fade.stop(true);
    fade.fadeOut(0, FADE_TIME);
    fade.addFinishScript(this, [this] { arrived(); });
    fade.play();
    setVisible(true);
    if (velbric::core::Game* g = game()) {
        g->skipNextFrame();
    }
}

void KidoraScene::arrived()
{
    removeFadeImage();
    // The loading screen's white, clearing over the scene after its load, takes every touch: what
    // the scene shows for the child to tap comes when it has gone, so that no tap is lost to it.
    if (Kidora* kidora = Kidora::instance(); kidora != nullptr && kidora->loadingScreen() != nullptr &&
                                             kidora->loadingScreen()->stage() == LoadingScreen::Stage::Clearing) {
        kidora->afterLoading(base::Task(this, [this] { start(); }));
        return;
    }
    start();
}

void KidoraScene::start()
{
    setTouchable(true);
    if (velbric::core::Game* g = game()) {
        g->repaint();
    }
    onFadedIn();
    if (velbric::core::Game* g = game()) {
        g->skipNextFrame();
    }
}

void KidoraScene::switchTo(const base::Ref<KidoraScene>& next)
{
    _handingOver = false;  // A scene that lives on may come on stage again, and leave again.
    removeFadeImage();
    velbric::core::Game* g = game();
    if (g == nullptr) {
        return;
    }
    const std::string name(next ? next->className() : std::string_view());
    try {
        g->setScene(next);  // This scene may be disposed from here on.
    } catch (const std::exception& e) {
        // A scene that cannot start (a file of its unit lost or cut short) would stand on the
        // screen showing nothing and taking no touch.
        base::log::caught("KidoraScene.switchTo", e);
        if (Kidora* kidora = Kidora::instance(); kidora != nullptr && kidora->hasInstaller()) {
            kidora->leaveForCatalogue(name + " could not start");
        }
    }
}

bool KidoraScene::fadeRunning() const
{
    return _fadeImage && _fadeImage->hasAnimator() && _fadeImage->animator().playing();
}

bool KidoraScene::arrivalUnshown() const
{
    return fadeRunning() && !_handingOver && _fadeImage->animator().time() <= 0;
}

bool KidoraScene::mayHandOver() const
{
    return !fadeRunning() || arrivalUnshown();
}

void KidoraScene::gotoScene(base::Ref<KidoraScene> next)
{
    setTouchable(false);
    if (!mayHandOver()) {
        velbric::Debug::warning(std::string(className()) + ".gotoScene(): multiple gotoScene!!!");
        // Never shown: its scene data and nodes are released now rather than with the pool.
        if (next && next.get() != this) {
            next->dispose();
        }
        return;
    }
    // A cover still whole (an arrival that has not begun to clear, or one held before it) has let
    // nothing show: the leave takes the arrival's place (its end, and the touches it would give,
    // never come) and the white simply stays.
    const bool white = _fadeImage && _fadeImage->alpha() >= 1;
    velbric::ui::ImageNode& image = addFadeImage();
    auto& fade = image.animator();
    _handingOver = true;
    placeFadeImage();
    image.toFront();
    fade.stop(true);
    if (white) {
        image.setAlpha(1);
    } else {
        fade.fadeIn(0, FADE_TIME);
    }
    fade.addScript(REPAINT_TIME, this, [this] {
        if (velbric::core::Game* g = game()) {
            g->repaint();
        }
    });
    // The script's own closure goes with the cover: it hands its target on by value.
    fade.addScript(SWITCH_TIME, this, [this, next = std::move(next)] { switchTo(next); });
    fade.play();
    if (velbric::core::Game* g = game()) {
        g->skipNextFrame();
    }
}

}  // namespace kidora
