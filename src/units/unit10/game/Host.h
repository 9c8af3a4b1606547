#pragma once

#include "base/Ref.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/LineEnds.h"
#include "units/unit10/common/Kit.h"

namespace units::unit10::game {

/// What a level of the crane game asks of the scene that runs it, so that a level never reaches
/// for the scene through the node tree. The crane game's scene is the one host.
class Host {
public:
    virtual ~Host() = default;
    /// The help button takes touches again, or no longer.
    virtual void touchableHelp(bool touchable = true) = 0;
    /// The level's last boat was right: the end sequence.
    virtual void showEndGame() = 0;
    /// The level's own waits, cancelled when the level is dropped.
    virtual shared::game::Delays& timers() = 0;
    /// The waiter for the ends of the level's lines.
    virtual shared::game::LineEnds& lineEnds() = 0;
    virtual common::CommonLayout& overlay() = 0;
};

}  // namespace units::unit10::game
