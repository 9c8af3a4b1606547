#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "render/Painter.h"
#include "render/Texture.h"

namespace render::detail {

/// One mesh as drawn on the screen: the box of target points it may touch, and a key of all that
/// decides its pixels (texture and its content, vertices, colours, blend mode, program).
///
/// A mesh of a texture whose pictures change in parts (a film's), drawn on the screen's axes,
/// keeps that texture's whole stamp in its key in place of its content, and names the texture, its
/// content and where its pixels land: a new picture then damages only what changed of it.
struct DrawnItem {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    std::uint64_t key = 0;
    const ConcreteTexture* texture = nullptr;
    std::uint64_t content = 0;
    // A texture's pixel (x, y) lands at (x * scaleX + offsetX, y * scaleY + offsetY).
    float scaleX = 0;
    float offsetX = 0;
    float scaleY = 0;
    float offsetY = 0;
};

/// Adds `value` to the hash `h`.
[[nodiscard]] constexpr std::uint64_t mixKey(std::uint64_t h, std::uint64_t value) noexcept
{
    h ^= value + 0x9E3779B97F4A7C15ULL + (h << 6U) + (h >> 2U);
    return h * 0x100000001B3ULL;
}

/// Compares the meshes of two frames. Items with equal keys in both are matched in order; the
/// longest run of matches kept in the same order stays, and every other item, of either frame,
/// marks its box as damaged. Merges the boxes into a few rectangles. Keeps its working memory, so
/// that a steady frame allocates nothing. Owned by the painter.
class DamagePlanner {
public:
    /// Rectangles of at most this number.
    static constexpr std::size_t kMaxRects = 4;

    /// The pixels of a `width` x `height` screen that may differ between `before` and `after`:
    /// none when the two are the same; one rectangle of the whole screen when the damage covers
    /// more than `fullShare` of it.
    const std::vector<PixelRect>& compare(std::span<const DrawnItem> before, std::span<const DrawnItem> after,
                                          int width, int height, double fullShare = 0.6);
    /// The whole screen as the only rectangle.
    const std::vector<PixelRect>& whole(int width, int height);

private:
    void damage(const DrawnItem& item, int width, int height);
    /// Damages what changed of an item's texture since `before`'s content, within its box.
    void damageChanged(const DrawnItem& before, const DrawnItem& after, int width, int height);
    void mergeDown(std::size_t limit);

    std::vector<std::pair<std::uint64_t, std::uint32_t>> _sorted;  // Keys of `before`, with indices.
    std::vector<std::uint32_t> _taken;                             // Matched so far of each run of equal keys.
    std::vector<std::int32_t> _match;                              // Per item of `after`: its match, or -1.
    std::vector<std::uint32_t> _tails;                             // Of the longest rising run, as it is found.
    std::vector<std::int32_t> _previous;                           // The item before each in its run.
    std::vector<char> _keptBefore;
    std::vector<char> _keptAfter;
    std::vector<PixelRect> _rects;
    std::vector<TextureArea> _areas;
};

}  // namespace render::detail
