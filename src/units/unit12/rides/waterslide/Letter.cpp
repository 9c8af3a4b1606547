/*
 * Keeps one card's total and left-raft number, and derives from them the split picture shown and
 * the words reported. `showBoats` chooses the split and docks it; `result` then either shrinks it
 * away at the top or sends it home. `home` is the common way back to a clean, touchable card.
 * `_place` changes as soon as a move is decided, not when its tween ends.
 */
#include "units/unit12/rides/waterslide/Letter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tween/Juggler.h"
#include "units/shared/common/Blink.h"
#include "units/unit12/rides/waterslide/GameWaterSlide.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/math/MathUtil.h"

namespace units::unit12::rides::waterslide {

namespace {

constexpr int kMaxRaft = 5;
constexpr double kHomeSeconds = 0.3;
constexpr double kShrinkSeconds = 0.6;
constexpr float kShrunk = 0.2F;
/// The right card's blink while the answer is shown.
constexpr shared::common::Blink kAnswerBlink{.count = 5, .shown = 0.3, .hidden = 0.15};

}  // namespace

// Both rafts need one to five martians: a total of 4 gives min(3, 7) = 3 splits, and 8 gives
// min(7, 3) = 3, namely 3+5, 4+4 and 5+3.
int Letter::options(int total)
{
    return total <= 2 ? 1 : std::min(total - 1, 2 * kMaxRaft + 1 - total);
}

int Letter::lowest(int total)
{
    return std::max(1, total - kMaxRaft);
}

base::Ref<velbric::core::NodeGroup> Letter::boats() const
{
    return byId<velbric::core::NodeGroup>("boats");
}

base::Ref<velbric::core::Node> Letter::docks() const
{
    return getNodeById("docks");
}

void Letter::showBoats(int total, int martians, bool demonstration, bool draw)
{
    (void)martians;
    // Compared before `_total` is overwritten. A changed total or a forgotten split (`_left` of 0)
    // forces a new draw even without `draw`.
    const bool keep = !draw && total == _total && _left != 0;
    _total = total;
    if (demonstration) {
        _left = 2;
    } else if (!keep) {
        // One of the question's split options that this total has, drawn; the first split when
        // none fits.
        std::vector<int> fitting;
        if (_scene != nullptr) {
            for (int option : _scene->getProperties()) {
                if (option >= 1 && option <= options(total)) {
                    fitting.push_back(option);
                }
            }
        }
        const int option = fitting.empty() ? 1
                                           : fitting[static_cast<std::size_t>(velbric::math::MathUtil::random(
                                                 0, static_cast<int>(fitting.size()) - 1))];
        // Options count from 1 at the smallest left raft. For a total of 7, option 3 gives 2 + 3 -
        // 1 = 4, so 4+3; an option of 5 was dropped above, as 7 has four splits.
        _left = lowest(total) + option - 1;
    }
    auto group = boats();
    for (int t = 1; t <= 2 * kMaxRaft; ++t) {
        auto split = group->byId<velbric::core::NodeGroup>("boat_" + std::to_string(t));
        if (!split) {
            continue;
        }
        split->setVisible(t == total);
        // Turns `_left` back into its option number: total 7 with 4 on the left shows `option_3`.
        for (int k = 1; k <= options(t); ++k) {
            if (auto option = split->getNodeById("option_" + std::to_string(k))) {
                option->setVisible(t == total && k == _left - lowest(t) + 1);
            }
        }
    }
    home();
}

// Tweens and the blink are stopped first, since either could move or hide the split again after
// the reset. Also undoes the touch lock of `resetOnFinish`.
void Letter::home()
{
    auto group = boats();
    tween::killTweensOf(group.get());
    if (group->hasAnimator()) {
        group->animator().stop();
    }
    group->setPosition(0, 0);
    group->setScale(1);
    group->setAlpha(1);
    group->setVisible(true);
    _place = Place::Dock;
    setTouchable(true);
}

void Letter::resetLetter(int answer)
{
    // Killing the shrink tween drops its callback, so the same clean-up is done here.
    if (answer > 0 && answer == _total) {
        auto group = boats();
        tween::killTweensOf(group.get());
        group->setVisible(false);
        group->setPosition(0, 0);
        group->setScale(1);
        group->setAlpha(1);
        _place = Place::Top;
        return;
    }
    // A card that has not been given a total stays as it is.
    if (_total != 0) {
        home();
    }
}

void Letter::hideLetters(bool next)
{
    auto group = boats();
    tween::killTweensOf(group.get());
    group->setVisible(false);
    _place = Place::Hidden;
    if (next) {
        _left = 0;
    }
}

void Letter::blink(int martians)
{
    if (_total != martians) {
        return;
    }
    // The split may be hidden or off the dock, so it is restored before blinking.
    home();
    kAnswerBlink.playOwn(*boats());
}

void Letter::result(bool hit)
{
    auto group = boats();
    if (hit) {
        // The split flies up into the rafts: it shrinks away, and the card's place stays empty.
        _place = Place::Top;
        tween::to(group, kShrinkSeconds, {.scale = kShrunk, .alpha = 0})
            .ease(tween::ease::expoOut)
            .onComplete(this, [this] {
                // Restored while invisible, so the split is full size when next shown.
                auto shrunk = boats();
                shrunk->setVisible(false);
                shrunk->setPosition(0, 0);
                shrunk->setScale(1);
                shrunk->setAlpha(1);
            });
        return;
    }
    // `_place` is untouched here, so a docked card still counts as docked while gliding.
    tween::to(group, kHomeSeconds, {.x = 0, .y = 0});
}

void Letter::resetOnFinish()
{
    setTouchable(false);
    // A split at the top or hidden is left where it is.
    if (_place == Place::Dock) {
        tween::to(boats(), kHomeSeconds, {.x = 0, .y = 0});
    }
}

std::pair<std::string_view, std::string_view> Letter::getLetters() const
{
    const auto [a, b] = split();
    // Before the first `showBoats` both numbers are 0, which gives two empty words; 4+3 gives
    // "cuatro" and "tres".
    if (a < 1 || a > kMaxRaft || b < 1 || b > kMaxRaft) {
        return {"", ""};
    }
    return {kWords.at(static_cast<std::size_t>(a)), kWords.at(static_cast<std::size_t>(b))};
}

}  // namespace units::unit12::rides::waterslide
