#include "units/unit0/exploration/animatics/AnimaticPolicia.h"

#include "units/unit0/exploration/ExplorationMap.h"
#include "units/unit0/exploration/ai/Coche.h"
#include "units/unit0/exploration/ai/Policia.h"

namespace units::unit0::exploration::animatics {

using ai::AIObject;
using ai::AvatarConductor01;
using ai::AvatarConductor02;
using ai::AvatarPolicia;
using ai::Coche;

namespace {

constexpr double kBlueFromY = 46;  // Where the cars come into sight.
constexpr double kRedFromY = 42;
constexpr double kRedAfter = 1.2;   // Seconds after the blue car, for the red one.
constexpr double kDoorX = 21;       // The drivers' side of the cars: the blue car's driver stands here.
constexpr double kRedDriverX = 20;  // Where the red car's driver stands, facing her.
constexpr double kArgue = 1.5;      // Seconds of argument before the officer runs over.
constexpr double kGlad = 2.5;       // Seconds she stays glad before walking back.
constexpr double kRedWaits = 2.5;   // Seconds between the blue car driving on and the red one.
constexpr double kRunSpeed = 3;     // The officer's, in cells a second.
constexpr double kWalkSpeed = 1.5;

}  // namespace

void AnimaticPolicia::config()
{
    auto& m = map();
    _policia = m.getObject<AvatarPolicia>();
    _coche = m.getObject<ai::CochePolicia>();
    _red = m.getObject<ai::Coche01>();
    _blue = m.getObject<ai::Coche02>();
    _conductor01 = m.getObject<AvatarConductor01>();
    _conductor02 = m.getObject<AvatarConductor02>();
    _traffic.find(m);
}

void AnimaticPolicia::onObjectTouchEvent(iso::IsoObject& object)
{
    if (!running() && (&object == _policia || &object == _coche) && !_busy &&
        _policia->state() == AvatarPolicia::STATE_IDLE) {
        start(_policia);
        map().follow(kLane - 1, kTalkY + 3);  // Where the cars will bump and she will help, and her beat.
    }
}

void AnimaticPolicia::script()
{
    // The two cars of the town, one behind the other in the same lane; the red one does not
    // brake in time.
    _busy = true;
    _traffic.hold();
    walk(*_blue, Coche::STATE_MARCHA, {{kLane, kBlueFromY}, {kLane, kBlueY}},
         [this] { _blue->setState(Coche::STATE_IDLE); });
    _blue->setA(0);
    data().audio_coche_extra01_marcha_s()->play();
    delays().after(kRedAfter, [this] {
        _red->setVehicle(false);
        walk(*_red, Coche::STATE_MARCHA, {{kLane, kRedFromY}, {kLane, kRedY}}, [this] { bump(); });
    });
}

void AnimaticPolicia::bump()
{
    _red->setVehicle(true);
    data().audio_coche01_impacto2_s()->play();
    sayBefore();
    _red->setState(Coche::STATE_IMPACTO);
    _blue->setState(Coche::STATE_IMPACTO);
    _coche->setState(ai::CochePolicia::STATE_LUCES);
    _red->onFinishPlaying([this] {
        // Out of their cars, both cross.
        _red->setState(Coche::STATE_SALE);
        _blue->setState(Coche::STATE_SALE);
        _red->onFinishPlaying([this] {
            _red->setState(Coche::STATE_PUERTA_ABIERTA);
            _conductor01->setPosition(kRedDriverX, kTalkY);
            _conductor01->setState(AvatarConductor01::STATE_DISCUSION);
            data().audio_av_conductor01_discursion_idle_e()->play();
        });
        _blue->onFinishPlaying([this] {
            _blue->setState(Coche::STATE_PUERTA_ABIERTA);
            walk(*_conductor02, AvatarConductor02::STATE_ANDAR, {{kDoorX, kBlueY}, {kDoorX, kTalkY}}, [this] {
                _conductor02->setState(AvatarConductor02::STATE_DISCUSION);
                _conductor02->onStateTime([this] { help(); }, kArgue);
            });
        });
    });
}

void AnimaticPolicia::help()
{
    _policia->setState(AvatarPolicia::STATE_CORRER);
    _policia->setSpeed(kRunSpeed);
    _policia->move({{AvatarPolicia::kX, AvatarPolicia::kY}, {AvatarPolicia::kX, kHelpY}});
    _policia->onFinishMoving([this] {
        _policia->setState(AvatarPolicia::STATE_MEDIAR);
        data().audio_av_policia_mediar_en_discursion_s()->play();
        _policia->onFinishPlaying([this] { reconcile(); });
    });
}

void AnimaticPolicia::reconcile()
{
    // Friends again: they shake hands, and she is glad.
    data().audio_av_conductor01_discursion_idle_e()->stop();
    _conductor02->setState(AIObject::STATE_NONE);
    _conductor01->setState(AvatarConductor01::STATE_RECONCILIACION);
    data().audio_av_conductor_01_reconciliacion_con_conductor_02_s()->play();
    _policia->setState(AvatarPolicia::STATE_RECONCILIACION);
    sayAfter();
    _policia->onStateTime(
        [this] {
            _policia->setState(AvatarPolicia::STATE_ANDAR);
            _policia->setSpeed(kWalkSpeed);
            _policia->move({{AvatarPolicia::kX, kHelpY}, {AvatarPolicia::kX, AvatarPolicia::kY}});
            _policia->onFinishMoving([this] {
                _policia->setState(AIObject::STATE_RESET);
                _coche->setState(AIObject::STATE_RESET);
                stop();
            });
        },
        kGlad);
    _conductor01->onFinishPlaying([this] { driveOn(); });
}

void AnimaticPolicia::driveOn()
{
    // Back into their cars, and on down the road.
    _conductor01->setState(AIObject::STATE_NONE);
    _red->setState(Coche::STATE_ENTRA);
    _conductor02->setPosition(kDoorX, kTalkY);
    walk(*_conductor02, AvatarConductor02::STATE_ANDAR, {{kDoorX, kTalkY}, {kDoorX, kBlueY}}, [this] {
        _conductor02->setState(AIObject::STATE_NONE);
        _blue->setState(Coche::STATE_ENTRA);
        _blue->onFinishPlaying([this] {
            _blue->driveOn(kLane);
            delays().after(kRedWaits, [this] {
                _red->driveOn(kLane);
                _busy = false;
            });
        });
    });
    _red->onFinishPlaying([this] { _red->setState(Coche::STATE_IDLE); });
}

}  // namespace units::unit0::exploration::animatics
