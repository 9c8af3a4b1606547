#include "units/unit0/exploration/ai/AvatarAlumno.h"

#include <array>

namespace units::unit0::exploration::ai {

namespace {

constexpr double kWalkSpeed = 1.1;
constexpr double kTurnSeconds = 0.7;  // Between one pupil and the next stepping off.

struct Pupil {
    std::string_view prefix;
    std::string_view walk;
};

constexpr std::array kPupils{
    Pupil{"av_alumno01", "andar"}, Pupil{"av_alumno02", "correr"}, Pupil{"av_alumno03", "andar"},
    Pupil{"av_extra03", "andar"},  Pupil{"av_extra04", "andar"},
};

}  // namespace

void AvatarAlumno::config(ExplorationMap* /*map*/, std::string_view prefix)
{
    std::string_view walk = "andar";
    for (std::size_t i = 0; i < kPupils.size(); ++i) {
        if (kPupils[i].prefix == prefix) {
            walk = kPupils[i].walk;
            _turn = static_cast<int>(i);
        }
    }
    create(prefix, {{.name = walk, .facings = "nsew"}});
    node().setTouchable(false);
    setState(STATE_NONE);
}

void AvatarAlumno::setState(int s)
{
    AIObject::setState(s);
    if (s != STATE_RESET) {
        return;
    }
    // Off the bus in turn, each from the door of the bus standing at the school.
    onStateTime([this] { walkIn(); }, kTurnSeconds * _turn + 0.01);
}

void AvatarAlumno::walkIn()
{
    AIObject::setState(STATE_ANDAR);
    setSpeed(kWalkSpeed);
    move({{19, 44}, {19, 47}, {17, 47}, {17, 50}, {16, 50}});
    onFinishMoving([this] {
        // Slowly in at the door, and then inside.
        AIObject::setState(STATE_ANDAR);
        setSpeed(kInSpeed);
        move({{16, 50}, {15, 50}});
        onFinishMoving([this] { AIObject::setState(STATE_NONE); });
    });
}

}  // namespace units::unit0::exploration::ai
