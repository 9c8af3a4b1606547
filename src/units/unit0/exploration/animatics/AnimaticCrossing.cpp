#include "units/unit0/exploration/animatics/AnimaticCrossing.h"

#include "units/unit0/exploration/ExplorationMap.h"
#include "units/unit0/exploration/ai/AvatarAlumno.h"
#include "units/unit0/exploration/ai/ColegioPuerta.h"
#include "units/unit0/exploration/ai/Crossing.h"

namespace units::unit0::exploration::animatics {

using ai::AIObject;
using ai::AvatarCrossing;
using ai::CocheCrossing;

namespace {

constexpr double kFromX = 25;        // The children come along the far pavement,
constexpr double kFromY = 56;        // from here.
constexpr double kNextChild = 1.2;   // Seconds between the first child and the second.
constexpr double kChildSpeed = 1.1;  // Cells a second.
constexpr double kYardX = 17;        // Into the school's yard, and in at its door.
constexpr double kAwayY = 97;        // Beyond the end of the town.
constexpr double kFocusY = 54;       // The camera's row, which shows the far pavement too.

/// Each car's lane, where it comes into sight, and where it stops for the sign.
struct Approach {
    double lane, fromY, stopY;
};
constexpr Approach kApproaches[] = {{22, 33, 45}, {23, 31, 44}};

}  // namespace

void AnimaticCrossing::config()
{
    auto& m = map();
    _guard = m.getObject<AvatarCrossing>();
    _cars = m.getObjects<CocheCrossing>();
    // The two pupils who walk to school.
    for (auto* child : m.getObjects<ai::AvatarAlumno>()) {
        if (child->turn() == 0 || child->turn() == 2) {
            _children.push_back(child);
        }
    }
    _puerta = m.getObject<ai::ColegioPuerta>();
    _traffic.find(m);
}

void AnimaticCrossing::onObjectTouchEvent(iso::IsoObject& object)
{
    if (!running() && &object == _guard && _guard->state() == AvatarCrossing::STATE_REPOSO &&
        _cars.front()->state() == AIObject::STATE_NONE && _cars.back()->state() == AIObject::STATE_NONE) {
        start(_guard);
        map().follow(kStandX, kFocusY);
    }
}

void AnimaticCrossing::script()
{
    _traffic.hold();
    sayBefore();
    // Onto the crossing, sign up.
    walk(*_guard, AvatarCrossing::STATE_ANDAR,
         {{AvatarCrossing::kX, AvatarCrossing::kY}, {kStandX, AvatarCrossing::kY}},
         [this] { _guard->setState(AvatarCrossing::STATE_CRUCE); });
    for (std::size_t i = 0; i < _cars.size() && i < std::size(kApproaches); ++i) {
        const Approach& a = kApproaches[i];
        _cars[i]->setState(CocheCrossing::STATE_MARCHA);
        _cars[i]->move({{a.lane, a.fromY}, {a.lane, a.stopY}});
        _cars[i]->setA(0);
    }
    data().audio_coche_extra01_marcha_s()->play();
    for (std::size_t i = 0; i < _children.size(); ++i) {
        delays().after(kNextChild * static_cast<double>(i),
                       [this, i] { cross(*_children[i], i + 1 == _children.size()); });
    }
}

void AnimaticCrossing::cross(ai::AvatarAlumno& child, bool last)
{
    child.setState(ai::AvatarAlumno::STATE_ANDAR);
    child.setSpeed(kChildSpeed);
    child.move({{kFromX, kFromY}, {kFromX, kRowY}, {kYardX + 2, kRowY}});
    child.onFinishMoving([this, &child, last] {
        if (last) {
            stepBack();
        }
        if (_puerta->state() != ai::ColegioPuerta::STATE_ABRIR) {
            _puerta->setState(ai::ColegioPuerta::STATE_ABRIR);
            data().audio_puerta_colegio_abrir_s()->play();
        }
        child.move({{kYardX + 2, kRowY},
                    {kYardX, kRowY},
                    {kYardX, ai::ColegioPuerta::kY},
                    {ai::ColegioPuerta::kX + 1, ai::ColegioPuerta::kY}});
        child.onFinishMoving([this, &child, last] {
            child.setState(AIObject::STATE_NONE);  // In at the door.
            if (last) {
                _puerta->setState(ai::ColegioPuerta::STATE_CERRADA);
            }
        });
    });
}

void AnimaticCrossing::stepBack()
{
    // All across: back to her place, and the cars may go.
    walk(*_guard, AvatarCrossing::STATE_ANDAR,
         {{kStandX, AvatarCrossing::kY}, {AvatarCrossing::kX, AvatarCrossing::kY}}, [this] {
             _guard->setState(AIObject::STATE_RESET);
             sayAfter();
             for (std::size_t i = 0; i < _cars.size() && i < std::size(kApproaches); ++i) {
                 CocheCrossing* car = _cars[i];
                 walk(*car, CocheCrossing::STATE_MARCHA,
                      {{kApproaches[i].lane, kApproaches[i].stopY}, {kApproaches[i].lane, kAwayY}},
                      [car] { car->setState(AIObject::STATE_NONE); });
             }
             _traffic.release();
             stop();
         });
}

}  // namespace units::unit0::exploration::animatics
