/*
 * Validates alignment values by masking out the horizontal and vertical fields and comparing each
 * with its three allowed single bits, so an empty or combined field fails.
 */
#include "velbric/core/Align.h"

#include <string>

#include "base/Error.h"

namespace velbric::core {
namespace {

bool oneOf(std::int32_t field, std::int32_t a, std::int32_t b, std::int32_t c)
{
    return field == a || field == b || field == c;
}

bool horizontalOk(std::int32_t align)
{
    return oneOf(align & Align::HORIZONTAL, Align::LEFT, Align::HCENTER, Align::RIGHT);
}

bool verticalOk(std::int32_t align)
{
    return oneOf(align & Align::VERTICAL, Align::TOP, Align::VCENTER, Align::BOTTOM);
}

}  // namespace

void Align::check(std::int32_t align, bool canBe0)
{
    // Zero has to pass here, because both field tests reject it.
    if (canBe0 && align == 0) {
        return;
    }
    // 17 (16 | 1) passes; 19 fails because its horizontal field is 3, two bits at once.
    if (!horizontalOk(align) || !verticalOk(align)) {
        throw base::ArgumentError("Invalid align: " + std::to_string(align));
    }
}

void Align::checkH(std::int32_t align, bool canBeV)
{
    // With `canBeV` the vertical field is not examined at all.
    if (!horizontalOk(align) || (!canBeV && (align & VERTICAL) != 0)) {
        throw base::ArgumentError("Invalid horizontal align: " + std::to_string(align));
    }
}

void Align::checkV(std::int32_t align, bool canBeH)
{
    if (!verticalOk(align) || (!canBeH && (align & HORIZONTAL) != 0)) {
        throw base::ArgumentError("Invalid vertical align: " + std::to_string(align));
    }
}

}  // namespace velbric::core
