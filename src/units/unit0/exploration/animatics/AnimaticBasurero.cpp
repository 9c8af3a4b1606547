#include "units/unit0/exploration/animatics/AnimaticBasurero.h"

#include <algorithm>

#include "units/unit0/exploration/ExplorationMap.h"
#include "units/unit0/exploration/ai/Basura.h"
#include "units/unit0/exploration/furnitures/CuboBasura.h"

namespace units::unit0::exploration::animatics {

using ai::AIObject;
using ai::AvatarBasurero;
using ai::CamionBasura;

namespace {

constexpr double kFromY = 14;        // Where the truck comes into sight down the road.
constexpr double kAwayY = 97;        // Beyond the end of the town.
constexpr double kSideX = 21;        // The collector's side of the truck, where he tips the bin.
constexpr double kLeaveAfter = 1.5;  // Seconds after the truck is off, for it to drive out of sight.

}  // namespace

void AnimaticBasurero::config()
{
    auto& m = map();
    _cubos = m.getObjects<furnitures::CuboBasura>();
    _camion = m.getObject<CamionBasura>();
    _basurero = m.getObject<AvatarBasurero>();
    _traffic.find(m);
}

void AnimaticBasurero::onObjectTouchEvent(iso::IsoObject& object)
{
    const auto tapped = std::find(_cubos.begin(), _cubos.end(), &object);
    if (!running() && tapped != _cubos.end() && _camion->state() == AIObject::STATE_NONE) {
        _cubo = *tapped;
        start(_cubo);
    }
}

void AnimaticBasurero::script()
{
    // The road is the truck's: the cars wait out of sight.
    _traffic.hold();
    sayBefore();
    walk(*_camion, CamionBasura::STATE_MARCHA, {{kLane, kFromY}, {kLane, kStopY}},
         data().audio_camion_basura_marcha_s(), [this] { truckArrived(); });
    _camion->setA(0);
    map().follow(_camion);
}

void AnimaticBasurero::truckArrived()
{
    data().audio_camion_basura_marcha_s()->stop();
    map().follow(_basurero);
    _camion->setState(CamionBasura::STATE_ABRIR_PUERTA);
    _camion->onFinishPlaying([this] { fetch(); });
}

void AnimaticBasurero::fetch()
{
    // Along the gardens' path to the bin, in front of it.
    const double x = _cubo->x(), y = _cubo->y() + 1;
    walk(*_basurero, AvatarBasurero::STATE_ANDAR, {{kSideX, kStopY}, {x, kStopY}, {x, y}}, [this, x, y] {
        _cubo->node().setVisible(false);
        walk(*_basurero, AvatarBasurero::STATE_CON_CUBO_ANDAR, {{x, y}, {x, kStopY}, {kSideX, kStopY}},
             data().audio_av_basurero_con_cubo_andar_s(), [this] { tip(); });
    });
}

void AnimaticBasurero::tip()
{
    data().audio_av_basurero_con_cubo_andar_s()->stop();
    _basurero->setState(AvatarBasurero::STATE_TIRANDO_BASURA);
    _basurero->onFinishPlaying([this] {
        const double x = _cubo->x(), y = _cubo->y() + 1;
        walk(*_basurero, AvatarBasurero::STATE_CON_CUBO_ANDAR, {{kSideX, kStopY}, {x, kStopY}, {x, y}},
             data().audio_av_basurero_con_cubo_andar_s(), [this, x] {
                 // The empty bin back in its place, and back to the truck.
                 data().audio_av_basurero_con_cubo_andar_s()->stop();
                 _cubo->node().setVisible(true);
                 walk(*_basurero, AvatarBasurero::STATE_ANDAR, {{x, _cubo->y() + 1}, {x, kStopY}, {kSideX, kStopY}},
                      [this] { driveOff(); });
             });
    });
}

void AnimaticBasurero::driveOff()
{
    _basurero->setState(AIObject::STATE_NONE);  // Up into the cab.
    _camion->setState(CamionBasura::STATE_CERRAR_PUERTA);
    _camion->onFinishPlaying([this] {
        sayAfter();
        _camion->setState(CamionBasura::STATE_MARCHA);
        _camion->moveTo(static_cast<int>(kLane), static_cast<int>(kAwayY));
        data().audio_camion_basura_marcha_s()->play(-1);
        map().follow(_camion);
        delays().after(kLeaveAfter, [this] { stop(); });
        _camion->onFinishMoving([this] {
            data().audio_camion_basura_marcha_s()->stop();
            _camion->setState(AIObject::STATE_NONE);
        });
    });
}

void AnimaticBasurero::stop()
{
    data().audio_av_basurero_con_cubo_andar_s()->stop();
    map().follow(nullptr);
    if (_cubo != nullptr) {
        _cubo->node().setVisible(true);
    }
    _traffic.release();
    Animatic::stop();
}

}  // namespace units::unit0::exploration::animatics
