/*
 * Shows the catches of a level as a counted grid and then fades itself away. `show()` starts the
 * closing tween first, then lays the pieces out with `grid()`, writes the count and plays the
 * lines as a script. Both the timed fade and the one from `touched()` end in `close()`, where
 * `_closed` lets `done` be called one time at most.
 */
#include "units/unit9/game/TallyScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tween/Juggler.h"
#include "units/shared/UnitScene.h"
#include "units/shared/common/Script.h"
#include "velbric/assets/Audio.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Label.h"

namespace units::unit9::game {

namespace {

constexpr double kPieceFade = 0.2;
constexpr double kPieceTurn = 0.05;

}  // namespace

TallyScreen::Grid TallyScreen::grid(int n, float width, float height, float w, float h)
{
    Grid g;
    // No pieces or no size gives the empty grid; going on would divide by zero.
    if (n <= 0 || w <= 0 || h <= 0) {
        return g;
    }
    const int fit = static_cast<int>(width / w);
    // As many to a row as fit unscaled, but at least the root of n rounded up: for 30 pieces of
    // 110 x 110 in 600 x 300, 5 fit and the root gives 6, so there are 5 rows of 6.
    g.perRow = std::max(fit, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n)))));
    if (n < g.perRow) {
        g.perRow = n;
    }
    g.rows = n / g.perRow + (n % g.perRow != 0 ? 1 : 0);
    const float cellW = (width - kSpace * static_cast<float>(g.perRow)) / static_cast<float>(g.perRow);
    const float cellH = (height - kSpace * static_cast<float>(g.rows)) / static_cast<float>(g.rows);
    const float sx = cellW / w;
    const float sy = cellH / h;
    if (sx < 1 && w >= h) {
        // In that example a cell is 90 x 50 and the width asks for 0.82; the piece would then be
        // 90 high, so the height's 0.45 is taken.
        g.scale = h * sx > cellH ? sy : sx;
    } else if (sy < 1 && h > w) {
        g.scale = w * sy > cellW ? sx : sy;
    }
    return g;
}

TallyScreen::TallyScreen(velbric::core::NodeGroup& tally) : _tally(&tally) {}

TallyScreen::~TallyScreen()
{
    if (_lines) {
        _lines->dispose();
    }
}

void TallyScreen::show(const std::vector<base::Ref<velbric::core::Node>>& pieces,
                       const std::vector<base::Ref<velbric::assets::Audio>>& lines)
{
    auto& tally = *_tally;
    tally.setVisible(true);
    if (auto mascot = tally.byTag<velbric::ui::AnimationNode>("tally_anim_mippo")) {
        mascot->play(-1);
    }
    // Untouched, the tally is over 7 seconds after it came, 6 shown and 1 fading.
    tween::to(_tally, kFade, {.alpha = 0}).delay(kShown).onComplete(_tally.get(), [this] { close(); });
    auto container = tally.byId<velbric::core::NodeGroup>("container");
    auto area = container ? container->getNodeById("area") : nullptr;
    const int n = static_cast<int>(pieces.size());
    if (n > 0 && area) {
        auto& first = *pieces.front();
        const float w = std::trunc(first.width() > 0 ? first.width() : 110);
        const float h = std::trunc(first.height() > 0 ? first.height() : 110);
        const Grid g = grid(n, area->width(), area->height(), w, h);
        const float cell = (w + kSpace) * g.scale;
        const float row = (h + kSpace) * g.scale;
        for (int i = 0; i < n; ++i) {
            auto& piece = pieces[static_cast<std::size_t>(i)];
            // The holder carries the scale and the place in the grid, while the cube keeps its
            // offset inside it.
            auto holder = base::make<velbric::core::NodeGroup>();
            piece->setVisible(true);
            piece->setAlpha(0);
            piece->setPosition(w / 2, h / 2);  // The cube is drawn around its middle.
            holder->addNode(piece);
            holder->setScale(g.scale);
            holder->setPosition(static_cast<float>(i % g.perRow) * cell, static_cast<float>(i / g.perRow) * row);
            container->addNode(holder);
            // The cubes appear in turn: the twentieth starts after 19 * 0.05 = 0.95 seconds.
            tween::to(piece, kPieceFade, {.alpha = 1}).delay(kPieceTurn * i);
        }
    }
    if (auto label = tally.byTag<velbric::ui::Label>("tallyscore")) {
        label->setText(std::to_string(n));
    }
    if (!lines.empty()) {
        _lines = base::make<shared::common::Script>(_tally.get());
        for (const auto& line : lines) {
            _lines->audio(line);
        }
        _lines->play();
    }
}

void TallyScreen::touched()
{
    if (_closing || _closed) {
        return;
    }
    _closing = true;
    if (_lines) {
        _lines->stop();
    }
    shared::stopMedia(shared::media::kVoices);
    tween::killAll();  // The closing timer and the pieces' fades with it.
    // Started after the sweep, which would otherwise take this fade down too.
    tween::to(_tally, kFade, {.alpha = 0}).onComplete(_tally.get(), [this] { close(); });
}

void TallyScreen::close()
{
    if (_closed) {
        return;
    }
    _closed = true;
    _closing = true;
    if (done) {
        done();
    }
}

}  // namespace units::unit9::game
