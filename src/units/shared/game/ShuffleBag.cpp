#include "units/shared/game/ShuffleBag.h"

#include <algorithm>

#include "platform/Device.h"
#include "velbric/math/MathUtil.h"

namespace units::shared::game {

ShuffleBag::ShuffleBag(int count, platform::Random* random) : _count(std::max(count, 0)), _random(random) {}

void ShuffleBag::setCount(int count)
{
    count = std::max(count, 0);
    if (count != _count) {
        _count = count;
        _left.clear();
    }
}

void ShuffleBag::refill()
{
    // Each place in turn takes one of the items still out, all equally likely: one random
    // number an item, as every shuffle of the platform's draws.
    std::vector<int> pool(static_cast<std::size_t>(_count));
    for (std::size_t i = 0; i < pool.size(); ++i) {
        pool[i] = static_cast<int>(i);
    }
    _left.clear();
    while (!pool.empty()) {
        const double u = _random != nullptr ? _random->uniform() : velbric::math::MathUtil::uniform();
        const auto i = std::min(static_cast<std::size_t>(u * static_cast<double>(pool.size())), pool.size() - 1);
        _left.push_back(pool[i]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

int ShuffleBag::peek()
{
    if (_left.empty()) {
        refill();
    }
    return _left.empty() ? -1 : _left.front();
}

int ShuffleBag::draw()
{
    const int item = peek();
    if (!_left.empty()) {
        _left.erase(_left.begin());
    }
    return item;
}

}  // namespace units::shared::game
