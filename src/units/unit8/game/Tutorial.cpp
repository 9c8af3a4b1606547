/*
 * Leads the child through the first swaps with a moving hand and a voice, and later gives the idle
 * hint and the spoken help. The tutorial is a chain: `start` ends by asking the game for step 2,
 * `demonstrate` for step 3, and `childsTurn` waits for either the child's swap or the timer that
 * shows it. Both ways end in `finish`, which hands over to the first floor. Waits run on the
 * stage's timers and script and moves on tweens, so `finish` has to stop all three. The hint
 * blocks touches until its line and its hand are both done.
 */
#include "units/unit8/game/Tutorial.h"

#include "tween/Juggler.h"
#include "tween/Path.h"
#include "units/shared/UnitScene.h"
#include "units/shared/common/GlowStrength.h"
#include "units/unit8/game/Game.h"
#include "velbric/assets/Audio.h"
#include "velbric/filters/GlowFilter.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/AnimationNode.h"

namespace units::unit8::game {

using velbric::core::Node;
using velbric::display::Point;

namespace {

// Times are in seconds; only `kHintAlpha`, the last, is an opacity.
constexpr double kSkipAt = 5;
constexpr double kHandAfterLine = 1;
constexpr double kMoveAfterHand = 2;
constexpr double kToReference = 1;
constexpr double kAround = 2;
constexpr double kDemoHandAt = 2;
constexpr double kDemoHandMove = 2;
constexpr double kFirstSwapAfterHand = 1;
constexpr double kSwapWait = 1;
constexpr double kFirstSwap = 1;
constexpr double kLaterSwap = 0.8;
constexpr double kGlowLeg = 0.2;
constexpr double kClosingToFloor = 2;
constexpr double kHintReturn = 0.3;
constexpr double kHintAlpha = 0.5;

/// The tutorial's grid: the shape template of each window, and the rows' shapes.
enum class T { Tri, Cir, Rec };
// Swapping 5 with 2, 6 with 1 and 7 with 3 turns this into Tri Tri Tri, Cir Cir Rec, Rec Rec Cir,
// which leaves only windows 5 and 8 to exchange. The later steps name these windows by number, so
// a change here needs a change there.
constexpr std::array<T, 9> kGrid{T::Tri, T::Rec, T::Rec, T::Rec, T::Cir, T::Tri, T::Tri, T::Cir, T::Cir};
constexpr std::array<T, 3> kReferences{T::Tri, T::Cir, T::Rec};

}  // namespace

void Tutorial::start()
{
    auto& stage = _game.stage<Game::Stage>();
    auto& data = _game.data();
    auto& script = *stage.tutorialScript;
    const Point window2 = _game.floor().centre(2);
    const auto ref = _game.floor().area(Floor::referenceArea(0))->getBounds(stage.nodeGame.get());
    script.reset();
    script.wait(kSkipAt)
        .layout(common::CommonLayout::MODE_SKIP)
        .audio(data.audio_vo_ss2_tutorial1())
        .wait(kHandAfterLine)
        .handPosition(static_cast<int>(window2.x), static_cast<int>(window2.y))
        .handVisible()
        .call([this] { _game.data().audio_vo_ss2_tutorial2()->play(); })
        .wait(kMoveAfterHand)
        .handMove(static_cast<int>(ref.x + ref.width), static_cast<int>(ref.y + ref.height / 2), kToReference)
        .call([this] { aroundTheReference(); });
    script.play(false, false);
}

void Tutorial::aroundTheReference()
{
    auto& stage = _game.stage<Game::Stage>();
    const auto r = _game.floor().area(Floor::referenceArea(0))->getBounds(stage.nodeGame.get());
    auto hand = stage.commonLayout->hand();
    // The script moved the hand to whole coordinates; this puts it on the exact middle of the
    // right edge, where the path starts. For bounds at (100, 200) of 80 by 60 it starts at (180,
    // 230), passes (140, 260), (100, 230) and (140, 200), and ends at (180, 229).
    hand->setPosition(r.x + r.width, r.y + r.height / 2);
    const double x = r.x;
    const double y = r.y;
    const double w = r.width;
    const double h = r.height;
    tween::to(hand, kAround, {})
        .path(tween::Path{.points = {{x + w / 2, y + h}, {x, y + h / 2}, {x + w / 2, y}, {x + w, y + h / 2 - 1}}})
        .ease(tween::ease::quadOut)
        .onComplete(&_game, [this] { _game.setTutorial(Game::TUTORIAL_2); });
}

void Tutorial::dealGrid()
{
    auto& stage = _game.stage<Game::Stage>();
    auto& container = *stage.nodeGame->shapes_container();
    const auto& shapes = *stage.nodeGame->shapes();
    auto copyOf = [&](T t) {
        auto copy = (t == T::Tri   ? shapes.triangle()
                     : t == T::Cir ? shapes.circle()
                                   : shapes.rectangle())
                        ->duplicateAs<AnimationNode>();
        // The tint goes by kind, so a reference and its three shapes match. It is set on the copy,
        // which leaves the template as it was for later floors.
        copy->setColor(t == T::Tri ? RoundsData::BLUE : t == T::Cir ? RoundsData::YELLOW : RoundsData::GREEN);
        copy->setVisible(true);
        copy->setTouchable(false);  // No shape answers until the child's turn.
        return copy;
    };
    for (int r = 0; r < 3; ++r) {
        auto ref = copyOf(kReferences.at(static_cast<std::size_t>(r)));
        const Point p = _game.floor().centre(Floor::referenceArea(r));
        ref->setPosition(p.x, p.y);
        container.addNode(ref);
    }
    for (int c = 0; c < 9; ++c) {
        auto shape = copyOf(kGrid.at(static_cast<std::size_t>(c)));
        // The tag is the number by which `Floor::cell` finds a shape. References get none, so they
        // are not taken for one of the nine.
        shape->setTag(std::to_string(c));
        const Point p = _game.floor().centre(c);
        shape->setPosition(p.x, p.y);
        container.addNode(shape);
    }
}

// The shape follows the hand from one window to the other; then the shape that stood there goes
// back the other way, and `then` runs after it. Pass `place` as false when the hand already stands
// over `from`. No tag changes here, so after a swap a number still finds the shape that first had
// it.
void Tutorial::swap(int from, int to, double wait, double seconds, bool place, std::function<void()> then)
{
    auto& stage = _game.stage<Game::Stage>();
    auto hand = stage.commonLayout->hand();
    auto carried = _game.floor().cell(from);
    const Point start = _game.floor().centre(from);
    if (place) {
        hand->setPosition(start.x, start.y);
        hand->setVisible(true);
    }
    // Even a wait of 0 goes through the stage's timers, so `finish` can cancel a swap that has not
    // begun; one under way ends with the tweens.
    stage.timers.after(wait, [this, hand, carried, from, to, seconds, then = std::move(then)] {
        const Point end = _game.floor().centre(to);
        carried->toFront();
        tween::to(hand, seconds, {.x = end.x, .y = end.y})
            .ease(tween::ease::linear)
            .onUpdate(&_game, [hand, carried] { carried->setPosition(hand->x(), hand->y()); })
            .onComplete(&_game, [this, from, to, then] {
                // The carried shape is over this window too, but it keeps its old tag, so the
                // lookup gives the displaced one. If there is none, the chain stops here and
                // `then` is not run.
                if (auto answer = _game.floor().cell(to)) {
                    _game.floor().moveTo(*answer, from, then);
                }
            });
    });
}

void Tutorial::demonstrate()
{
    auto& stage = _game.stage<Game::Stage>();
    auto& script = *stage.tutorialScript;
    const Point window5 = _game.floor().centre(5);
    script.reset();
    script.call([this] { _game.data().audio_vo_ss2_tutorial3()->play(); })
        .wait(kDemoHandAt)
        .handMove(static_cast<int>(window5.x), static_cast<int>(window5.y), kDemoHandMove)
        .wait(kFirstSwapAfterHand)
        .call([this] {
            // The hand carries 5 to 2, then 6 to 1, then 7 to 3; the shapes' tags stay.
            swap(5, 2, 0, kFirstSwap, false, [this] {
                // Each swap starts from the end of the one before, so only one pair moves at a
                // time and stopping one stops the rest.
                swap(6, 1, kSwapWait, kLaterSwap, true, [this] {
                    swap(7, 3, kSwapWait, kLaterSwap, true, [this] { _game.setTutorial(Game::TUTORIAL_3); });
                });
            });
        });
    script.play(false, false);
}

void Tutorial::childsTurn()
{
    auto& stage = _game.stage<Game::Stage>();
    auto& floor = _game.floor();
    stage.tutorialScript->reset();
    stage.commonLayout->hand()->setVisible(false);
    _game.data().audio_vo_ss2_tutorial4()->play();
    auto glow = velbric::filters::FilterFactory::createGlowFilter(0xFFFFFF, 0, 30, 30, 0.8);
    // One filter serves both shapes, so a single tween makes them pulse together. It repeats
    // without end until `finish` stops the tweens.
    auto strength = base::make<shared::common::GlowStrength>(glow);
    stage.glow = strength;
    floor.cell(2)->setFilter(glow);
    floor.cell(8)->setFilter(glow);
    tween::to(strength, kGlowLeg, {.alpha = 1}).yoyo().repeat(-1);
    // The rectangle now in window 5 takes that window's number, the triangle in 2 takes 2's.
    auto rectangle = floor.cell(2);
    // Both shapes are looked up before either tag changes; once the rectangle is tagged 5, two
    // shapes would answer to that number. The shapes of the other two swaps keep their old tags,
    // as the steps that follow here ask only for 5 and 8.
    auto triangle = floor.cell(5);
    rectangle->setTag("5");
    triangle->setTag("2");
    // This comes after the new tags, so that 5 means the rectangle in window 5 and not the
    // triangle that left it. All are closed first, then the two still out of place are opened.
    floor.setCellsTouchable(false);
    floor.cell(5)->setTouchable(true);
    floor.cell(8)->setTouchable(true);
    _lastStep = stage.timers.after(kLastStepAfter, [this] { showLastStep(); });
}

void Tutorial::showLastStep()
{
    auto& stage = _game.stage<Game::Stage>();
    // The child's drag must not move the two shapes while the hand carries them.
    stage.nodeGame->setTouchable(false);
    swap(8, 5, kSwapWait, kLaterSwap, true, [this] { finish(true); });
}

void Tutorial::test()
{
    // Only two shapes can be moved, so a circle at 5 means that the rectangle is at 8 and the grid
    // is sorted. Kinds are compared, not ids, because the shape is a copy with a number after its
    // "#".
    auto five = _game.floor().cell(5);
    if (five &&
        grid::kindOf(five->id()) == grid::kindOf(_game.stage<Game::Stage>().nodeGame->shapes()->circle()->id())) {
        finish(true);
    }
}

void Tutorial::finish(bool playAudio)
{
    auto& stage = _game.stage<Game::Stage>();
    // The child's swap, the timed demonstration and a skip can all lead here. The mode is cleared
    // further down, so a second call does nothing and the floor is not started twice.
    if (stage.tutorial == Game::TUTORIAL_NONE) {
        return;
    }
    stage.commonLayout->hand()->setVisible(false);
    // The old waits and voices have to go before the closing line and its timer are set up below,
    // or they would be stopped along with them.
    stage.timers.cancelAll();
    stage.tutorialScript->stop(false, false);
    // The glow's pulse stops where it stands; the friends halt where they walk.
    shared::stopMedia(shared::media::kTweens | shared::media::kVoices | shared::media::kAnimations |
                      shared::media::kAnimators);
    stage.commonLayout->setMode(common::CommonLayout::MODE_BACK_HELP);
    stage.nodeGame->setTouchable(false);
    stage.tutorial = Game::TUTORIAL_NONE;
    if (playAudio) {
        _game.data().audio_vo_ss2_tutorial5()->play();
        stage.timers.after(kClosingToFloor, [this] { _game.upRound(false); });
    } else {
        _game.upRound(false);
    }
}

void Tutorial::idlePrompt()
{
    auto* stage = _game.staged<Game::Stage>();
    if (stage == nullptr || !stage->sorting || stage->tutorial != Game::TUTORIAL_NONE || hinting()) {
        return;  // No floor in play: nothing to show, and nothing is blocked.
    }
    // The move is drawn before anything is blocked, so giving up here leaves touches as they were.
    // With four strays the draw runs from 0 to 3.
    const auto move =
        grid::hintMove(_game.floor().kinds(), [](int n) { return velbric::math::MathUtil::random(0, n - 1); });
    if (!move) {
        return;
    }
    auto& data = _game.data();
    _game.blockAll(true);
    // Both flags are up before the line or the hand starts, so whichever ends first finds the
    // other still pending.
    _hintLine = true;
    _hintHand = true;
    _game.say(_numAudioIdle == 0 ? data.audio_vo_ss5_idle1() : data.audio_vo_ss5_idle2());
    _numAudioIdle = 1 - _numAudioIdle;
    auto shape = _game.floor().cell(move->from);
    shape->toFront();
    const Point from = _game.floor().centre(move->from);
    const Point to = _game.floor().centre(move->to);
    auto& script = *stage->tutorialScript;
    script.reset();
    script.handPosition(static_cast<int>(from.x), static_cast<int>(from.y))
        .handVisible()
        .wait(kHintWait)
        .call([this, shape, to] {
            auto hand = _game.stage<Game::Stage>().commonLayout->hand();
            // The hint only shows the move: the shape returns to this spot and no tag changes, so
            // the swap is still the child's to make.
            const Point home{shape->x(), shape->y()};
            tween::to(hand, kHintMove, {.x = to.x, .y = to.y})
                .ease(tween::ease::linear)
                .onUpdate(&_game,
                          [hand, shape] {
                              shape->setPosition(hand->x(), hand->y());
                              shape->setAlpha(static_cast<float>(kHintAlpha));
                          })
                .onComplete(&_game, [this, hand, shape, home] {
                    hand->setVisible(false);
                    tween::to(shape, kHintReturn, {.x = home.x, .y = home.y, .alpha = 1}).onComplete(&_game, [this] {
                        _hintHand = false;
                        hintEnded();
                    });
                });
        });
    script.play(false, false);
}

void Tutorial::idleLineEnded()
{
    // A line that is not the hint's, such as a help line, must not count as its end.
    if (!_hintLine) {
        return;
    }
    _hintLine = false;
    hintEnded();
}

void Tutorial::hintEnded()
{
    // Touch comes back once both the line and the hand's move are over, not at the shorter.
    if (hinting()) {
        // If the line ends after 3 s and the hand after 5, the first call stops here and the
        // second gives touch back.
        return;
    }
    _game.blockAll(false);
    // The count of idle seconds starts afresh, so the time the hint took is not held against the
    // child.
    _game.idle().reset();
}

void Tutorial::help()
{
    auto& data = _game.data();
    _game.idle().cancel();
    _game.blockAll(true);
    // This has to come before the new line, which it would otherwise silence.
    Game::stopVoices();
    _game.idle().cancel();
    _game.say(_numAudioHelp == 0 ? data.audio_vo_ss6_help1() : data.audio_vo_ss6_help2());
    // Flips between 0 and 1, so repeated calls for help alternate the two lines. Touches are still
    // blocked on return; the game is the line's listener and so hears when it ends.
    _numAudioHelp = 1 - _numAudioHelp;
}

}  // namespace units::unit8::game
