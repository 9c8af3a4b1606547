#pragma once

#include <cstdint>

#include "velbric/filters/Filter.h"

namespace velbric::filters {

/// A soft halo of one colour around a node's shape: highlights, pulsing hints, pressed buttons.
/// `blurX` is also the one radius of the GPU glow; `blurY` applies to the native glow and
/// `resolution` to the GPU glow only. A blur that pulses from 0 to a most is best drawn in steps
/// (`setBlurSteps`, see `render::GlowFilter`). Shared by the nodes that show it.
class GlowFilter : public Filter {
public:
    GlowFilter(std::uint32_t color = 0xFF0000, double alpha = 1, double blurX = 4, double blurY = 4,
               double resolution = 0.5);

    [[nodiscard]] std::uint32_t color() const noexcept { return _color; }
    void setColor(std::uint32_t color);
    [[nodiscard]] double alpha() const noexcept { return _alpha; }
    void setAlpha(double alpha);
    [[nodiscard]] double blurX() const noexcept { return _blurX; }
    void setBlurX(double blur);
    [[nodiscard]] double blurY() const noexcept { return _blurY; }
    void setBlurY(double blur);
    [[nodiscard]] double resolution() const noexcept { return _resolution; }
    void setResolution(double resolution);
    /// Draws the blur at the nearest multiple of `step` up to `most`, each step's halo made once
    /// and kept while the node stays as it is; step 0 draws it as it is.
    void setBlurSteps(double step, double most);
    [[nodiscard]] double blurStep() const noexcept { return _step; }

    [[nodiscard]] base::Ref<Filter> duplicate() const override;
    [[nodiscard]] std::string_view className() const override { return "velbric.filters::GlowFilter"; }

protected:
    base::Ref<render::Filter> createGpu() override;
    void updateGpu(render::Filter& filter) override;
    base::Ref<render::Filter> createNative() override;
    void updateNative(render::Filter& filter) override;

private:
    std::uint32_t _color;
    double _alpha;
    double _blurX;
    double _blurY;
    double _resolution;
    double _step = 0;
    double _most = 0;
};

/// A blur; the factory makes it, the application does not use it.
class BlurFilter : public Filter {
public:
    BlurFilter(double blurX = 4, double blurY = 4, double resolution = 1);
    [[nodiscard]] double blurX() const noexcept { return _blurX; }
    [[nodiscard]] double blurY() const noexcept { return _blurY; }
    [[nodiscard]] double resolution() const noexcept { return _resolution; }
    [[nodiscard]] base::Ref<Filter> duplicate() const override;
    [[nodiscard]] std::string_view className() const override { return "velbric.filters::BlurFilter"; }

protected:
    base::Ref<render::Filter> createGpu() override;
    void updateGpu(render::Filter& filter) override;
    base::Ref<render::Filter> createNative() override { return createGpu(); }
    void updateNative(render::Filter& filter) override { updateGpu(filter); }

private:
    double _blurX;
    double _blurY;
    double _resolution;
};

/// A 4 x 5 colour matrix (20 reals, rows of r, g, b, a); an empty or short matrix is the
/// identity. The factory makes it, the application does not use it.
class ColorMatrixFilter : public Filter {
public:
    explicit ColorMatrixFilter(std::vector<double> matrix = {});
    [[nodiscard]] const std::vector<double>& matrix() const noexcept { return _matrix; }
    [[nodiscard]] base::Ref<Filter> duplicate() const override;
    [[nodiscard]] std::string_view className() const override { return "velbric.filters::ColorMatrixFilter"; }

protected:
    base::Ref<render::Filter> createGpu() override;
    void updateGpu(render::Filter& filter) override;
    base::Ref<render::Filter> createNative() override { return createGpu(); }
    void updateNative(render::Filter& filter) override { updateGpu(filter); }

private:
    std::vector<double> _matrix;
};

/// Makes the filters with the application's defaults. Static only.
class FilterFactory {
public:
    FilterFactory() = delete;
    static base::Ref<GlowFilter> createGlowFilter(std::uint32_t color = 0xFF0000, double alpha = 1, double blurX = 4,
                                                  double blurY = 4, double resolution = 0.5);
    static base::Ref<BlurFilter> createBlurFilter(double blurX = 4, double blurY = 4, double resolution = 1);
    static base::Ref<ColorMatrixFilter> createColorMatrixFilter(std::vector<double> matrix = {});
};

}  // namespace velbric::filters
