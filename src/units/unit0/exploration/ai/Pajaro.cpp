/*
 * Keeps a bird crossing the town. Two states drive each other: STATE_RESET decides whether it may
 * fly, and either goes straight on to STATE_VUELA or asks again later; STATE_VUELA draws a
 * straight path and, at its end, goes back to STATE_RESET. config() sets the loop going, and
 * nothing in this class ends it.
 */
#include "units/unit0/exploration/ai/Pajaro.h"

#include "units/unit0/exploration/ExplorationMap.h"
#include "velbric/math/MathUtil.h"

namespace units::unit0::exploration::ai {

using velbric::math::MathUtil;

namespace {

constexpr float kOffsetX = -439;
constexpr float kOffsetY = -192;

}  // namespace

void Pajaro::config(ExplorationMap* /*map*/, std::string_view prefix)
{
    // One pair of offsets for each of the four facings, all the same.
    create(prefix, {{.name = "vuela", .facings = "nsew"}},
           {{{kOffsetX, kOffsetY}, {kOffsetX, kOffsetY}, {kOffsetX, kOffsetY}, {kOffsetX, kOffsetY}}});
    node().setTouchable(false);
    setLayer(kLayer);
    setState(STATE_RESET);
}

void Pajaro::setState(int s)
{
    AIObject::setState(s);
    if (s == STATE_RESET) {
        // With no map, or one of another type, the cast gives null and the bird waits, just as it
        // does during a cut-scene: it asks again after a random delay of 1 to 5 seconds.
        auto* town = dynamic_cast<ExplorationMap*>(map());
        if (town != nullptr && town->animatic() == nullptr) {
            setState(STATE_VUELA);
        } else {
            onStateTime([this] { setState(STATE_RESET); }, MathUtil::random(1, 5));
        }
    } else if (s == STATE_VUELA && map() != nullptr) {
        // A straight flight from beyond one edge of the grid to beyond the other, never from the
        // cell another bird takes off from.
        int startX = 0, startY = 0, endX = 0, endY = 0;
        // Captures by reference, so each pass tests the cell just drawn. It compares with the cell
        // the other bird is on now.
        auto taken = [&] {
            for (auto* other : map()->getObjects<Pajaro>(this)) {
                if (other->cellX() == startX && other->cellY() == startY) {
                    return true;
                }
            }
            return false;
        };
        do {
            // Cases 0 and 1 fly along a column, the others along a row. In case 2, a draw of 3 and
            // row 12 give a start at (-23, 12) and an end at (TILES_X + 20, 12).
            switch (MathUtil::random(0, 3)) {
                case 0:
                    startX = MathUtil::random(5, iso::IsoMap::TILES_X - 5);
                    startY = iso::IsoMap::TILES_Y + MathUtil::random(0, 5);
                    endX = startX, endY = -20;
                    break;
                case 1:
                    startX = MathUtil::random(5, iso::IsoMap::TILES_X - 5);
                    startY = -20 - MathUtil::random(0, 5);
                    endX = startX, endY = iso::IsoMap::TILES_Y + 20;
                    break;
                case 2:
                    startX = -20 - MathUtil::random(0, 5);
                    startY = MathUtil::random(5, iso::IsoMap::TILES_Y - 5);
                    endX = iso::IsoMap::TILES_X + 20, endY = startY;
                    break;
                default:
                    startX = iso::IsoMap::TILES_X + 20 + MathUtil::random(0, 5);
                    startY = MathUtil::random(5, iso::IsoMap::TILES_Y - 5);
                    endX = -20, endY = startY;
                    break;
            }
        } while (taken());
        setSpeed(MathUtil::random(3, 5));
        move({iso::PathCell{static_cast<double>(startX), static_cast<double>(startY)},
              iso::PathCell{static_cast<double>(endX), static_cast<double>(endY)}});
        // A flight already begun is finished even if a cut-scene starts meanwhile; the check comes
        // only here, on the way through STATE_RESET.
        onFinishMoving([this] { setState(STATE_RESET); });
    }
}

}  // namespace units::unit0::exploration::ai
