/*
 * Fills in the create and update hooks for a glow, a blur and a colour matrix, with a factory to
 * make them. Only the glow has setters: each stores its value and calls update(), which carries it
 * to the render filters and the nodes. The blur and the matrix are fixed once built. The update
 * hooks cast without a check, so they must be given the kind of filter that the matching create
 * hook makes.
 */
#include "velbric/filters/GlowFilter.h"

#include <algorithm>
#include <utility>

namespace velbric::filters {

GlowFilter::GlowFilter(std::uint32_t color, double alpha, double blurX, double blurY, double resolution)
    : _color(color), _alpha(alpha), _blurX(blurX), _blurY(blurY), _resolution(resolution)
{
}

void GlowFilter::setColor(std::uint32_t color)
{
    // An equal value is not skipped: every call refreshes the render filters and re-assigns the
    // nodes, so changing three properties costs three rounds.
    _color = color;
    update();
}
void GlowFilter::setAlpha(double alpha)
{
    _alpha = alpha;
    update();
}
void GlowFilter::setBlurX(double blur)
{
    _blurX = blur;
    update();
}
void GlowFilter::setBlurY(double blur)
{
    _blurY = blur;
    update();
}
void GlowFilter::setResolution(double resolution)
{
    _resolution = resolution;
    update();
}

void GlowFilter::setBlurSteps(double step, double most)
{
    // Both values are stored before the single update(), so no render filter sees a new step with
    // an old limit.
    _step = step;
    _most = most;
    update();
}

base::Ref<Filter> GlowFilter::duplicate() const
{
    auto copy = base::make<GlowFilter>(_color, _alpha, _blurX, _blurY, _resolution);
    // The constructor does not take the steps, so they are copied here. Writing the fields
    // directly needs no update(), since the copy has no nodes yet.
    copy->_step = _step;
    copy->_most = _most;
    return copy;
}

base::Ref<render::Filter> GlowFilter::createGpu()
{
    return base::make<render::GlowFilter>();
}

void GlowFilter::updateGpu(render::Filter& filter)
{
    auto& glow = static_cast<render::GlowFilter&>(filter);
    // Only the low 24 bits count as colour: 0x80FF0000 gives 0xFF0000, and opacity comes from
    // _alpha alone.
    glow.setColor(_color & 0xFFFFFFU);
    glow.setAlpha(static_cast<float>(_alpha));
    glow.setBlurSteps(static_cast<float>(_step), static_cast<float>(_most));
    // With blurs of 4 and 10 the GPU glow gets 4, whereas updateNative() passes 10.
    glow.setBlur(static_cast<float>(_blurX));
    glow.setResolution(static_cast<float>(_resolution));
}

base::Ref<render::Filter> GlowFilter::createNative()
{
    // The same kind of object as the GPU glow; only the values that updateNative() sends make it
    // differ.
    return base::make<render::GlowFilter>();
}

void GlowFilter::updateNative(render::Filter& filter)
{
    // The native glow has one radius: the larger of the two blurs, at full resolution.
    auto& glow = static_cast<render::GlowFilter&>(filter);
    glow.setColor(_color & 0xFFFFFFU);
    glow.setAlpha(static_cast<float>(_alpha));
    glow.setBlurSteps(static_cast<float>(_step), static_cast<float>(_most));
    glow.setBlur(static_cast<float>(std::max(_blurX, _blurY)));
    glow.setResolution(1);
}

BlurFilter::BlurFilter(double blurX, double blurY, double resolution)
    : _blurX(blurX), _blurY(blurY), _resolution(resolution)
{
}

base::Ref<Filter> BlurFilter::duplicate() const
{
    return base::make<BlurFilter>(_blurX, _blurY, _resolution);
}

base::Ref<render::Filter> BlurFilter::createGpu()
{
    return base::make<render::BlurFilter>();
}

void BlurFilter::updateGpu(render::Filter& filter)
{
    auto& blur = static_cast<render::BlurFilter&>(filter);
    // Unlike the glow, the blur keeps its two axes apart, so 8 by 0 reaches the renderer as given.
    // The native hooks call this method too.
    blur.setBlurX(static_cast<float>(_blurX));
    blur.setBlurY(static_cast<float>(_blurY));
    blur.setResolution(static_cast<float>(_resolution));
}

ColorMatrixFilter::ColorMatrixFilter(std::vector<double> matrix) : _matrix(std::move(matrix)) {}

base::Ref<Filter> ColorMatrixFilter::duplicate() const
{
    // The vector is copied at its full length, even when updateGpu() would not use it.
    return base::make<ColorMatrixFilter>(_matrix);
}

base::Ref<render::Filter> ColorMatrixFilter::createGpu()
{
    return base::make<render::ColorMatrixFilter>();
}

void ColorMatrixFilter::updateGpu(render::Filter& filter)
{
    // The identity stays unless all 20 values are there: 12 values change nothing rather than a
    // part, and of 25 only the first 20 are taken.
    render::ColorMatrixFilter::Matrix20 m = render::ColorMatrixFilter::kIdentity;
    if (_matrix.size() >= m.size()) {
        std::transform(_matrix.begin(), _matrix.begin() + m.size(), m.begin(),
                       [](double v) { return static_cast<float>(v); });
    }
    static_cast<render::ColorMatrixFilter&>(filter).setMatrix(m);
}

base::Ref<GlowFilter> FilterFactory::createGlowFilter(std::uint32_t color, double alpha, double blurX, double blurY,
                                                      double resolution)
{
    return base::make<GlowFilter>(color, alpha, blurX, blurY, resolution);
}

base::Ref<BlurFilter> FilterFactory::createBlurFilter(double blurX, double blurY, double resolution)
{
    return base::make<BlurFilter>(blurX, blurY, resolution);
}

base::Ref<ColorMatrixFilter> FilterFactory::createColorMatrixFilter(std::vector<double> matrix)
{
    return base::make<ColorMatrixFilter>(std::move(matrix));
}

}  // namespace velbric::filters
