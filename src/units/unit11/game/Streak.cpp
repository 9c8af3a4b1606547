/*
 * Turns a run of right answers into growing effects behind Mippo. One counter, `_intensity`,
 * drives them: grow() clears the trails, raises the counter and picks the trails, container scale
 * and emitter settings for its new value, and jump() looks up its height by the same value. The
 * emitter is made at the second answer in a row and let go in remove(). It follows `_point`, a
 * bare node, so the sparks' source is moved by tweening that node. The emitters advance through
 * step().
 */
#include "units/unit11/game/Streak.h"

#include <algorithm>
#include <array>

#include "render/Texture.h"
#include "tween/Juggler.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/particles/ParticleDefinition.h"
#include "velbric/ui/AnimationNode.h"

namespace units::unit11::game {

using velbric::core::Node;

namespace {

// The sparks: warm yellow and glowing (added to what is under them), thrown back and up from
// behind Mippo, shrinking as they fade.
constexpr const char* kStreakLook = R"(<particles>
  <capacity value="160"/>
  <emissionRate value="70"/>
  <lifespan value="0.7"/>
  <lifespanVariance value="0.25"/>
  <speed value="140"/>
  <speedVariance value="50"/>
  <angle value="195"/>
  <angleVariance value="25"/>
  <gravityY value="-60"/>
  <startScale value="0.9"/>
  <endScale value="0.2"/>
  <startColor value="#FFD23C"/>
  <blendFactorDestination value="one"/>
  <startAlpha value="1"/>
  <endAlpha value="0"/>
  <rotationSpeed value="180"/>
</particles>)";

// The sparks' picture: a large dot whose bright heart fades fast, so that each spark glows small
// and soft under its tint.
constexpr int kSparkSize = 32;
constexpr double kSparkFalloff = 3.2;

// Where the emitter's point goes at the top of a jump, by streak (2 to 6), in the particles'
// container's units before its scale.
constexpr std::array<double, 7> kEmitterY{0, 0, -400, -160, -140, -140, -90};
// Indexed by streak like kEmitterY, and to be changed together with it: the rise seen outside the
// container is the product of the two, 400 * 1 at streak 2, 160 * 2.5 = 400 at 3, 140 * 3 = 420 at
// 4 and 5, and 90 * 5 = 450 at 6.
constexpr std::array<double, 7> kContainerScale{0, 0, 1, 2.5, 3, 3, 5};
constexpr double kScaleSeconds = 0.3;
constexpr double kTrailHome = 200;

const velbric::particles::ParticleDefinition& streakLook()
{
    // Parsed on the first call and then kept, so the returned reference stays valid for later
    // streaks.
    static const auto look = velbric::particles::ParticleDefinition::parse(kStreakLook);
    return look;
}

}  // namespace

Streak::Streak(gamedata_layouts::layout_S_game& screen, shared::game::Emitters& emitters)
    : _screen(screen),
      _emitters(emitters),
      _spark(shared::game::sparkPicture(kSparkSize, kSparkFalloff)),
      _point(base::make<velbric::core::NodeGroup>())
{
    _point->setTouchable(false);
    _screen.particlescontainer()->addNode(_point);
}

Streak::~Streak()
{
    // A jump may still be moving the point when the streak is dropped.
    tween::killTweensOf(_point.get());
}

void Streak::resetTrails()
{
    auto& box = *_screen.mippo_container();
    for (Node* effect : {box.particle_effect_1().get(), box.particle_effect_2().get(), box.particle_effect_3().get()}) {
        tween::killTweensOf(effect);
        effect->setX(static_cast<float>(kTrailHome));
        effect->setAlpha(0);
        effect->setScale(1.0F);
    }
}

// Sweeps one speed line from kTrailHome to x 100 (`loop`) or 0 while fading it in, again and
// again. It counts on resetTrails() having set the start values and ended the line's previous
// endless tween.
void Streak::trail(Node& effect, double seconds, double delay, double scale, bool loop)
{
    auto* animation = dynamic_cast<velbric::ui::AnimationNode*>(&effect);
    const double x = loop ? 100 : 0;
    tween::Props props{.x = x, .alpha = 1};
    if (scale != 1) {
        props.scale = scale;
    }
    auto t = tween::to(&effect, seconds, props).ease(tween::ease::linear).delay(delay).repeat(-1);
    if (animation != nullptr) {
        if (loop) {
            animation->play(-1);
        } else {
            // Tied to the tween's start, so that a delayed line does not animate before it moves.
            t.onStart(&effect, [animation] { animation->play(); });
        }
    }
}

void Streak::grow()
{
    resetTrails();
    auto& particles = *_screen.particlescontainer();
    // The counter still has its old value here, so 1 means the second right answer in a row.
    if (!_emitter && _intensity == 1) {
        particles.setY(440);
        if (_point->parent() == nullptr) {
            particles.addNode(_point);
        }
        _emitter = _emitters.make(particles, streakLook(), _spark);
        _emitter->follow(_point);
    }
    // Set afresh at each answer; streaks 5 and 6 move it further left below, to 155 and 130.
    particles.setX(160);
    _intensity = std::min(_intensity + 1, kMax);
    auto& box = *_screen.mippo_container();
    auto& e1 = *box.particle_effect_1();
    auto& e2 = *box.particle_effect_2();
    auto& e3 = *box.particle_effect_3();
    auto scaleTo = [&particles](double s) { tween::to(&particles, kScaleSeconds, {.scale = s}); };
    switch (_intensity) {
        case 1:
            trail(e1, 1, 0, 1, true);
            break;
        case 2:
            trail(e2, 1, 0, 1, true);
            break;
        case 3:
            trail(e1, 1, 0, 1, true);
            trail(e2, 1, 0, 1, true);
            break;
        case 4:
            // The starts are half a pass apart: the second line sets off midway through the first
            // one's pass, the third as that pass ends.
            trail(e1, 0.6, 0, 1, false);
            trail(e2, 0.6, 0.3, 1, false);
            trail(e3, 0.6, 0.6, 1, false);
            break;
        case 5:
            trail(e1, 0.8, 0, 2, false);
            trail(e2, 0.8, 0.4, 2, false);
            trail(e3, 0.8, 0.8, 2, false);
            // One colour from now on: the sparks start again in it.
            if (_emitter) {
                _emitter->stop(true);
                _emitter->setSingleColour(true);
                _emitter->follow(_point);
            }
            particles.setX(155);
            break;
        // Streak six, and each right answer after it, since the counter stops at kMax.
        default:
            trail(e1, 0.6, 0, 3, false);
            trail(e2, 0.6, 0.3, 3, false);
            trail(e3, 0.6, 0.6, 3, false);
            if (_emitter) {
                _emitter->stop();
                _emitter->follow(_point);
            }
            particles.setX(130);
            break;
    }
    if (_intensity >= 2) {
        scaleTo(kContainerScale.at(static_cast<std::size_t>(_intensity)));
    }
}

void Streak::remove()
{
    _intensity = 0;
    if (_emitter) {
        // Its sparks gone and nothing emitting, the holder lets it go at its next step.
        _emitter->setSingleColour(false);
        _emitter->stop(true);
        _emitter = nullptr;
    }
    tween::killTweensOf(_point.get());
    _point->setY(0);
    resetTrails();
}

void Streak::step(double elapsed)
{
    _emitters.update(elapsed);
}

void Streak::jump(double seconds)
{
    if (!_emitter || _intensity <= 1) {
        return;
    }
    // A jump that begins before the last one has landed starts from the ground again. The single
    // yoyo repeat is the way down, so the whole move takes twice `seconds`.
    tween::killTweensOf(_point.get());
    _point->setY(0);
    tween::to(_point, seconds, {.y = kEmitterY.at(static_cast<std::size_t>(_intensity))})
        .ease(tween::ease::expoOut)
        .yoyo()
        .repeat(1);
}

}  // namespace units::unit11::game
