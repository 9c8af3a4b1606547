/*
 * Holds what one challenge leaves for the next step: bindings, disposed when replaced, and a
 * trophy count that is handed out once.
 */
#include "units/shared/boardgame/ChallengeLink.h"

#include <algorithm>

namespace units::shared::boardgame {

void ChallengeLink::onChallengeData(base::Ref<velbric::core::SceneData> data)
{
    if (data && data->disposed()) {
        data = nullptr;  // Nothing dead is handed to the next challenge.
    }
    // Without this check, handing over the kept bindings again would make clearData dispose the
    // very object being kept.
    if (data.get() == _data.get()) {
        return;
    }
    clearData();
    _data = std::move(data);
}

void ChallengeLink::onChallengeFinished(int trophies)
{
    _trophies = std::clamp(trophies, 0, 2);
    _reported = true;
}

int ChallengeLink::takeTrophies()
{
    const int trophies = _reported ? _trophies : 0;
    _trophies = 0;
    _reported = false;
    return trophies;
}

void ChallengeLink::clearData()
{
    if (auto data = std::move(_data)) {
        data->dispose();
    }
}

}  // namespace units::shared::boardgame
