#pragma once

#include <string>

#include "base/Object.h"
#include "base/Ref.h"

namespace velbric::assets {
class Animation;
class Audio;
}  // namespace velbric::assets

namespace units::shared::storymaker::data {

/// One picture that the child can place in a story: a character or friend, a prop or thing, a
/// fixed piece of a place, or a sticker that only story starters show. It carries its tag, its
/// picture, its effect sound and spoken word, and where it stands (a place piece or a starter's
/// copy; 0, 0 otherwise) with its horizontal scale and two flags. Owned by its catalogue, or by the
/// story starter that holds it as a copy; the catalogue's scene data owns the sounds.
class Sticker : public base::Object {
public:
    Sticker(std::string tag, base::Ref<velbric::assets::Animation> animation,
            base::Ref<velbric::assets::Audio> sfx = nullptr, base::Ref<velbric::assets::Audio> vo = nullptr,
            float x = 0, float y = 0, float scaleX = 1, bool flippable = true, bool touchable = true);

    /// "character" or "prop" (edition A), "sticker_friend" or "sticker_thing" (edition B).
    [[nodiscard]] const std::string& tag() const noexcept { return _tag; }
    /// The id of the picture, which is the sticker's id in the catalogue and in story files.
    [[nodiscard]] const std::string& id() const;
    /// A fresh copy of the sticker's picture, for a node that shows it.
    [[nodiscard]] base::Ref<velbric::assets::Animation> animation() const;
    /// The effect sound (type 1) and the spoken word (type 4), either none: the scene data's own
    /// objects, shared by every sticker that names them.
    [[nodiscard]] const base::Ref<velbric::assets::Audio>& sound() const noexcept { return _sfx; }
    [[nodiscard]] const base::Ref<velbric::assets::Audio>& word() const noexcept { return _vo; }
    void setAudio(base::Ref<velbric::assets::Audio> sfx, base::Ref<velbric::assets::Audio> vo);
    /// Plays the effect and the word together; nothing when the sticker has neither.
    void playAudio() const;

    /// Position in design units on the page.
    [[nodiscard]] float x() const noexcept { return _x; }
    [[nodiscard]] float y() const noexcept { return _y; }
    void setPosition(float x, float y);
    [[nodiscard]] float scaleX() const noexcept { return _scaleX; }
    void setScaleX(float scaleX) { _scaleX = scaleX; }
    /// Whether a drag turns the sticker to face the way it moves.
    [[nodiscard]] bool flippable() const noexcept { return _flippable; }
    /// Whether the child can pick the sticker up on the page.
    [[nodiscard]] bool touchable() const noexcept { return _touchable; }
    void setTouchable(bool touchable) { _touchable = touchable; }

    /// A copy with every value as it is now; later changes to either do not reach the other.
    [[nodiscard]] base::Ref<Sticker> duplicate() const;
    /// A copy that stands elsewhere, with its own scale and touchability.
    [[nodiscard]] base::Ref<Sticker> duplicate(float x, float y, float scaleX, bool touchable) const;
    /// A copy that stands elsewhere with its own scale, as touchable as this one.
    [[nodiscard]] base::Ref<Sticker> duplicate(float x, float y, float scaleX) const;

private:
    std::string _tag;
    base::Ref<velbric::assets::Animation> _animation;
    base::Ref<velbric::assets::Audio> _sfx;
    base::Ref<velbric::assets::Audio> _vo;
    float _x;
    float _y;
    float _scaleX;
    bool _flippable;
    bool _touchable;
};

}  // namespace units::shared::storymaker::data
