#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "units/shared/game/IdleLadder.h"
#include "units/unit10/game/BoatLevel.h"
#include "units/unit10/game/CabinBoat.h"
#include "units/unit10/game/Container.h"
#include "units/unit10/game/GameData.h"
#include "units/unit10/game/Grua.h"
#include "units/unit10/game/Host.h"
#include "units/unit10/game/Plataform.h"
#include "units/unit10/game/Rows.h"

namespace units::unit10::game {

using gamedata_layouts::layout_S_game_S_play;
using gamedata_layouts::layout_S_game_S_play_S_board;

/// Levels 1 and 3 of the crane game: nine boats sail in, each with a row of slots that begins a
/// pattern of Drakko, Mippo and Bommi boxes. A tap on a platform makes the crane carry its box
/// into the first empty slot; once the row is full the cabin's check button shows, and a right
/// row sends the boat away while a wrong one loses its wrong boxes. The help button gives three
/// hints of growing strength, and prompts come when the child waits. The two levels are this
/// one design with the differences of `RowDesign`. The tutorial plays its own boat on a level
/// of this class (`tutorialRow`), which sails away after the check without a next round.
///
/// Owned by the game's stage for one level start; its waits are the host's and its tweens are
/// bound to its nodes.
class Level_1 : public BoatLevel {
public:
    /// Help of the level (`BoatLevel::Help`), as the game names it.
    using Help = BoatLevel::Help;

    Level_1(Host& host, GameData& data, Grua& grua, const base::Ref<layout_S_game_S_play>& play,
            const RowDesign& design, std::optional<Row> tutorialRow = std::nullopt);

    /// Starts the first boat's arrival; the level then runs its rounds by itself.
    void init();
    /// A tap on platform `id` (0 to 2).
    void moveBoard(int id);
    /// A tap on a slot of the boat: every brought box comes off.
    void pushBox();
    /// The cabin's check button.
    void pushButton();

    [[nodiscard]] int round() const { return _round; }
    [[nodiscard]] const RowDesign& design() const { return _design; }
    [[nodiscard]] const Row& row() const;
    [[nodiscard]] Container& container(int slot) { return _containers.at(static_cast<std::size_t>(slot)); }
    [[nodiscard]] Plataform& plataform(int id) { return _plataforms.at(static_cast<std::size_t>(id)); }
    [[nodiscard]] const base::Ref<layout_S_game_S_play_S_board>& board() const { return _board; }
    /// The kinds in the row as it stands, slot by slot.
    [[nodiscard]] std::vector<Kind> placed() const;
    /// The first slot of the row that is still empty; -1 when the row is full.
    [[nodiscard]] int firstFree() const;
    /// The tutorial's boat has sailed away after its check.
    [[nodiscard]] bool tutorialDone() const { return _tutorialDone; }

protected:
    void resume() override;
    void hint(bool blink) override;
    void pointAtPlatform() override;
    [[nodiscard]] bool full() const override { return _showBoxInScene >= _totalBox; }
    [[nodiscard]] bool rowRight() const override { return wrong().empty(); }
    void takeOffWrong(double wait) override;
    [[nodiscard]] const base::Object* owner() const override { return _board.get(); }

private:
    void setupRound();
    void arrive();
    void roundStart();
    void endMovePlataform(int id, int target, Kind kind);
    void showButtons();
    void takeOff(const std::vector<int>& slots);
    void resetAfterPush(double wait);
    void leave(bool last);
    void setPlatformsTouchable(bool touchable);
    void setSlotsTouchable(bool touchable);
    /// The slots whose box is not the one the complete row wants.
    [[nodiscard]] std::vector<int> wrong() const;

    base::Ref<layout_S_game_S_play> _play;
    base::Ref<layout_S_game_S_play_S_board> _board;
    const RowDesign& _design;
    std::optional<Row> _tutorialRow;
    std::vector<Container> _containers;
    std::vector<Plataform> _plataforms;

    int _round = 1;
    int _totalBox = 0;
    int _showBoxInScene = 0;
    int _character = 0;
    int _lastPlatform = -1;
    bool _tutorialDone = false;
};

}  // namespace units::unit10::game
