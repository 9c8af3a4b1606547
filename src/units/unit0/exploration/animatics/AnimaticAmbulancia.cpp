/*
 * Runs the ambulance's round as a chain of callbacks, each step starting the next when a clip or a
 * walk ends: script(), arrived(), lift(), driveBack(), atTheHospital(), inside(). The boy, the
 * ambulance and the paramedic are looked up once in config() and passed from step to step only
 * through their states and positions. Each walk with a sound leaves it to the next step to stop
 * it. stop() puts the actors back and lets the traffic go that script() held.
 */
#include "units/unit0/exploration/animatics/AnimaticAmbulancia.h"

#include "units/unit0/exploration/ExplorationMap.h"
#include "units/unit0/exploration/ai/Ambulancia.h"
#include "units/unit0/exploration/furnitures/Furniture.h"
#include "units/unit0/exploration/furnitures/Marquesina.h"

namespace units::unit0::exploration::animatics {

using ai::AIObject;
using ai::Ambulancia;
using ai::AvatarParamedico;
using ai::AvatarSaltador;

namespace {

constexpr double kSideX = 21;       // The paramedic's side of the ambulance, toward the boy,
constexpr double kFrontX = 23;      // and toward the viewer, at the hospital.
constexpr double kTurnY = 10;       // Out of the bay onto the road.
constexpr double kFollowAhead = 4;  // Cells of road the camera shows ahead of the ambulance.

}  // namespace

void AnimaticAmbulancia::config()
{
    auto& m = map();
    _saltador = m.getObject<AvatarSaltador>();
    _ambulancia = m.getObject<Ambulancia>();
    _paramedico = m.getObject<AvatarParamedico>();
    _hospital = m.getObject<furnitures::Hospital>();
    _marquesina = m.getObject<furnitures::Marquesina>();
    _traffic.find(m);
}

// The boy, the hospital and its canopy all start the same round, and it is the boy who is handed
// to start() whichever was tapped. The ambulance must also be away, so a tap can't take it from a
// drive under way.
void AnimaticAmbulancia::onObjectTouchEvent(iso::IsoObject& object)
{
    const bool place = &object == _saltador || &object == _hospital || &object == _marquesina;
    if (!running() && place && _ambulancia->state() == AIObject::STATE_NONE) {
        start(_saltador);
    }
}

void AnimaticAmbulancia::script()
{
    // The road is the ambulance's: the cars wait out of sight.
    _traffic.hold();
    _saltador->setState(AvatarSaltador::STATE_LESIONA);
    data().audio_av_saltador_lesiona_s()->play();
    sayBefore();
    // The ambulance sets off only when the fall has played to its end; until then the boy alone is
    // on show.
    _saltador->onFinishPlaying([this] {
        _saltador->setState(AvatarSaltador::STATE_IDLE_LESIONADO);
        // Out of the bay from (24, -3) to (24, 10), across to the lane at (22, 10), then down to
        // the boy's stop at (22, 23).
        walk(*_ambulancia, Ambulancia::STATE_MARCHA_LUCES,
             {{kBayX, kBayY}, {kBayX, kTurnY}, {kLane, kTurnY}, {kLane, kBoyStopY}},
             data().audio_ambulancia_marcha_luces_s(), [this] { arrived(); });
        _ambulancia->setA(0);
        map().follow(_ambulancia, 0, kFollowAhead);
    });
}

void AnimaticAmbulancia::arrived()
{
    data().audio_ambulancia_marcha_luces_s()->stop();
    map().follow(_saltador, 1, 2);
    _ambulancia->setState(Ambulancia::STATE_ABRIR_PUERTA);
    _ambulancia->onFinishPlaying([this] {
        // Out with the stretcher, round to the boy.
        walk(*_paramedico, AvatarParamedico::STATE_ANDAR_CAMILLA,
             {{kSideX, kBoyStopY}, {AvatarSaltador::kX + 1, AvatarSaltador::kY}},
             data().audio_av_paramedico01_andar_camilla_s(), [this] { lift(); });
    });
}

void AnimaticAmbulancia::lift()
{
    data().audio_av_paramedico01_andar_camilla_s()->stop();
    _saltador->setState(AIObject::STATE_NONE);  // The lift's pictures show him.
    _paramedico->setState(AvatarParamedico::STATE_SUBIR);
    _paramedico->onFinishPlaying([this] {
        // The way out in reverse, from the cell where the lift left him. The same sound serves the
        // empty and the loaded stretcher.
        walk(*_paramedico, AvatarParamedico::STATE_ANDAR_CAMILLA_CARGADO,
             {{AvatarSaltador::kX + 1, AvatarSaltador::kY}, {kSideX, kBoyStopY}},
             data().audio_av_paramedico01_andar_camilla_s(), [this] { driveBack(); });
    });
}

void AnimaticAmbulancia::driveBack()
{
    data().audio_av_paramedico01_andar_camilla_s()->stop();
    _paramedico->setState(AIObject::STATE_NONE);  // In at the side door.
    _ambulancia->setState(Ambulancia::STATE_CERRAR_PUERTA);
    _ambulancia->onFinishPlaying([this] {
        // Back up the lane from y 23 to 11, starting from where it stopped for the boy. The
        // camera, left on the boy since arrived(), goes with it again.
        walk(*_ambulancia, Ambulancia::STATE_MARCHA_LUCES, {{kLane, kBoyStopY}, {kLane, kDoorStopY}},
             data().audio_ambulancia_marcha_luces_s(), [this] { atTheHospital(); });
        map().follow(_ambulancia);
    });
}

void AnimaticAmbulancia::atTheHospital()
{
    data().audio_ambulancia_marcha_luces_s()->stop();
    _ambulancia->setState(Ambulancia::STATE_ABRIR_PUERTA);
    _ambulancia->onFinishPlaying([this] {
        // He was taken away at the boy's side of the ambulance, so he must be placed anew before
        // he is shown unloading.
        _paramedico->setPosition(kFrontX, kDoorStopY);
        _paramedico->setState(AvatarParamedico::STATE_BAJAR);
        _paramedico->onFinishPlaying([this] {
            // Under the canopy and in at the door.
            walk(*_paramedico, AvatarParamedico::STATE_ANDAR_CAMILLA_CARGADO,
                 {{kFrontX, kDoorStopY}, {kFrontX, kDoorY}, {kDoorX, kDoorY}},
                 data().audio_av_paramedico01_andar_camilla_s(), [this] { inside(); });
        });
    });
}

void AnimaticAmbulancia::inside()
{
    data().audio_av_paramedico01_andar_camilla_s()->stop();
    // Nobody is left outside to follow. The ambulance stays at the door, and the cars stay held,
    // until stop().
    map().follow(nullptr);
    goInside();
}

void AnimaticAmbulancia::stop()
{
    // Asks nothing about the step reached: both looping stages' sounds, the camera and all three
    // actors are put right whichever was last.
    data().audio_ambulancia_marcha_luces_s()->stop();
    data().audio_av_paramedico01_andar_camilla_s()->stop();
    map().follow(nullptr);
    // The ambulance back in its bay, and the boy, his knee better, skipping again.
    _ambulancia->setState(AIObject::STATE_NONE);
    _paramedico->setState(AIObject::STATE_NONE);
    _saltador->setState(AIObject::STATE_RESET);
    // Pairs with the hold() at the start of script(); without it the cars would stay off the road
    // after the round.
    _traffic.release();
    Animatic::stop();
}

}  // namespace units::unit0::exploration::animatics
