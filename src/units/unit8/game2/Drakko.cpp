/*
 * Supplies the states of Drakko's sequence that the shared `Catcher` code plays for him.
 */
#include "units/unit8/game2/Drakko.h"

#include "units/unit8/game2/GameData.h"

namespace units::unit8::game2 {

const Catcher::Look& Drakko::look() const
{
    using D = GameData;
    // Static, so the reference handed out stays valid after the call. C++ wants these designators
    // in the order `Look` declares its fields, so reordering that struct means reordering this
    // table.
    static constexpr Look kLook{
        .arrive = D::SEQUENCE_DRAKKO_STATE_WALKIN_WITHOUT_BUCKET,
        .pickUp = D::SEQUENCE_DRAKKO_STATE_PICK_UP_BUCKET,
        .waiting = D::SEQUENCE_DRAKKO_STATE_WAITING_WITH_BUCKET,
        .ready = D::SEQUENCE_DRAKKO_STATE_GO_IDLE,
        .walking = D::SEQUENCE_DRAKKO_STATE_WALKING,
        .walkingSuccess = D::SEQUENCE_DRAKKO_STATE_WALKING_SUCCES,
        .walkingError = D::SEQUENCE_DRAKKO_STATE_WALKING_ERROR,
        .idle = D::SEQUENCE_DRAKKO_STATE_IDLE,
        .success = D::SEQUENCE_DRAKKO_STATE_IDLE_SUCCES,
        .fail = D::SEQUENCE_DRAKKO_STATE_IDLE_FAIL,
        .celebrate = D::SEQUENCE_DRAKKO_STATE_CELEBRATE,
        .amazed = D::SEQUENCE_DRAKKO_STATE_AMAZED,
    };
    return kLook;
}

}  // namespace units::unit8::game2
