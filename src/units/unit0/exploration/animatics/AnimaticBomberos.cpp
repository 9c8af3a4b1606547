/*
 * Runs the fire at the barbecue: the flare-up, the fire engine's drive, the hose, and everyone's
 * way back. The steps call each other through callbacks, from script() to truckSetsOff(),
 * truckArrived(), spray(), fireOut() and packUp(). Many of the waits hang on the state time of the
 * object concerned, so changing when a state is entered moves what follows. The animatic itself
 * ends in fireOut(), while the firefighters are still packing up. From then on the engine's state
 * tells whether a new round may start.
 */
#include "units/unit0/exploration/animatics/AnimaticBomberos.h"

#include "units/unit0/exploration/ExplorationMap.h"
#include "units/unit0/exploration/ai/AvatarCaminante.h"
#include "units/unit0/exploration/ai/AvatarGrill.h"
#include "units/unit0/exploration/ai/Barbacoa.h"
#include "units/unit0/exploration/ai/Bomberos.h"
#include "units/unit0/exploration/ai/Bus.h"
#include "units/unit0/exploration/ai/Coche.h"
#include "velbric/math/MathUtil.h"

namespace units::unit0::exploration::animatics {

using ai::AIObject;

namespace {

constexpr double kLineAfter = 0.3;  // Seconds into the flare-up.
// This and kRunAfter both count from the moment the barbecue goes idle, so the people run 4 - 3 =
// 1 second after the engine sets off.
constexpr double kTruckAfter = 3;   // Seconds into the barbecue without its cook.
constexpr double kRunAfter = 4;
constexpr double kSprayFor = 3;  // Seconds of the second hose.
constexpr double kSmokeFor = 1;
constexpr double kTruckX = 21;
constexpr double kTruckStopY = 73;
constexpr double kTruckAwayY = 86;
constexpr double kTruckBehind = 25;  // Cells behind a car that is driving.
constexpr double kTruckFromY = 40;
// A first car that has not yet reached this row is cleared off the road; one further on is left to
// drive ahead of the engine.
constexpr double kCarClearY = 55;
constexpr int kWatchingZone = 2;
constexpr double kBackMin = 0.2;  // Seconds before each grill person walks back.
constexpr double kBackMax = 0.5;

}  // namespace

void AnimaticBomberos::config()
{
    auto& m = map();
    _barbacoa = m.getObject<ai::Barbacoa>();
    _barbacoaFuego = m.getObject<ai::BarbacoaFuego>();
    _avatares = m.getObjects<ai::AvatarGrill>();
    _camion = m.getObject<ai::CamionBomberos>();
    _bombero01 = m.getObject<ai::AvatarBombero01>();
    _bombero02 = m.getObject<ai::AvatarBombero02>();
    _agua = m.getObject<ai::AguaManguera>();
    _caminantes = m.getObjects<ai::AvatarCaminante>();
    _coche01 = m.getObject<ai::Coche01>();
    _coche02 = m.getObject<ai::Coche02>();
    _bus = m.getObject<ai::Bus>();
}

void AnimaticBomberos::onObjectTouchEvent(iso::IsoObject& object)
{
    // running() alone is not enough: the round stops in fireOut(), yet the engine is on the road
    // until packUp() has sent it away.
    if (!running() && &object == _barbacoa && _camion->state() == AIObject::STATE_NONE) {
        start();
    }
}

void AnimaticBomberos::script()
{
    map().follow(_barbacoa);
    _barbacoaFuego->setState(ai::BarbacoaFuego::STATE_IGNICION);
    data().audio_barbacoa_fuego_s()->play();
    _barbacoaFuego->onFinishPlaying([this] { _barbacoaFuego->setState(ai::BarbacoaFuego::STATE_FUEGO); });
    // Counted from the ignition: the line is spoken and the people take fright 0.3 seconds into
    // the flare-up.
    _barbacoaFuego->onStateTime(
        [this] {
            sayBefore();
            for (auto* avatar : _avatares) {
                avatar->setState(ai::AvatarGrill::STATE_FUEGO);
            }
            // Entering this state starts the clock for both the engine and the people's running
            // away.
            _barbacoa->setState(ai::Barbacoa::STATE_IDLE);
            _barbacoa->onStateTime([this] { truckSetsOff(); }, kTruckAfter);
        },
        kLineAfter);
}

void AnimaticBomberos::truckSetsOff()
{
    map().follow(_camion, 1, 4);
    _camion->setState(ai::CamionBomberos::STATE_MARCHA_LUCES);
    // The first car's state and row decide for all three vehicles; the second car and the bus are
    // not asked where they are.
    if (_coche01->state() == ai::Coche::STATE_MARCHA && _coche01->cellY() < kCarClearY) {
        // The cars and the bus make way.
        _coche01->setState(AIObject::STATE_NONE);
        _coche02->setState(AIObject::STATE_NONE);
        _bus->setState(AIObject::STATE_NONE);
        _coche01->setState(AIObject::STATE_RESET);
    }
    // Reads the car's state afresh, after the clearing above. With the car still driving at row 60
    // the engine starts at 60 - 25 = 35, behind it; with no car driving it starts at row 40.
    // Either way it stops at 73.
    const double fromY = _coche01->state() == ai::Coche::STATE_MARCHA ? _coche01->cellY() - kTruckBehind : kTruckFromY;
    _camion->move({{kTruckX, fromY}, {kTruckX, kTruckStopY}});
    _camion->setA(0);
    data().audio_coche_bomberos_marcha_luces_s()->play(-1);
    _camion->onFinishMoving([this] { truckArrived(); });
    // A second later the people hurry away, and the walkers nearby stop to watch.
    _barbacoa->onStateTime(
        [this] {
            for (auto* avatar : _avatares) {
                avatar->setState(ai::AvatarGrill::STATE_CORRER);
            }
            for (auto* walker : _caminantes) {
                if (walker->zone() == kWatchingZone) {
                    walker->setState(ai::AvatarCaminante::STATE_MIRAR);
                }
            }
        },
        kRunAfter);
}

void AnimaticBomberos::truckArrived()
{
    data().audio_coche_bomberos_marcha_luces_s()->stop();
    map().follow(nullptr);
    _camion->setState(ai::CamionBomberos::STATE_IDLE);
    // Twice his walking speed; fireOut() sets it back to 1.5 for the way home.
    _bombero01->setSpeed(3);
    walk(*_bombero01, ai::AvatarBombero01::STATE_CORRER, {{20, 72}, {17, 72}},
         data().audio_av_trabajador_construccion_correr_e(), [this] {
             // The second leg goes on in the same running state, with the sound still playing, so
             // it needs only a new path. It is split from the first so that his colleague can get
             // out when he reaches (17, 72).
             _bombero01->move({{17, 72}, {17, 71}, {14, 71}, {14, 72}});
             _bombero01->onFinishMoving([this] {
                 data().audio_av_trabajador_construccion_correr_e()->stop();
                 _bombero01->setState(ai::AvatarBombero01::STATE_IDLE);
             });
             _bombero02->setPosition(21, 73);
             _bombero02->setState(ai::AvatarBombero02::STATE_IR);
             // The hose waits for the second firefighter's clip alone, not for the first to reach
             // his post.
             _bombero02->onFinishPlaying([this] { spray(); });
         });
}

void AnimaticBomberos::spray()
{
    _agua->setPosition(19, 75);
    _agua->setState(ai::AguaManguera::STATE_IDLE);
    _bombero02->setState(ai::AvatarBombero02::STATE_APAGAR);
    data().audio_agua_manguera_idle_s()->play();
    // Three seconds of water, timed on the firefighter's own state. Then water and sound stop
    // together, and the fire turns to smoke for kSmokeFor, one second, before fireOut().
    _bombero02->onStateTime(
        [this] {
            data().audio_agua_manguera_idle_s()->stop();
            _barbacoaFuego->setState(ai::BarbacoaFuego::STATE_APAGAR);
            _agua->setState(AIObject::STATE_NONE);
            data().audio_barbacoa_humo_apagar_s()->play();
            _barbacoaFuego->onStateTime([this] { fireOut(); }, kSmokeFor);
        },
        kSprayFor);
}

void AnimaticBomberos::fireOut()
{
    data().audio_barbacoa_humo_apagar_s()->stop();
    sayAfter();
    // No fire and no smoke until the cook is back at the grill, when STATE_HUMO brings the smoke
    // again.
    _barbacoaFuego->setState(AIObject::STATE_NONE);
    for (auto* avatar : _avatares) {
        // Each at its own moment, back to the grill.
        const double wait = velbric::math::MathUtil::randomNumber(kBackMin, kBackMax);
        // The pointer is captured by value, since the callback runs after the loop has moved on.
        delays().after(wait, [this, avatar] {
            avatar->setState(ai::AvatarGrill::STATE_VOLVER);
            // Only avatar 1 sets the barbecue going again, and only once he has arrived; the
            // others just walk back.
            if (avatar->avatar() == 1) {
                avatar->onFinishMoving([this, avatar] {
                    avatar->setState(ai::AvatarGrill::STATE_REPOSO);
                    _barbacoa->setState(ai::Barbacoa::STATE_REPOSO);
                    _barbacoaFuego->setState(ai::BarbacoaFuego::STATE_HUMO);
                });
            }
        });
    }
    _bombero02->setState(ai::AvatarBombero02::STATE_VOLVER);
    _bombero01->setSpeed(1.5);
    // His way in, reversed, from (14, 72) back to the engine at (20, 72). The end of this walk,
    // not of the grill people's, leads to packUp().
    walk(*_bombero01, ai::AvatarBombero01::STATE_ANDAR, {{14, 72}, {14, 71}, {15, 71}, {17, 71}, {17, 72}, {20, 72}},
         data().audio_av_casa01_andar_s(), [this] { packUp(); });
    // The same zone test as in truckSetsOff(), to set going again those who stopped to watch.
    for (auto* walker : _caminantes) {
        if (walker->zone() == kWatchingZone) {
            walker->setState(ai::AvatarCaminante::STATE_ANDAR);
        }
    }
    // Ends the round while the firefighter's walk has only just begun; packUp() follows later from
    // that walk's callback.
    stop();
}

void AnimaticBomberos::packUp()
{
    data().audio_av_casa01_andar_s()->stop();
    map().restartHotspots();
    _bombero01->setState(AIObject::STATE_NONE);
    _bombero02->setState(AIObject::STATE_NONE);
    _camion->setState(ai::CamionBomberos::STATE_MARCHA);
    // The casts lose nothing, as both values are whole: (21, 86), 13 rows on from where it
    // stopped.
    _camion->moveTo(static_cast<int>(kTruckX), static_cast<int>(kTruckAwayY));
    _camion->onFinishMoving([this] {
        map().restartHotspots();
        // Makes the barbecue ready for another tap: onObjectTouchEvent() turns taps down until the
        // engine is in this state.
        _camion->setState(AIObject::STATE_NONE);
    });
}

}  // namespace units::unit0::exploration::animatics
