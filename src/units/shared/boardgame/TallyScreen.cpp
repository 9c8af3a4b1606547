/*
 * Lays the collected items out as a grid, fades them in one after another, writes their number and
 * plays the lines. show() measures the first item to learn how many fit across, lets grid() choose
 * columns and rows, and takes one scale from the first cell for all the others. _voice holds the
 * running lines; the next show() with lines replaces them, and disposal stops them.
 */
#include "units/shared/boardgame/TallyScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tween/Juggler.h"
#include "units/shared/RequiredChild.h"

namespace units::shared::boardgame {

namespace {

constexpr const char* kWhere = "TallyScreen.show()";

/// `value` with its fraction dropped, for a cursor that holds whole units.
float whole(float value)
{
    return std::trunc(value);
}

}  // namespace

TallyScreen::Grid TallyScreen::grid(int count, int fit)
{
    if (count <= 0) {
        return {};
    }
    // For 7 items of which 2 fit, the root rounds up to 3, so there are 3 columns and, rounding up
    // again, 3 rows.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const int columns = std::min(std::max(fit, side), count);
    return {.columns = columns, .rows = (count + columns - 1) / columns};
}

float TallyScreen::scaleFor(float width, float height, int columns, int rows, float w, float h)
{
    // Empty grids and items without a size keep scale 1, which also avoids dividing by zero below.
    if (columns <= 0 || rows <= 0 || w <= 0 || h <= 0) {
        return 1;
    }
    // Each column pays for one gap, the last included: a width of 300 with 3 columns leaves cells
    // of 90. An item 120 wide then needs scale 0.75.
    const float cellW = (width - kSpaceX * static_cast<float>(columns)) / static_cast<float>(columns);
    const float cellH = (height - kSpaceY * static_cast<float>(rows)) / static_cast<float>(rows);
    const float sW = cellW / w;
    const float sH = cellH / h;
    if (sW < 1 && w >= h) {
        // If the item is still too high for its cell after shrinking to the width, the height
        // decides instead.
        return h * sW > cellH ? sH : sW;
    }
    if (sH < 1 && h > w) {
        return w * sH > cellW ? sW : sH;
    }
    return 1;
}

velbric::core::NodeGroup& TallyScreen::container()
{
    return *requiredChild<velbric::core::NodeGroup>(*this, "container", "TallyScreen.container()");
}

velbric::ui::Label& TallyScreen::label()
{
    return *requiredChild<velbric::ui::Label>(*this, "label", "TallyScreen.label()");
}

velbric::ui::AnimationNode& TallyScreen::mippo()
{
    return *requiredChild<velbric::ui::AnimationNode>(*this, "tally_anim_mippo", "TallyScreen.mippo()");
}

void TallyScreen::show(const std::vector<base::Ref<velbric::core::Node>>& items, const std::optional<Lines>& lines)
{
    auto& box = container();
    auto area = requiredChild<velbric::core::Node>(box, "area", kWhere);
    mippo().play(-1);
    setAlpha(0);
    setVisible(true);
    tween::to(this, kFadeIn, {.alpha = 1});

    const int count = static_cast<int>(items.size());
    _grid = {};
    if (count > 0) {
        // How many of the first item fit the area's width side by side, measured on stage.
        auto& first = *items.front();
        addNode(items.front());
        const float firstWidth = first.width();
        // A first item without a width gives 0, and grid() then falls back to the square root.
        const int fit = firstWidth > 0 ? static_cast<int>(area->width() / firstWidth) : 0;
        // Taken out again after measuring, because the loop puts it into a cell of its own.
        removeNode(first);
        _grid = grid(count, fit);

        float x = 0;
        float y = 0;
        float scale = 1;
        for (int i = 0; i < count; ++i) {
            auto node = items[static_cast<std::size_t>(i)];
            node->setVisible(true);
            node->setAlpha(0);
            // The fades overlap: the item at index 10 starts after 0.5 s.
            tween::to(node.get(), kItemFade, {.alpha = 1}).delay(kItemStep * i);
            auto cell = base::make<velbric::core::NodeGroup>();
            box.addNode(cell);
            cell->addNode(node);
            const auto bounds = node->getBounds(&box);
            // Subtracting the measured bounds puts the visible top left corner at x, y, wherever
            // the item's own origin lies.
            node->setPosition(x - bounds.left(), y - bounds.top());
            if (i == 0) {
                // Measured once, before the cell is scaled; later items share this scale, so one
                // larger than the first is not fitted separately.
                scale = scaleFor(area->width(), area->height(), _grid.columns, _grid.rows, whole(cell->width()),
                                 whole(cell->height()));
            }
            // The cell is scaled and not the item, so positions and gaps shrink along with the
            // pictures. That is why x and y advance in unscaled units.
            cell->setScale(scale);
            x = whole(x + node->width() + kSpaceX);
            // The row is full. The next one starts below the height of the row's last item.
            if ((i + 1) % _grid.columns == 0) {
                y = whole(y + node->height() + kSpaceY);
                x = 0;
            }
        }
    }
    label().setText(std::to_string(count));

    if (lines) {
        if (_voice) {
            _voice->stop(true);
        }
        _voice = base::make<common::Script>(this);
        // An empty list still plays a script, unlike no list at all, which leaves the voice alone.
        if (!lines->empty()) {
            _voice->audioSequence(0, *lines);
        }
        _voice->play();
    }
}

void TallyScreen::onDispose()
{
    if (_voice) {
        _voice->stop(true);
        _voice = nullptr;
    }
    NodeGroup::onDispose();
}

}  // namespace units::shared::boardgame
