/*
 * Counts the martians that reached the slide, shows the number on the sign, and unlocks play in
 * the scene after the reset and after a ride. setData comes first, since without a scene the steps
 * change the sign only.
 */
#include "units/unit12/rides/slidepractice/Counter.h"

#include <string>

#include "tween/Juggler.h"
#include "units/unit12/rides/slidepractice/WaterSlide.h"

namespace units::unit12::rides::slidepractice {

void Counter::setData(WaterSlideData& /*data*/, WaterSlide& scene)
{
    _scene = &scene;
    _value = 0;
    show();
}

void Counter::show()
{
    _sign->count()->setText(std::to_string(_value));
}

void Counter::stepOne()
{
    _value = 0;
    show();
    if (_scene != nullptr) {
        _scene->enabled();
        _scene->activateGame();
    }
}

void Counter::stepTwo()
{
    ++_value;
    show();
}

void Counter::stepThree()
{
    tween::to(_sign, kPop, {.scale = 1.2}).yoyo().repeat(1);
}

void Counter::stepFourth()
{
    // A pop cut short would leave the sign enlarged, so its scale is put back to 1.
    tween::killTweensOf(_sign.get());
    _sign->setScale(1);
    if (_scene != nullptr && _scene->slid() < WaterSlide::kTotalAliens) {
        _scene->enabled();
        _scene->activateGame();
    }
}

}  // namespace units::unit12::rides::slidepractice
