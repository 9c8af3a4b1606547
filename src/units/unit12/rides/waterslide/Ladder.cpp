/*
 * Tracks each martian by a state (away, waiting, carried or seated) and makes the pictures follow
 * it. `setData` has to come first, because it records the home steps that `place` and
 * `backPosition` return to. A carry opens in `pickable` and closes in `colocated` or
 * `backPosition`, with `_carried` linking them. `animationAlien` seats whoever still waits and
 * then hands control back to the scene through `endAliens`.
 */
#include "units/unit12/rides/waterslide/Ladder.h"

#include <string>

#include "tween/Juggler.h"
#include "units/unit12/rides/waterslide/Boat.h"
#include "units/unit12/rides/waterslide/GameWaterSlide.h"
#include "units/unit12/rides/waterslide/WaterSlideData.h"
#include "velbric/animator/Animator.h"

namespace units::unit12::rides::waterslide {

namespace {

constexpr double kBackSeconds = 0.3;
constexpr double kSitSeconds = 0.3;
constexpr float kSitScale = 0.1F;

}  // namespace

void Ladder::setData(WaterSlideData& data, GameWaterSlide& scene, Boat& rafts)
{
    _data = &data;
    _scene = &scene;
    _rafts = &rafts;
    // Home steps are read once only; on a later call a martian may be halfway through a tween, and
    // that spot would be stored as its home.
    if (!_known) {
        for (int n = 1; n <= kMartians; ++n) {
            auto node = martian(n);
            _steps.at(static_cast<std::size_t>(n - 1)) = {node->x(), node->y()};
        }
        _known = true;
    }
    hideAliens(0);
}

base::Ref<velbric::ui::AnimationNode> Ladder::martian(int n) const
{
    return byId<velbric::ui::AnimationNode>("green_" + std::to_string(n));
}

// Draws martian `n` from its state, so `_state` must be set before the call. Running tweens are
// killed first, or they would go on moving the node after the reset.
void Ladder::place(int n)
{
    auto node = martian(n);
    tween::killTweensOf(node.get());
    const auto& step = _steps.at(static_cast<std::size_t>(n - 1));
    node->setPosition(step.x, step.y);
    node->setScale(1);
    node->setAlpha(1);
    const bool waiting = _state.at(static_cast<std::size_t>(n - 1)) == Step::Waiting;
    node->setVisible(waiting);
    if (waiting) {
        node->play(-1);
    }
}

// With a `count` of 3, martians 1 to 3 wait and 4 to 8 are away; zero or less clears the ladder,
// and more than 8 just fills it.
void Ladder::showAliens(int count)
{
    for (int n = 1; n <= kMartians; ++n) {
        _state.at(static_cast<std::size_t>(n - 1)) = n <= count ? Step::Waiting : Step::Away;
        place(n);
    }
    _carried = 0;
}

void Ladder::hideAliens(int count)
{
    (void)count;
    showAliens(0);
    _draggable = false;
}

void Ladder::resetAliens(bool draggable)
{
    for (int n = 1; n <= kMartians; ++n) {
        auto& state = _state.at(static_cast<std::size_t>(n - 1));
        // Away martians are left alone, so the question keeps its number.
        if (state == Step::Carried || state == Step::Seated) {
            state = Step::Waiting;
        }
        if (state == Step::Waiting) {
            place(n);
        }
    }
    _carried = 0;
    _draggable = draggable;
}

int Ladder::waiting() const
{
    int count = 0;
    for (Step state : _state) {
        count += state == Step::Waiting ? 1 : 0;
    }
    return count;
}

// Not a plain lookup: a match is marked carried at once, so the caller must finish the carry. Only
// the martian's own node matches, not a child of it.
base::Ref<velbric::ui::AnimationNode> Ladder::pickable(const velbric::core::Node* node)
{
    if (!_draggable || !touchable()) {
        return nullptr;
    }
    for (int n = 1; n <= kMartians; ++n) {
        auto candidate = martian(n);
        if (candidate.get() == node && _state.at(static_cast<std::size_t>(n - 1)) == Step::Waiting) {
            _state.at(static_cast<std::size_t>(n - 1)) = Step::Carried;
            _carried = n;
            return candidate;
        }
    }
    return nullptr;
}

void Ladder::colocated()
{
    if (_carried == 0) {
        return;
    }
    _state.at(static_cast<std::size_t>(_carried - 1)) = Step::Seated;
    auto node = martian(_carried);
    // Cleared before the tween ends, which is why the callback holds the node itself.
    _carried = 0;
    tween::to(node, kSitSeconds, {.scale = kSitScale, .alpha = 0}).ease(tween::ease::expoOut).onComplete(this, [node] {
        node->setVisible(false);
    });
}

void Ladder::backPosition()
{
    if (_carried == 0) {
        return;
    }
    const auto& step = _steps.at(static_cast<std::size_t>(_carried - 1));
    // Counts as waiting again before the glide ends.
    _state.at(static_cast<std::size_t>(_carried - 1)) = Step::Waiting;
    tween::to(martian(_carried), kBackSeconds, {.x = step.x, .y = step.y});
    _carried = 0;
}

void Ladder::hideAlinesTutorial()
{
    showAliens(0);
}

void Ladder::animationAlien(int answer, bool toRafts, bool right)
{
    (void)answer;
    (void)toRafts;
    (void)right;
    _draggable = false;
    double at = 0;
    // Free seats in the left raft. With 2 free and 5 martians waiting, the first two go left and
    // the other three right.
    int leftFree = _rafts != nullptr ? _rafts->room(2) - _rafts->seated(2) : 0;
    for (int n = 1; n <= kMartians; ++n) {
        if (_state.at(static_cast<std::size_t>(n - 1)) != Step::Waiting) {
            continue;
        }
        // The left raft fills first, then the right one; a martian without a seat squeezes into
        // the right raft all the same.
        const bool left = leftFree > 0;
        leftFree -= left ? 1 : 0;
        _state.at(static_cast<std::size_t>(n - 1)) = Step::Seated;
        auto node = martian(n);
        float toX = node->x();
        float toY = node->y();
        if (_rafts != nullptr) {
            const auto raft = left ? _rafts->boat_2() : _rafts->boat_1();
            // Martians move in the ladder's own coordinates, so its position is taken off the
            // raft's.
            toX = raft->x() - x();
            toY = raft->y() - y();
        }
        tween::to(node, kClimbSeconds, {.x = toX, .y = toY, .scale = kSitScale})
            .delay(at)
            .ease(tween::ease::quadIn)
            .onComplete(this, [node, rafts = _rafts, left] {
                node->setVisible(false);
                if (rafts != nullptr) {
                    left ? rafts->colocatedAlien_boat_2() : rafts->colocatedAlien_boat_1();
                }
            });
        at += kClimbApart;
    }
    auto done = base::make<velbric::animator::Animator>();
    // Three martians start at 0, 0.35 and 0.7 s and the last lands at 1.2 s; `at` is then 1.05, so
    // this fires at 1.55 s. With nobody waiting it still fires, after 0.5 s.
    done->addScript(at + kClimbSeconds, this, [this] {
        if (_scene != nullptr) {
            _scene->endAliens();
        }
    });
    done->play();
    _climb = done;
}

}  // namespace units::unit12::rides::waterslide
