#include "kidora/LoadingScreen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "kidora/Kidora.h"
#include "kidora/KidoraScene.h"
#include "kidora/LoadingData.h"
#include "render/Stage.h"
#include "tween/Juggler.h"
#include "velbric/assets/Animation.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/display/Image.h"
#include "velbric/display/Sprite.h"
#include "velbric/io/Folders.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/ImageNode.h"

namespace kidora {
namespace {

/// A white rectangle of `width` x `height` pixels at the origin.
base::Ref<velbric::ui::ImageNode> whiteScreen(const velbric::core::Viewport& viewport)
{
    auto white = base::make<velbric::ui::ImageNode>(base::ref(&velbric::display::Image::pixelTexture()));
    white->setScaleX(static_cast<float>(viewport.width()));
    white->setScaleY(static_cast<float>(viewport.height()));
    return white;
}

}  // namespace

LoadingScreen::LoadingScreen(velbric::core::Game& game, base::Ref<velbric::assets::Animation> picture,
                             base::Task onDone)
    : _game(game), _onDone(std::move(onDone))
{
    _data = base::make<LoadingData>();
    // The dancing party's pictures (a whole page) only when there is no picture of the caller's,
    // read ahead where a menu could, and sent to the GPU on the upload worker (the first frame
    // waits for it there) while the rest of the screen is made.
    if (!picture) {
        _data->atlas_party()->prefetch();
    }
    _data->atlas_progress()->loadResources();
    _data->atlas_words()->loadResources();
    if (!picture) {
        _data->atlas_party()->loadResourcesAside();
    }
    build(std::move(picture));
}

void LoadingScreen::readAhead()
{
    std::error_code missing;
    if (!std::filesystem::is_regular_file(
            std::filesystem::path(velbric::io::Folders::application()) / LoadingData::SCENE_FILE, missing)) {
        return;
    }
    auto data = base::make<LoadingData>();
    data->atlas_party()->readAhead();
    data->dispose();
}

void LoadingScreen::build(base::Ref<velbric::assets::Animation> picture)
{
    const auto& viewport = _game.viewport();
    const auto& stage = viewport.getBoundsCenter();
    const auto scale = static_cast<float>(viewport.scale());
    _root = base::make<velbric::core::NodeGroup>();
    attach(*_root);

    // The ground: white over the whole screen, so that no band or scene shows beside the
    // picture at any window size, and the picture on the design stage.
    _ground = base::make<velbric::core::NodeGroup>();
    _ground->addNode(whiteScreen(viewport));
    auto design = base::make<velbric::core::NodeGroup>();
    design->setScale(scale);
    design->setPosition(static_cast<float>(stage.x), static_cast<float>(stage.y));
    _picture = std::move(picture);
    if (_picture) {
        // Read ahead where the caller could; its pixels go to the GPU on the upload worker while
        // the rest of the screen is made (its first frame waits for them).
        _picture->loadResourcesAside();
        auto image = base::make<velbric::ui::AnimationNode>(_picture);
        image->setPosition(static_cast<float>(_picture->pivotX()), static_cast<float>(_picture->pivotY()));
        design->addNode(image);
    } else {
        auto party = _data->layout_party();
        // The party's sky reaches every edge of the screen, grown from the stage's centre.
        const double screenWidth = viewport.width() / viewport.scale();
        const double screenHeight = viewport.height() / viewport.scale();
        const double grow = std::max(screenWidth / 1024, screenHeight / 768) * 1.002;
        if (const auto& sky = party->backdrop()) {
            sky->setScale(static_cast<float>(grow));
            sky->setPosition(static_cast<float>(-(1024 * grow - 1024) / 2),
                             static_cast<float>(-(768 * grow - 768) / 2));
        }
        for (const auto& dancer : {party->mippo(), party->bommi(), party->drakko()}) {
            if (dancer) {
                dancer->seekAndPlay(0, -1);
            }
        }
        design->addNode(party);
    }
    _ground->addNode(design);
    _root->addNode(_ground);

    // The word and the dots, on the design stage.
    auto progress = _data->layout_progress();
    progress->setScale(scale);
    progress->setPosition(static_cast<float>(stage.x), static_cast<float>(stage.y));
    _dots = {progress->dot1(), progress->dot2(), progress->dot3(), progress->dot4(), progress->dot5()};
    for (const auto& dot : _dots) {
        if (dot) {
            dot->setAlpha(0);
        }
    }
    _overlay = progress;
    _root->addNode(_overlay);
}

void LoadingScreen::attach(velbric::core::NodeGroup& group)
{
    // Above the scene layer and the bands: the game's root is the display framework's.
    group._createGpu();
    _game.addChild(base::Ref<render::DisplayObject>(group.getGpu()));
    group.setStage(_game.gpuStage());
}

void LoadingScreen::start(velbric::core::SceneData& data, bool useFadeIn,
                          const std::vector<velbric::core::SceneData::AssetRef>* assets, bool ignore)
{
    _loading = base::Weak<velbric::core::SceneData>(&data);
    _hasAssets = assets != nullptr;
    if (assets != nullptr) {
        _assets = *assets;
    }
    _ignore = ignore;
    const auto load = [this] {
        _stage = Stage::Loading;
        if (velbric::core::SceneData* d = _loading.peek()) {
            d->loadResourcesAsynchronously(_hasAssets ? &_assets : nullptr, _ignore);
        }
    };
    if (!useFadeIn) {
        load();
        return;
    }
    _overlay->setAlpha(0);
    auto& fade = _overlay->animator();
    fade.alpha().addKeyframe(kFadeInTime, 1);
    fade.addFinishScript(this, load);
    fade.play();
}

int LoadingScreen::litDots() const
{
    return static_cast<int>(
        std::count_if(_dots.begin(), _dots.end(), [](const auto& d) { return d && d->alpha() >= 1; }));
}

void LoadingScreen::onSceneEvent(const velbric::core::SceneDataEvent& event)
{
    if (event.type() == velbric::core::SceneDataEvent::PROGRESS) {
        progress(event.progress());
    } else if (event.type() == velbric::core::SceneDataEvent::FINISH) {
        finish();
    }
}

void LoadingScreen::progress(double fraction)
{
    // Dot k lights once k fifths of the assets have started; none goes out again.
    const int lit = std::clamp(static_cast<int>(std::floor(kDots * fraction + 1e-9)), 0, kDots);
    for (int k = 0; k < lit; ++k) {
        if (const auto& dot = _dots[static_cast<std::size_t>(k)]) {
            dot->setAlpha(1);
        }
    }
}

void LoadingScreen::finish()
{
    if (_stage != Stage::Loading && _stage != Stage::FadingIn) {
        return;
    }
    _stage = Stage::Whitening;
    _white = whiteScreen(_game.viewport());
    _white->setAlpha(0);
    _white->setTouchListener(this);
    _root->addNode(_white);
    // The screen's fades are its own, above the scene: they last through a scene's stopping all
    // of its tweens.
    tween::to(_overlay, kWhiteTime, {.alpha = 0}).lasting().onComplete(this, [this] { removePreloader(); });
    tween::to(_white, kWhiteTime, {.alpha = 1}).lasting();
}

void LoadingScreen::removePreloader()
{
    _stage = Stage::Clearing;
    for (auto* part : {&_ground, &_overlay}) {
        if (base::Ref<velbric::core::NodeGroup> group = std::move(*part)) {
            group->removeFromParent(true);
        }
    }
    _dots = {};
    if (const std::string unread = unreadPictures(); !unread.empty()) {
        // Without its pictures the scene could show nothing and take no touch: the child goes
        // back to the catalogue, which says that the unit has to be downloaded again.
        leaveForCatalogue(std::string(_game.scene() != nullptr ? _game.scene()->className() : "A scene") +
                          " cannot be shown: its pictures could not be read - " + unread);
        return;
    }
    // The scene builds itself on a white screen, then comes out of it. A scene that leaves from
    // there takes this screen along (the application disposes it), so it is held to the end.
    base::Ref<LoadingScreen> hold(this);
    if (auto* scene = dynamic_cast<KidoraScene*>(_game.scene())) {
        scene->onLoadComplete();
    }
    if (!_white) {
        return;  // The scene's own completion ended the run (or disposed this screen).
    }
    tween::killTweensOf(_white);
    _white->setAlpha(1);
    _game.skipNextFrame();
    tween::to(_white, kWhiteTime, {.alpha = 0}).lasting().onComplete(this, [this] {
        _stage = Stage::Done;
        base::Task done = std::move(_onDone);
        dispose();
        done();
    });
}

void LoadingScreen::onTouchEvent(velbric::core::TouchEvent& event)
{
    // The scene under the clearing white is already built and shows its corner buttons from the
    // first frame: a tap on one of them does what the button does, so that none is lost to the
    // white. Anything else under the white waits until it has gone.
    const velbric::core::Touch& touch = event.touch();
    if (touch.isBegan()) {
        _pressed = _stage == Stage::Clearing ? cornerButtonUnder(touch) : nullptr;
    }
    if (base::Ref<velbric::ui::Button> button = _pressed.lock()) {
        if (touch.isEnded()) {
            _pressed = nullptr;
        }
        button->onTouchEvent(event);
    }
}

velbric::ui::Button* LoadingScreen::cornerButtonUnder(const velbric::core::Touch& touch) const
{
    static constexpr std::array<std::string_view, 5> kCorner{"common_home", "common_back", "common_help", "common_skip",
                                                             "common_return"};
    velbric::core::Scene* scene = _game.scene();
    if (scene == nullptr || !scene->onStage() || scene->getGpu() == nullptr) {
        return nullptr;
    }
    for (velbric::core::Node* node = scene->hitTest(touch.getLocation(*scene)); node != nullptr && node != scene;
         node = node->parent()) {
        if (auto* button = dynamic_cast<velbric::ui::Button*>(node)) {
            const bool corner = std::ranges::find(kCorner, button->tag()) != kCorner.end();
            return corner && button->enabled() ? button : nullptr;
        }
    }
    return nullptr;
}

std::string LoadingScreen::unreadPictures() const
{
    std::string unread;
    const velbric::core::SceneData* data = _loading.peek();
    if (data == nullptr) {
        return unread;
    }
    for (const auto& atlas : data->getAtlases()) {
        const bool listed =
            std::any_of(_assets.begin(), _assets.end(), [&](const auto& a) { return a.get() == atlas.get(); });
        const bool loaded = !_hasAssets || listed != _ignore;
        if (loaded && !atlas->loaded()) {
            unread += (unread.empty() ? "" : ", ") + atlas->file();
        }
    }
    return unread;
}

void LoadingScreen::leaveForCatalogue(const std::string& why)
{
    if (_white) {
        tween::killTweensOf(_white);
    }
    _stage = Stage::Done;
    base::Task done = std::move(_onDone);
    dispose();
    done();
    if (Kidora* kidora = Kidora::instance()) {
        kidora->leaveForCatalogue(why);
    }
}

void LoadingScreen::onDispose()
{
    if (_white) {
        tween::killTweensOf(_white);
    }
    if (_overlay) {
        tween::killTweensOf(_overlay);
    }
    if (base::Ref<velbric::core::NodeGroup> root = std::move(_root)) {
        if (root->getGpu() != nullptr) {
            _game.removeChild(*root->getGpu());
        }
        root->setStage(nullptr);
        root->dispose();
    }
    _ground = nullptr;
    _picture = nullptr;
    _overlay = nullptr;
    _white = nullptr;
    _dots = {};
    if (_data) {
        _data->dispose();
        _data = nullptr;
    }
    base::Object::onDispose();
}

}  // namespace kidora
