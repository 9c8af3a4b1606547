#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "units/shared/game/IdleLadder.h"
#include "units/unit10/game/BoatLines.h"
#include "units/unit10/game/Container.h"
#include "units/unit10/game/GameData.h"
#include "units/unit10/game/Grua.h"
#include "units/unit10/game/Host.h"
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
class Level_1 {
public:
    enum class Help : std::uint8_t { Idle, PushButton };

    Level_1(Host& host, GameData& data, Grua& grua, const base::Ref<layout_S_game_S_play>& play,
            const RowDesign& design, std::optional<Row> tutorialRow = std::nullopt);

    /// Starts the first boat's arrival; the level then runs its rounds by itself.
    void init();
    /// The help button ("pushButton") or the idle countdown ("idle").
    void help(Help type);
    /// A tap on platform `id` (0 to 2).
    void moveBoard(int id);
    /// A tap on a slot of the boat: every brought box comes off.
    void pushBox();
    /// The cabin's check button.
    void pushButton();
    /// Stops the level's countdown and lines as it is left.
    void stop();

    [[nodiscard]] int round() const { return _round; }
    [[nodiscard]] bool blocked() const { return _blockScene; }
    [[nodiscard]] const RowDesign& design() const { return _design; }
    [[nodiscard]] const Row& row() const;
    [[nodiscard]] Container& container(int slot) { return _containers.at(static_cast<std::size_t>(slot)); }
    [[nodiscard]] Plataform& plataform(int id) { return _plataforms.at(static_cast<std::size_t>(id)); }
    [[nodiscard]] CabinBoat& cabin() { return *_cabin; }
    [[nodiscard]] shared::game::IdleLadder& idle() { return _idle; }
    [[nodiscard]] const base::Ref<layout_S_game_S_play_S_board>& board() const { return _board; }
    /// The kinds in the row as it stands, slot by slot.
    [[nodiscard]] std::vector<Kind> placed() const;
    /// The first slot of the row that is still empty; -1 when the row is full.
    [[nodiscard]] int firstFree() const;
    /// The help step that the next press of the help button gives, 1 to 3.
    [[nodiscard]] int helpStep() const { return _stepForHelp; }
    /// The tutorial's boat has sailed away after its check.
    [[nodiscard]] bool tutorialDone() const { return _tutorialDone; }

private:
    void setupRound();
    void arrive();
    void roundStart();
    void endMovePlataform(int id, int target, Kind kind);
    void showButtons();
    void takeOff(const std::vector<int>& slots);
    void resetAfterPush(double wait);
    void resume();
    void fullRowHelp();
    void outlineHint(bool blink);
    void leave(bool last);
    void listen(const base::Ref<velbric::assets::Audio>& line);
    void lineEnded(BoatLines::End end);
    void setPlatformsTouchable(bool touchable);
    void setSlotsTouchable(bool touchable);
    [[nodiscard]] bool full() const { return _showBoxInScene >= _totalBox; }

    Host& _host;
    GameData& _data;
    Grua& _grua;
    base::Ref<layout_S_game_S_play> _play;
    base::Ref<layout_S_game_S_play_S_board> _board;
    const RowDesign& _design;
    std::optional<Row> _tutorialRow;
    std::vector<Container> _containers;
    std::vector<Plataform> _plataforms;
    std::unique_ptr<CabinBoat> _cabin;
    shared::game::IdleLadder _idle;
    BoatLines _lines;

    int _round = 1;
    int _totalBox = 0;
    int _showBoxInScene = 0;
    int _character = 0;
    int _lastPlatform = -1;
    bool _blockScene = true;
    bool _firstPlay = true;
    int _stepForIddle = 1;
    int _stepForHelp = 1;
    bool _tutorialDone = false;
    bool _over = false;
};

}  // namespace units::unit10::game
