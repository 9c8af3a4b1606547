/*
 * Shows a round's successes as copies of a template star, laid out by `fresh` and lit by `light`
 * or `lightNext`. `_litMask` holds which stars are lit and `_lit` how many, so the two change
 * together. `hide` only fades the group, and the next `fresh` brings it back.
 */
#include "units/shared/game/StarRow.h"

#include <algorithm>
#include <utility>

#include "tween/Juggler.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/NodeGroup.h"

namespace units::shared::game {

using velbric::core::NodeGroup;

namespace {

// A row longer than this is no row of stars a child can count.
constexpr int kMostStars = 32;

}  // namespace

StarRow::StarRow(base::Ref<NodeGroup> row, base::Ref<NodeGroup> star, Place place,
                 base::Ref<velbric::assets::Audio> sparkle)
    : _row(std::move(row)), _star(std::move(star)), _place(place), _sparkle(std::move(sparkle))
{
}

void StarRow::fresh(int count)
{
    fresh(count, Entrance{});
}

void StarRow::fresh(int count, Entrance entrance)
{
    _row->removeNodes(true);
    // A fade begun by `hide` may still be running and would take the new row out of sight, so it
    // ends before the alpha is set.
    tween::killTweensOf(_row.get());
    _row->setAlpha(1);
    _lit = 0;
    _litMask = 0;
    // The limit of 32 also keeps every shift in `_litMask` within 32 bits.
    const int n = std::min(std::max(count, 0), kMostStars);
    // Three stars with a gap of 80 around 512 start at 512 - 80 * 2 / 2 = 432 and end at 592.
    const float first = _place.centreX - _place.gap * static_cast<float>(n - 1) / 2;
    for (int i = 0; i < n; ++i) {
        auto copy = _star->duplicate();
        copy->setPosition(first + _place.gap * static_cast<float>(i), _place.y);
        _row->addNode(copy);
        if (entrance.fade > 0) {
            copy->setAlpha(0);
            tween::to(copy, entrance.fade, {.alpha = 1}).delay(entrance.stagger * static_cast<double>(i));
        }
    }
}

int StarRow::count() const
{
    return static_cast<int>(_row->nodeCount());
}

void StarRow::light(int n)
{
    if (n < 1 || n > count()) {
        return;
    }
    if ((_litMask & (1U << (n - 1))) == 0) {
        _litMask |= 1U << (n - 1);
        ++_lit;
    }
    auto& star = dynamic_cast<NodeGroup&>(_row->getNodeAt(n - 1));
    tween::to(&star.getNodeAt(0), 1, {.alpha = 0});
    tween::to(&star.getNodeAt(1), 1, {.alpha = 1});
    tween::to(&star, 0.8, {.rotation = 360});
    tween::to(&star, 0.4, {.scale = 1.5}).yoyo().repeat(1);
    if (_sparkle) {
        _sparkle->play();
    }
}

void StarRow::lightNext()
{
    // Stars may be lit out of order, so the search takes the first gap: with 1 and 3 lit it lights
    // 2.
    for (int n = 1; n <= count(); ++n) {
        if ((_litMask & (1U << (n - 1))) == 0) {
            light(n);
            return;
        }
    }
}

void StarRow::hide()
{
    tween::to(_row, 0.3, {.alpha = 0});
}

base::Ref<NodeGroup> StarRow::litStar() const
{
    auto star = base::cast<NodeGroup>(_star->duplicate());
    star->getNodeAt(0).setAlpha(0);
    star->getNodeAt(1).setAlpha(1);
    return star;
}

}  // namespace units::shared::game
