/*
 * Steps through a frame list as time passes, draws the current frame into the stored targets and
 * sends events to one listener. Elapsed time arrives in `update`, which cuts it into single frame
 * steps; these, like starts from stopped, seeks and stops, go through `doAction`. That method
 * changes the frame, the playing state and the manager's list first, then sends events, and draws
 * last. A listener may therefore change or release the animation in the middle of a step, so
 * references are held across the calls and state is read afresh after them.
 */
#include "velbric/assets/Animation.h"

#include <utility>

#include "base/Error.h"
#include "base/Log.h"
#include "velbric/assets/AnimationManager.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/core/Align.h"
#include "velbric/core/Node.h"
#include "velbric/display/Bitmap.h"
#include "velbric/display/Image.h"
#include "velbric/math/MathUtil.h"

namespace velbric::assets {

Animation::Animation(std::string id, std::string tag, base::Ref<TextureAtlasAnimation> animation, std::int32_t pivotX,
                     std::int32_t pivotY, double speed)
    : DrawnAsset(std::move(id), std::move(tag)),
      _animation(std::move(animation)),
      _frameCount(0),
      _pivotX(pivotX),
      _pivotY(pivotY),
      _speed(speed)
{
    if (!_animation || _animation->frames().empty()) {
        // The parameter `id` has been moved from by now, hence the member call.
        throw base::ArgumentError("Animation.Animation()", "Animation has no frames", this->id());
    }
    _frameCount = static_cast<std::int32_t>(_animation->frames().size());
    _frame = _animation->frames().front();
}

Animation::~Animation()
{
    // The manager links animations by raw pointer, so none may stay listed after its end.
    AnimationManager::remove(this);
}

base::Ref<Asset> Animation::duplicate() const
{
    return duplicateAnimation();
}

base::Ref<Animation> Animation::duplicateAnimation() const
{
    if (!_animation) {
        throw base::Error("Animation.duplicate()", "Animation is disposed", id());
    }
    return base::make<Animation>(id(), tag(), _animation, _pivotX, _pivotY, _speed);
}

void Animation::setPivotX(std::int32_t pivotX)
{
    _pivotX = pivotX;
    render();
}

void Animation::setPivotY(std::int32_t pivotY)
{
    _pivotY = pivotY;
    render();
}

void Animation::bind(const base::Object* owner, AnimationListener* listener)
{
    if (listener == this->listener() && listener != nullptr) {
        return;  // The same listener keeps its event object.
    }
    _listener.set(owner, listener);
    // Each new listener gets its own event object, so a call still running for the old one keeps
    // its event unchanged.
    _event = listener != nullptr ? std::make_shared<AnimationEvent>(this, AnimationEvent::PLAY, 0) : nullptr;
}

void Animation::dispatch(std::int32_t type)
{
    AnimationListener* target = listener();
    if (target == nullptr || !_event) {
        return;
    }
    const std::shared_ptr<AnimationEvent> event = _event;  // Kept if the listener changes in the call.
    // The listener may drop its owner or this animation during the call, and both must last until
    // it returns.
    const base::Ref<base::Object> hold(_listener.owner());
    const base::Ref<Animation> self(this);
    // One object serves every event of this listener. An action the listener takes inside the call
    // can overwrite type and frame, so it should read them first.
    event->_type = type;
    event->_frame = _frameIndex;
    target->onAnimationEvent(*event);
}

void Animation::renderTo(display::Image* picture, display::Bitmap* bitmap, std::int32_t align, std::uint32_t color,
                         bool smoothing)
{
    core::Align::check(align, true);
    if (picture == nullptr && bitmap == nullptr) {
        // Detaching keeps the speed and draws nothing.
        setValues(_speed, nullptr, nullptr, 0, 0xFFFFFF, true);
        return;
    }
    setValues(_speed, picture, bitmap, align, color, smoothing);
    render();
}

void Animation::setValues(double speed, display::Image* picture, display::Bitmap* bitmap, std::int32_t align,
                          std::uint32_t color, bool smoothing)
{
    // Only stores; the caller has to call `render` to show the change.
    _speed = speed;
    storeTargets(picture, bitmap, align, color, smoothing);
}

bool Animation::hitTest(std::int32_t x, std::int32_t y, bool bitmask, std::int32_t range) const
{
    return _frame && _frame->hitTest(x, y, bitmask, range);
}

std::int32_t Animation::randomFrame() const
{
    // The cast rounds down: with 8 frames, 0.5 gives frame 4. A draw of exactly 1 would give 8,
    // which the next line turns into 7.
    const auto index = static_cast<std::int32_t>(math::MathUtil::randomNumber(0, 1) * _frameCount);
    return index < _frameCount ? index : _frameCount - 1;
}

void Animation::play(std::int32_t loops)
{
    if (!_playing) {
        seekAndPlay(_frameIndex, loops);
        return;
    }
    // Already playing, so no event is sent and the current frame keeps the time it has run.
    _loops = loops;
    _paused = false;
}

void Animation::seekAndPlay(std::int32_t frame, std::int32_t loops)
{
    doAction(frame, true, false);
    _loops = loops;  // After the events: a restart from PLAY takes this call's count.
    _paused = false;
}

void Animation::seekAndPlayRandom(std::int32_t loops)
{
    seekAndPlay(randomFrame(), loops);
}

void Animation::stop()
{
    if (_playing) {
        seekAndStop(_frameIndex);
    }
    _paused = false;
}

void Animation::seekAndStop(std::int32_t frame)
{
    doAction(frame, false, false);
    _paused = false;
}

void Animation::seekAndStopRandom()
{
    seekAndStop(randomFrame());
}

void Animation::doAction(std::int32_t frame, bool play, bool automatic)
{
    // `automatic` marks the steps made by `update`: they send no PLAY, and their stop is a FINISH
    // instead of a STOP. A frame outside the list changes neither frame nor playing state and
    // sends nothing, but the current frame is still redrawn.
    if (disposed() || !_animation) {
        // Played, stopped or sought after it went: a screen's fault (it drives a picture that left
        // with its node, or its scene), counted with the caught errors so that a run that meets
        // it fails. Nothing is played.
        base::log::error("Animation.doAction(): animation is disposed - " + id());
        return;
    }
    const base::Ref<Animation> self(this);  // A listener may drop the last reference.
    if (frame >= 0 && frame < _frameCount) {
        _frame = _animation->frames()[static_cast<std::size_t>(frame)];
        _frameIndex = frame;
        // The new frame starts with a full frame time; `update` saves its surplus before the call
        // and adds it back.
        _frameTimer = 0;
        if (play) {
            // Added only when going from stopped to playing, so a seek during play does not list
            // it twice.
            if (!_playing) {
                AnimationManager::add(this);
            }
            _playing = true;
            if (!automatic) {
                dispatch(AnimationEvent::PLAY);
            }
            if (_listenerFrame) {
                dispatch(AnimationEvent::FRAME);
            }
        } else {
            if (_playing) {
                AnimationManager::remove(this);
            }
            _playing = false;
            _time = 0;
            if (automatic) {
                // The run ends on the frame already shown, so no FRAME goes with it.
                dispatch(AnimationEvent::FINISH);
            } else {
                if (_listenerFrame) {
                    dispatch(AnimationEvent::FRAME);
                }
                dispatch(AnimationEvent::STOP);
            }
        }
    }
    // Drawn after the events, so if a listener has moved to another frame, that one is shown.
    render();
}

void Animation::update(double elapsed)
{
    if (!_playing || _paused) {
        return;
    }
    const base::Ref<Animation> self(this);
    // The speed is not applied here, so `elapsed` must arrive already scaled by it.
    _time += elapsed;
    _frameTimer += elapsed;
    // A long step passes several frames: 0.2 seconds makes two steps of 1/12 and leaves about
    // 0.033 on the timer.
    while (_frameTimer >= FRAME_TIME) {
        const double remainder = _frameTimer - FRAME_TIME;
        if (_frameIndex < _frameCount - 1) {
            doAction(_frameIndex + 1, true, true);
        } else if (_loops < 0 || _loops > 1) {
            // Lowered before the step, so a count set by a listener during it stands. A count of 3
            // falls to 2 and then 1, and the third run finishes; 0 and 1 both give a single run.
            --_loops;
            doAction(0, true, true);
        } else {
            doAction(_frameIndex, false, true);
        }
        // If a listener stopped or paused the animation during the step, the surplus is dropped
        // and no further frame follows.
        if (remainder > 0 && _playing && !_paused) {
            _frameTimer += remainder;
        } else {
            break;
        }
    }
}

void Animation::render()
{
    if (!_frame) {
        base::log::error("Animation.render(): animation is disposed - " + id());  // As above.
        return;
    }
    display::Image* image = picture();
    display::Bitmap* bmp = bitmap();
    // Without targets the animation still runs and sends its events; it just draws nothing.
    if (image == nullptr && bmp == nullptr) {
        return;
    }
    if (align() == 0) {
        _frame->render(image, bmp, _pivotX, _pivotY, color(), smoothing());
    } else {
        _frame->renderAlign(image, bmp, align(), color(), smoothing());
    }
}

void Animation::loadResources()
{
    // A disposed animation has no atlas, so this and the three methods below then do nothing.
    if (TextureAtlas* drawnFrom = atlas()) {
        drawnFrom->loadResources();
    }
}

void Animation::loadResourcesAside()
{
    if (TextureAtlas* drawnFrom = atlas()) {
        drawnFrom->loadResourcesAside();
    }
}

void Animation::prefetch()
{
    if (TextureAtlas* drawnFrom = atlas()) {
        drawnFrom->prefetch();
    }
}

void Animation::unloadResources()
{
    if (TextureAtlas* drawnFrom = atlas()) {
        drawnFrom->unloadResources();
    }
}

void Animation::onDispose()
{
    // Cleared first, so nothing that follows can reach the listener.
    _listener.clear();
    _event = nullptr;
    if (_playing) {
        AnimationManager::remove(this);  // Stops without an event.
        _playing = false;
        _time = 0;
    }
    _paused = false;
    // Without its frame list the animation has no atlas, and `doAction` refuses to play it.
    _animation = nullptr;
    _frame = nullptr;
    DrawnAsset::onDispose();
}

}  // namespace velbric::assets
