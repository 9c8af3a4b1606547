#pragma once

#include <array>
#include <cstdint>

#include "base/Ref.h"
#include "render/Geometry.h"

namespace render {

class DisplayObject;
class Painter;
class RenderTexture;

namespace detail {
class FilterPicture;
class FilterStore;
struct FilterPlace;
struct FilterWork;
}  // namespace detail

/// A GPU effect over the whole picture of a display object: the painter draws the object into a
/// texture, the filter turns that into its output, and the output is drawn in the object's place
/// with the object's alpha and blend mode. The output is cached while the object's subtree, its
/// place on the target and the filter's parameters stay as they were. An effect that lies under
/// the object (a glow, a shadow) is cached on its own and drawn at its strength with the object
/// itself over it, so that a change of strength alone renders nothing; the painter keeps such a
/// picture for the next filter of the same effect on the same object, and can make it ahead
/// (`Painter::prepareFilter`). The working textures are the painter's, made once a size. A filter
/// serves one object at a time well; shared, it renders again for each. Owned by the objects that
/// show it.
class Filter : public base::Object {
public:
    Filter();
    ~Filter() override;

    /// Pixels of target space that the effect reaches beyond the object's bounds.
    [[nodiscard]] virtual float padding() const { return 0; }
    /// Scale of the working textures relative to the target (0.5 blurs at half resolution).
    [[nodiscard]] float resolution() const noexcept { return _resolution; }
    void setResolution(float value);

    /// Draws `object` through the filter with the painter's current state (called by the painter).
    void render(DisplayObject& object, Painter& painter);
    /// Brings the cached output up to date for `object` drawn with the painter's current state,
    /// drawing nothing: the painter makes a changed picture so before a frame draws, so that its
    /// passes do not cut the frame's drawing in two (called by the painter).
    void renderAhead(DisplayObject& object, Painter& painter);
    /// Forgets the cached output (the next frame renders again).
    void invalidate();
    [[nodiscard]] std::uint64_t version() const noexcept { return _version; }
    /// Advances with every change of what it shows, the strength of an effect under the object
    /// included (which leaves `version` as it was). No other filter, made before or after, ever
    /// shows the same stamp.
    [[nodiscard]] std::uint64_t lookStamp() const noexcept { return _looks; }
    /// Renders of the object's picture so far (a frame served from the cache, or from a picture
    /// the painter kept or made ahead, adds none).
    [[nodiscard]] int renderCount() const noexcept { return _renders; }
    /// Whether `other` draws the same effect under its object as this one, whatever the strength
    /// of either (a glow of the same colour, blur and resolution): a picture of one serves both.
    [[nodiscard]] virtual bool sameEffect(const Filter& /*other*/) const { return false; }
    /// Pictures of the steps of an effect drawn in steps (`stepCount`) that the filter keeps now.
    [[nodiscard]] int keptSteps() const noexcept;

protected:
    /// Turns `input` (the object's picture, premultiplied, `scale` pixels a target point) into
    /// `output`, both of the same size; `output` is cleared.
    virtual void apply(Painter& painter, RenderTexture& input, RenderTexture& output, float scale) = 0;
    /// The passes `apply` is made of, which a picture made ahead runs one a frame, so that none
    /// waits for the one before it (1: `apply` as a whole).
    [[nodiscard]] virtual int passes() const { return 1; }
    /// Pass `pass` of `apply`.
    virtual void applyPass(Painter& painter, int pass, RenderTexture& input, RenderTexture& output, float scale);
    /// For an effect under the object: a filter of the same effect that nothing shows, which the
    /// painter keeps with a picture of it; none for the others.
    [[nodiscard]] virtual base::Ref<Filter> effectCopy() const { return nullptr; }
    /// For an effect under the object that an animation takes through a few fixed steps (a glow
    /// whose blur pulses): how many, 0 to `stepCount() - 1`, each over the same place. The filter
    /// keeps the picture of each step it shows while its object stays as it is, and has the
    /// painter make the others ahead, a pass a frame, so that the animation renders none of them
    /// twice and, once they are made, none in its frames. 0 (the others): every change renders.
    [[nodiscard]] virtual int stepCount() const { return 0; }
    /// The step shown now, and a filter of the same effect at step `step` that nothing shows.
    [[nodiscard]] virtual int currentStep() const { return 0; }
    [[nodiscard]] virtual base::Ref<Filter> stepCopy(int /*step*/) const { return nullptr; }
    /// Subclasses call it when the effect of every step changes (its colour, its steps): the
    /// pictures kept of them go.
    void forgetSteps();
    /// Subclasses call it whenever a parameter changes.
    void parametersChanged();
    /// For an effect under the object: the strength, 0 to 1, its output is drawn at beneath the
    /// object itself; its `apply` then draws the effect alone, at full strength. Where the
    /// object is drawn faded or with another blend mode, the two have to be one picture first, and
    /// `composing()` asks `apply` for the whole: the effect at its strength with the object over
    /// it. -1, the default, for effects whose output is the whole picture.
    [[nodiscard]] virtual float underlayStrength() const { return -1; }
    /// Within `apply` of an effect under the object: whether it draws the whole picture.
    [[nodiscard]] bool composing() const noexcept { return _composing; }
    /// Subclasses call it when only the strength of the effect under the object changes.
    void strengthChanged();
    /// A working texture of the input's size for multi-pass effects.
    RenderTexture* scratchTexture(RenderTexture& input);
    void onDispose() override;

private:
    friend class detail::FilterStore;
    /// Makes the cached output that `render` draws for `object` at `place` under the painter's
    /// state, unless the one there still serves; false where the object shows nowhere.
    bool refresh(DisplayObject& object, Painter& painter, detail::FilterPlace& place, bool& layered);
    /// Runs the passes `first` to `last` of `apply` on `work`, whose input is drawn.
    void runPasses(Painter& painter, detail::FilterWork& work, float scale, bool composed, int first, int last);
    /// A kept picture of `step` of this effect on `object` at `place`, unchanged since.
    [[nodiscard]] base::Ref<detail::FilterPicture> keptStep(int step, const DisplayObject& object,
                                                            const detail::FilterPlace& place) const;
    /// Keeps the picture of a step (made in a frame or ahead), in place of any of another object
    /// or of the object as it was.
    void keepStep(base::Ref<detail::FilterPicture> picture);
    /// The step nearest to the current one that has no picture kept for `object` at `place`; -1
    /// when every step has one.
    [[nodiscard]] int missingStep(const DisplayObject& object, const detail::FilterPlace& place) const;

    float _resolution = 1;
    std::uint64_t _version = 1;
    std::uint64_t _looks = 0;
    int _renders = 0;
    bool _composing = false;
    detail::FilterWork* _work = nullptr;  // While its passes run.
    struct Cache;
    Cache* _cache = nullptr;
};

/// A Gaussian blur of the given radius in target pixels, each axis on its own.
class BlurFilter : public Filter {
public:
    BlurFilter(float blurX = 4, float blurY = 4, float resolution = 1);
    [[nodiscard]] float blurX() const noexcept { return _blurX; }
    void setBlurX(float value);
    [[nodiscard]] float blurY() const noexcept { return _blurY; }
    void setBlurY(float value);
    [[nodiscard]] float padding() const override;

protected:
    void apply(Painter& painter, RenderTexture& input, RenderTexture& output, float scale) override;

private:
    float _blurX;
    float _blurY;
};

/// A soft halo of one colour behind the object's opaque parts: its shape blurred by `blur`,
/// coloured and faded by `alpha`. At alpha 0 only the object shows.
class GlowFilter : public Filter {
public:
    GlowFilter(Color color = 0xFFFF00, float alpha = 1, float blur = 4, float resolution = 0.5f);
    [[nodiscard]] Color color() const noexcept { return _color; }
    void setColor(Color value);
    [[nodiscard]] float alpha() const noexcept { return _alpha; }
    void setAlpha(float value);
    [[nodiscard]] float blur() const noexcept { return _blur; }
    void setBlur(float value);
    /// For a blur that an animation takes from 0 to `most` and back (a pulse): draws it at the
    /// nearest multiple of `step` points (one at most `most`), each step's halo rendered once
    /// (see `Filter::stepCount`), over the place of the halo at `most`. Step 0 draws every blur as
    /// it is, in a place that fits it.
    void setBlurSteps(float step, float most);
    [[nodiscard]] float blurStep() const noexcept { return _step; }
    /// The blur that the halo is drawn with: `blur`, or its step.
    [[nodiscard]] float drawnBlur() const noexcept;
    [[nodiscard]] float padding() const override;

    [[nodiscard]] bool sameEffect(const Filter& other) const override;

protected:
    void apply(Painter& painter, RenderTexture& input, RenderTexture& output, float scale) override;
    [[nodiscard]] int passes() const override { return 2; }
    void applyPass(Painter& painter, int pass, RenderTexture& input, RenderTexture& output, float scale) override;
    [[nodiscard]] base::Ref<Filter> effectCopy() const override;
    [[nodiscard]] float underlayStrength() const override;
    [[nodiscard]] int stepCount() const override;
    [[nodiscard]] int currentStep() const override;
    [[nodiscard]] base::Ref<Filter> stepCopy(int step) const override;

private:
    [[nodiscard]] int stepOf(float blur) const noexcept;

    Color _color;
    float _alpha;
    float _blur;
    float _step = 0;
    float _most = 0;
};

/// A soft shadow of one colour behind the object, moved by `distance` in the direction `angle`
/// (radians, clockwise from the right: pi / 4 falls to the lower right).
class DropShadowFilter : public Filter {
public:
    DropShadowFilter(float distance = 4, float angle = 0.785398f, Color color = 0x000000, float alpha = 1,
                     float blur = 4, float resolution = 0.5f);
    [[nodiscard]] float distance() const noexcept { return _distance; }
    void setDistance(float value);
    [[nodiscard]] float angle() const noexcept { return _angle; }
    void setAngle(float radians);
    [[nodiscard]] Color color() const noexcept { return _color; }
    void setColor(Color value);
    [[nodiscard]] float alpha() const noexcept { return _alpha; }
    void setAlpha(float value);
    [[nodiscard]] float blur() const noexcept { return _blur; }
    void setBlur(float value);
    [[nodiscard]] float padding() const override;

    [[nodiscard]] bool sameEffect(const Filter& other) const override;

protected:
    void apply(Painter& painter, RenderTexture& input, RenderTexture& output, float scale) override;
    [[nodiscard]] int passes() const override { return 2; }
    void applyPass(Painter& painter, int pass, RenderTexture& input, RenderTexture& output, float scale) override;
    [[nodiscard]] base::Ref<Filter> effectCopy() const override;
    [[nodiscard]] float underlayStrength() const override;

private:
    float _distance;
    float _angle;
    Color _color;
    float _alpha;
    float _blur;
};

/// A 4 x 5 matrix over straight RGBA (0..1): each output channel is the dot product of its row with
/// (r, g, b, a) plus the row's fifth entry (in 0..255, as the usual colour matrices write it).
class ColorMatrixFilter : public Filter {
public:
    using Matrix20 = std::array<float, 20>;
    static constexpr Matrix20 kIdentity{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

    explicit ColorMatrixFilter(const Matrix20& matrix = kIdentity);
    [[nodiscard]] const Matrix20& matrix() const noexcept { return _matrix; }
    void setMatrix(const Matrix20& matrix);
    /// Concatenates a change of saturation (-1 grey to 1 doubled).
    void adjustSaturation(float amount);
    void adjustBrightness(float amount);

protected:
    void apply(Painter& painter, RenderTexture& input, RenderTexture& output, float scale) override;

private:
    void concat(const Matrix20& m);
    Matrix20 _matrix;
};

/// Draws its object as it is: the object's whole picture is kept as one texture and drawn in one
/// call for as long as its subtree and its place stay the same (a container of many small pictures
/// that rarely changes, such as the glyphs of a label).
class CacheFilter : public Filter {
protected:
    void apply(Painter& painter, RenderTexture& input, RenderTexture& output, float scale) override;
};

}  // namespace render
