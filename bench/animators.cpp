// The cost of one frame step of the keyframe animators and of the tweens, with 1,000 running.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/Ref.h"
#include "support/Allocations.h"
#include "tween/Attribute.h"
#include "tween/Juggler.h"
#include "velbric/animator/Animator.h"
#include "velbric/animator/AnimatorManager.h"

namespace {

// Runs the steps and fails the benchmark if any of them allocated.
template <class Step>
void measure(benchmark::State& state, Step step)
{
    step();  // The first step may settle caches.
    // Read after the warm-up step, so what that step allocates is not counted.
    long before = testing_support::allocations();
    for (auto _ : state) {
        step();
    }
    // An average over the whole run, yet a strict test: a single allocation in 10,000 steps gives
    // 0.0001, which is above zero and fails the benchmark.
    double perStep =
        static_cast<double>(testing_support::allocations() - before) / static_cast<double>(state.iterations());
    state.counters["allocations_per_step"] = perStep;
    if (perStep > 0) {
        state.SkipWithError("a steady step allocated");
    }
}

using velbric::animator::Animator;
using velbric::animator::AnimatorManager;
using velbric::animator::Keyframe;
using velbric::animator::Property;

// As many attributes as a node animator drives.
class Sprite : public base::Object, public tween::Animatable {
public:
    double x() const { return _v[0]; }
    void setX(double v) { _v[0] = v; }
    double y() const { return _v[1]; }
    void setY(double v) { _v[1] = v; }
    double rotation() const { return _v[2]; }
    void setRotation(double v) { _v[2] = v; }
    double scaleX() const { return _v[3]; }
    void setScaleX(double v) { _v[3] = v; }
    double scaleY() const { return _v[4]; }
    void setScaleY(double v) { _v[4] = v; }
    double alpha() const { return _v[5]; }
    void setAlpha(double v) { _v[5] = v; }
    bool visible() const { return _visible; }
    void setVisible(bool v) { _visible = v; }
    bool touchable() const { return _touchable; }
    void setTouchable(bool v) { _touchable = v; }

    const tween::Attributes& attributes() const override
    {
        // Built on the first call and then shared by every Sprite, so its allocations happen once.
        // The names are those the benchmarks' properties and tweens refer to.
        static const tween::Attributes table(
            "Sprite", {
                          tween::attribute<&Sprite::x, &Sprite::setX>("x"),
                          tween::attribute<&Sprite::y, &Sprite::setY>("y"),
                          tween::attribute<&Sprite::rotation, &Sprite::setRotation>("rotation"),
                          tween::attribute<&Sprite::scaleX, &Sprite::setScaleX>("scaleX"),
                          tween::attribute<&Sprite::scaleY, &Sprite::setScaleY>("scaleY"),
                          tween::attribute<&Sprite::alpha, &Sprite::setAlpha>("alpha"),
                          tween::attribute<&Sprite::visible, &Sprite::setVisible>("visible"),
                          tween::attribute<&Sprite::touchable, &Sprite::setTouchable>("touchable"),
                      });
        return table;
    }

private:
    // In the order x, y, rotation, scaleX, scaleY, alpha; the scales and alpha start at 1. The
    // accessors above rely on these positions.
    double _v[6] = {0, 0, 0, 1, 1, 1};
    bool _visible = true;
    bool _touchable = true;
};

constexpr int kCount = 1000;
constexpr double kLong = 1e9;  // Keys far away, so that nothing ends during the run.

void animatorStep(benchmark::State& state)
{
    // Holds a reference to each sprite and animator for the whole run, whatever the manager itself
    // keeps.
    std::vector<base::Ref<Sprite>> sprites;
    std::vector<base::Ref<Animator>> animators;
    for (int i = 0; i < kCount; ++i) {
        sprites.push_back(base::make<Sprite>());
        auto a = base::make<Animator>(sprites.back());
        // The key at 1 is passed after 60 steps of 1/60, so x also moves from one pair of keys to
        // the next during a longer run. The other properties stay between their first and last
        // keys.
        a->addProperty("x").addKeyframe(0, 0).addKeyframe(1, 100).addKeyframe(kLong, 0, Keyframe::LINEAR);
        a->addProperty("y").addKeyframe(0, 0).addKeyframe(kLong, 500, Keyframe::LINEAR);
        a->addProperty("rotation", Property::NUMBER, 0, 360, true)
            .addKeyframe(0, 0)
            .addKeyframe(kLong, 1e9, Keyframe::LINEAR);
        a->addProperty("scaleX").addKeyframe(0, 1).addKeyframe(kLong, 2);
        a->addProperty("scaleY").addKeyframe(0, 1).addKeyframe(kLong, 2);
        a->addProperty("alpha", Property::NUMBER, 0, 1).addKeyframe(0, 1).addKeyframe(kLong, 0, Keyframe::LINEAR);
        a->addProperty("visible", Property::BOOLEAN).addKeyframe(0, true).addKeyframe(kLong, false);
        a->addProperty("touchable", Property::BOOLEAN).addKeyframe(0, true).addKeyframe(kLong, false);
        // An empty script at the far key: the animator has a script to look out for, but its time
        // isn't reached.
        a->addScript(kLong, nullptr, [] {});
        a->play();
        animators.push_back(a);
    }
    // One call steps all the animators that play, so a measured step covers all 1,000.
    measure(state, [] { AnimatorManager::update(1.0 / 60); });
    // The manager is shared by the whole program, and the library may call this function several
    // times to find its number of iterations. Without the stop, the animators of an earlier call
    // could still be running and be measured with the new ones.
    AnimatorManager::stop();
    // Counts one item for each animator in each step, so the reported rate is per animator and not
    // per frame.
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(animatorStep)->Unit(benchmark::kMicrosecond);

void tweenStep(benchmark::State& state)
{
    tween::Juggler juggler;
    std::vector<base::Ref<Sprite>> sprites;
    for (int i = 0; i < kCount; ++i) {
        sprites.push_back(base::make<Sprite>());
        // A tween of length 1 reaches its end after 60 steps of 1/60. Repeating it back and forth
        // keeps it at work, and the run includes the turns as well as the plain steps.
        juggler.to(sprites.back(), 1, {.x = 100, .y = 50, .alpha = 0}).repeat(-1).yoyo();
    }
    // The juggler is local and goes away with its tweens, so nothing has to be stopped afterwards
    // as it does for the animators.
    measure(state, [&] { juggler.advance(1.0 / 60); });
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(tweenStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
