/*
 * Gives line numbers in a rotation kept as a queue: the line drawn goes from the front to the
 * back.
 */
#include "units/shared/game/VoiceRotation.h"

#include "base/Error.h"
#include "velbric/math/MathUtil.h"

namespace units::shared::game {

int VoiceRotation::next(int count)
{
    if (count <= 0) {
        throw base::ArgumentError("VoiceRotation.next()", "invalid count", std::to_string(count));
    }
    if (_order.empty() || static_cast<int>(_order.size()) != count) {
        _order.clear();
        const int start = velbric::math::MathUtil::random(1, count);
        for (int i = 0; i < count; ++i) {
            // A start of 3 among 4 lines gives 3, 4, 1, 2; a changed `count` builds the rotation
            // anew.
            _order.push_back((start - 1 + i) % count + 1);
        }
    }
    const int line = _order.front();
    _order.erase(_order.begin());
    _order.push_back(line);
    return line;
}

}  // namespace units::shared::game
