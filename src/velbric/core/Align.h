#pragma once

#include <cstdint>

namespace velbric::core {

/// Where a box (an atlas picture, an image, a block of text) sits relative to its anchor point:
/// one horizontal bit (mask 7) and one vertical bit (mask 0x70). 0 means no alignment where a
/// caller allows it. Bit 8 and the bits above 64 mean nothing and are never examined.
class Align {
public:
    Align() = delete;

    static constexpr std::int32_t LEFT = 1;
    static constexpr std::int32_t HCENTER = 2;
    static constexpr std::int32_t RIGHT = 4;
    static constexpr std::int32_t TOP = 16;
    static constexpr std::int32_t VCENTER = 32;
    static constexpr std::int32_t BOTTOM = 64;
    static constexpr std::int32_t TOP_LEFT = TOP | LEFT;
    static constexpr std::int32_t HORIZONTAL = 7;
    static constexpr std::int32_t VERTICAL = 0x70;

    /// Throws `base::ArgumentError` "Invalid align: <align>" unless both fields hold exactly one
    /// bit (or, with `canBe0`, the value is 0).
    static void check(std::int32_t align, bool canBe0 = false);
    /// Throws "Invalid horizontal align: <align>" unless the horizontal field holds one bit and,
    /// without `canBeV`, the vertical field is empty.
    static void checkH(std::int32_t align, bool canBeV = false);
    /// The mirror image of `checkH`: "Invalid vertical align: <align>".
    static void checkV(std::int32_t align, bool canBeH = false);

    static constexpr bool isLeft(std::int32_t align) noexcept { return (align & LEFT) != 0; }
    static constexpr bool isHCenter(std::int32_t align) noexcept { return (align & HCENTER) != 0; }
    static constexpr bool isRight(std::int32_t align) noexcept { return (align & RIGHT) != 0; }
    static constexpr bool isTop(std::int32_t align) noexcept { return (align & TOP) != 0; }
    static constexpr bool isVCenter(std::int32_t align) noexcept { return (align & VCENTER) != 0; }
    static constexpr bool isBottom(std::int32_t align) noexcept { return (align & BOTTOM) != 0; }

    /// The anchor's offset from the top-left corner of a box of `size` along one axis, for the
    /// centre bit (half, rounded down) and the far bit (right or bottom); else 0.
    static constexpr std::int32_t offset(std::int32_t size, bool centre, bool far) noexcept
    {
        return centre ? size >> 1 : far ? size : 0;
    }
    static constexpr std::int32_t offsetX(std::int32_t align, std::int32_t width) noexcept
    {
        return offset(width, isHCenter(align), isRight(align));
    }
    static constexpr std::int32_t offsetY(std::int32_t align, std::int32_t height) noexcept
    {
        return offset(height, isVCenter(align), isBottom(align));
    }
};

}  // namespace velbric::core
