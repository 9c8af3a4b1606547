#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "platform/Runtime.h"
#include "velbric/core/FrameService.h"
#include "velbric/core/Viewport.h"
#include "velbric/display/Sprite.h"

namespace render {
class Painter;
class Stage;
class Texture;
class TouchProcessor;
class View3D;
}  // namespace render
namespace velbric::display {
class Quad;
}  // namespace velbric::display
namespace velbric::tools {
class Banner;
}

namespace velbric::core {

class GpuWrapper;
class Scene;
class StageVideo;

/// The running application object and the root of the GPU display tree. It holds the one
/// current scene and switches scenes, fits the 1024 x 768 design stage to the screen with white
/// bands, runs the one frame loop that drives every clock of the engine (60 steps a second from
/// the device), draws the stage's video surface under the 3D view and the 3D view under the 2D
/// layer, pauses and resumes everything on
/// deactivation and activation, and turns the Back and Menu keys into scene hooks.
///
/// The launcher makes the one instance (the application's subclass) and hands over to `_init`,
/// which makes the GPU stage and puts the game on it. The stage and the game hold each other
/// until the game is disposed, which the end of the run does. Errors thrown inside a frame, an
/// activation change or a key are caught and logged, and the loop goes on.
class Game : public display::Sprite {
public:
    static constexpr unsigned returnButton_posX = 15;
    static constexpr unsigned returnButton_posY = 15;
    /// Frames after a scene was left at which the memory it freed goes back to the system.
    static constexpr int kReturnMemoryFrames = 30;

    Game();
    ~Game() override;

    /// The one instance, from its construction on.
    [[nodiscard]] static Game* instance();
    /// The managers the frame loop drives, by slot; none leaves the slot empty. Not owned.
    static void setService(ServiceSlot slot, FrameService* service);
    [[nodiscard]] static FrameService* service(ServiceSlot slot);

    [[nodiscard]] Scene* scene() const { return _scene.get(); }
    /// Switches scenes: the old one is detached and, by its remove action, stopped and disposed.
    void setScene(base::Ref<Scene> scene);

    [[nodiscard]] const std::vector<std::string>& locales() const { return _locales; }
    [[nodiscard]] const std::string& locale() const { return _locale; }
    void setLocale(std::string locale) { _locale = std::move(locale); }
    [[nodiscard]] const Viewport& viewport() const;
    [[nodiscard]] double speed() const { return _speed; }
    void setSpeed(double speed) { _speed = speed; }
    /// Seconds of game time since start-up: the sum of the frame steps.
    [[nodiscard]] double time() const { return _time; }
    /// The frame that what runs now belongs to: the count of frames whose updates are done (see
    /// `FrameStart`). The device's events before a frame (touches queued, line ends, timers) and
    /// that frame's updates all read the same number, which moves on once the frame's tweens have
    /// stepped.
    [[nodiscard]] std::uint64_t frame() const;
    /// The next frame step counts at most one step of the loop (1/60 s at the speed), whatever
    /// time the frame took; call it after long operations so that clocks do not jump. A frame
    /// is never lost: a timeline started as a scene builds keeps pace with the sounds started
    /// beside it, and a skip asked in every frame cannot hold frame time still.
    void skipNextFrame() { _skipNextFrame = true; }
    [[nodiscard]] bool nativeRender() const { return _nativeRender; }
    void setNativeRender(bool native);
    /// When false (the default) one touch owns input.
    [[nodiscard]] bool multitouch() const { return _multitouch; }
    void setMultitouch(bool on) { _multitouch = on; }
    [[nodiscard]] bool activated() const { return _activated; }

    [[nodiscard]] render::Stage* gpuStage() const { return _stage.get(); }
    [[nodiscard]] render::TouchProcessor& touchProcessor() const { return *_touches; }
    /// The native display list above the GPU layer (hosted video and web views go here).
    [[nodiscard]] display::Sprite& nativeStage() const { return *_nativeOverlay; }
    [[nodiscard]] render::View3D& view3d() const { return *_view3d; }
    /// The video surface under the 3D view and the GPU layer, where full-screen videos play.
    [[nodiscard]] StageVideo& stageVideo() const { return *_stageVideo; }
    [[nodiscard]] display::Sprite& sceneLayerGpu() const { return *_sceneLayerGpu; }
    [[nodiscard]] display::Sprite& sceneLayerNative() const { return *_sceneLayerNative; }
    [[nodiscard]] display::Quad& band1() const { return *_band1; }
    [[nodiscard]] display::Quad& band2() const { return *_band2; }
    [[nodiscard]] bool gpuSurfaceVisible() const { return _gpuVisible; }

    /// Scales both scene layers; the game's own container stays unscaled.
    void setScaleX(float scale);
    void setScaleY(float scale);

    /// Rebuilds the render layers and draws at once; also skips the next frame step.
    void repaint() { _repaint(true); }
    /// Draws the current picture into the back buffer at once and whole, without showing it: for
    /// reading back a frame that was not drawn again because nothing changed.
    void drawNow();
    /// Whether each frame draws what changed (the default). A simulated run that reads only the
    /// node tree and the events may leave it off; `drawNow` draws all the same.
    void setDrawsFrames(bool draws) { _drawsFrames = draws; }
    /// Clears the touch owner state.
    void resetTouchEvents();

    [[nodiscard]] tools::Banner& banner() const { return *_banner; }
    void initBanner(bool advertisingEnabled);
    /// Switches the debug overlay on once; gives the mode in force. The application never calls it.
    int enableDebug(unsigned debugMode, std::string_view version);
    [[nodiscard]] int debugMode() const { return _debugMode; }
    void setDebugMode(int mode) { _debugMode = mode; }

    /// What draws the frames: made at start-up when a GL context is current.
    [[nodiscard]] render::Painter* painter() const { return _painter.get(); }

    // Hooks of the application's subclass; the bases do nothing.
    virtual void init(render::Texture* /*splash*/) {}
    virtual void update(double /*seconds*/) {}
    virtual void onActivated() {}
    virtual void onDeactivated() {}
    /// The current scene `old` is about to leave the stage for another (or for none).
    virtual void onSceneLeaving(Scene& /*old*/) {}

    // Engine-internal.
    /// Called once by start-up. An error is logged as "Error initializing Game: ..." and ends
    /// start-up there: the steps after it do not run, the device is stopped with status 1 and
    /// the result is false. The game draws with `painter`, or makes its own when none is given
    /// and the context has none.
    bool _init(const Viewport& viewport, platform::ContextProxy& proxy, GpuWrapper& gpu, render::Texture* splash,
               const std::vector<std::string>& locales, std::unique_ptr<render::Painter> painter);
    /// The same, with no painter made beforehand.
    bool _init(const Viewport& viewport, platform::ContextProxy& proxy, GpuWrapper& gpu, render::Texture* splash,
               const std::vector<std::string>& locales);
    /// One frame step of `elapsed` seconds.
    void _update(double elapsed);
    void _repaint(bool render, bool layers = true);

    /// The device's events, as the runtime hands them on (between frames).
    void onEvent(const platform::Event& event);
    /// Offers a wheel event to the node under its point on `stage`, then to each group above it
    /// until one uses it. Safe when a node disposes itself (or the scene) in its hook.
    static void deliverScroll(render::Stage& stage, const platform::ScrollEvent& event);
    /// The proxy's per-frame notification: one step and one drawing, then the release pool drains.
    void _frame();

protected:
    void onDispose() override;
    /// A hardware key: Back calls the scene's `onBack`, Menu its `onMenu`. An application that
    /// draws something above every scene (an alert) may take the key first.
    virtual void onKey(platform::Key key);

private:
    void initSteps(const Viewport& viewport, platform::ContextProxy& proxy, GpuWrapper& gpu, render::Texture* splash,
                   const std::vector<std::string>& locales, std::unique_ptr<render::Painter> painter);
    void update2(double step);
    void activate();
    void deactivate();
    void draw();
    void releaseSceneTimers();
    [[nodiscard]] double nowMs() const;

    base::Ref<Scene> _scene;
    std::vector<std::string> _locales;
    std::string _locale;
    std::optional<Viewport> _viewport;
    double _speed = 1;
    double _time = 0;
    bool _skipNextFrame = false;
    bool _drawPending = true;  // A repaint drew outside the frame, or was asked: the next frame draws.
    bool _drawsFrames = true;
    bool _nativeRender = false;
    bool _multitouch = false;
    bool _activated = false;
    bool _running = false;
    bool _sceneDisposed = false;  // In this frame: the driver lets go of its pictures after the frame.
    int _returnMemoryIn = 0;      // Frames until the memory of the scenes left goes back to the system.
    bool _gpuVisible = true;
    int _debugMode = 0;
    double _lastFrameTime = 0;
    platform::Device* _device = nullptr;       // Outlives the application.
    platform::Timers* _sceneTimers = nullptr;  // The device's timers, lent to scene data while running.
    GpuWrapper* _gpu = nullptr;                // The launcher's, for the whole run.
    std::unique_ptr<render::Painter> _painter;
    std::vector<platform::ScreenArea> _presented;  // The last frame's rectangles, for the display.
    std::unique_ptr<render::TouchProcessor> _touches;
    base::Ref<render::Stage> _stage;
    platform::Signal<>::Id _frameListener = 0;
    platform::Signal<const platform::Event&>::Id _eventListener = 0;
    base::Ref<display::Sprite> _sceneLayerGpu;
    base::Ref<display::Sprite> _sceneLayerNative;
    base::Ref<display::Sprite> _nativeOverlay;
    base::Ref<display::Quad> _band1;
    base::Ref<display::Quad> _band2;
    base::Ref<display::Quad> _band1Native;
    base::Ref<display::Quad> _band2Native;
    base::Ref<render::View3D> _view3d;
    std::unique_ptr<StageVideo> _stageVideo;
    base::Ref<tools::Banner> _banner;
    base::Ref<base::Object> _splash;
};

}  // namespace velbric::core
