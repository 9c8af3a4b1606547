/*
 * Holds one sticker's picture, sounds and placing, and makes the copies that story starters put
 * elsewhere on the page; a copy shares the picture and sound objects and has its own position,
 * scale and flags.
 */
#include "units/shared/storymaker/data/Sticker.h"

#include <utility>

#include "base/Error.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"

namespace units::shared::storymaker::data {

Sticker::Sticker(std::string tag, base::Ref<velbric::assets::Animation> animation,
                 base::Ref<velbric::assets::Audio> sfx, base::Ref<velbric::assets::Audio> vo, float x, float y,
                 float scaleX, bool flippable, bool touchable)
    : _tag(std::move(tag)),
      _animation(std::move(animation)),
      _sfx(std::move(sfx)),
      _vo(std::move(vo)),
      _x(x),
      _y(y),
      _scaleX(scaleX),
      _flippable(flippable),
      _touchable(touchable)
{
    // id() and animation() use the picture without a check, so none may be missing from here on.
    // The message takes _tag because the parameter has already been moved from.
    if (!_animation) {
        throw base::ArgumentError("Sticker()", "A sticker needs a picture", _tag);
    }
}

const std::string& Sticker::id() const
{
    return _animation->id();
}

base::Ref<velbric::assets::Animation> Sticker::animation() const
{
    return _animation->duplicateAnimation();
}

void Sticker::setAudio(base::Ref<velbric::assets::Audio> sfx, base::Ref<velbric::assets::Audio> vo)
{
    _sfx = std::move(sfx);
    _vo = std::move(vo);
}

void Sticker::playAudio() const
{
    if (_sfx) {
        _sfx->play();
    }
    if (_vo) {
        _vo->play();
    }
}

void Sticker::setPosition(float x, float y)
{
    _x = x;
    _y = y;
}

base::Ref<Sticker> Sticker::duplicate() const
{
    // Hands on the picture itself, not a copy of it; animation() makes a fresh one each time a
    // node needs it.
    return base::make<Sticker>(_tag, _animation, _sfx, _vo, _x, _y, _scaleX, _flippable, _touchable);
}

base::Ref<Sticker> Sticker::duplicate(float x, float y, float scaleX, bool touchable) const
{
    // Whether the sticker is flippable cannot be chosen here: it is taken from the original.
    return base::make<Sticker>(_tag, _animation, _sfx, _vo, x, y, scaleX, _flippable, touchable);
}

base::Ref<Sticker> Sticker::duplicate(float x, float y, float scaleX) const
{
    return duplicate(x, y, scaleX, _touchable);
}

}  // namespace units::shared::storymaker::data
