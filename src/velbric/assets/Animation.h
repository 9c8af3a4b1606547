#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>

#include "base/Ref.h"
#include "velbric/assets/AnimationEvent.h"
#include "velbric/assets/AnimationListener.h"
#include "velbric/assets/DrawnAsset.h"
#include "velbric/assets/ListenerSlot.h"
#include "velbric/assets/TextureAtlasAnimation.h"
#include "velbric/assets/TextureAtlasFrame.h"

namespace velbric::assets {

/// Plays one frame list of an atlas at 12 frames a second times its speed, drawing the current
/// frame into the picture and bitmap that a node hands to it, and tells one listener when it
/// starts, stops, finishes and changes frame. The scene data owns the animations of its table and
/// hands out copies; a node owns the animation it shows. The frame list belongs to its atlas.
/// `AnimationManager` lists the animation while it plays.
class Animation : public DrawnAsset {
public:
    /// The length of one frame at speed 1, in seconds.
    static constexpr double FRAME_TIME = 1.0 / 12.0;

    /// Fails when the frame list is empty.
    Animation(std::string id, std::string tag, base::Ref<TextureAtlasAnimation> animation, std::int32_t pivotX,
              std::int32_t pivotY, double speed = 1);
    ~Animation() override;

    /// A stopped copy on frame 0 with the same id, tag, frame list, pivot and speed, and nothing else.
    [[nodiscard]] base::Ref<Asset> duplicate() const override;
    [[nodiscard]] base::Ref<Animation> duplicateAnimation() const;

    [[nodiscard]] const base::Ref<TextureAtlasAnimation>& atlasAnimation() const noexcept { return _animation; }
    /// The atlas its frames are drawn from; none once disposed.
    [[nodiscard]] TextureAtlas* atlas() const noexcept { return _animation ? _animation->atlas() : nullptr; }
    [[nodiscard]] std::int32_t pivotX() const noexcept { return _pivotX; }
    [[nodiscard]] std::int32_t pivotY() const noexcept { return _pivotY; }
    /// Writing redraws the current frame.
    void setPivotX(std::int32_t pivotX);
    void setPivotY(std::int32_t pivotY);
    [[nodiscard]] double speed() const noexcept { return _speed; }
    /// Counts from the next manager pass.
    void setSpeed(double speed) noexcept { _speed = speed; }

    /// None once disposed.
    [[nodiscard]] const base::Ref<TextureAtlasFrame>& frame() const noexcept { return _frame; }
    [[nodiscard]] std::int32_t frameIndex() const noexcept { return _frameIndex; }
    [[nodiscard]] std::int32_t frameCount() const noexcept { return _frameCount; }
    [[nodiscard]] bool playing() const noexcept { return _playing; }
    [[nodiscard]] bool paused() const noexcept { return _paused; }
    /// Scaled seconds played since the animation last started from stopped.
    [[nodiscard]] double time() const noexcept { return _time; }

    [[nodiscard]] AnimationListener* listener() const noexcept { return _listener.get(); }
    template <class T>
    requires std::derived_from<T, base::Object> && std::derived_from<T, AnimationListener>
    void setListener(T* listener) { bind(listener, listener); }
    template <class T>
    void setListener(const base::Ref<T>& listener)
    {
        setListener(listener.get());
    }
    void setListener(std::nullptr_t) { bind(nullptr, nullptr); }
    [[nodiscard]] bool listenerFrame() const noexcept { return _listenerFrame; }
    void setListenerFrame(bool on) noexcept { _listenerFrame = on; }

    /// Stores the targets (either may be none) and settings and draws the current frame into them.
    /// An align of 0 places the frame by its pivot. With no targets the animation is detached and
    /// the settings return to their defaults.
    void renderTo(display::Image* picture, display::Bitmap* bitmap, std::int32_t align = 0,
                  std::uint32_t color = 0xFFFFFF, bool smoothing = true);

    /// The current frame's hit test at (x, y) in the frame's own pixels.
    [[nodiscard]] bool hitTest(std::int32_t x, std::int32_t y, bool bitmask = true, std::int32_t range = 0) const;

    /// Resumes from the frame shown when stopped (PLAY); when playing, only sets the loop count.
    /// A negative count loops for ever; n of 2 or more shows the run n times.
    void play(std::int32_t loops = 0);
    void seekAndPlay(std::int32_t frame, std::int32_t loops = 0);
    void seekAndPlayRandom(std::int32_t loops = 0);
    /// Stops on the frame shown; a stopped animation sends nothing.
    void stop();
    /// Stops on a frame, sending STOP also when stopped already.
    void seekAndStop(std::int32_t frame);
    void seekAndStopRandom();
    void pause(bool pause) noexcept { _paused = pause; }

    /// Loads or unloads the atlas of the frame list, which every animation of it shares.
    void loadResources() override;
    /// Its atlas loaded with its pages sent on the renderer's upload worker.
    void loadResourcesAside() override;
    /// Starts reading its atlas's pages on workers.
    void prefetch() override;
    void unloadResources() override;
    [[nodiscard]] std::string_view className() const override { return "velbric.assets::Animation"; }

    // Engine-internal.
    /// A listener given with the object that keeps it alive (nodes hand theirs on this way).
    void bindListener(const base::Object* owner, AnimationListener* listener) { bind(owner, listener); }
    void update(double elapsed);
    void render();
    void setValues(double speed, display::Image* picture, display::Bitmap* bitmap, std::int32_t align,
                   std::uint32_t color, bool smoothing);
    Animation* prev = nullptr;  ///< Links of the manager's list.
    Animation* next = nullptr;
    std::uint64_t stopPass = 0;  ///< The manager's stop-all that stopped it last.

protected:
    void onDispose() override;

private:
    void bind(const base::Object* owner, AnimationListener* listener);
    void dispatch(std::int32_t type);
    /// The one step behind every start, seek, stop, frame change and finish.
    void doAction(std::int32_t frame, bool play, bool automatic);
    [[nodiscard]] std::int32_t randomFrame() const;

    base::Ref<TextureAtlasAnimation> _animation;
    base::Ref<TextureAtlasFrame> _frame;
    std::int32_t _frameIndex = 0;
    std::int32_t _frameCount;
    std::int32_t _pivotX;
    std::int32_t _pivotY;
    double _speed;
    double _frameTimer = 0;
    double _time = 0;
    bool _playing = false;
    bool _paused = false;
    bool _listenerFrame = false;
    std::int32_t _loops = 0;
    ListenerSlot<AnimationListener> _listener;
    std::shared_ptr<AnimationEvent> _event;
};

}  // namespace velbric::assets
