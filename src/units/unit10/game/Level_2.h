#pragma once

#include <array>
#include <memory>

#include "base/Ref.h"
#include "units/shared/game/IdleLadder.h"
#include "units/unit10/game/BoatLevel.h"
#include "units/unit10/game/CabinBoat.h"
#include "units/unit10/game/Container.h"
#include "units/unit10/game/GameData.h"
#include "units/unit10/game/Grua.h"
#include "units/unit10/game/Host.h"
#include "units/unit10/game/Level_1.h"
#include "units/unit10/game/Plataform.h"
#include "units/unit10/game/Rows.h"

namespace units::unit10::game {

using gamedata_layouts::layout_S_game_S_play_S_board2;

/// Level 2 of the crane game: stairs of stacks. A boat of four or five containers sails in,
/// container k taking a stack of k boxes; some arrive with their stack. Each platform holds one
/// stack of its own height, and a tap makes the crane carry it into the first empty container.
/// When every container is filled the check button shows: right, the boat leaves; wrong, the
/// wrong stacks come off and every platform has its stack again. A tap on a container the child
/// filled takes its stack back. Help, idle prompts and lines are those of levels 1 and 3, with
/// level 2's own help lines. Owned by the game's stage for one level start.
class Level_2 : public BoatLevel {
public:
    /// With `tutorial` the level plays the tutorial's boat, which sails away after its check.
    Level_2(Host& host, GameData& data, Grua& grua, const base::Ref<layout_S_game_S_play>& play, bool tutorial = false);

    void init();
    /// A tap on platform `id` (0 to 2).
    void movePlataform(int id);
    /// A tap on container `number` (1 to 5): its stack goes back to its platform.
    void pushBox(int number);
    void pushButton();

    [[nodiscard]] int round() const { return _round; }
    [[nodiscard]] const StackRound& table() const
    {
        return _tutorial ? kStackTutorial : kStackRounds.at(static_cast<std::size_t>(_round - 1));
    }
    /// The stack height in container `number` (1 to 5), 0 when empty.
    [[nodiscard]] int height(int number) const { return _heights.at(static_cast<std::size_t>(number - 1)); }
    [[nodiscard]] int platformHeight(int id) const { return table().platforms.at(static_cast<std::size_t>(id)); }
    [[nodiscard]] bool platformHolds(int id) const { return _onPlatform.at(static_cast<std::size_t>(id)); }
    [[nodiscard]] const base::Ref<velbric::ui::Button>& platformTap(int id) const;
    [[nodiscard]] base::Ref<velbric::ui::Button> containerPush(int number) const;
    /// The first container in use whose stack is missing or wrong; 0 when all are right.
    [[nodiscard]] int firstWanting() const;
    [[nodiscard]] bool right() const { return firstWanting() == 0; }

protected:
    void resume() override;
    void hint(bool blink) override;
    void pointAtPlatform() override;
    [[nodiscard]] bool full() const override;
    [[nodiscard]] bool rowRight() const override { return right(); }
    void takeOffWrong(double wait) override { resetRound(wait, true); }
    [[nodiscard]] const base::Object* owner() const override { return _board.get(); }

private:
    void setupRound();
    void roundStart();
    void landed(int id, int number);
    void showStack(int number);
    void showPlatform(int id);
    void resetRound(double wait, bool withTimeline);
    void leave();
    void setPlatformsTouchable(bool touchable);
    [[nodiscard]] base::Ref<velbric::core::NodeGroup> containerNode(int number) const;
    [[nodiscard]] base::Ref<velbric::core::NodeGroup> platformNode(int id) const;

    base::Ref<layout_S_game_S_play> _play;
    base::Ref<layout_S_game_S_play_S_board2> _board;
    std::array<int, 5> _heights{};
    std::array<bool, 5> _childFilled{};
    std::array<bool, 3> _onPlatform{};
    int _round = 1;
};

}  // namespace units::unit10::game
