#include "velbric/core/Game.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <utility>

#include "base/Error.h"
#include "base/Log.h"
#include "base/Memory.h"
#include "platform/Device.h"
#include "render/FrameTrace.h"
#include "render/Painter.h"
#include "render/Stage.h"
#include "render/TouchProcessor.h"
#include "render/View3D.h"
#include "tween/Juggler.h"
#include "velbric/assets/PagesAhead.h"
#include "velbric/core/DebugScene.h"
#include "velbric/core/FrameStart.h"
#include "velbric/core/GpuWrapper.h"
#include "velbric/core/Scene.h"
#include "velbric/core/SceneData.h"
#include "velbric/core/StageVideo.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/display/Quad.h"
#include "velbric/extensions/fullscreen/HostAndroidUtils.h"
#include "velbric/io/Folders.h"
#include "velbric/math/MathUtil.h"
#include "velbric/media/MicRecorder.h"
#include "velbric/tools/Banner.h"

namespace velbric::core {
namespace {

/// Whether no two of `rects` share a pixel.
bool apart(std::span<const render::PixelRect> rects)
{
    for (std::size_t i = 0; i < rects.size(); ++i) {
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            if (rects[i].overlaps(rects[j])) {
                return false;
            }
        }
    }
    return true;
}

Game* gInstance = nullptr;
std::array<FrameService*, kServiceSlots> gServices{};

void each(ServiceSlot slot, const auto& fn)
{
    if (FrameService* s = gServices[static_cast<std::size_t>(slot)]) {
        fn(*s);
    }
}

/// Orders the offered locales by the device's languages and takes the best, else the default.
std::string matchLocale(const std::vector<std::string>& offered, std::string_view deviceLanguage)
{
    for (const std::string& locale : offered) {
        if (locale == deviceLanguage ||
            (deviceLanguage.size() > locale.size() && deviceLanguage.substr(0, locale.size()) == locale &&
             (deviceLanguage[locale.size()] == '-' || deviceLanguage[locale.size()] == '_'))) {
            return locale;
        }
    }
    return offered.empty() ? std::string() : offered.front();
}

}  // namespace

Game::Game() : _stageVideo(std::make_unique<StageVideo>())
{
    gInstance = this;
    _debugMode = 0;
}

Game::~Game()
{
    if (gInstance == this) {
        gInstance = nullptr;
    }
    releaseSceneTimers();  // The device may be gone by now: only its timers' address is compared.
}

void Game::releaseSceneTimers()
{
    if (_sceneTimers != nullptr && SceneData::timers() == _sceneTimers) {
        SceneData::setTimers(nullptr);
    }
    _sceneTimers = nullptr;
}

Game* Game::instance()
{
    return gInstance;
}

void Game::setService(ServiceSlot slot, FrameService* service)
{
    gServices[static_cast<std::size_t>(slot)] = service;
}

FrameService* Game::service(ServiceSlot slot)
{
    return gServices[static_cast<std::size_t>(slot)];
}

std::uint64_t Game::frame() const
{
    return FrameStart::framesDone();
}

const Viewport& Game::viewport() const
{
    if (!_viewport) {
        throw base::NullReference("Game.viewport()", "the game has not started");
    }
    return *_viewport;
}

double Game::nowMs() const
{
    return _device != nullptr ? _device->clock().now() * 1000.0 : 0.0;
}

bool Game::_init(const Viewport& viewport, platform::ContextProxy& proxy, GpuWrapper& gpu, render::Texture* splash,
                 const std::vector<std::string>& locales, std::unique_ptr<render::Painter> painter)
{
    _device = &gpu.runtime().device();
    _gpu = &gpu;
    math::MathUtil::setSource(&_device->random());  // Every random choice draws from the device.
    // Scene files come from the device's folders and load asynchronously on its timers.
    io::Folders::set(_device->storage().applicationFolder(), _device->storage().storageFolder());
    _sceneTimers = &_device->timers();
    SceneData::setTimers(_sceneTimers);
    try {
        initSteps(viewport, proxy, gpu, splash, locales, std::move(painter));
        return true;
    } catch (const std::exception& e) {
        base::log::error(std::string("Error initializing Game: ") + e.what());
    } catch (...) {
        base::log::error("Error initializing Game: unknown error");
    }
    _device->stop(1);
    return false;
}

bool Game::_init(const Viewport& viewport, platform::ContextProxy& proxy, GpuWrapper& gpu, render::Texture* splash,
                 const std::vector<std::string>& locales)
{
    return _init(viewport, proxy, gpu, splash, locales, nullptr);
}

void Game::initSteps(const Viewport& viewport, platform::ContextProxy& proxy, GpuWrapper& gpu, render::Texture* splash,
                     const std::vector<std::string>& locales, std::unique_ptr<render::Painter> painter)
{
    _banner = base::make<tools::Banner>();
    _speed = 1;
    _viewport = viewport;
    _locales = locales;
    _locale = matchLocale(_locales, _device->language());
    const Viewport::Rect& center = viewport.getBoundsCenter();
    Touch::setDesignMapping(static_cast<float>(center.x), static_cast<float>(center.y),
                            static_cast<float>(viewport.scale()));

    // The root of every render object below the game is the stage above it.
    _stage = base::make<render::Stage>(gpu.stageWidth(), gpu.stageHeight());
    _stage->addChild(base::Ref<render::DisplayObject>(this));
    _touches = std::make_unique<render::TouchProcessor>(*_stage);
    if (painter) {
        _painter = std::move(painter);
        _painter->makeCurrent();
    } else if (proxy.ready() && render::Painter::current() == nullptr) {
        _painter = std::make_unique<render::Painter>();
    }
    setBase(_stage.get());
    _gpu->game = this;

    _sceneLayerGpu = base::make<display::Sprite>();
    addChild(base::Ref<render::DisplayObject>(_sceneLayerGpu));
    _nativeOverlay = base::make<display::Sprite>();
    _nativeOverlay->setTouchable(false);
    _sceneLayerNative = base::make<display::Sprite>();
    _sceneLayerNative->setVisible(false);
    _sceneLayerNative->setTouchable(false);
    _nativeOverlay->addChild(base::Ref<render::DisplayObject>(_sceneLayerNative));
    // The native display list lies above the GPU layer and takes no touches.
    _stage->addChild(base::Ref<render::DisplayObject>(_nativeOverlay));
    for (display::Sprite* layer : {_sceneLayerGpu.get(), _sceneLayerNative.get()}) {
        layer->setScaleX(static_cast<float>(viewport.scale()));
        layer->setScaleY(static_cast<float>(viewport.scale()));
    }

    const auto band = [&](float x) {
        auto quad = base::make<display::Quad>(100.0f, static_cast<float>(viewport.height()), 0xFFFFFFu);
        quad->setTouchable(false);
        quad->setVisible(false);
        quad->setX(x);
        addChild(base::Ref<render::DisplayObject>(quad));
        return quad;
    };
    _band1 = band(0);
    _band2 = band(static_cast<float>(center.width));

    _stageVideo->setScreenSize(gpu.stageWidth(), gpu.stageHeight());
    _view3d = base::make<render::View3D>();
    _view3d->setBackgroundColor(0xFFFFFF);
    _view3d->setViewport({0, 0, static_cast<float>(viewport.width()), static_cast<float>(viewport.height())});
    _view3d->setDesignScale(static_cast<float>(viewport.scale()));
    proxy.configureBackBuffer(viewport.width(), viewport.height());
    proxy.setDrawsOnDemand(true);

    update2(0);
    _repaint(true);
    _time = 0;
    init(splash);
    _eventListener = gpu.runtime().events().add(
        base::Bound<void(const platform::Event&)>(this, [this](const platform::Event& e) { onEvent(e); }));
    _running = true;
    activate();
    _lastFrameTime = nowMs();
    _frameListener = proxy.frames().add(base::Bound<void()>(this, [this] { _frame(); }));
}

void Game::setScene(base::Ref<Scene> scene)
{
    if (scene.get() == _scene.get()) {
        return;
    }
    if (_scene) {
        onSceneLeaving(*_scene);
    }
    if (base::Ref<Scene> old = std::move(_scene)) {
        _sceneLayerGpu->removeChildren();
        if (old->_nativeContainer() != nullptr) {
            _sceneLayerNative->removeChildren();
        }
        _view3d->scene().removeChild(old->layer3d());
        old->setStage(nullptr);
        const int action = old->_onRemoveAction();
        if ((action & Scene::ONREMOVE_STOP) != 0) {
            for (ServiceSlot slot :
                 {ServiceSlot::Animations, ServiceSlot::Animators, ServiceSlot::Videos, ServiceSlot::Audio}) {
                each(slot, [](FrameService& s) { s.stopAll(); });
            }
            tween::killAll();
        }
        if ((action & Scene::ONREMOVE_DISPOSE) != 0) {
            tween::killAll();
            old->dispose();
            _sceneDisposed = true;
        }
    }
    if (scene) {
        setNativeRender(scene->_nativeRender());
        _scene = std::move(scene);
        Scene& next = *_scene;
        next._createGpu();
        if (_nativeRender) {
            next._createNative();
        }
        _sceneLayerGpu->addChild(base::Ref<render::DisplayObject>(next.getGpu()));
        for (display::Sprite* layer : {_sceneLayerGpu.get(), _sceneLayerNative.get()}) {
            layer->setX(0);
            layer->setY(0);
        }
        if (!next.fullWidth()) {
            const Viewport::Rect& c = viewport().getBoundsCenter();
            for (display::Sprite* layer : {_sceneLayerGpu.get(), _sceneLayerNative.get()}) {
                layer->setX(static_cast<float>(c.x));
                layer->setY(static_cast<float>(c.y));
            }
            const float bandWidth = _sceneLayerNative->x();
            if (bandWidth != 0) {
                _band1->readjustSize(bandWidth, static_cast<float>(viewport().height()));
                _band1->setPosition(0, 0);
                _band1->setVisible(true);
                _band2->readjustSize(bandWidth, static_cast<float>(viewport().height()));
                _band2->setPosition(static_cast<float>(c.width) + bandWidth, 0);
                _band2->setVisible(true);
            }
        } else {
            _band1->setVisible(false);
            _band2->setVisible(false);
        }
        _view3d->scene().addChild(base::ref(&next.layer3d()));
        if (_painter) {
            _view3d->sceneChanged(*_painter);
        }
        next.setStage(gpuStage());
        // The scene has taken the pages read ahead that it loads: one read for a screen that it
        // did not bring up (a loading screen's picture) would hold its pixels until the next.
        assets::forgetReadingsAhead();
    }
    resetTouchEvents();
    _skipNextFrame = true;
}

void Game::setNativeRender(bool native)
{
    if (native == _nativeRender) {
        return;
    }
    _nativeRender = native;
    _repaint(false);
    _skipNextFrame = true;
}

void Game::setScaleX(float scale)
{
    _sceneLayerGpu->setScaleX(scale);
    _sceneLayerNative->setScaleX(scale);
}

void Game::setScaleY(float scale)
{
    _sceneLayerGpu->setScaleY(scale);
    _sceneLayerNative->setScaleY(scale);
}

void Game::resetTouchEvents()
{
    TouchEvent::reset();
}

void Game::initBanner(bool advertisingEnabled)
{
    _banner->initBanner(advertisingEnabled);
}

int Game::enableDebug(unsigned debugMode, std::string_view version)
{
    if (_debugMode != 0) {
        return _debugMode;
    }
    if (!base::log::guarded("Game.enableDebug", [&] { DebugScene::instance().enable(debugMode, version); })) {
        return _debugMode;
    }
    _debugMode = static_cast<int>(debugMode);
    return _debugMode;
}

void Game::_update(double elapsed)
{
    const bool skip = std::exchange(_skipNextFrame, false);
    const double seconds = skip ? std::min(elapsed, 1.0 / platform::Device::kStepRate) : elapsed;
    const double step = seconds * _speed;
    _time += step;
    const FrameStart::Frame frame;
    if (_debugMode < 0) {
        return;  // The overlay halted the updates after an error.
    }
    try {
        update2(step);
        // Tweens run on the frame's real seconds: neither scaled by the speed nor skipped.
        tween::juggler().advance(elapsed);
        render::FrameTrace::mark(render::FrameTrace::Part::Tweens);
    } catch (const std::exception& e) {
        if (_debugMode != 0) {
            DebugScene::instance().error("Game.update", &e);
        }
        base::log::caught("Game.update", e);
    } catch (...) {
        base::log::caught("Game.update");
    }
}

void Game::update2(double step)
{
    using render::FrameTrace;
    each(ServiceSlot::Animations, [step](FrameService& s) { s.update(step); });
    FrameTrace::mark(FrameTrace::Part::Animations);
    each(ServiceSlot::Animators, [step](FrameService& s) { s.update(step); });
    FrameTrace::mark(FrameTrace::Part::Animators);
    each(ServiceSlot::Videos, [step](FrameService& s) { s.update(step); });
    FrameTrace::mark(FrameTrace::Part::Videos);
    if (_touches) {
        _touches->advance(step);
    }
    TouchEvent::releaseEndedOwner();
    FrameTrace::mark(FrameTrace::Part::Touches);
    if (base::Ref<Scene> scene = _scene) {
        scene->update(step);
    }
    update(step);
    FrameTrace::mark(FrameTrace::Part::Scene);
}

void Game::_repaint(bool render, bool layers)
{
    if (layers && _scene) {
        base::Ref<Scene> scene = _scene;
        scene->_repaint();
        _sceneLayerNative->removeChildren();
        _band1Native = nullptr;
        _band2Native = nullptr;
        if (display::Sprite* native = scene->_nativeContainer()) {
            const float bandWidth = std::trunc(_sceneLayerNative->x());
            if (bandWidth != 0) {
                // One plus the scale: wider than the margin needs, the overflow lies off screen.
                const float scale = 1 + static_cast<float>(viewport().scale());
                const auto band = [&](float x) {
                    auto quad =
                        base::make<display::Quad>(bandWidth, static_cast<float>(viewport().height()), 0xFFFFFFu);
                    quad->setScaleX(scale);
                    quad->setScaleY(scale);
                    quad->setX(x);
                    _sceneLayerNative->addChild(base::Ref<render::DisplayObject>(quad));
                    return quad;
                };
                _band1Native = band(-bandWidth * scale);
                _band2Native = band(static_cast<float>(viewport().originalWidth()));
            }
            _sceneLayerNative->addChild(base::Ref<render::DisplayObject>(native));
        }
    }
    // A hidden GPU surface is not drawn, but its tree is still hit-tested for touches.
    _gpuVisible = !_nativeRender;
    setAlpha(_gpuVisible ? 1.0f : 0.0f);
    if (_sceneLayerNative) {
        _sceneLayerNative->setVisible(_nativeRender);
    }
    if (layers) {
        // Asked for: draw now, whole, and show it with the next frame.
        _drawPending = true;
        if (_painter) {
            _painter->invalidateBackBuffer();
        }
    } else if (const bool exposed = _gpu != nullptr && _gpu->proxy().display().takeExposed();
               !_drawPending && !exposed && (!_painter || !_stage || !_painter->needsRedraw(*_stage)) &&
               (!_view3d || !_view3d->pictureOnItsWay())) {
        return;  // Nothing changed since the last frame drawn: it is not drawn again.
    } else {
        // A picture lost, or one drawn when asked for and not shown yet: this frame shows it whole.
        if ((exposed || _drawPending) && _painter) {
            _painter->invalidateBackBuffer();
        }
        _drawPending = false;
    }
    draw();
    if (render) {
        _skipNextFrame = true;
        draw();
    }
}

void Game::drawNow()
{
    _drawPending = false;
    if (_painter) {
        _painter->invalidateBackBuffer();  // Whatever the back buffer holds, it is drawn whole.
    }
    draw();
}

void Game::draw()
{
    if (!_painter || !_stage) {
        return;
    }
    // The proxy clears the shared context to its colour; the stage's video surface draws first,
    // then the 3D view with the blending of its own materials, and the 2D stage over both
    // without clearing. Only what changed since the last frame is drawn, rectangle by rectangle,
    // where the back buffer keeps the rest; the 3D view is planned as the box about its model, and
    // its target drawn before the frame's first rectangle.
    _painter->setBackBufferKept(_gpu != nullptr && _gpu->proxy().display().keepsBackBuffer());
    render::Stage* video = _stageVideo->drawnStage();
    std::array<render::Stage*, 2> layers{video, _stage.get()};
    const std::span<render::Stage* const> drawn =
        video != nullptr ? std::span<render::Stage* const>(layers) : std::span<render::Stage* const>(layers).last(1);
    _view3d->getReadyStep(*_painter);  // Before the plan: its first step draws the frame whole.
    _view3d->beginFrame(*_painter);    // The picture its drawer finished, and the next sent.
    const auto& rects = _painter->planFrame(drawn, _gpu != nullptr ? _gpu->proxy().color() : 0, _view3d->plan());
    struct Unclip {
        explicit Unclip(render::Painter& p) : painter(p) {}
        Unclip(const Unclip&) = delete;
        Unclip& operator=(const Unclip&) = delete;
        ~Unclip() { painter.clipFrame(nullptr); }  // Also when a draw throws.
        render::Painter& painter;
    } unclip(*_painter);
    if (!rects.empty()) {
        _view3d->prepare(*_painter);
    }
    // What lies under the 2D stage in each rectangle, then the stage: with the rectangles apart,
    // the same pixels, and the 3D view's picture is read before any of the stage's (a software
    // rasteriser hands on the frame drawn so far when a draw after others reads a picture that
    // another context drew). Rectangles that overlap are drawn whole one after the other.
    const auto under = [&](const render::PixelRect& rect) {
        _painter->clipFrame(&rect);
        if (_gpu != nullptr) {
            // The clear keeps to the rectangle, and is left out where the 3D view covers it: the
            // view is then the first draw there.
            _gpu->proxy().beginDraw(video != nullptr || !_view3d->covers(rect));
        }
        _stageVideo->draw(*_painter);
        _view3d->render(*_painter);
    };
    if (apart(rects)) {
        std::ranges::for_each(rects, under);
        for (const render::PixelRect& rect : rects) {
            _painter->clipFrame(&rect);
            _painter->renderStage(*_stage, false);
        }
    } else {
        for (const render::PixelRect& rect : rects) {
            under(rect);
            _painter->renderStage(*_stage, false);
        }
    }
    if (_gpu != nullptr) {
        // The window shows only what was drawn, where it can.
        _presented.clear();
        for (const render::PixelRect& rect : rects) {
            _presented.push_back({.x = rect.x, .y = rect.y, .width = rect.width, .height = rect.height});
        }
        _gpu->proxy().display().presentOnly(_presented);
    }
}

void Game::activate()
{
    _activated = true;
    if (_gpu != nullptr) {
        _gpu->start();
    }
    each(ServiceSlot::Videos, [](FrameService& s) { s.pauseForActivation(false); });
    each(ServiceSlot::Audio, [](FrameService& s) { s.pauseForActivation(false); });
    media::MicRecorder::pauseForActivation(false);
    if (_device != nullptr) {
        _device->timers().after(0.001, base::Task(this, [] { tween::resumeAll(); }));
    }
    onActivated();
    if (base::Ref<Scene> scene = _scene) {
        scene->onActivated();
    }
    _repaint(false);
    _skipNextFrame = true;
    if (_device != nullptr) {
        extensions::fullscreen::HostAndroidUtils::hideSystemBars(_device->manufacturer());
    }
}

void Game::deactivate()
{
    _activated = false;
    each(ServiceSlot::Videos, [](FrameService& s) { s.pauseForActivation(true); });
    each(ServiceSlot::Audio, [](FrameService& s) { s.pauseForActivation(true); });
    media::MicRecorder::pauseForActivation(true);  // The recordings played back, beside the sounds.
    tween::pauseAll();
    if (_gpu != nullptr) {
        _gpu->stop();
    }
    onDeactivated();
    if (base::Ref<Scene> scene = _scene) {
        scene->onDeactivated();
    }
}

void Game::onKey(platform::Key key)
{
    base::Ref<Scene> scene = _scene;
    if (!scene) {
        return;
    }
    if (key == platform::Key::Menu) {
        scene->onMenu();
    } else if (key == platform::Key::Back) {
        scene->onBack();
    }
}

void Game::onEvent(const platform::Event& event)
{
    if (!_running) {
        return;
    }
    if (const auto* touch = std::get_if<platform::TouchEvent>(&event)) {
        if (_touches) {
            _touches->enqueue(*touch);
        }
    } else if (const auto* scroll = std::get_if<platform::ScrollEvent>(&event)) {
        if (_activated && _stage) {
            const base::Ref<render::Stage> stage = _stage;
            base::log::guarded("Game.onScroll", [&] { deliverScroll(*stage, *scroll); });
        }
    } else if (const auto* key = std::get_if<platform::KeyEvent>(&event)) {
        base::log::guarded("Game.onKey", [&] { onKey(key->key); });
    } else if (const auto* activation = std::get_if<platform::ActivationEvent>(&event)) {
        if (activation->active && !_activated) {
            base::log::guarded("Game.onActivate", [&] { activate(); });
        } else if (!activation->active && _activated) {
            base::log::guarded("Game.onDeactivate", [&] { deactivate(); });
        }
    } else if (std::holds_alternative<platform::QuitEvent>(event)) {
        if (_activated) {
            base::log::guarded("Game.onDeactivate", [&] { deactivate(); });
        }
        // The device ends its run after this step.
    }
}

void Game::deliverScroll(render::Stage& stage, const platform::ScrollEvent& event)
{
    const render::DisplayObject* hit = stage.hitTest(stage.globalToLocal({event.x, event.y}));
    Node* first = nullptr;
    for (const render::DisplayObject* object = hit; object != nullptr && first == nullptr; object = object->parent()) {
        if (const auto* engine = dynamic_cast<const display::DisplayObjectBase*>(object)) {
            first = engine->node();
        }
    }
    base::Ref<Node> node(first);
    while (node && !node->disposed() && TouchEvent::touchableOnStage(node.get())) {
        if (node->onScroll(event.dx, event.dy)) {
            return;
        }
        node = base::Ref<Node>(node->parent());
    }
}

void Game::_frame()
{
    using render::FrameTrace;
    FrameTrace::begin();
    if (_running) {
        if (_activated) {
            const double now = nowMs();
            _update((now - _lastFrameTime) / 1000.0);
            base::log::guarded("Game.stageVideo", [&] { _stageVideo->refresh(); });
            FrameTrace::mark(FrameTrace::Part::StageVideo);
            if (_drawsFrames) {
                if (_painter) {
                    // Pictures of effects made ahead, a step a frame, before the frame draws.
                    base::log::guarded("Game.prepareAhead", [&] { _painter->prepareAhead(); });
                }
                base::log::guarded("Game.repaint", [&] { _repaint(false, false); });
            }
            _lastFrameTime = now;
        } else if (_drawsFrames) {
            base::log::guarded("Game.repaint", [&] { _repaint(false, false); });
        }
        FrameTrace::mark(FrameTrace::Part::Draw);
    }
    // Memory of what was released during the frame is freed now, between frames.
    base::ReleasePool::drain();
    if (std::exchange(_sceneDisposed, false)) {
        // The driver lets go of the last pictures the scene drew.
        if (_painter) {
            _painter->releaseFilterTextures();
            _painter->releaseTextureUnits();
        }
        _returnMemoryIn = kReturnMemoryFrames;
    }
    // A scene's pictures and sounds go back to the system, not to the allocator's free lists,
    // where they would stay resident until the next scene happened to reuse them; a few frames
    // later, in a frame of their own: in the frame that left the scene, which the next scene's
    // building or its loading screen's first picture shares, that took 3 to 4 ms.
    if (_returnMemoryIn > 0 && --_returnMemoryIn == 0) {
        if (_painter) {
            // What the next scene's entrance deleted since, still held by the driver's scenes.
            _painter->releaseDriverScenes();
        }
        base::returnFreedMemory();
    }
    FrameTrace::mark(FrameTrace::Part::Release);
}

void Game::onDispose()
{
    if (base::Ref<Scene> scene = std::move(_scene)) {
        scene->setStage(nullptr);
        scene->dispose();
    }
    _running = false;
    if (_device != nullptr) {
        math::MathUtil::setSource(nullptr);
    }
    releaseSceneTimers();
    _stageVideo->attachNetStream(nullptr);
    if (_gpu != nullptr) {
        _gpu->proxy().frames().remove(_frameListener);
        _gpu->proxy().setDrawsOnDemand(false);
        _gpu->runtime().events().remove(_eventListener);
    }
    base::Ref<Game> hold(this);
    display::Sprite::onDispose();
    // Break the hold between the stage and the game.
    _touches = nullptr;
    _painter = nullptr;
    if (base::Ref<render::Stage> stage = std::move(_stage)) {
        stage->dispose();
    }
}

}  // namespace velbric::core
