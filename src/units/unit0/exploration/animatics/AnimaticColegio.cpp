/*
 * Runs the school scene from two starting points that meet in busPart(). A tap sets _ref; script()
 * then either sends the bus off at once or first rings the bell and opens the door. From the bus's
 * arrival on, callbacks open its doors, send the attendant out and set the children going. The
 * step into the classroom has no callback: update() polls the children for it, and _inside makes
 * it happen once a run.
 */
#include "units/unit0/exploration/animatics/AnimaticColegio.h"

#include "units/unit0/exploration/ExplorationMap.h"
#include "units/unit0/exploration/ai/AvatarAlumno.h"
#include "units/unit0/exploration/ai/AvatarBus.h"
#include "units/unit0/exploration/ai/Bus.h"
#include "units/unit0/exploration/ai/ColegioPuerta.h"
#include "units/unit0/exploration/furnitures/Colegio.h"

namespace units::unit0::exploration::animatics {

using ai::AIObject;

namespace {

constexpr double kBellAfter = 1;    // Seconds the shut door waits before it opens.
constexpr double kBusDoorBell = 8;  // Seconds into the bus's doors before a shut door opens.
constexpr double kNudge = 0.01;     // Cells the standing bus moves, to be sorted again.
constexpr double kNoiseAfter = 1;   // Seconds into the classroom.

}  // namespace

void AnimaticColegio::config()
{
    auto& m = map();
    _bus = m.getObject<ai::Bus>();
    _busero = m.getObject<ai::AvatarBus>();
    _alumnos = m.getObjects<ai::AvatarAlumno>();
    _colegio = m.getObject<furnitures::Colegio>();
    _puerta = m.getObject<ai::ColegioPuerta>();
}

void AnimaticColegio::onObjectTouchEvent(iso::IsoObject& object)
{
    if (running()) {
        return;
    }
    if (&object != _bus && &object != _puerta && &object != _colegio) {
        return;
    }
    _inside = false;
    // With kRefY at 35, a bus tapped at row 20 starts from the bus, while one tapped at row 35 or
    // further, like the door or the school, starts from the door. The casts give both branches one
    // common pointer type.
    _ref = &object == _bus && _bus->cellY() < kRefY ? static_cast<iso::IsoObject*>(_bus)
                                                    : static_cast<iso::IsoObject*>(_puerta);
    start();
}

void AnimaticColegio::script()
{
    if (_ref == _bus) {
        busPart();
        return;
    }
    // From the door: the bell, the door opens, and the bus comes from its stop.
    map().follow(_puerta);
    _puerta->setState(ai::ColegioPuerta::STATE_CERRADA);
    _puerta->onStateTime(
        [this] {
            openDoor();
            _puerta->onFinishPlaying([this] {
                // A bus already at row 35 or beyond is put back at its stop first; one before that
                // row keeps its place and drives from there.
                if (_bus->cellY() >= kRefY) {
                    _bus->setState(ai::Bus::STATE_MARCHA);
                    _bus->setPosition(ai::Bus::kStopX, ai::Bus::kStopY);
                }
                busPart();
            });
        },
        kBellAfter);
}

void AnimaticColegio::openDoor()
{
    data().audio_timbrecolegio()->play();
    data().audio_puerta_casa_abrir_s()->play();
    _puerta->setState(ai::ColegioPuerta::STATE_ABRIR);
}

void AnimaticColegio::busPart()
{
    sayBefore();
    map().follow(_bus, 1, 5);
    // Down its column to the school, then across to the stop by the gate, from where it stands.
    const double x = _bus->x(), y = _bus->y();
    // A bus standing at (22, 20), for example, goes down to (22, 43) and then across to (18, 43).
    walk(*_bus, ai::Bus::STATE_MARCHA, {{x, y}, {x, 43}, {18, 43}}, data().audio_bus_marcha_s(),
         [this] { busArrived(); });
    _bus->setX(x);
    _bus->setY(y);
    _bus->setA(0);
}

void AnimaticColegio::busArrived()
{
    data().audio_bus_marcha_s()->stop();
    map().follow(nullptr);
    _bus->setState(ai::Bus::STATE_ABRIR_PUERTAS);
    // After a start from the door, openDoor() has already run and the door is no longer
    // STATE_CERRADA, so the bell does not ring twice.
    if (_puerta->state() == ai::ColegioPuerta::STATE_CERRADA) {
        _bus->onStateTime([this] { openDoor(); }, kBusDoorBell);
    }
    _bus->onFinishPlaying([this] {
        data().audio_puerta_colegio_abrir_s()->play();
        _bus->setY(_bus->y() + kNudge);
        walk(*_busero, ai::AvatarBus::STATE_ANDAR, {{18, 43}, {18, 42}, {20, 42}, {20, 45}},
             [this] { _busero->setState(ai::AvatarBus::STATE_IDLE_MIRANDO); });
        for (auto* alumno : _alumnos) {
            alumno->setState(AIObject::STATE_RESET);
        }
    });
}

void AnimaticColegio::update(double /*elapsed*/)
{
    if (_inside) {
        return;
    }
    for (auto* alumno : _alumnos) {
        // Walking at a speed below 1 is the sign of arrival, so a child given a walking speed
        // under 1 elsewhere would bring on the classroom at once.
        if (alumno->state() == ai::AvatarAlumno::STATE_ANDAR && alumno->speed() < 1) {
            // The first child at the door: into the classroom.
            _inside = true;
            data().audio_puerta_colegio_abrir_s()->stop();
            goInside();
            data().audio_sfx_plano_classroom_barullo_ninos()->playDelayed(kNoiseAfter);
            return;
        }
    }
}

// Sets the bus, attendant, children and door to fixed states, however far the scene had got.
void AnimaticColegio::stop()
{
    _bus->setState(AIObject::STATE_NONE);
    _busero->setState(AIObject::STATE_NONE);
    for (auto* alumno : _alumnos) {
        alumno->setState(AIObject::STATE_NONE);
    }
    _puerta->setState(ai::ColegioPuerta::STATE_CERRADA);
    Animatic::stop();
    data().audio_sfx_plano_classroom_barullo_ninos()->stop();
}

}  // namespace units::unit0::exploration::animatics
