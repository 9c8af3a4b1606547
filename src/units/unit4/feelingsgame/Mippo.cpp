/*
 * Deals each round's three feelings from a shuffled pool: chooseEmotion fills the pool from the
 * round's table row when it is empty, then takes one feeling out for each question. The tutorial
 * bypasses the pool and leaves it untouched.
 */
#include "units/unit4/feelingsgame/Mippo.h"

#include "base/Error.h"
#include "velbric/math/MathUtil.h"

namespace units::unit4::feelingsgame {

const std::array<const char*, 3>& Mippo::emotionsOf(unsigned round)
{
    static const std::array<std::array<const char*, 3>, 5> rounds{{{"sad", "happy", "scared"},
                                                                   {"shy", "angry", "brave"},
                                                                   {"lonely", "grouchy", "proud"},
                                                                   {"delighted", "brave", "worried"},
                                                                   {"embarrassed", "excited", "kind"}}};
    // Rounds count from 1; round 0 is refused here, before round - 1 could wrap around.
    if (round < 1 || round > rounds.size()) {
        throw base::RangeError("Mippo.emotionsOf()", "no round " + std::to_string(round));
    }
    return rounds[round - 1];
}

void Mippo::chooseEmotion(unsigned round, bool isTutorial)
{
    if (isTutorial) {
        _emotion = kTutorialEmotion;
        return;
    }
    // The round is read only when the pool is empty: after one draw for round 2, the next two
    // draws still come from round 2.
    if (_emotionsTemp.empty()) {
        for (const char* e : emotionsOf(round)) {
            _emotionsTemp.emplace_back(e);
        }
    }
    _emotionsTemp = velbric::math::MathUtil::randomizeArray(_emotionsTemp);
    _emotion = _emotionsTemp.back();
    _emotionsTemp.pop_back();
}

}  // namespace units::unit4::feelingsgame
