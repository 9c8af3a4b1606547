/*
 * Works out which pixels must be redrawn between two lists of drawn items and returns them as a
 * few rectangles. `compare` pairs items by key, keeps the longest set of pairs that stands in the
 * same order in both lists, and damages the items left over. A kept pair whose texture content
 * differs goes through `damageChanged`, which narrows the damage to the texture's changed areas
 * where it can. All damage gathers in `_rects`, which is merged as it grows, and past a share of
 * the target one full rectangle replaces it.
 */
#include "render/detail/Damage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace render::detail {
namespace {

/// Rectangles near enough to be drawn as one: merging adds at most this many pixels.
constexpr std::int64_t kMergeSlack = 64 * 64;
/// Rectangles gathered before the cheapest pair is merged.
constexpr std::size_t kGathered = 16;

PixelRect unite(const PixelRect& a, const PixelRect& b) noexcept
{
    const int l = std::min(a.x, b.x);
    const int t = std::min(a.y, b.y);
    const int r = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {l, t, r - l, bottom - t};
}

// Either extent is zero or negative when the rectangles are apart, and two negative ones would
// multiply to a positive area, so both are tested first.
std::int64_t overlap(const PixelRect& a, const PixelRect& b) noexcept
{
    const int w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const int h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? static_cast<std::int64_t>(w) * h : 0;
}

/// Pixels that drawing `a` and `b` as one rectangle draws beyond drawing each.
std::int64_t mergeCost(const PixelRect& a, const PixelRect& b) noexcept
{
    // Subtracting both areas takes shared pixels off twice, so the overlap is added back. Two
    // 10x10 squares shifted by 5 in x cost 150 - 100 - 100 + 50 = 0.
    return unite(a, b).area() - a.area() - b.area() + overlap(a, b);
}

}  // namespace

const std::vector<PixelRect>& DamagePlanner::whole(int width, int height)
{
    _rects.assign(1, PixelRect{0, 0, width, height});
    return _rects;
}

void DamagePlanner::damage(const DrawnItem& item, int width, int height)
{
    // Rounded out, with a pixel to spare for smoothing at the edges.
    const float l = std::max(std::floor(item.left) - 1, 0.0f);
    const float t = std::max(std::floor(item.top) - 1, 0.0f);
    const float r = std::min(std::ceil(item.right) + 1, static_cast<float>(width));
    const float b = std::min(std::ceil(item.bottom) + 1, static_cast<float>(height));
    // Items outside the target end up with crossed edges and add nothing. The negated test also
    // catches NaN edges, which must not reach the integer casts below.
    if (!(r > l && b > t)) {
        return;
    }
    const PixelRect rect{static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l), static_cast<int>(b - t)};
    for (PixelRect& other : _rects) {
        // The first near rectangle takes it, not the cheapest, and the grown one isn't checked
        // against the others here; `mergeDown` does that later.
        if (mergeCost(other, rect) <= kMergeSlack) {
            other = unite(other, rect);
            return;
        }
    }
    _rects.push_back(rect);
    if (_rects.size() > kGathered) {
        // Going down to half leaves room for more rectangles before the search over all pairs has
        // to run again.
        mergeDown(kGathered / 2);
    }
}

void DamagePlanner::damageChanged(const DrawnItem& before, const DrawnItem& after, int width, int height)
{
    // Without known areas the whole item counts as changed.
    if (!after.texture->changedSince(before.content, _areas)) {
        damage(after, width, height);
        return;
    }
    for (const TextureArea& area : _areas) {
        // A texel more on each side: a smoothed texel reaches into its neighbours' pixels.
        const float x0 = static_cast<float>(area.left - 1) * after.scaleX + after.offsetX;
        const float x1 = static_cast<float>(area.right + 1) * after.scaleX + after.offsetX;
        const float y0 = static_cast<float>(area.top - 1) * after.scaleY + after.offsetY;
        const float y1 = static_cast<float>(area.bottom + 1) * after.scaleY + after.offsetY;
        DrawnItem part = after;
        // A negative scale swaps the two edges, hence the min and max. The result is cut to the
        // item's own bounds, as the extra texel may reach past them. With scale 2 and offset 100,
        // texels 10 to 20 give 118 to 142.
        part.left = std::max(std::min(x0, x1), after.left);
        part.right = std::min(std::max(x0, x1), after.right);
        part.top = std::max(std::min(y0, y1), after.top);
        part.bottom = std::min(std::max(y0, y1), after.bottom);
        if (part.right > part.left && part.bottom > part.top) {
            damage(part, width, height);
        }
    }
}

void DamagePlanner::mergeDown(std::size_t limit)
{
    // The cheapest pair first, until few enough remain and no pair is cheap to merge.
    while (_rects.size() > 1) {
        std::int64_t best = std::numeric_limits<std::int64_t>::max();
        std::size_t bi = 0;
        std::size_t bj = 0;
        for (std::size_t i = 0; i < _rects.size(); ++i) {
            for (std::size_t j = i + 1; j < _rects.size(); ++j) {
                const std::int64_t cost = mergeCost(_rects[i], _rects[j]);
                if (cost < best) {
                    best = cost;
                    bi = i;
                    bj = j;
                }
            }
        }
        // Cheap pairs are still merged below the limit; above it even costly ones are.
        if (_rects.size() <= limit && best > kMergeSlack) {
            break;
        }
        _rects[bi] = unite(_rects[bi], _rects[bj]);
        // `bj` is greater than `bi`, so moving the last rectangle into its slot never overwrites
        // the merged one.
        _rects[bj] = _rects.back();
        _rects.pop_back();
    }
}

// The result refers to a member that the next call overwrites. It is empty when nothing was
// damaged.
const std::vector<PixelRect>& DamagePlanner::compare(std::span<const DrawnItem> before,
                                                     std::span<const DrawnItem> after, int width, int height,
                                                     double fullShare)
{
    _rects.clear();
    // Matches by key, in order among equal keys.
    _sorted.clear();
    for (std::size_t i = 0; i < before.size(); ++i) {
        _sorted.emplace_back(before[i].key, static_cast<std::uint32_t>(i));
    }
    std::sort(_sorted.begin(), _sorted.end());
    _taken.assign(_sorted.size(), 0);
    _match.assign(after.size(), -1);
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Index 0 sorts before any other with the same key, so this finds the first of a group of
        // equals.
        const auto it = std::lower_bound(_sorted.begin(), _sorted.end(), std::pair{after[i].key, std::uint32_t{0}});
        if (it == _sorted.end() || it->first != after[i].key) {
            continue;
        }
        const auto first = static_cast<std::size_t>(it - _sorted.begin());
        // The count for a whole group sits at its first entry. With two equal keys before and
        // three after, the third steps past the group and stays unmatched.
        const std::size_t k = first + _taken[first];
        if (k < _sorted.size() && _sorted[k].first == after[i].key) {
            _match[i] = static_cast<std::int32_t>(_sorted[k].second);
            ++_taken[first];
        }
    }
    // The longest run of matches whose items of `before` rise with those of `after`.
    _tails.clear();
    _previous.assign(after.size(), -1);
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (_match[i] < 0) {
            continue;
        }
        // `_tails[n]` is the item ending a run of n + 1 matches with the lowest match so far.
        // Matches 2, 0, 1 leave the run 0, 1, so the item matched to 2 is redrawn.
        const auto at = std::lower_bound(_tails.begin(), _tails.end(), _match[i],
                                         [&](std::uint32_t tail, int m) { return _match[tail] < m; });
        if (at != _tails.begin()) {
            _previous[i] = static_cast<std::int32_t>(*(at - 1));
        }
        if (at == _tails.end()) {
            _tails.push_back(static_cast<std::uint32_t>(i));
        } else {
            *at = static_cast<std::uint32_t>(i);
        }
    }
    _keptBefore.assign(before.size(), 0);
    _keptAfter.assign(after.size(), 0);
    // Walks the longest run backwards from its last item through `_previous`.
    for (std::int32_t i = _tails.empty() ? -1 : static_cast<std::int32_t>(_tails.back()); i >= 0; i = _previous[i]) {
        _keptAfter[static_cast<std::size_t>(i)] = 1;
        _keptBefore[static_cast<std::size_t>(_match[static_cast<std::size_t>(i)])] = 1;
    }
    // Dropped or reordered items damage the place they had before; the loop below damages where
    // they are now.
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (_keptBefore[i] == 0) {
            damage(before[i], width, height);
        }
    }
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (_keptAfter[i] == 0) {
            // Kept items are compared by content alone, so any other change to their pixels has to
            // show in the key.
            damage(after[i], width, height);
        } else if (const DrawnItem& was = before[static_cast<std::size_t>(_match[i])];
                   after[i].texture != nullptr && was.content != after[i].content) {
            damageChanged(was, after[i], width, height);
        }
    }
    mergeDown(kMaxRects);
    std::int64_t area = 0;
    for (const PixelRect& r : _rects) {
        area += r.area();
    }
    // Overlapping rectangles count their shared pixels more than once here. The product is taken
    // in double, so a large target can't overflow an int.
    if (static_cast<double>(area) > fullShare * static_cast<double>(width) * height) {
        return whole(width, height);
    }
    return _rects;
}

}  // namespace render::detail
