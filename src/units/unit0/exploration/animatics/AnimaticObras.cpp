/*
 * Three scenes of one worker each, built alike: a tap starts one if it is not running and its
 * worker is at STATE_NONE, script() chains the steps through finish callbacks, and the last step
 * calls stop(). Each stop() also silences the scene's working sounds and puts its props or the
 * traffic back, so that it can end a scene partway. The hole in the road differs in that its
 * worker is still walking when the scene ends.
 */
#include "units/unit0/exploration/animatics/AnimaticObras.h"

#include "units/unit0/exploration/ExplorationMap.h"
#include "units/unit0/exploration/ai/Obras.h"
#include "units/unit0/exploration/furnitures/EdificioConstruccion.h"

namespace units::unit0::exploration::animatics {

using ai::AIObject;
using ai::AvatarObrero;

// The builder.

void AnimaticAndamio::config()
{
    auto& m = map();
    _edificio = m.getObject<furnitures::EdificioConstruccion>();
    _andamio = m.getObject<ai::Andamio>();
    _obrero = m.getObject<ai::AvatarObreroAndamio>();
}

void AnimaticAndamio::onObjectTouchEvent(iso::IsoObject& object)
{
    // Either the house or the scaffold will do, but the scene is started on the scaffold in both
    // cases.
    if (!running() && (&object == _edificio || &object == _andamio) && _obrero->state() == AIObject::STATE_NONE) {
        start(_andamio, 2, -3);  // The scaffold a little left of the middle, clear of the top.
    }
}

void AnimaticAndamio::script()
{
    sayBefore();
    _obrero->setState(AvatarObrero::STATE_ANDAR);
    _obrero->setSpeed(AvatarObrero::kSpeed);
    // Out of the door at (12, 7), down to (12, 10), then across to the foot of the scaffold at
    // (10, 10); the way home is the same path reversed.
    _obrero->move({{kDoorX, kDoorY}, {kDoorX, kFootY}, {kFootX, kFootY}});
    _obrero->onFinishMoving([this] {
        // Up the scaffold, and a row of bricks laid one by one.
        _obrero->setState(AIObject::STATE_NONE);
        // The scaffold's own animation carries the bricklaying, so the worker stays at STATE_NONE
        // until it has finished.
        _andamio->setState(ai::Andamio::STATE_REPARAR);
        data().audio_andamio_reparar_s()->play(-1);
        _andamio->onFinishPlaying([this] {
            data().audio_andamio_reparar_s()->stop();
            _andamio->setState(AIObject::STATE_RESET);
            sayAfter();
            walk(*_obrero, AvatarObrero::STATE_ANDAR, {{kFootX, kFootY}, {kDoorX, kFootY}, {kDoorX, kDoorY}},
                 [this] { stop(); });
        });
    });
}

void AnimaticAndamio::stop()
{
    // At the normal end this sound is already stopped; stopping it here covers a scene cut off
    // during the bricklaying.
    data().audio_andamio_reparar_s()->stop();
    _obrero->setState(AIObject::STATE_NONE);  // In the house.
    _andamio->setState(AIObject::STATE_RESET);
    Animatic::stop();
}

// The fountain.

void AnimaticFuente::config()
{
    auto& m = map();
    _fuente = m.getObject<ai::Fuente>();
    _obrero = m.getObject<ai::AvatarObreroFuente>();
}

void AnimaticFuente::onObjectTouchEvent(iso::IsoObject& object)
{
    if (!running() && &object == _fuente && _obrero->state() == AIObject::STATE_NONE) {
        start(_fuente, 0, -5);  // The fountain on the left, and the square he runs along.
    }
}

void AnimaticFuente::script()
{
    _fuente->setState(ai::Fuente::STATE_ROTA);
    data().audio_agua_cayendo()->play(-1);
    sayBefore();
    // The water spills for two seconds before he comes running along row 64 from column 1.
    delays().after(kRunAfter, [this] {
        _obrero->setState(AvatarObrero::STATE_CORRER);
        _obrero->setSpeed(AvatarObrero::kRunSpeed);
        _obrero->move({{kFromX, kAtY}, {ai::Fuente::kX, kAtY}});
        data().audio_av_trabajador_construccion_correr_e()->play(-1);
        _obrero->onFinishMoving([this] {
            data().audio_av_trabajador_construccion_correr_e()->stop();
            _obrero->setState(AvatarObrero::STATE_FUENTE_REPARAR);
            data().audio_av_trabajador_construccion_fuente_reparar_s()->play();
            _obrero->onFinishPlaying([this] {
                // Mended: the water drains away and the fountain plays again.
                data().audio_agua_cayendo()->stop();
                _fuente->setState(ai::Fuente::STATE_DESAPARECIENDO);
                // The fountain is reset only after the draining animation has played out;
                // resetting it sooner would cut that short.
                _fuente->onFinishPlaying([this] {
                    _fuente->setState(AIObject::STATE_RESET);
                    sayAfter();
                    _obrero->setState(AvatarObrero::STATE_ANDAR);
                    // The run in set kRunSpeed on him, so the walking pace is set anew for the way
                    // back.
                    _obrero->setSpeed(AvatarObrero::kSpeed);
                    _obrero->move({{ai::Fuente::kX, kAtY}, {kFromX, kAtY}});
                    _obrero->onFinishMoving([this] { stop(); });
                });
            });
        });
    });
}

void AnimaticFuente::stop()
{
    data().audio_agua_cayendo()->stop();
    data().audio_av_trabajador_construccion_correr_e()->stop();
    _obrero->setState(AIObject::STATE_NONE);
    _fuente->setState(AIObject::STATE_RESET);
    Animatic::stop();
}

// The hole in the road.

void AnimaticBache::config()
{
    auto& m = map();
    _bache = m.getObject<ai::Bache>();
    _obrero = m.getObject<ai::AvatarObreroBache>();
    _traffic.find(m);
}

void AnimaticBache::onObjectTouchEvent(iso::IsoObject& object)
{
    // The worker's state matters even when the scene is over: he is still walking down the
    // pavement after stop(), and the hole can't be started again until he reaches row 40.
    if (!running() && &object == _bache && _bache->state() == ai::Bache::STATE_IDLE &&
        _obrero->state() == AIObject::STATE_NONE) {
        start(_bache, 0, 5);  // The hole on the right, and the pavement he comes along.
    }
}

void AnimaticBache::script()
{
    _traffic.hold();
    sayBefore();
    const double sideX = ai::Bache::kX + 1;  // Beside the hole, facing it.
    _obrero->setState(AvatarObrero::STATE_ANDAR);
    _obrero->setSpeed(AvatarObrero::kSpeed);
    _obrero->move({{kPavementX, kFromY}, {kPavementX, ai::Bache::kY}, {sideX, ai::Bache::kY}});
    // sideX is captured by value because the callbacks run after script() has returned and its
    // locals are gone.
    _obrero->onFinishMoving([this, sideX] {
        _obrero->setState(AvatarObrero::STATE_BACHE_REPARAR);
        data().audio_av_trabajador_construccion_bache_reparar_w()->play(-1);
        _obrero->onFinishPlaying([this, sideX] {
            // Smooth again.
            data().audio_av_trabajador_construccion_bache_reparar_w()->stop();
            _bache->setState(AIObject::STATE_RESET);
            sayAfter();
            walk(*_obrero, AvatarObrero::STATE_ANDAR, {{sideX, ai::Bache::kY}, {kPavementX, ai::Bache::kY}}, [this] {
                // He is back on the pavement at column 25, so the scene ends and the cars are
                // released here, before his last walk begins. That walk runs on outside the scene
                // and clears his state itself.
                stop();
                // On down the pavement to his next job.
                walk(*_obrero, AvatarObrero::STATE_ANDAR, {{kPavementX, ai::Bache::kY}, {kPavementX, kAwayY}},
                     [this] { _obrero->setState(AIObject::STATE_NONE); });
            });
        });
    });
}

// Leaves the worker's state alone, unlike the other two scenes, since the normal end calls this
// just before he walks on. The release answers the hold() at the start of script().
void AnimaticBache::stop()
{
    data().audio_av_trabajador_construccion_bache_reparar_w()->stop();
    _traffic.release();
    Animatic::stop();
}

}  // namespace units::unit0::exploration::animatics
