#pragma once

#include "base/Ref.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/GameFlow.h"
#include "units/unit10/game/GameData.h"

namespace units::unit10::game {

using gamedata_layouts::layout_S_game_S_theend;

/// The end of a won level: a last boat with six boxes in a pattern of the level comes in slowly
/// with a friend in its cabin while the others cheer on the pier; when it has arrived the boxes
/// burst open in sparkles, and 8 s later the screen fades out and the level selection comes back.
/// The cabin's friend and the kind of the boxes of levels 1 and 2 are drawn by the game, so that
/// two ends running differ. Owned by the level's stage.
class GameEnd : public shared::game::EndScreen {
public:
    static constexpr double kArrival = 16;
    static constexpr double kWait = 8;
    static constexpr double kFade = 1;

    /// `captain` 0 to 2 (Drakko, Okki, Bommi); `kind` 0 to 2, the first boxes' kind.
    GameEnd(const base::Ref<layout_S_game_S_theend>& node, GameData& data, shared::game::Delays& timers, int level,
            int captain, int kind);

    void show() override;
    /// From the screen to the moment the selection's cover starts: the arrival, the wait, the fade.
    [[nodiscard]] double seconds() const override { return kArrival + kWait + kFade; }

    /// The crate frame of box `box` (0 to 5) for the level, `kind` its draw (0 Bommi, 1 Mippo, 2 Drakko).
    [[nodiscard]] static int boxKind(int level, int kind, int box);
    [[nodiscard]] int captain() const { return _captain; }

private:
    void finale();

    base::Ref<layout_S_game_S_theend> _node;
    GameData& _data;
    shared::game::Delays& _timers;
    int _level;
    int _captain;
    int _kind;
};

}  // namespace units::unit10::game
