/*
 * Supplies the sequence table that Catcher's code works from for Mippo, through the look()
 * override.
 */
#include "units/unit8/game2/Mippo.h"

#include "units/unit8/game2/GameData.h"

namespace units::unit8::game2 {

const Catcher::Look& Mippo::look() const
{
    using D = GameData;
    // Arriving and walking share one sequence; pickUp and amazed hold -1 in place of a sequence
    // constant. Being static, the table outlives the call that returns a reference to it.
    static constexpr Look kLook{
        .arrive = D::SEQUENCE_MIPPO_STATE_WALKING,
        .pickUp = -1,
        .waiting = D::SEQUENCE_MIPPO_STATE_WAITING,
        .ready = D::SEQUENCE_MIPPO_STATE_GO_IDLE,
        .walking = D::SEQUENCE_MIPPO_STATE_WALKING,
        .walkingSuccess = D::SEQUENCE_MIPPO_STATE_WLAKING_SUCCES,
        .walkingError = D::SEQUENCE_MIPPO_STATE_WALKING_ERROR,
        .idle = D::SEQUENCE_MIPPO_STATE_IDLE,
        .success = D::SEQUENCE_MIPPO_STATE_CELEBRATE_IDLE,
        .fail = D::SEQUENCE_MIPPO_STATE_FAIL_IDLE,
        .celebrate = D::SEQUENCE_MIPPO_STATE_CELEBRATE,
        .amazed = -1,
    };
    return kLook;
}

}  // namespace units::unit8::game2
