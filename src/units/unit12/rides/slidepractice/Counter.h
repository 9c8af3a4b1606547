#pragma once

#include <cstdint>

#include "base/Ref.h"
#include "units/unit12/rides/slidepractice/WaterSlideDataLayouts.h"

namespace units::unit12::rides::slidepractice {

class WaterSlide;
class WaterSlideData;

/// The practice's sign: how many martians have slid. It shows 0 when play begins, counts one more
/// as a martian reaches the slide, pops while it rides, and hands play back when the ride is
/// over. Holds the layout's `rest` group; owned by the practice scene.
class Counter {
public:
    static constexpr double kPop = 0.25;

    explicit Counter(base::Ref<waterslidedata_layouts::layout_S_water_slide_S_rest> sign) : _sign(std::move(sign)) {}

    void setData(WaterSlideData& data, WaterSlide& scene);
    /// Play begins: 0, and the child may drag.
    void stepOne();
    /// One more has reached the slide.
    void stepTwo();
    /// Its ride has started.
    void stepThree();
    /// Its ride is over: play goes on while martians wait.
    void stepFourth();

    [[nodiscard]] std::int32_t value() const { return _value; }

private:
    void show();

    base::Ref<waterslidedata_layouts::layout_S_water_slide_S_rest> _sign;
    WaterSlide* _scene = nullptr;
    std::int32_t _value = 0;
};

}  // namespace units::unit12::rides::slidepractice
