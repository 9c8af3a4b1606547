/*
 * Plays the postman's scene as a chain in which the finish of one step begins the next. A tap on
 * the post box starts it, script() holds the traffic and brings the van, and the collecting and
 * boarding follow until driveOff(). The scene ends while the van is still on its way out, so the
 * van's own state, and not just running(), decides when a new one may start. stop() gives back the
 * camera and the road.
 */
#include "units/unit0/exploration/animatics/AnimaticCartero.h"

#include "units/unit0/exploration/ExplorationMap.h"
#include "units/unit0/exploration/ai/Correos.h"
#include "units/unit0/exploration/furnitures/BuzonCorreos.h"

namespace units::unit0::exploration::animatics {

using ai::AIObject;

namespace {

constexpr double kFromY = 14;        // Where the van comes into sight down the road.
constexpr double kAwayY = 97;        // Beyond the end of the town.
constexpr double kBoxX = 20;         // The postman's place by the post box.
constexpr double kLeaveAfter = 1.5;  // Seconds after the van is off, for it to drive out of sight.

}  // namespace

void AnimaticCartero::config()
{
    auto& m = map();
    _buzon = m.getObject<furnitures::BuzonCorreos>();
    _furgoneta = m.getObject<ai::FurgonetaCorreos>();
    _cartero = m.getObject<ai::AvatarCartero>();
    _traffic.find(m);
}

void AnimaticCartero::onObjectTouchEvent(iso::IsoObject& object)
{
    // After stop() the van still drives on to kAwayY and goes to STATE_NONE only there, so a tap
    // in between starts nothing.
    if (!running() && &object == _buzon && _furgoneta->state() == AIObject::STATE_NONE) {
        start(_buzon);
    }
}

void AnimaticCartero::script()
{
    // The road is the van's: the cars wait out of sight.
    _traffic.hold();
    sayBefore();
    walk(*_furgoneta, ai::FurgonetaCorreos::STATE_MARCHA, {{kLane, kFromY}, {kLane, kStopY}},
         data().audio_furgoneta_correos_marcha_s(), [this] { vanArrived(); });
    _furgoneta->setA(0);
}

void AnimaticCartero::vanArrived()
{
    data().audio_furgoneta_correos_marcha_s()->stop();
    _furgoneta->setState(ai::FurgonetaCorreos::STATE_BAJA_CARTERO);
    _furgoneta->onFinishPlaying([this] {
        _furgoneta->setState(ai::FurgonetaCorreos::STATE_PUERTA_ABIERTA);
        walk(*_cartero, ai::AvatarCartero::STATE_ANDAR, {{kLane, kStopY}, {kBoxX, kStopY}}, [this] { collect(); });
    });
}

void AnimaticCartero::collect()
{
    _cartero->setState(ai::AvatarCartero::STATE_COGE_CARTAS);
    data().audio_cartero_coge_cartas_w()->play();
    _cartero->onFinishPlaying([this] {
        // The same two cells back, from column 20 to 22 along row 32, where the van stands with
        // its door open.
        walk(*_cartero, ai::AvatarCartero::STATE_ANDAR, {{kBoxX, kStopY}, {kLane, kStopY}}, [this] {
            _cartero->setState(AIObject::STATE_NONE);
            _furgoneta->setState(ai::FurgonetaCorreos::STATE_SUBE_CARTERO);
            _furgoneta->onFinishPlaying([this] { driveOff(); });
        });
    });
}

void AnimaticCartero::driveOff()
{
    sayAfter();
    _furgoneta->setState(ai::FurgonetaCorreos::STATE_MARCHA);
    _furgoneta->moveTo(static_cast<int>(kLane), static_cast<int>(kAwayY));
    data().audio_furgoneta_correos_marcha_s()->play(-1);
    map().follow(_furgoneta);
    // Two endings run side by side: the scene stops after 1.5 seconds, while the van keeps moving
    // from row 32 to row 97 and clears its own state there.
    delays().after(kLeaveAfter, [this] { stop(); });
    _furgoneta->onFinishMoving([this] { _furgoneta->setState(AIObject::STATE_NONE); });
}

void AnimaticCartero::stop()
{
    data().audio_furgoneta_correos_marcha_s()->stop(1);
    map().follow(nullptr);
    _traffic.release();
    Animatic::stop();
}

}  // namespace units::unit0::exploration::animatics
