#pragma once

#include <vector>

#include "units/unit0/exploration/Animatic.h"

namespace units::unit0::exploration::ai {
class AvatarAlumno;
class AvatarBus;
class Bus;
class ColegioPuerta;
}  // namespace units::unit0::exploration::ai
namespace units::unit0::exploration::furnitures {
class Colegio;
}

namespace units::unit0::exploration::animatics {

/// The school: the bus brings the children, the attendant sees them across, they go in at the
/// door, and the classroom's video shows the teacher with the class. Started from the bus, the
/// school's door or the school. Owned by the map.
class AnimaticColegio : public Animatic {
public:
    static constexpr double kRefY = 35;  ///< A bus tapped before this cell starts from the bus.

    AnimaticColegio() : Animatic(Subject::School) {}

    void config() override;
    void onObjectTouchEvent(iso::IsoObject& object) override;
    void update(double elapsed) override;
    void stop() override;

    /// Whether the classroom has begun this time.
    [[nodiscard]] bool inside() const { return _inside; }

protected:
    void script() override;

private:
    void busPart();
    void busArrived();
    void openDoor();

    ai::Bus* _bus = nullptr;
    ai::AvatarBus* _busero = nullptr;
    std::vector<ai::AvatarAlumno*> _alumnos;
    furnitures::Colegio* _colegio = nullptr;
    ai::ColegioPuerta* _puerta = nullptr;
    iso::IsoObject* _ref = nullptr;
    bool _inside = false;
};

}  // namespace units::unit0::exploration::animatics
